/*
 * Turns formula text into a tree of nodes by recursive descent, and holds the function table that
 * the parser and the token code look things up in. ParseFormula hands the text to a Parser, whose
 * Whole reads one expression and refuses leftovers. Binary goes down through Postfix and Sign to
 * Primary, which comes back to Binary for parentheses and, by way of Call, for arguments, so
 * nesting in the text becomes recursion. The methods share one position, at, which moves forward
 * past what has been taken. Faults are thrown as an Error that quotes the formula.
 */
#include "platform/workbook/Formula.h"

#include "platform/base/Error.h"

#include <QRegularExpression>

namespace pelorin::xls {
namespace {

// The functions a formula may call, by their number in the file format. A fixed count (minimum == maximum) is
// written without its count.
const Function Functions[] = {
    {"COUNT", 0, 0, 30, "R"},    {"IF", 1, 2, 3, "VR"},         {"ISNA", 2, 1, 1, "V"},
    {"ISERROR", 3, 1, 1, "V"},   {"SUM", 4, 1, 30, "R"},        {"AVERAGE", 5, 1, 30, "R"},
    {"MIN", 6, 1, 30, "R"},      {"MAX", 7, 1, 30, "R"},        {"ABS", 24, 1, 1, "V"},
    {"INT", 25, 1, 1, "V"},      {"ROUND", 27, 2, 2, "V"},      {"MID", 31, 3, 3, "V"},
    {"LEN", 32, 1, 1, "V"},      {"VALUE", 33, 1, 1, "V"},      {"AND", 36, 1, 30, "R"},
    {"OR", 37, 1, 30, "R"},      {"NOT", 38, 1, 1, "V"},        {"MOD", 39, 2, 2, "V"},
    {"CHAR", 111, 1, 1, "V"},    {"LOWER", 112, 1, 1, "V"},     {"UPPER", 113, 1, 1, "V"},
    {"LEFT", 115, 1, 2, "V"},    {"RIGHT", 116, 1, 2, "V"},     {"EXACT", 117, 2, 2, "V"},
    {"TRIM", 118, 1, 1, "V"},    {"ISTEXT", 127, 1, 1, "V"},    {"ISNUMBER", 128, 1, 1, "V"},
    {"ISBLANK", 129, 1, 1, "V"}, {"COUNTA", 169, 0, 30, "R"},   {"TRUNC", 197, 1, 2, "V"},
    {"ROUNDUP", 212, 2, 2, "V"}, {"ROUNDDOWN", 213, 2, 2, "V"}, {"CONCATENATE", 336, 1, 30, "V"},
    {"SUMIF", 345, 2, 3, "RVR"}, {"COUNTIF", 346, 2, 2, "RV"},
};

// Order matters: PeekOperator takes the first entry that fits, so the two-character signs stand
// before their first characters. With "<" ahead of "<=", A1<=5 would be read as A1< followed by a
// stray "=".
const std::string_view Operators[] = {"<>", "<=", ">=", "=", "<", ">", "&", "+", "-",
                                      "*",  "/",  "^",  "%", "(", ")", ",", ":"};

Error Invalid(const QString& formula, const QString& why)
{
    return Error(QString("สูตร %1 ไม่ถูกต้อง: %2").arg(formula, why));
}

// Precedence climbing over the usual spreadsheet order: comparison, "&", "+ -", "* /", "^", "%", sign, range.
class Parser {
public:
    explicit Parser(const QString& formula) : formula(formula), at(formula.startsWith('=') ? 1 : 0) {}

    std::unique_ptr<Node> Whole()
    {
        auto node = Binary(0);
        SkipSpace();
        if (at < formula.size())
            throw Invalid(formula, QString("ไม่เข้าใจ \"%1\"").arg(formula.mid(at)));
        return node;
    }

private:
    const QString& formula;
    qsizetype at;

    // Binding strength of a two-sided operator; 0 for the others and for no operator, which is
    // what ends the loop in Binary.
    static int Level(std::string_view op)
    {
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=")
            return 1;
        if (op == "&")
            return 2;
        if (op == "+" || op == "-")
            return 3;
        if (op == "*" || op == "/")
            return 4;
        return op == "^" ? 5 : 0;
    }

    void SkipSpace()
    {
        while (at < formula.size() && formula[at].isSpace())
            ++at;
    }

