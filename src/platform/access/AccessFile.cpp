#include "platform/access/AccessFile.h"

#include "platform/base/Error.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>
#include <cstring>
#include <mdbtools.h>

namespace pelorin {
namespace {

// A text longer than this is cut by the library; memos of rich text stay well below it.
constexpr size_t BindSize = 1 << 20;
// Access counts its days from 30 December 1899.
const QDate DayZero(1899, 12, 30);

struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePointer = std::unique_ptr<MdbTableDef, TableDeleter>;

/// A column as the rows of a scan read it.
struct BoundColumn {
    MdbColumn* Column;
    std::vector<char> Text;
    int Length = 0;
};

bool ReadsAsText(int type)
{
    return type == MDB_TEXT || type == MDB_MEMO || type == MDB_NUMERIC || type == MDB_OLE;
}

Value Fixed(const MdbField& field, const MdbColumn& column)
{
    const auto* bytes = static_cast<const unsigned char*>(field.value);
    switch (column.col_type) {
    case MDB_BYTE: return int(bytes[0]);
    case MDB_INT: return qint16(mdb_get_int16(field.value, 0));
    case MDB_LONGINT: return qint64(qint32(mdb_get_int32(field.value, 0)));
    case MDB_FLOAT: return double(mdb_get_single(field.value, 0));
    case MDB_DOUBLE: return mdb_get_double(field.value, 0);
    case MDB_MONEY: {
        qint64 units = 0;
        std::memcpy(&units, bytes, sizeof units);
        return double(units) / 10000;
    }
    case MDB_DATETIME: {
        // The whole days, towards zero: before day zero the fraction is the time of that day, not less.
        const double days = mdb_get_double(field.value, 0);
        return DayZero.addDays(qint64(days));
    }
    case MDB_REPID: {
        // Stored as Windows lays out a GUID: the first three groups little-endian.
        QByteArray raw(reinterpret_cast<const char*>(bytes), 16);
        std::reverse(raw.begin(), raw.begin() + 4);
        std::reverse(raw.begin() + 4, raw.begin() + 6);
        std::reverse(raw.begin() + 6, raw.begin() + 8);
        return QUuid::fromRfc4122(raw).toString(QUuid::WithBraces).toUpper();
    }
    case MDB_BINARY: return QByteArray(reinterpret_cast<const char*>(bytes), field.siz);
    }
    return {};
}

} // namespace

struct AccessFile::Handle {
    MdbHandle* Mdb = nullptr;
    ~Handle()
    {
        if (Mdb)
            mdb_close(Mdb);
    }
};

/// The file opened once more: the library reads every table through one page buffer, so a scan within a scan has a
/// handle of its own.
std::unique_ptr<AccessFile::Handle> AccessFile::Open(const QString& path)
{
    auto handle = std::make_unique<Handle>();
    handle->Mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->Mdb)
        throw Error("แฟ้ม " + path + " ไม่ใช่ฐานข้อมูล Access หรืออ่านไม่ได้");
    mdb_set_bind_size(handle->Mdb, BindSize);
    return handle;
}

AccessFile::Handle& AccessFile::Current()
{
    if (Depth_ == 0)
        return *Handle_;
    while (Nested_.size() < size_t(Depth_))
        Nested_.push_back(Open(Path_));
    return *Nested_[size_t(Depth_) - 1];
}

AccessFile::AccessFile(const QString& path) : Path_(path)
{
    if (!QFileInfo(path).isFile())
        throw Error("ไม่พบแฟ้ม " + path);
    Handle_ = Open(path);
    // Reading a table re-reads the catalogue and frees it: keep the names apart.
    if (!mdb_read_catalog(Handle_->Mdb, MDB_TABLE))
        throw Error("อ่านรายการตารางของแฟ้ม " + path + " ไม่ได้");
    for (unsigned index = 0; index < Handle_->Mdb->num_catalog; ++index) {
        const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Handle_->Mdb->catalog, index));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(const_cast<MdbCatalogEntry*>(entry)))
            Tables_ << QString::fromUtf8(entry->object_name);
    }
}

