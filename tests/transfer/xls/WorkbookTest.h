#pragma once

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/workbook/Workbook.h"
#include "support/TestDatabase.h"
#include "transfer/xls/WorkbookImport.h"

#include <QTemporaryDir>

namespace pelorin {

/// A row of a sheet of `kind`, empty but for the cells given by their column numbers.
inline QStringList SheetRow(WorkbookKind kind, std::initializer_list<std::pair<int, QString>> cells)
{
    QStringList row(LayoutOf(kind).Titles.size(), QString());
    for (const auto& [column, text] : cells)
        row[column] = text;
    return row;
}

/// A new database on each engine, and workbooks that the school might have filled in, written into a folder of the
/// test's own.
class WorkbookTest : public DatabaseTest<Content::New> {
protected:
    /// A workbook of the kind's titles and then the rows, every cell a text, as the program's writer writes it.
    QString Book(WorkbookKind kind, const std::vector<QStringList>& rows, const QString& name = "book.xls")
    {
        xls::Table table = TemplateTable(kind);
        for (const QStringList& row : rows) {
            std::vector<xls::Value> values;
            for (const QString& cell : row)
                values.push_back(cell.isEmpty() ? xls::Value() : xls::Value(cell));
            table.rows.push_back(std::move(values));
        }
        const QString path = Folder.filePath(name);
        xls::WriteTable(table, path);
        return path;
    }

    void Import(WorkbookKind kind, const QString& path, int year = 2567)
    {
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        WorkbookImport(context, {path, kind, year, 1}).Run();
    }

    int Count(const char* table) { return Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt(); }
    qint64 Student(const QString& code, const QString& pid = {})
    {
        return Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", code}, {"PID", pid}})["PersonID"].AsInt64();
    }
    void Place(qint64 person, int year, int classId)
    {
        Db.Insert("RegTClassRoom", {{"PersonID", person}, {"AcademicYear", year}, {"ClassID", classId}, {"RoomID", 1}});
    }

    QTemporaryDir Folder;
    TransferProgress Progress;
};

} // namespace pelorin
