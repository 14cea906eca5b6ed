// The Access reader: a program of its own that opens one MS Access file through libmdb and answers the program over
// its standard input and output (platform/access/ReaderProtocol.h). libmdb trusts the file it reads, and a damaged
// file can make it fault; here such a fault ends this process alone, and the program says that the file is damaged.
//
//   pelorin-access-reader FILE

#include "platform/access/ReaderProtocol.h"

#include <glib.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include <mdbtools.h>

namespace {

using namespace pelorin::access;

// A text longer than this is cut by the library; memos of rich text stay well below it.
constexpr size_t BindSize = 1 << 20;
// Rows go out in blocks of about this size, so that the program reads many rows a call.
constexpr size_t Block = 64 << 10;
// A check says that it is still reading after this many rows, long before the program takes its silence for a hang.
constexpr std::int64_t CheckedRows = 8192;
// The dates that Access can hold, years 100 to 9999, in days from its day zero.
constexpr double FirstDay = -657434;
constexpr double LastDay = 2958465;

void WriteAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            std::_Exit(3);
        data += written;
        size -= size_t(written);
    }
}

class Out {
public:
    void Byte(char value) { Bytes_.push_back(value); }
    template <typename T>
    void Number(T value)
    {
        Bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Text(const char* text, size_t size)
    {
        Number(std::uint32_t(size));
        Bytes_.append(text, size);
    }
    void Text(const std::string& text) { Text(text.data(), text.size()); }
    size_t Size() const { return Bytes_.size(); }
    /// Drops what was gathered after `size`: the part of a row that turned out damaged.
    void Cut(size_t size) { Bytes_.resize(size); }
    /// Sends what is gathered once a block is full, or now.
    void Flush(bool now)
    {
        if (Bytes_.empty() || (!now && Bytes_.size() < Block))
            return;
        WriteAll(Bytes_.data(), Bytes_.size());
        Bytes_.clear();
    }

private:
    std::string Bytes_;
};

Out out;

/// A failure, sent at once; what was gathered of the rows before it goes first.
struct Fault {
    Failed Kind;
    std::string Table;
    std::int64_t First = 0;
    std::int64_t Second = 0;
};

void Send(const Fault& failure)
{
    out.Byte(Reply::Failure);
    out.Byte(char(failure.Kind));
    out.Number(failure.First);
    out.Number(failure.Second);
    out.Text(failure.Table);
    out.Flush(true);
}

bool ReadAll(char* data, size_t size)
{
    while (size > 0) {
        const ssize_t got = read(STDIN_FILENO, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

bool ReadsAsText(int type)
{
    return type == MDB_TEXT || type == MDB_MEMO || type == MDB_NUMERIC || type == MDB_OLE;
}

/// The bytes that a fixed column's value takes, or 0 for a column that this reader leaves NULL.
size_t FixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    }
    return 0;
}

template <typename T>
T Load(const unsigned char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

/// A GUID as Windows lays it out (the first three groups little-endian), written as "{XXXXXXXX-XXXX-...}".
std::string Guid(const unsigned char* bytes)
{
    static constexpr int Order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text = "{";
    for (int index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[Order[index]]);
        text += pair;
    }
    return text + "}";
}

/// Writes a fixed column's value; false when the stored value is none that Access writes.
bool SendFixed(const unsigned char* bytes, size_t size, int type)
{
    switch (type) {
    case MDB_BYTE: out.Byte(Tag::Integer), out.Number(std::int64_t(bytes[0])); return true;
    case MDB_INT: out.Byte(Tag::Integer), out.Number(std::int64_t(Load<std::int16_t>(bytes))); return true;
    case MDB_LONGINT: out.Byte(Tag::Integer), out.Number(std::int64_t(Load<std::int32_t>(bytes))); return true;
    case MDB_FLOAT: out.Byte(Tag::Float), out.Number(double(Load<float>(bytes))); return true;
    case MDB_DOUBLE: out.Byte(Tag::Float), out.Number(Load<double>(bytes)); return true;
    case MDB_MONEY: out.Byte(Tag::Float), out.Number(double(Load<std::int64_t>(bytes)) / 10000); return true;
    case MDB_DATETIME: {
        // The whole days, towards zero: before day zero the fraction is the time of that day, not less.
        const double days = Load<double>(bytes);
        if (!(days >= FirstDay && days < LastDay + 1))
            return false;
        out.Byte(Tag::Days), out.Number(std::int64_t(days));
        return true;
    }
    case MDB_REPID: out.Byte(Tag::Text), out.Text(Guid(bytes)); return true;
    case MDB_BINARY: out.Byte(Tag::Bytes), out.Text(reinterpret_cast<const char*>(bytes), size); return true;
    }
    out.Byte(Tag::Null);
    return true;
}

struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePointer = std::unique_ptr<MdbTableDef, TableDeleter>;

/// A column as the rows of a scan read it.
struct BoundColumn {
    MdbColumn* Column;
    std::vector<char> Text;
    int Length = 0;
    /// A fixed value's bytes, copied out of the page buffer before a picture of the row moves it.
    std::vector<unsigned char> Stored;
    /// For a yes/no column, its value; for another, whether the row has a value for it.
    bool Set = false;
};

/// A picture or other long value of the row just read, part by part into `value`. The library's own whole read follows
/// the links between the parts for as long as they lead somewhere: a page written over by another file's can turn
/// the chain back on itself, and the read would take memory without end. A link met twice, or a value past the
/// longest the program takes, is damage.
bool ReadLongValue(MdbHandle* mdb, BoundColumn& bound, std::string& value)
{
    std::array<char, MDB_MEMO_OVERHEAD> pointer;
    if (bound.Length < int(pointer.size()))
        return false;
    std::memcpy(pointer.data(), bound.Text.data(), pointer.size());
    value.clear();
    std::unordered_set<guint32> links;
    for (size_t part = mdb_ole_read(mdb, bound.Column, pointer.data(), BindSize); part > 0;
         part = mdb_ole_read_next(mdb, bound.Column, pointer.data())) {
        if (part > BindSize || value.size() + part > LongestValue)
            return false;
        value.append(bound.Text.data(), part);
        const guint32 next = bound.Column->cur_blob_pg_row;
        if (next != 0 && !links.insert(next).second)
            return false;
    }
    return true;
}

/// The table's columns, each that reads as text bound to a buffer of its own. False where their list is damaged.
bool BindColumns(MdbTableDef* definition, std::vector<BoundColumn>& columns)
{
    if (!mdb_read_columns(definition) || !definition->columns || definition->columns->len != definition->num_cols)
        return false;
    for (unsigned index = 0; index < definition->num_cols; ++index) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, index));
        if (!column)
            return false;
        columns.push_back({column, {}});
    }
    // Bound once all are in: the library keeps the address of each length.
    for (unsigned index = 0; index < columns.size(); ++index) {
        BoundColumn& bound = columns[index];
        if (ReadsAsText(bound.Column->col_type)) {
            bound.Text.resize(BindSize + 1);
            mdb_bind_column(definition, int(index) + 1, bound.Text.data(), &bound.Length);
        }
    }
    return true;
}

