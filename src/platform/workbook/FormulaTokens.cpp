// A formula is kept in the file as tokens in reverse Polish order. Operands that a function takes as references
// (SUM's ranges) are written in the reference class, everything else in the value class.

#include "platform/workbook/Bytes.h"
#include "platform/workbook/Formula.h"

namespace pelorin::xls {
namespace {

// The token bytes of the file format, which Encode writes and FormulaText reads. Operand and
// function tokens are listed in their lowest class.
enum Token : std::uint8_t {
    Add = 0x03, // through NotEqual, in the order of BinaryTokens
    UnaryPlus = 0x12,
    UnaryMinus = 0x13,
    Percent = 0x14,
    Paren = 0x15,
    MissingArgument = 0x16,
    String = 0x17,
    Attribute = 0x19,
    ErrorValue = 0x1C,
    BooleanValue = 0x1D,
    Integer = 0x1E,
    NumberValue = 0x1F,
    FunctionFixed = 0x21,
    FunctionVariable = 0x22,
    CellReference = 0x24,
    AreaReference = 0x25,
    ReferenceError = 0x2A,
    AreaError = 0x2B,
};

// From Add (0x03) on.
const char* const BinaryTokens[] = {"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>"};

constexpr std::uint8_t ValueClass = 0x20; // added to a reference-class token

// The two top bits are set for relative parts, the reverse of Reference's flags: B3 gives 0xC001,
// $B$3 gives 0x0001 and $B3 gives 0x8001. ReferenceText takes them apart again.
std::uint16_t ColumnField(const Reference& reference)
{
    return std::uint16_t(reference.column | (reference.absoluteColumn ? 0 : 0x4000) |
                         (reference.absoluteRow ? 0 : 0x8000));
}

// Writes operands first and their operator after them, so A1+2 becomes A1, 2, "+". The flag
// reference says whether the surrounding function wants a reference; it picks the class of a cell
// or area.
void Encode(const Node& node, bool reference, ByteWriter& out)
{
    const std::uint8_t operandClass = reference ? 0 : ValueClass;
    switch (node.kind) {
    case Node::Number:
        // The range tests come first, since casting a double outside that range would be
        // undefined. 80 takes the short form; 80.5 and 70000 take the floating-point one.
        if (node.number >= 0 && node.number <= 65535 && node.number == std::uint16_t(node.number))
            out.U8(Integer).U16(std::uint16_t(node.number));
        else
            out.U8(NumberValue).F64(node.number);
        return;
    case Node::Text: out.U8(String).String8(node.text); return;
    case Node::Boolean: out.U8(BooleanValue).U8(node.number != 0); return;
    case Node::Error: out.U8(ErrorValue).U8(ErrorCode(node.text)); return;
    case Node::Cell: out.U8(CellReference + operandClass).U16(node.first.row).U16(ColumnField(node.first)); return;
    case Node::Area:
        out.U8(AreaReference + operandClass).U16(std::min(node.first.row, node.last.row));
        out.U16(std::max(node.first.row, node.last.row)).U16(ColumnField(node.first)).U16(ColumnField(node.last));
        return;
    // Parentheses have a token of their own that changes no result; without it FormulaText, which
    // adds none itself, would lose them. The flag goes on inward, so SUM((A1:A3)) still gets a
    // reference.
    case Node::Parentheses: Encode(*node.operands[0], reference, out), out.U8(Paren); return;
    case Node::Unary:
        Encode(*node.operands[0], false, out);
        out.U8(node.op == "%" ? Percent : node.op == "-" ? UnaryMinus : UnaryPlus);
        return;
    case Node::Binary:
        Encode(*node.operands[0], false, out);
        Encode(*node.operands[1], false, out);
        // The position in the table gives the token: ">=" is entry 9, hence 0x03 + 9 = 0x0C.
        for (std::uint8_t i = 0; i < std::size(BinaryTokens); ++i)
            if (node.op == BinaryTokens[i])
                out.U8(Add + i);
        return;
    case Node::Call: {
        const Function& function = *node.function;
        const std::size_t wants = std::strlen(function.arguments);
        // Past the end of the letters the last one repeats: IF has "VR", so its third operand uses
        // letter 1, 'R'. The string must not be empty, or wants - 1 would wrap.
        for (std::size_t i = 0; i < node.operands.size(); ++i)
            Encode(*node.operands[i], function.arguments[std::min(i, wants - 1)] == 'R', out);
        if (function.minimum == function.maximum)
            out.U8(FunctionFixed + ValueClass).U16(function.id);
        else
            out.U8(FunctionVariable + ValueClass).U8(unsigned(node.operands.size())).U16(function.id);
        return;
    }
    }
}

QString ReferenceText(std::uint16_t row, std::uint16_t field)
{
    return QString("%1%2%3%4")
        .arg(field & 0x4000 ? "" : "$", ColumnName(field & 0xFF), field & 0x8000 ? "" : "$")
        .arg(row + 1);
}

QString Quoted(QString text)
{
    return '"' + text.replace('"', "\"\"") + '"';
}

} // namespace

QByteArray FormulaTokens(const Node& formula)
{
    ByteWriter out;
    // The outermost level wants one value, so a formula that is just =A1 is written in the value
    // class, 0x44.
    Encode(formula, false, out);
    return out.bytes;
}

std::optional<QString> FormulaText(const QByteArray& tokens)
{
    // Texts of the parts read so far. An operand pushes one, an operator or function replaces its
    // operands by one, and a complete formula leaves a single text.
    std::vector<QString> stack;
    const auto pop = [&] {
        if (stack.empty())
            throw Damaged{"formula stack empty"};
        QString top = std::move(stack.back());
        stack.pop_back();
        return top;
    };
    const auto call = [&](const Function* function, int count) {
        if (!function || count > int(stack.size()))
            return false;
        QStringList arguments;
        // The last argument is on top, so each is put in front of those taken before.
        for (int i = 0; i < count; ++i)
            arguments.prepend(pop());
        stack.push_back(QString("%1(%2)").arg(function->name, arguments.join(',')));
        return true;
    };
    try {
        ByteReader in(tokens);
        while (in.Left() > 0) {
            const std::uint8_t token = in.U8();
            // Reference tokens come in three classes, 0x20 apart; they read alike.
            const std::uint8_t base = token >= 0x20 ? std::uint8_t(0x20 | (token & 0x1F)) : token;
            if (token >= Add && token < Add + std::size(BinaryTokens)) {
                // The right side was pushed last and so comes off first. No parentheses are added;
                // those the formula had come as Paren tokens.
                const QString right = pop();
                stack.push_back(pop() + BinaryTokens[token - Add] + right);
            } else if (token == UnaryPlus || token == UnaryMinus) {
                stack.push_back((token == UnaryPlus ? "+" : "-") + pop());
            } else if (token == Percent) {
                stack.push_back(pop() + "%");
            } else if (token == Paren) {
                stack.push_back('(' + pop() + ')');
            } else if (token == MissingArgument) {
                stack.push_back(QString());
            } else if (token == String) {
                // Read in a statement of its own, because the order in which call arguments are
                // evaluated is not fixed and the flag byte must come second. The row of a cell
                // reference is read apart for the same reason.
                const int count = in.U8();
                stack.push_back(Quoted(in.Characters(count, in.U8() & 1)));
            } else if (token == Attribute) {
                const std::uint8_t kind = in.U8();
                const std::uint16_t data = in.U16();
                // data is the number of choices and the table has one entry more, two bytes each:
                // 3 choices skip 8 bytes.
                if (kind & 0x04) // the jump table of CHOOSE
                    in.Skip(2 * (qsizetype(data) + 1));
                if (kind & 0x10 && !call(FindFunction(std::uint16_t(4)), 1)) // SUM of one argument
                    return std::nullopt;
            } else if (token == ErrorValue) {
                stack.push_back(ErrorText(in.U8()));
            } else if (token == BooleanValue) {
                stack.push_back(in.U8() ? "TRUE" : "FALSE");
            } else if (token == Integer) {
                stack.push_back(QString::number(in.U16()));
            } else if (token == NumberValue) {
                stack.push_back(QString::number(in.F64(), 'g', 15));
            } else if (base == FunctionFixed) {
                const Function* function = FindFunction(in.U16());
                if (!function || !call(function, function->minimum))
                    return std::nullopt;
            } else if (base == FunctionVariable) {
                const int count = in.U8();
                if (!call(FindFunction(std::uint16_t(in.U16() & 0x7FFF)), count))
                    return std::nullopt;
            } else if (base == CellReference) {
                const std::uint16_t row = in.U16();
                stack.push_back(ReferenceText(row, in.U16()));
            } else if (base == AreaReference) {
                const std::uint16_t first = in.U16(), last = in.U16(), left = in.U16(), right = in.U16();
                stack.push_back(ReferenceText(first, left) + ':' + ReferenceText(last, right));
            } else if (base == ReferenceError || base == AreaError) {
                // Skips the place the reference had: two fields of two bytes for a cell, four for
                // an area.
                in.Skip(base == ReferenceError ? 4 : 8);
                stack.push_back("#REF!");
            } else {
                return std::nullopt; // shared formulas, names, other sheets, arrays
            }
        }
    } catch (const Damaged&) {
        return std::nullopt;
    }
    // No tokens, or operands left over, mean that the formula was not understood as a whole.
    if (stack.size() != 1)
        return std::nullopt;
    return stack.front();
}

} // namespace pelorin::xls
