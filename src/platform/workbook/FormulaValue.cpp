// Works out a formula's result with a spreadsheet's rules: blank counts as 0 or "", halves round away from zero,
// functions over ranges skip text, and an error passes through whatever uses it.

#include "platform/workbook/Formula.h"

#include "platform/base/Error.h"

#include <QRegularExpression>
#include <cmath>

namespace pelorin::xls {
namespace {

const CellError ValueError{"#VALUE!"}, DivideError{"#DIV/0!"}, NumberError{"#NUM!"};

// Thrown by the conversions below when a value cannot be used, and caught in Calculator::Evaluate,
// which makes it the value of the node being worked out. Workers can thus read their arguments
// without testing for errors.
struct Failed {
    CellError error;
};

// What a function argument gives: the cells of a reference, or one value.
struct Operand {
    std::vector<Value> values;
    // Decides how strict a function is: SUM skips a text found in a cell, while a text given
    // directly is converted or fails.
    bool reference = false;
};

double ToNumber(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* date = std::get_if<QDateTime>(&value))
        return SerialOf(*date);
    if (const auto* error = std::get_if<CellError>(&value))
        throw Failed{*error};
    // Text counts as a number if the whole of it reads as one: " 80 " gives 80, while "80x" and ""
    // give #VALUE!. A truly blank cell falls through to 0.
    if (const auto* text = std::get_if<QString>(&value)) {
        bool ok = false;
        const double number = text->trimmed().toDouble(&ok);
        if (!ok)
            throw Failed{ValueError};
        return number;
    }
    return 0;
}

QString ToText(const Value& value)
{
    if (const auto* error = std::get_if<CellError>(&value))
        throw Failed{*error};
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "TRUE" : "FALSE";
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (std::holds_alternative<std::monostate>(value))
        return {};
    return GeneralText(ToNumber(value));
}

bool ToBoolean(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        if (text->compare("TRUE", Qt::CaseInsensitive) == 0 || text->compare("FALSE", Qt::CaseInsensitive) == 0)
            return text->size() == 4;
        throw Failed{ValueError};
    }
    return ToNumber(value) != 0;
}

// Scaled to 15 significant digits first, so that 2.675 is the 2.675 the user typed and rounds to 2.68.
double Rounded(double number, double digits, double (*direction)(double))
{
    const double scale = std::pow(10.0, std::trunc(digits));
    // 1.005 * 100 comes out a hair under 100.5 in binary; 15 digits bring it back to 100.5, which
    // HalfUp takes to 101, giving 1.01.
    const double scaled = GeneralText(number * scale).toDouble();
    // The direction works on the size and the sign is put back after, so ROUNDUP(-2.1,0) is -3 and
    // ROUNDDOWN(-2.9,0) is -2.
    return direction(std::fabs(scaled)) * (number < 0 ? -1 : 1) / scale;
}

double HalfUp(double x)
{
    // Sends halves away from zero because Rounded passes the value without its sign; given -2.5
    // itself it would return -2.
    return std::floor(x + 0.5);
}

// Numbers before texts before truth values; blank is 0, "" or FALSE beside the other side.
int Compare(const Value& left, const Value& right)
{
    const auto rank = [](const Value& v) {
        return std::holds_alternative<QString>(v) ? 1 : std::holds_alternative<bool>(v) ? 2 : 0;
    };
    const bool leftBlank = std::holds_alternative<std::monostate>(left);
    const bool rightBlank = std::holds_alternative<std::monostate>(right);
    // A blank takes the rank of the other side, so it meets a text as "" and a number as 0. Two
    // blanks rank 0 and are equal. When ranks differ the values do not count: the text "10" is
    // greater than the number 99.
    const int leftRank = leftBlank ? rank(right) : rank(left), rightRank = rightBlank ? leftRank : rank(right);
    if (leftRank != rightRank)
        return leftRank < rightRank ? -1 : 1;
    if (leftRank == 1)
        return ToText(left).compare(ToText(right), Qt::CaseInsensitive);
    const double a = ToNumber(left), b = ToNumber(right);
    return a < b ? -1 : a > b ? 1 : 0;
}

bool Holds(std::string_view op, int order)
{
    return op == "="    ? order == 0
           : op == "<>" ? order != 0
           : op == "<"  ? order < 0
           : op == ">"  ? order > 0
           : op == "<=" ? order <= 0
                        : order >= 0;
}

