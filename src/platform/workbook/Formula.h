#pragma once

#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <memory>
#include <string_view>

// The formulas of a cell: the text a user types, the tokens the file holds, and the result.
namespace pelorin::xls {

struct Reference {
    int column = 0, row = 0;
    bool absoluteColumn = false, absoluteRow = false;
};

struct Function {
    const char* name;
    std::uint16_t id;
    int minimum, maximum;
    /// What each argument wants, 'R' a reference or 'V' a value; the last letter stands for the rest.
    const char* arguments;
};

struct Node {
    enum Kind { Number, Text, Boolean, Error, Cell, Area, Call, Unary, Binary, Parentheses } kind;
    double number = 0;
    QString text;        // of Text and Error
    std::string_view op; // of Unary and Binary: "+", "<=", "&", "%" ...
    Reference first, last;
    const Function* function = nullptr;
    std::vector<std::unique_ptr<Node>> operands;
};

/// The function of that name, or nullptr.
const Function* FindFunction(const QString& name);
const Function* FindFunction(std::uint16_t id);

/// Parses formula text ("IF(A1>=80,\"4\",\"0\")", with or without "="). Throws Error.
std::unique_ptr<Node> ParseFormula(const QString& formula);

/// The file's tokens of a parsed formula.
QByteArray FormulaTokens(const Node& formula);

/// The formula text of the file's tokens; nullopt for what it does not know, such as shared formulas and names
/// (the cell then keeps its stored result alone).
std::optional<QString> FormulaText(const QByteArray& tokens);

/// Works out the results of a sheet's formulas as a spreadsheet would, each once.
class Calculator {
public:
    explicit Calculator(const Sheet& sheet) : sheet(sheet) {}

    /// The cell's value: its formula's result when it has a formula and no stored result. Throws Error for a
    /// formula that does not parse.
    Value ValueOf(int column, int row);
    Value Evaluate(const Node& formula);

private:
    const Sheet& sheet;
    std::map<std::uint32_t, Value> results;
    std::vector<std::uint32_t> pending;
};

/// "A" for 0, "AA" for 26.
QString ColumnName(int column);

/// A number in general form, as a spreadsheet shows it: at most 15 significant digits, no trailing zeros.
QString GeneralText(double number);

/// Dates are day numbers: 1 is 1 January 1900, counting the 29 February 1900 that never was, or, in a workbook of
/// the 1904 system, 0 is 1 January 1904.
double SerialOf(const QDateTime& date);
QDateTime DateOf(double serial, bool from1904 = false);

} // namespace pelorin::xls
