#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

namespace pelorin {

// The comma-separated files of the school-MIS system: UTF-8 with or without its byte-order mark, fields separated by
// commas and optionally quoted with double quotes (a quote inside a quoted field is doubled), lines ending in LF or
// CRLF. A last empty line is no row.

using CsvRows = QList<QStringList>;

struct CsvFile {
    CsvRows Rows;
    /// The text was not UTF-8, and was read as Windows-874, the code page that Thai spreadsheets save in.
    bool Windows874 = false;
    /// The letters of a UTF-8 text that could not be read, each shown as U+FFFD.
    int Damaged = 0;
};

/// What one file may hold. A school's whole year of results, twenty-four thousand students of some hundred columns
/// each, takes a fraction of each; more than these is a damaged file or no school-MIS file, and would only hold the
/// memory and the screen's grid.
struct CsvCaps {
    /// Bytes of the file.
    static constexpr qint64 FileBytes = 64 << 20;
    /// Fields of one line.
    static constexpr qsizetype LineFields = 1000;
    /// Fields of the whole grid: its lines times the fields of its longest line, as the grid shows them.
    static constexpr qint64 GridFields = 5'000'000;
    /// Letters of one field: an address is a few hundred; a field of megabytes only holds the screen's grid.
    static constexpr qsizetype FieldLetters = 10'000;
};

/// The rows of a CSV text, each with the fields that its line has. Throws Error, in Thai, for a text past the caps of
/// a field, a line or the grid, or with a quote that is never closed (which would take every line after it into one
/// field), naming the line.
CsvRows ParseCsv(QStringView text);

/// Reads a file, opened for reading only. Throws Error, in Thai, when it cannot be opened, is no text, or holds more
/// than CsvCaps allow; nothing of it is read then.
CsvFile ReadCsvFile(const QString& path);

/// A field as it stands in a line: between quotes when `quoted` asks for it, or when the value holds a comma, a quote
/// or a line break (which it would break otherwise); a quote inside is doubled.
QString CsvField(const QString& value, bool quoted = false);

/// The fields joined into a line, without its end; `quoted` says which fields stand between quotes whatever they hold.
QString CsvLine(const QStringList& fields, const std::function<bool(int column, const QString& value)>& quoted = {});

} // namespace pelorin