// COUNTIF's and SUMIF's test: "" for blank, ">=5", "<>x", or a plain value that must be equal; "*" and "?" match
// any text and any character.
class Criterion {
public:
    // An error as criterion throws Failed here, which makes the whole function give that error.
    explicit Criterion(const Value& criterion) : text(ToText(criterion))
    {
        // Two-character prefixes come first, so ">=80" gives ">=" and 80 rather than ">" and
        // "=80". A criterion that is not a text is not searched; a plain 80 keeps "=".
        for (const std::string_view prefix : {"<>", "<=", ">=", "=", "<", ">"})
            if (std::holds_alternative<QString>(criterion) && text.startsWith(QLatin1String(prefix))) {
                op = prefix;
                text = text.mid(qsizetype(op.size()));
                break;
            }
        number = text.toDouble(&isNumber);
        // Wildcards serve equality alone; with "<" and the like, "*" is an ordinary character. The
        // pattern is anchored, so "A*" has to fit the whole text.
        if (!isNumber && !text.isEmpty() && (op == "=" || op == "<>"))
            pattern.emplace(QRegularExpression::wildcardToRegularExpression(text),
                            QRegularExpression::CaseInsensitiveOption);
    }

    bool Matches(const Value& cell) const
    {
        const bool blank = std::holds_alternative<std::monostate>(cell) || cell == Value(QString());
        // With no text after the operator the test is for blankness: 0 stands for blank and 1 for
        // filled, so "=" matches blanks and "<>" the rest.
        if (text.isEmpty())
            return Holds(op, blank ? 0 : 1);
        if (isNumber) {
            // Cells that hold no number or date are unequal to a number, blanks included, so "<>5"
            // counts them and "<5" does not.
            if (!std::holds_alternative<double>(cell) && !std::holds_alternative<QDateTime>(cell))
                return op == "<>";
            const double value = ToNumber(cell);
            return Holds(op, value < number ? -1 : value > number ? 1 : 0);
        }
        if (std::holds_alternative<CellError>(cell) || (!std::holds_alternative<QString>(cell) && !blank))
            return op == "<>";
        const QString value = blank ? QString() : std::get<QString>(cell);
        if (pattern)
            return pattern->match(value).hasMatch() == (op == "=");
        return Holds(op, value.compare(text, Qt::CaseInsensitive));
    }

private:
    QString text;
    std::string_view op = "=";
    bool isNumber = false;
    double number = 0;
    std::optional<QRegularExpression> pattern;
};

// A function's arguments, each worked out once before the function runs.
struct Arguments {
    std::vector<Operand> list;

    // Of a range this is the top left cell. OperandOf gives at least one value, so front is
    // defined; a missing argument throws from at.
    Value One(std::size_t i) const { return list.at(i).values.front(); }
    // A missing argument counts as 0, which gives TRUNC its default number of digits.
    double Number(std::size_t i) const { return i < list.size() ? ToNumber(One(i)) : 0.0; }
    QString Text(std::size_t i) const { return ToText(One(i)); }
};

// A function of the table below: its name as called, and its arguments.
using Worker = Value (*)(std::string_view name, const Arguments& arguments);

// SUM, AVERAGE, MIN, MAX and COUNT take the numbers that their references hold, and whatever a value gives.
Value Aggregate(std::string_view name, const Arguments& arguments)
{
    std::vector<double> numbers;
    // Errors in cells are let through the test so that ToNumber throws them; COUNT passes over
    // them instead. With 80 and "x" in A1:A2, SUM(A1:A2) is 80, but SUM(80,"x") is #VALUE!.
    for (const Operand& argument : arguments.list)
        for (const Value& value : argument.values)
            if (!argument.reference || std::holds_alternative<double>(value) ||
                std::holds_alternative<QDateTime>(value) || std::holds_alternative<CellError>(value)) {
                if (name == "COUNT") {
                    if (std::holds_alternative<double>(value) || std::holds_alternative<QDateTime>(value))
                        numbers.push_back(0);
                } else {
                    numbers.push_back(ToNumber(value));
                }
            }
    if (name == "COUNT")
        return double(numbers.size());
    double sum = 0;
    for (const double x : numbers)
        sum += x;
    if (name == "SUM")
        return sum;
    // Nothing to average is a division by zero, while SUM, MIN and MAX of nothing give 0. The test
    // for empty has to precede MIN and MAX, as there would be no element to point to.
    if (name == "AVERAGE")
        return numbers.empty() ? Value(DivideError) : Value(sum / double(numbers.size()));
    if (numbers.empty())
        return 0.0;
    return name == "MIN" ? *std::min_element(numbers.begin(), numbers.end())
                         : *std::max_element(numbers.begin(), numbers.end());
}