    // Moves past spaces but not past the operator; the caller steps over it. The view returned
    // points into Operators, not into the formula, so a node may keep it as op after the text is
    // gone.
    std::string_view PeekOperator()
    {
        SkipSpace();
        for (const std::string_view op : Operators) {
            qsizetype i = 0;
            while (i < qsizetype(op.size()) && at + i < formula.size() && formula[at + i] == QLatin1Char(op[i]))
                ++i;
            if (i == qsizetype(op.size()))
                return op;
        }
        return {};
    }

    void Expect(std::string_view op)
    {
        if (PeekOperator() != op)
            throw Invalid(formula, QString("ขาด \"%1\"").arg(QLatin1String(op.data(), op.size())));
        at += op.size();
    }

    // Takes operators that bind tighter than level. In 1+2*3 the call for the right side of "+"
    // has level 3, meets "*" at 4 and takes it, giving 1+(2*3). In 1-2-3 the same call meets "-"
    // at 3 and returns, so the loop here builds (1-2)-3.
    std::unique_ptr<Node> Binary(int level)
    {
        auto left = Postfix();
        for (;;) {
            const std::string_view op = PeekOperator();
            const int opLevel = Level(op);
            if (opLevel == 0 || opLevel <= level)
                return left;
            at += op.size();
            // Every operator groups to the left, "^" included, as spreadsheets have it.
            auto node = std::make_unique<Node>(Node{Node::Binary});
            node->op = op;
            node->operands.push_back(std::move(left));
            node->operands.push_back(Binary(opLevel));
            left = std::move(node);
        }
    }

    // The sign is read below this level and so binds tighter than "%" and "^": -2^2 is (-2)^2,
    // that is 4. Repeated percent signs nest, 50%% being 0.005.
    std::unique_ptr<Node> Postfix()
    {
        auto node = Sign();
        while (PeekOperator() == "%") {
            ++at;
            auto percent = std::make_unique<Node>(Node{Node::Unary});
            percent->op = "%";
            percent->operands.push_back(std::move(node));
            node = std::move(percent);
        }
        return node;
    }

    std::unique_ptr<Node> Sign()
    {
        const std::string_view op = PeekOperator();
        if (op != "-" && op != "+")
            return Primary();
        ++at;
        auto node = std::make_unique<Node>(Node{Node::Unary});
        node->op = op;
        // Calls itself so that runs such as --A1 are taken.
        node->operands.push_back(Sign());
        return node;
    }

    std::unique_ptr<Node> Primary()
    {
        SkipSpace();
        if (at >= formula.size())
            throw Invalid(formula, "สูตรจบก่อนครบ");
        const QChar c = formula[at];
        if (c == '(') {
            ++at;
            auto node = std::make_unique<Node>(Node{Node::Parentheses});
            node->operands.push_back(Binary(0));
            Expect(")");
            return node;
        }
        if (c == '"')
            return String();
        if (c.isDigit() || c == '.')
            return Number();
        if (c == '#')
            return ErrorValue();
        return Name();
    }

    std::unique_ptr<Node> String()
    {
        auto node = std::make_unique<Node>(Node{Node::Text});
        for (++at;; ++at) {
            if (at >= formula.size())
                throw Invalid(formula, "ข้อความไม่มีเครื่องหมายคำพูดปิด");
            // A doubled quote stands for one: the step lands on the second, which is then added
            // below, so "a""b" gives a"b. A single quote ends the text.
            if (formula[at] == '"') {
                if (at + 1 < formula.size() && formula[at + 1] == '"')
                    ++at;
                else
                    break;
            }
            node->text += formula[at];
        }
        ++at;
        // The file keeps the length of a formula's text in one byte.
        if (node->text.size() > 255)
            throw Invalid(formula, "ข้อความในสูตรยาวเกิน 255 ตัวอักษร");
        return node;
    }