/// The null bits and the stored bytes of the row just fetched, still in the page buffer, taken into `columns` and
/// `isNull`. False where the row is damaged.
bool CrackRow(MdbHandle* mdb, MdbTableDef* definition, std::vector<MdbField>& fields, std::vector<BoundColumn>& columns,
              std::vector<bool>& isNull)
{
    const auto pageSize = size_t(mdb->fmt->pg_size);
    const unsigned char* page = mdb->pg_buf;
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(mdb, int(definition->cur_row) - 1, &start, &size) != 0 || start < 0 || size_t(start) > pageSize ||
        size > pageSize - size_t(start))
        return false;
    const int count = mdb_crack_row(definition, start, size, fields.data());
    if (count < 0 || size_t(count) > columns.size())
        return false;
    std::fill(isNull.begin(), isNull.end(), true);
    for (BoundColumn& bound : columns)
        bound.Set = false;
    for (int index = 0; index < count; ++index) {
        const MdbField& field = fields[size_t(index)];
        if (field.colnum < 0 || size_t(field.colnum) >= columns.size())
            return false;
        BoundColumn& bound = columns[size_t(field.colnum)];
        const int type = bound.Column->col_type;
        // A yes/no column keeps its value in the null bits: set means yes.
        if (type == MDB_BOOL) {
            isNull[size_t(field.colnum)] = false;
            bound.Set = !field.is_null;
            continue;
        }
        isNull[size_t(field.colnum)] = field.is_null;
        if (field.is_null || ReadsAsText(type))
            continue;
        // A fixed value lies within the row, in the page buffer.
        const auto* bytes = static_cast<const unsigned char*>(field.value);
        const size_t needed = type == MDB_BINARY ? size_t(std::max(field.siz, 0)) : FixedSize(type);
        if (needed > 0 && (!bytes || field.siz < 0 || size_t(field.siz) < needed || bytes < page ||
                           bytes > page + pageSize || needed > size_t(page + pageSize - bytes)))
            return false;
        bound.Stored.assign(bytes, bytes + needed);
        bound.Set = needed > 0 || type == MDB_BINARY;
    }
    return true;
}

/// The values of the row cracked, each after its tag. False where one is found damaged, what was written of the row
/// left for the caller to take back.
bool WriteRow(MdbHandle* mdb, std::vector<BoundColumn>& columns, const std::vector<bool>& isNull, std::string& picture)
{
    for (size_t index = 0; index < columns.size(); ++index) {
        BoundColumn& bound = columns[index];
        const int type = bound.Column->col_type;
        if (isNull[index]) {
            out.Byte(Tag::Null);
            continue;
        }
        if (type == MDB_BOOL) {
            out.Byte(Tag::Integer), out.Number(std::int64_t(bound.Set ? 1 : 0));
            continue;
        }
        if (!ReadsAsText(type)) {
            if (!bound.Set)
                out.Byte(Tag::Null);
            else if (!SendFixed(bound.Stored.data(), bound.Stored.size(), type))
                return false;
            continue;
        }
        if (type == MDB_OLE) {
            if (!ReadLongValue(mdb, bound, picture))
                return false;
            out.Byte(Tag::Bytes);
            out.Text(picture.data(), picture.size());
            continue;
        }
        if (bound.Length < 0 || size_t(bound.Length) > BindSize)
            return false;
        out.Byte(type == MDB_NUMERIC ? Tag::Decimal : Tag::Text);
        out.Text(bound.Text.data(), size_t(bound.Length));
    }
    return true;
}