Value CountA(std::string_view, const Arguments& arguments)
{
    double count = 0;
    for (const Operand& argument : arguments.list)
        for (const Value& value : argument.values)
            count += !std::holds_alternative<std::monostate>(value);
    return count;
}

// AND and OR pass over the texts and blanks of their references.
Value AndOr(std::string_view name, const Arguments& arguments)
{
    // Stays empty until a value counts, so that a range of blanks gives #VALUE! rather than an
    // answer.
    std::optional<bool> result;
    for (const Operand& argument : arguments.list)
        for (const Value& value : argument.values) {
            if (argument.reference &&
                (std::holds_alternative<QString>(value) || std::holds_alternative<std::monostate>(value)))
                continue;
            // Converted before it is combined, so an error further on is still reported after the
            // outcome is settled.
            const bool flag = ToBoolean(value);
            result = name == "AND" ? result.value_or(true) && flag : result.value_or(false) || flag;
        }
    return result ? Value(*result) : Value(ValueError);
}

Value CountOrSumIf(std::string_view name, const Arguments& arguments)
{
    const Criterion criterion(arguments.One(1));
    const Operand& range = arguments.list[0];
    // Cells are paired by their position in reading order, and the tested range is summed if no
    // third argument is given. For SUMIF(A1:A3,">=80",B1:B3) with 75, 80, 90 beside 1, 2, 3 the
    // result is 2 + 3 = 5. A match beyond the end of summed adds nothing.
    const Operand& summed = arguments.list.size() > 2 ? arguments.list[2] : range;
    double result = 0;
    for (std::size_t i = 0; i < range.values.size(); ++i)
        if (criterion.Matches(range.values[i])) {
            if (name == "COUNTIF")
                result += 1;
            else if (i < summed.values.size() && std::holds_alternative<double>(summed.values[i]))
                result += std::get<double>(summed.values[i]);
        }
    return result;
}

// The tests of what a value is, and NOT.
Value Is(std::string_view name, const Arguments& arguments)
{
    // An error arrives here as an ordinary value, since One does not convert; that is how ISERROR
    // can answer instead of failing. NOT, in the last line, does convert and passes the error on.
    const Value one = arguments.One(0);
    if (name == "ISBLANK")
        return arguments.list[0].reference && std::holds_alternative<std::monostate>(one);
    if (name == "ISERROR" || name == "ISNA") {
        const auto* error = std::get_if<CellError>(&one);
        return error && (name == "ISERROR" || error->text == "#N/A");
    }
    if (name == "ISTEXT")
        return std::holds_alternative<QString>(one);
    if (name == "ISNUMBER")
        return std::holds_alternative<double>(one) || std::holds_alternative<QDateTime>(one);
    return !ToBoolean(one);
}

Value Numeric(std::string_view name, const Arguments& arguments)
{
    if (name == "ROUND")
        return Rounded(arguments.Number(0), arguments.Number(1), HalfUp);
    if (name == "ROUNDUP")
        return Rounded(arguments.Number(0), arguments.Number(1), std::ceil);
    if (name == "ROUNDDOWN" || name == "TRUNC")
        return Rounded(arguments.Number(0), arguments.Number(1), std::floor);
    // Rounds down, not toward zero: INT(-2.5) is -3 where TRUNC(-2.5) is -2.
    if (name == "INT")
        return std::floor(arguments.Number(0));
    if (name == "ABS")
        return std::fabs(arguments.Number(0));
    if (name == "MOD") {
        const double x = arguments.Number(0), y = arguments.Number(1);
        // The result has the sign of the divisor: MOD(-3,2) is -3 - 2 * floor(-1.5) = 1.
        return y == 0 ? Value(DivideError) : Value(x - y * std::floor(x / y));
    }
    const Value one = arguments.One(0); // VALUE
    // A blank becomes "" first, so VALUE of a blank cell fails with #VALUE! where ToNumber alone
    // would give 0.
    return ToNumber(std::holds_alternative<std::monostate>(one) ? Value(QString()) : one);
}