    std::unique_ptr<Node> Number()
    {
        static const QRegularExpression number(R"(\d*\.?\d*(?:[eE][+-]?\d+)?)");
        const auto match =
            number.match(formula, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        bool ok = false;
        auto node = std::make_unique<Node>(Node{Node::Number});
        node->number = match.captured().toDouble(&ok);
        if (!ok)
            throw Invalid(formula, QString("ตัวเลข \"%1\"").arg(match.captured()));
        at += match.capturedLength();
        return node;
    }

    std::unique_ptr<Node> ErrorValue()
    {
        static const QStringList known = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
        for (const QString& text : known)
            if (QStringView(formula).mid(at).startsWith(text, Qt::CaseInsensitive)) {
                at += text.size();
                auto node = std::make_unique<Node>(Node{Node::Error});
                // Keeps the spelling of the list, so #n/a becomes #N/A, the form that ISNA
                // compares with exactly.
                node->text = text;
                return node;
            }
        throw Invalid(formula, "ค่าผิดพลาดที่ไม่รู้จัก");
    }

    std::unique_ptr<Node> Name()
    {
        const qsizetype start = at;
        while (at < formula.size() &&
               (formula[at].isLetterOrNumber() || formula[at] == '$' || formula[at] == '_' || formula[at] == '.'))
            ++at;
        const QString name = formula.mid(start, at - start).toUpper();
        if (name.isEmpty())
            throw Invalid(formula, QString("ไม่เข้าใจ \"%1\"").arg(formula.mid(start)));
        // Checked before the rest, so a word followed by "(" is looked up as a function even if it
        // reads like a cell, as a name ending in digits would.
        if (PeekOperator() == "(")
            return Call(name);
        if (name == "TRUE" || name == "FALSE") {
            auto node = std::make_unique<Node>(Node{Node::Boolean});
            node->number = name == "TRUE";
            return node;
        }
        auto node = std::make_unique<Node>(Node{Node::Cell});
        node->first = ParseReference(name);
        if (PeekOperator() == ":") {
            ++at;
            SkipSpace();
            const qsizetype second = at;
            while (at < formula.size() && (formula[at].isLetterOrNumber() || formula[at] == '$'))
                ++at;
            node->kind = Node::Area;
            node->last = ParseReference(formula.mid(second, at - second).toUpper());
        }
        return node;
    }

    Reference ParseReference(const QString& name)
    {
        static const QRegularExpression cell(R"(^(\$?)([A-Z]{1,3})(\$?)(\d{1,7})$)");
        const auto match = cell.match(name);
        if (!match.hasMatch())
            throw Invalid(formula, QString("ไม่รู้จักชื่อ \"%1\"").arg(name));
        // Letters are digits from 1 to 26, without a zero: AB is 1*26+2 = 28, then 27 once counted
        // from 0. Three letters at most keep the sum far from overflow.
        int column = 0;
        for (const QChar letter : match.captured(2))
            column = column * 26 + (letter.unicode() - 'A' + 1);
        const int row = match.captured(4).toInt();
        if (column > Sheet::Columns || row < 1 || row > Sheet::Rows)
            throw Invalid(formula, QString("เซลล์ %1 อยู่นอกแผ่นงาน").arg(name));
        return {column - 1, row - 1, !match.captured(1).isEmpty(), !match.captured(3).isEmpty()};
    }

    std::unique_ptr<Node> Call(const QString& name)
    {
        const Function* function = FindFunction(name);
        if (!function)
            throw Invalid(formula, QString("ไม่รู้จักฟังก์ชัน %1").arg(name));
        Expect("(");
        auto node = std::make_unique<Node>(Node{Node::Call});
        node->function = function;
        if (PeekOperator() != ")")
            for (;;) {
                node->operands.push_back(Binary(0));
                if (PeekOperator() != ",")
                    break;
                ++at;
            }
        Expect(")");
        const int count = int(node->operands.size());
        if (count < function->minimum || count > function->maximum)
            throw Invalid(formula,
                          QString("ฟังก์ชัน %1 รับ %2 ถึง %3 ค่า").arg(name).arg(function->minimum).arg(function->maximum));
        return node;
    }
};

} // namespace

// Compares exactly, so the name has to come in capitals; the parser has raised it already.
const Function* FindFunction(const QString& name)
{
    for (const Function& function : Functions)
        if (name == QLatin1String(function.name))
            return &function;
    return nullptr;
}

const Function* FindFunction(std::uint16_t id)
{
    for (const Function& function : Functions)
        if (function.id == id)
            return &function;
    return nullptr;
}

std::unique_ptr<Node> ParseFormula(const QString& formula)
{
    // The tree owns its texts, and its op and function point to tables that last as long as the
    // program, so it may outlive formula.
    return Parser(formula).Whole();
}

QString ColumnName(int column)
{
    QString name;
    // Runs ParseReference's sum backwards, taking 1 off before each division as there is no zero
    // digit: column 27 gives n = 28, 27 % 26 = 1 for B, then n = 27 / 26 = 1 for A, so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

} // namespace pelorin::xls
