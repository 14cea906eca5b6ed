// Works out a formula's result with a spreadsheet's rules: blank counts as 0 or "", halves round away from zero,
// functions over ranges skip text, and an error passes through whatever uses it.

#include "platform/workbook/Formula.h"

#include "platform/base/Error.h"

#include <QRegularExpression>
#include <cmath>

namespace pelorin::xls {
namespace {

const CellError ValueError{"#VALUE!"}, DivideError{"#DIV/0!"}, NumberError{"#NUM!"};

struct Failed {
    CellError error;
};

// What a function argument gives: the cells of a reference, or one value.
struct Operand {
    std::vector<Value> values;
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
    const double scaled = GeneralText(number * scale).toDouble();
    return direction(std::fabs(scaled)) * (number < 0 ? -1 : 1) / scale;
}

double HalfUp(double x)
{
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
    explicit Criterion(const Value& criterion) : text(ToText(criterion))
    {
        for (const std::string_view prefix : {"<>", "<=", ">=", "=", "<", ">"})
            if (std::holds_alternative<QString>(criterion) && text.startsWith(QLatin1String(prefix))) {
                op = prefix;
                text = text.mid(qsizetype(op.size()));
                break;
            }
        number = text.toDouble(&isNumber);
        if (!isNumber && !text.isEmpty() && (op == "=" || op == "<>"))
            pattern.emplace(QRegularExpression::wildcardToRegularExpression(text),
                            QRegularExpression::CaseInsensitiveOption);
    }

    bool Matches(const Value& cell) const
    {
        const bool blank = std::holds_alternative<std::monostate>(cell) || cell == Value(QString());
        if (text.isEmpty())
            return Holds(op, blank ? 0 : 1);
        if (isNumber) {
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

} // namespace

Value Calculator::ValueOf(int column, int row)
{
    const Cell* cell = sheet.Find(column, row);
    if (!cell || cell->formula.isEmpty() || !std::holds_alternative<std::monostate>(cell->value))
        return cell ? cell->value : Value();
    const std::uint32_t key = std::uint32_t(row) << 16 | std::uint32_t(column);
    if (const auto found = results.find(key); found != results.end())
        return found->second;
    // A formula that reaches itself gives 0, as a spreadsheet shows it after its warning.
    if (std::find(pending.begin(), pending.end(), key) != pending.end())
        return 0.0;
    pending.push_back(key);
    const Value result = Evaluate(*ParseFormula(cell->formula));
    pending.pop_back();
    return results[key] = result;
}

Value Calculator::Evaluate(const Node& node)
{
    const auto operand = [&](const Node& argument) {
        Operand result;
        const Node* inner = &argument;
        while (inner->kind == Node::Parentheses)
            inner = inner->operands[0].get();
        if (inner->kind == Node::Cell || inner->kind == Node::Area) {
            result.reference = true;
            const Reference last = inner->kind == Node::Area ? inner->last : inner->first;
            for (int row = std::min(inner->first.row, last.row); row <= std::max(inner->first.row, last.row); ++row)
                for (int column = std::min(inner->first.column, last.column);
                     column <= std::max(inner->first.column, last.column); ++column)
                    result.values.push_back(ValueOf(column, row));
        } else {
            result.values.push_back(Evaluate(argument));
        }
        return result;
    };
    try {
        switch (node.kind) {
        case Node::Number: return node.number;
        case Node::Text: return node.text;
        case Node::Boolean: return node.number != 0;
        case Node::Error: return CellError{node.text};
        case Node::Cell: return ValueOf(node.first.column, node.first.row);
        case Node::Area: return ValueError; // a range stands where one value belongs
        case Node::Parentheses: return Evaluate(*node.operands[0]);
        case Node::Unary: {
            const double x = ToNumber(Evaluate(*node.operands[0]));
            return node.op == "%" ? x / 100 : node.op == "-" ? -x : x;
        }
        case Node::Binary: {
            const Value left = Evaluate(*node.operands[0]), right = Evaluate(*node.operands[1]);
            const std::string_view op = node.op;
            if (op == "&")
                return ToText(left) + ToText(right);
            if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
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
            return std::isfinite(result) ? Value(result) : Value(NumberError);
        }
        case Node::Call: break;
        }

        const std::string_view name = node.function->name;
        std::vector<Operand> arguments;
        if (name != "IF")
            for (const auto& argument : node.operands)
                arguments.push_back(operand(*argument));
        const auto one = [&](std::size_t i) { return arguments.at(i).values.front(); };
        const auto number = [&](std::size_t i) { return i < arguments.size() ? ToNumber(one(i)) : 0.0; };
        const auto text = [&](std::size_t i) { return ToText(one(i)); };

        if (name == "IF") {
            if (ToBoolean(Evaluate(*node.operands[0])))
                return Evaluate(*node.operands[1]);
            return node.operands.size() > 2 ? Evaluate(*node.operands[2]) : Value(false);
        }
        if (name == "SUM" || name == "AVERAGE" || name == "MIN" || name == "MAX" || name == "COUNT") {
            std::vector<double> numbers;
            for (const Operand& argument : arguments)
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
            if (name == "AVERAGE")
                return numbers.empty() ? Value(DivideError) : Value(sum / double(numbers.size()));
            if (numbers.empty())
                return 0.0;
            return name == "MIN" ? *std::min_element(numbers.begin(), numbers.end())
                                 : *std::max_element(numbers.begin(), numbers.end());
        }
        if (name == "COUNTA") {
            double count = 0;
            for (const Operand& argument : arguments)
                for (const Value& value : argument.values)
                    count += !std::holds_alternative<std::monostate>(value);
            return count;
        }
        if (name == "AND" || name == "OR") {
            std::optional<bool> result;
            for (const Operand& argument : arguments)
                for (const Value& value : argument.values) {
                    if (argument.reference &&
                        (std::holds_alternative<QString>(value) || std::holds_alternative<std::monostate>(value)))
                        continue;
                    const bool flag = ToBoolean(value);
                    result = name == "AND" ? result.value_or(true) && flag : result.value_or(false) || flag;
                }
            return result ? Value(*result) : Value(ValueError);
        }
        if (name == "COUNTIF" || name == "SUMIF") {
            const Criterion criterion(one(1));
            const Operand& range = arguments[0];
            const Operand& summed = arguments.size() > 2 ? arguments[2] : range;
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
        if (name == "ISBLANK")
            return arguments[0].reference && std::holds_alternative<std::monostate>(one(0));
        if (name == "ISERROR" || name == "ISNA") {
            const auto* error = std::get_if<CellError>(&arguments[0].values.front());
            return error && (name == "ISERROR" || error->text == "#N/A");
        }
        if (name == "ISTEXT")
            return std::holds_alternative<QString>(one(0));
        if (name == "ISNUMBER")
            return std::holds_alternative<double>(one(0)) || std::holds_alternative<QDateTime>(one(0));
        if (name == "NOT")
            return !ToBoolean(one(0));
        if (name == "ROUND")
            return Rounded(number(0), number(1), HalfUp);
        if (name == "ROUNDUP")
            return Rounded(number(0), number(1), std::ceil);
        if (name == "ROUNDDOWN" || name == "TRUNC")
            return Rounded(number(0), number(1), std::floor);
        if (name == "INT")
            return std::floor(number(0));
        if (name == "ABS")
            return std::fabs(number(0));
        if (name == "MOD") {
            const double x = number(0), y = number(1);
            return y == 0 ? Value(DivideError) : Value(x - y * std::floor(x / y));
        }
        if (name == "VALUE")
            return ToNumber(std::holds_alternative<std::monostate>(one(0)) ? Value(QString()) : one(0));
        if (name == "CHAR") {
            const int code = int(number(0));
            return code < 1 || code > 255 ? Value(ValueError) : Value(QString(QChar(code)));
        }
        if (name == "LEN")
            return double(text(0).size());
        if (name == "LOWER" || name == "UPPER")
            return name == "LOWER" ? text(0).toLower() : text(0).toUpper();
        if (name == "TRIM")
            return text(0).simplified();
        if (name == "EXACT")
            return text(0) == text(1);
        if (name == "LEFT" || name == "RIGHT") {
            const double count = arguments.size() > 1 ? number(1) : 1;
            if (count < 0)
                return ValueError;
            return name == "LEFT" ? text(0).left(qsizetype(count)) : text(0).right(qsizetype(count));
        }
        if (name == "MID") {
            const double start = number(1), count = number(2);
            if (start < 1 || count < 0)
                return ValueError;
            return text(0).mid(qsizetype(start) - 1, qsizetype(count));
        }
        if (name == "CONCATENATE") {
            QString joined;
            for (std::size_t i = 0; i < arguments.size(); ++i)
                joined += text(i);
            return joined;
        }
        throw Error(QString("ยังคำนวณฟังก์ชัน %1 ไม่ได้").arg(node.function->name));
    } catch (const Failed& failed) {
        return failed.error;
    }
}

} // namespace pelorin::xls