Value Textual(std::string_view name, const Arguments& arguments)
{
    if (name == "CHAR") {
        const int code = int(arguments.Number(0));
        return code < 1 || code > 255 ? Value(ValueError) : Value(QString(QChar(code)));
    }
    if (name == "LEN")
        return double(arguments.Text(0).size());
    if (name == "LOWER" || name == "UPPER")
        return name == "LOWER" ? arguments.Text(0).toLower() : arguments.Text(0).toUpper();
    if (name == "TRIM")
        return arguments.Text(0).simplified();
    if (name == "EXACT")
        return arguments.Text(0) == arguments.Text(1);
    if (name == "LEFT" || name == "RIGHT") {
        const double count = arguments.list.size() > 1 ? arguments.Number(1) : 1;
        if (count < 0)
            return ValueError;
        return name == "LEFT" ? arguments.Text(0).left(qsizetype(count)) : arguments.Text(0).right(qsizetype(count));
    }
    if (name == "MID") {
        const double start = arguments.Number(1), count = arguments.Number(2);
        if (start < 1 || count < 0)
            return ValueError;
        // Positions start at 1 in formulas and at 0 in QString: MID("ABCDE",2,3) is mid(1, 3),
        // "BCD". A start past the end gives "".
        return arguments.Text(0).mid(qsizetype(start) - 1, qsizetype(count));
    }
    // Whatever reaches this point is joined, so a new name routed to Textual needs its own branch
    // above.
    QString joined; // CONCATENATE
    for (std::size_t i = 0; i < arguments.list.size(); ++i)
        joined += arguments.Text(i);
    return joined;
}

// A function needs a row here as well as in Functions: without one it parses but Call throws. IF
// has none, being handled in Call itself.
const std::pair<std::string_view, Worker> Workers[] = {
    {"SUM", Aggregate},
    {"AVERAGE", Aggregate},
    {"MIN", Aggregate},
    {"MAX", Aggregate},
    {"COUNT", Aggregate},
    {"COUNTA", CountA},
    {"AND", AndOr},
    {"OR", AndOr},
    {"COUNTIF", CountOrSumIf},
    {"SUMIF", CountOrSumIf},
    {"ISBLANK", Is},
    {"ISERROR", Is},
    {"ISNA", Is},
    {"ISTEXT", Is},
    {"ISNUMBER", Is},
    {"NOT", Is},
    {"ROUND", Numeric},
    {"ROUNDUP", Numeric},
    {"ROUNDDOWN", Numeric},
    {"TRUNC", Numeric},
    {"INT", Numeric},
    {"ABS", Numeric},
    {"MOD", Numeric},
    {"VALUE", Numeric},
    {"CHAR", Textual},
    {"LEN", Textual},
    {"LOWER", Textual},
    {"UPPER", Textual},
    {"TRIM", Textual},
    {"EXACT", Textual},
    {"LEFT", Textual},
    {"RIGHT", Textual},
    {"MID", Textual},
    {"CONCATENATE", Textual},
};

// What an argument gives a function: the cells of a reference, however parenthesised, or its one value.
Operand OperandOf(Calculator& calculator, const Node& argument)
{
    Operand result;
    const Node* inner = &argument;
    while (inner->kind == Node::Parentheses)
        inner = inner->operands[0].get();
    if (inner->kind == Node::Cell || inner->kind == Node::Area) {
        result.reference = true;
        // A single cell is an area with both corners the same. The bounds below are sorted, so
        // B2:A1 gives the same cells as A1:B2, row by row.
        const Reference last = inner->kind == Node::Area ? inner->last : inner->first;
        for (int row = std::min(inner->first.row, last.row); row <= std::max(inner->first.row, last.row); ++row)
            for (int column = std::min(inner->first.column, last.column);
                 column <= std::max(inner->first.column, last.column); ++column)
                result.values.push_back(calculator.ValueOf(column, row));
    } else {
        result.values.push_back(calculator.Evaluate(argument));
    }
    return result;
}