AccessFile::~AccessFile() = default;

QStringList AccessFile::Tables()
{
    return Tables_;
}

qint64 AccessFile::Count(const QString& table)
{
    QByteArray name = StoredName(table).toUtf8();
    const TablePointer definition(mdb_read_table_by_name(Current().Mdb, name.data(), MDB_TABLE));
    if (!definition)
        throw Error("อ่านตาราง " + table + " ของแฟ้ม Access ไม่ได้");
    return definition->num_rows;
}

void AccessFile::Scan(const QString& table, const std::function<void(const Record&)>& row)
{
    MdbHandle* mdb = Current().Mdb;
    ++Depth_;
    const auto outer = qScopeGuard([this] { --Depth_; });
    QByteArray name = StoredName(table).toUtf8();
    const TablePointer definition(mdb_read_table_by_name(mdb, name.data(), MDB_TABLE));
    if (!definition || !mdb_read_columns(definition.get()))
        throw Error("อ่านตาราง " + table + " ของแฟ้ม Access ไม่ได้");

    std::vector<BoundColumn> columns;
    QStringList names;
    for (unsigned index = 0; index < definition->num_cols; ++index) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, index));
        columns.push_back({column, {}});
        names << QString::fromUtf8(column->name);
    }
    for (unsigned index = 0; index < columns.size(); ++index) {
        BoundColumn& bound = columns[index];
        if (ReadsAsText(bound.Column->col_type)) {
            bound.Text.resize(BindSize + 1);
            mdb_bind_column(definition.get(), int(index) + 1, bound.Text.data(), &bound.Length);
        }
    }
    const auto shared = std::make_shared<const FieldNames>(names);

    mdb_rewind_table(definition.get());
    std::vector<MdbField> fields(MDB_MAX_COLS);
    while (mdb_fetch_row(definition.get())) {
        // The null bits and the stored bytes of the row just fetched, still in the page buffer.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(definition->cur_row) - 1, &start, &size) != 0)
            throw Error("อ่านแถวของตาราง " + table + " ในแฟ้ม Access ไม่ได้ แฟ้มอาจเสียหาย");
        const int count = mdb_crack_row(definition.get(), start, size, fields.data());
        std::vector<Value> values(columns.size());
        std::vector<bool> isNull(columns.size(), true);
        for (int index = 0; index < count; ++index) {
            const MdbField& field = fields[index];
            if (field.colnum < 0 || size_t(field.colnum) >= columns.size())
                continue;
            const MdbColumn& column = *columns[field.colnum].Column;
            // A yes/no column keeps its value in the null bits: set means yes.
            if (column.col_type == MDB_BOOL) {
                values[field.colnum] = field.is_null ? 0 : 1;
                isNull[field.colnum] = false;
                continue;
            }
            isNull[field.colnum] = field.is_null;
            if (!field.is_null && !ReadsAsText(column.col_type))
                values[field.colnum] = Fixed(field, column);
        }
        // Reading a picture moves the page buffer: after every value of the row itself.
        for (size_t index = 0; index < columns.size(); ++index) {
            BoundColumn& bound = columns[index];
            if (isNull[index] || !ReadsAsText(bound.Column->col_type))
                continue;
            if (bound.Column->col_type == MDB_OLE) {
                size_t length = 0;
                void* bytes = mdb_ole_read_full(mdb, bound.Column, &length);
                values[index] = QByteArray(static_cast<const char*>(bytes), qsizetype(length));
                g_free(bytes);
            } else if (bound.Column->col_type == MDB_NUMERIC) {
                values[index] = QString::fromUtf8(bound.Text.data(), bound.Length).toDouble();
            } else {
                values[index] = QString::fromUtf8(bound.Text.data(), bound.Length);
            }
        }
        row(Record(shared, std::move(values)));
    }
}

} // namespace pelorin
