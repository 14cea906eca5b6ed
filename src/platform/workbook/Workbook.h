#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// Excel 97-2003 workbooks (.xls): a workbook of sheets of cells, written and read in the binary format that every
// spreadsheet program opens. Cells are addressed by 0-based column and row, as A1 is (0, 0).
namespace pelorin::xls {

/// 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb Black = 0x000000;
constexpr Rgb White = 0xFFFFFF;

/// One of the error values a formula can give, by its text: "#DIV/0!", "#VALUE!", "#N/A" ...
struct CellError {
    QString text;
    bool operator==(const CellError&) const = default;
};

/// What a cell holds, or a formula's last result. A date is a point in time without a zone (read it as UTC).
using Value = std::variant<std::monostate, QString, double, bool, QDateTime, CellError>;

enum class LineStyle : std::uint8_t { None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair };

struct Line {
    LineStyle style = LineStyle::None;
    Rgb colour = Black;
    Line(LineStyle style = LineStyle::None, Rgb colour = Black) : style(style), colour(colour) {}
    bool operator==(const Line&) const = default;
};

enum class Horizontal : std::uint8_t { General, Left, Centre, Right, Fill, Justify, CentreAcross };
enum class Vertical : std::uint8_t { Top, Centre, Bottom, Justify };

/// The look of a cell. Designated initialisers name what differs from the default.
struct Format {
    QString font = "Tahoma";
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb colour = Black;
    std::optional<Rgb> fill;
    Line left, right, top, bottom;
    Horizontal horizontal = Horizontal::General;
    Vertical vertical = Vertical::Bottom;
    bool wrap = false;
    /// In Excel's notation: "General", "0.00", "dd/mm/yyyy", "@" ...
    QString numberFormat = "General";

    /// The same line on all four sides.
    Format& Box(Line line);
    bool operator==(const Format&) const = default;
};

struct Cell {
    Value value;
    /// Without the leading "=", with English function names and commas: "ROUND(SUM(E5:F5),0)". Empty for a plain
    /// value. A formula whose value is still empty gets its result worked out when the workbook is saved.
    QString formula;
    /// Index into the sheet's formats.
    std::uint16_t format = 0;

    bool IsBlank() const { return formula.isEmpty() && std::holds_alternative<std::monostate>(value); }
    /// The value as a user reads it: numbers in general form ("80", "79.5"), dates as dd/MM/yyyy, TRUE and FALSE.
    QString Text() const;
    std::optional<double> Number() const;
};

/// The text that a spreadsheet shows for a number under a number format of Excel's notation: "00000" shows 310 as
/// "00310", "0-0000-00000-00-0" a citizen id with its dashes, "0.00" 2.5 as "2.50", "#,##0" 1234 as "1,234", "0%"
/// 0.25 as "25%", a second section a negative number. General, and what a format lays out otherwise (exponents,
/// fractions, text), give the number's general form.
QString NumberText(double number, const QString& format);

struct Range {
    int firstColumn, firstRow, lastColumn, lastRow;
    bool operator==(const Range&) const = default;
};

class Sheet {
public:
    static constexpr int Columns = 256;
    static constexpr int Rows = 65536;

    explicit Sheet(QString name) : name(std::move(name)) {}

    QString name;
    /// The page footer in Excel's notation: "Page &P of &N".
    QString footer;
    std::vector<Range> merges;

    const Cell* Find(int column, int row) const;
    /// Creates the cell when there is none. Throws Error outside the sheet.
    Cell& At(int column, int row);
    /// Text() of the cell, empty when there is none.
    QString Text(int column, int row) const;

    Cell& Set(int column, int row, Value value);
    Cell& SetFormula(int column, int row, const QString& formula, Value result = {});
    /// The index of a format, added to the sheet's formats when it is new; for Cell::format.
    std::uint16_t Style(const Format& format);
    void SetFormat(int column, int row, const Format& format) { At(column, row).format = Style(format); }
    const Format& FormatOf(const Cell& cell) const { return formats.at(cell.format); }
    const std::vector<Format>& Formats() const { return formats; }

    /// Width in characters of the default font; nullopt for the default width.
    std::optional<double> ColumnWidth(int column) const;
    void SetColumnWidth(int column, double characters);
    /// Height in points; nullopt for the default height.
    std::optional<double> RowHeight(int row) const;
    void SetRowHeight(int row, double points);

    /// Cells by row, then column.
    const std::map<std::uint32_t, Cell>& Cells() const { return cells; }
    static int ColumnOf(std::uint32_t key) { return int(key & 0xFFFF); }
    static int RowOf(std::uint32_t key) { return int(key >> 16); }
    /// One past the last row and column that hold a cell.
    int RowCount() const;
    int ColumnCount() const;

private:
    std::map<std::uint32_t, Cell> cells;
    std::vector<Format> formats{Format()};
    std::map<int, double> widths;
    std::map<int, double> heights;
};

class Workbook {
public:
    /// A sheet stays where it is while others are added.
    std::deque<Sheet> sheets;

    Sheet& AddSheet(const QString& name) { return sheets.emplace_back(name); }

    /// Writes an Excel 97-2003 file beside `path` and moves it into place. Throws Error.
    void Save(const QString& path) const;
    /// Reads an Excel 97-2003 (or 5.0/95) file. Throws Error for a file that is not one, is damaged or cut short.
    static Workbook Load(const QString& path);

    /// The same, in memory.
    QByteArray ToBytes() const;
    static Workbook FromBytes(const QByteArray& file);
};

} // namespace pelorin::xls