Value Operation(Calculator& calculator, const Node& node)
{
    if (node.kind == Node::Unary) {
        const double x = ToNumber(calculator.Evaluate(*node.operands[0]));
        return node.op == "%" ? x / 100 : node.op == "-" ? -x : x;
    }
    const Value left = calculator.Evaluate(*node.operands[0]), right = calculator.Evaluate(*node.operands[1]);
    const std::string_view op = node.op;
    if (op == "&")
        return ToText(left) + ToText(right);
    if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        // Called for the throw alone, ahead of Compare, which would rank an error like a number
        // and could answer from the ranks without looking at it.
        ToText(left), ToText(right); // errors pass through
        return Holds(op, Compare(left, right));
    }
    const double a = ToNumber(left), b = ToNumber(right);
    if (op == "/" && b == 0)
        return DivideError;
    const double result = op == "+"   ? a + b
                          : op == "-" ? a - b
                          : op == "*" ? a * b
                          : op == "/" ? a / b
                                      : std::pow(a, b);
    // Catches overflow and powers without a real result, such as (-8)^0.5.
    return std::isfinite(result) ? Value(result) : Value(NumberError);
}

// IF works out the branch it takes alone; every other function its arguments first, in their order.
Value Call(Calculator& calculator, const Node& node)
{
    const std::string_view name = node.function->name;
    if (name == "IF") {
        // The other branch stays unevaluated, so IF(A1=0,0,1/A1) does not divide by zero. A
        // missing third operand gives FALSE.
        if (ToBoolean(calculator.Evaluate(*node.operands[0])))
            return calculator.Evaluate(*node.operands[1]);
        return node.operands.size() > 2 ? calculator.Evaluate(*node.operands[2]) : Value(false);
    }
    Arguments arguments;
    for (const auto& argument : node.operands)
        arguments.list.push_back(OperandOf(calculator, *argument));
    for (const auto& [called, worker] : Workers)
        if (called == name)
            return worker(name, arguments);
    // Throws Error, not Failed: Evaluate lets it pass, and it reaches the caller instead of
    // becoming a cell value.
    throw Error(QString("ยังคำนวณฟังก์ชัน %1 ไม่ได้").arg(node.function->name));
}

} // namespace

Value Calculator::ValueOf(int column, int row)
{
    const Cell* cell = sheet.Find(column, row);
    if (!cell || cell->formula.isEmpty() || !std::holds_alternative<std::monostate>(cell->value))
        return cell ? cell->value : Value();
    // Row in the upper half, column in the lower, so both must stay below 65536.
    const std::uint32_t key = std::uint32_t(row) << 16 | std::uint32_t(column);
    if (const auto found = results.find(key); found != results.end())
        return found->second;
    // A formula that reaches itself gives 0, as a spreadsheet shows it after its warning.
    if (std::find(pending.begin(), pending.end(), key) != pending.end())
        return 0.0;
    // Marks the cell as being worked out. With A1 =B1+1 and B1 =A1+1, asking for A1 enters B1,
    // which finds A1 pending and takes 0; B1 is then 1 and A1 is 2.
    pending.push_back(key);
    const Value result = Evaluate(*ParseFormula(cell->formula));
    pending.pop_back();
    // Kept for the calculator's lifetime and not refreshed, so a sheet changed meanwhile needs a
    // new Calculator.
    return results[key] = result;
}

Value Calculator::Evaluate(const Node& node)
{
    // Each nested node has its own catch, so an error becomes a value for the level above, where a
    // conversion throws it again or ISERROR sees it.
    try {
        switch (node.kind) {
        case Node::Number: return node.number;
        case Node::Text: return node.text;
        case Node::Boolean: return node.number != 0;
        case Node::Error: return CellError{node.text};
        case Node::Cell: return ValueOf(node.first.column, node.first.row);
        case Node::Area: return ValueError; // a range stands where one value belongs
        case Node::Parentheses: return Evaluate(*node.operands[0]);
        case Node::Unary:
        case Node::Binary: return Operation(*this, node);
        case Node::Call: return Call(*this, node);
        }
        return ValueError;
    } catch (const Failed& failed) {
        return failed.error;
    }
}

} // namespace pelorin::xls
