#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// Office Open XML workbooks (.xlsx), as far as an export that fills one sheet with text needs them: a workbook is
// opened from its file or made new, the cells of its first sheet are read and written as text, and it is saved
// whole. Every other part of the package (other sheets, styles, pictures, a cell not written) is saved as it was read,
// byte for byte. Cells are addressed by 0-based row and column, as A1 is (0, 0).
class QXmlStreamReader;

namespace pelorin::xlsx {

/// The rows and columns of a sheet, A1 to XFD1048576.
inline constexpr int SheetRows = 1'048'576;
inline constexpr int SheetColumns = 16'384;
/// What the reader holds of a workbook: the cells of its first sheet, and the texts that its sheets share. The
/// offices' lists of a whole school hold some forty columns for each of 24,000 students.
inline constexpr int MaxCells = 2'000'000;
inline constexpr int MaxSharedTexts = 2'000'000;

class Book {
public:
    /// A new workbook with one empty sheet.
    Book();

    /// Reads the workbook at `path`. Throws Error, in Thai, naming the file, when it cannot be read, is no workbook,
    /// or is damaged: a part named outside the package or whose checksum is wrong, a row or cell outside a sheet, or
    /// more rows, cells or shared texts than the bounds above.
    static Book Load(const QString& path);

    QStringList SheetNames() const;
    /// Throws Error, in Thai, when another sheet bears the name (in any case), and leaves the book as it was.
    void RenameFirstSheet(const QString& name);

    /// The text of a cell of the first sheet: a number as it is stored, the empty text for a cell that is not there.
    QString Text(int row, int column) const;
    /// Writes a text cell, leading and trailing blanks kept; an empty text leaves no cell. A cell written over keeps
    /// its style. Throws Error for a cell outside a sheet.
    void SetText(int row, int column, const QString& text);
    /// Removes the cells of these columns from `fromRow` down.
    void ClearColumns(const std::vector<int>& columns, int fromRow);
    /// One more than the last row that has a cell; 0 for an empty sheet.
    int RowCount() const;

    /// Writes the workbook beside `path` and moves it into place, so that a failure leaves the file as it was.
    /// Throws Error.
    void Save(const QString& path) const;

private:
    struct Loading {};
    explicit Book(Loading) {}

    struct Cell {
        // where it stands in the sheet's XML as read, for a cell not written; -1 for one written
        qsizetype XmlAt = -1;
        qsizetype XmlSize = 0;
        QString Text; // what it reads as
        QString Style;
    };
    struct Row {
        QString Attributes; // the row's own, but for its number and spans, as they stand in the start tag
        std::map<int, Cell> Cells;
    };

    void ReadPackage(const QString& path);
    void ReadWorkbook();
    void ReadSharedTexts(const QString& part);
    /// Refuses, naming the part, a part that stands in two of the roles that the book reads or writes.
    void CheckRoles(const QString& sharedTexts) const;
    struct SheetCursor;
    void ReadSheet();
    void StartRow(const QXmlStreamReader& reader, SheetCursor& at);
    void StartCell(const QXmlStreamReader& reader, qint64 start, SheetCursor& at);
    void EndCell(qint64 end, SheetCursor& at);
    QByteArray& Part(const QString& name);
    const QByteArray* FindPart(const QString& name) const;
    QByteArray SheetXml() const;

    std::vector<std::pair<QString, QByteArray>> Parts_;
    QString WorkbookPart_;
    QString SheetPart_;
    // workbook.xml around the first sheet's start tag, and the tag's pieces
    QString WorkbookHead_, WorkbookTail_, SheetTagName_, SheetTagEnd_;
    std::vector<std::pair<QString, QString>> SheetTagAttributes_;
    QStringList SheetNames_;
    QStringList Shared_;
    // the first sheet's XML as read, and around its sheetData
    QString SheetText_, SheetHead_, SheetTail_;
    std::map<int, Row> Rows_;
};

/// "A" for 0, "AA" for 26.
QString ColumnName(int column);

} // namespace pelorin::xlsx