/// One table read through, its rows sent when `send` says so. Returns a failure, or none.
std::unique_ptr<Fault> ReadTable(MdbHandle* mdb, const std::string& table, bool send)
{
    const auto failed = [&](Failed kind, std::int64_t first = 0, std::int64_t second = 0) {
        return std::make_unique<Fault>(Fault{kind, table, first, second});
    };
    std::string name = table;
    const TablePointer definition(mdb_read_table_by_name(mdb, name.data(), MDB_TABLE));
    if (!definition)
        return failed(Failed::NoTable);
    std::vector<BoundColumn> columns;
    if (!BindColumns(definition.get(), columns))
        return failed(Failed::Columns);
    if (send) {
        out.Byte(Reply::Columns);
        out.Number(std::uint32_t(columns.size()));
        for (const BoundColumn& bound : columns)
            out.Text(bound.Column->name, strnlen(bound.Column->name, sizeof bound.Column->name));
    }

    const std::int64_t stored = definition->num_rows;
    mdb_rewind_table(definition.get());
    // The library fills a field for each column of the table, whatever the row says.
    std::vector<MdbField> fields(std::max<size_t>(columns.size(), MDB_MAX_COLS) + 1);
    std::string picture;
    std::vector<bool> isNull(columns.size());
    std::int64_t rows = 0;
    while (mdb_fetch_row(definition.get())) {
        ++rows;
        if (rows > stored)
            return failed(Failed::Long, stored);
        if (!CrackRow(mdb, definition.get(), fields, columns, isNull))
            return failed(Failed::DamagedRow, rows);
        // Rows go out whole: a row found damaged halfway is taken back before the failure is sent. A check reads each
        // row as a scan does, and drops it.
        const size_t rowStart = out.Size();
        out.Byte(Reply::Row);
        if (!WriteRow(mdb, columns, isNull, picture)) {
            out.Cut(rowStart);
            return failed(Failed::DamagedRow, rows);
        }
        if (send) {
            out.Flush(false);
        } else {
            out.Cut(rowStart);
            if (rows % CheckedRows == 0) {
                out.Byte(Reply::Reading);
                out.Flush(true);
            }
        }
    }
    if (rows < stored)
        return failed(Failed::Short, rows, stored);
    if (send) {
        out.Byte(Reply::End);
        out.Number(rows);
    }
    return nullptr;
}

std::vector<std::string> TableNames(MdbHandle* mdb)
{
    std::vector<std::string> names;
    for (unsigned index = 0; index < mdb->num_catalog && index < mdb->catalog->len; ++index) {
        const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, index));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(const_cast<MdbCatalogEntry*>(entry)))
            names.emplace_back(entry->object_name, strnlen(entry->object_name, sizeof entry->object_name));
    }
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) {
        Send({Failed::Open, {}});
        return 1;
    }
    mdb_set_bind_size(mdb, BindSize);
    // Reading a table re-reads the catalogue and frees it: keep the names apart.
    if (!mdb_read_catalog(mdb, MDB_TABLE) || !mdb->catalog) {
        Send({Failed::Catalogue, {}});
        return 1;
    }
    const std::vector<std::string> tables = TableNames(mdb);
    out.Byte(Reply::TableList);
    out.Number(std::uint32_t(tables.size()));
    for (const std::string& table : tables)
        out.Text(table);
    out.Flush(true);

    for (;;) {
        char request = 0;
        std::uint32_t length = 0;
        if (!ReadAll(&request, 1) || !ReadAll(reinterpret_cast<char*>(&length), sizeof length) || length > 4096)
            break;
        std::string table(length, '\0');
        if (!ReadAll(table.data(), length))
            break;
        std::unique_ptr<Fault> failure;
        switch (request) {
        case Request::Count: {
            std::string name = table;
            const TablePointer definition(mdb_read_table_by_name(mdb, name.data(), MDB_TABLE));
            if (!definition) {
                failure = std::make_unique<Fault>(Fault{Failed::NoTable, table});
                break;
            }
            out.Byte(Reply::RowCount);
            out.Number(std::int64_t(definition->num_rows));
            break;
        }
        case Request::Scan: failure = ReadTable(mdb, table, true); break;
        case Request::Check:
            for (const std::string& each : tables)
                if ((failure = ReadTable(mdb, each, false)))
                    break;
            if (!failure)
                out.Byte(Reply::Checked);
            break;
        default: failure = std::make_unique<Fault>(Fault{Failed::Request, table});
        }
        if (failure)
            Send(*failure);
        out.Flush(true);
    }
    mdb_close(mdb);
    return 0;
}
