/*
 * Gives the exchange tests one path from files to results: a test writes its input into a
 * temporary folder, Run carries it through the exchange and waits, and the returned log, status
 * and failure are checked along with the tables.
 */
#pragma once

#include "core/Transfer.h"
#include "support/TestDatabase.h"
#include "transfer/exchange/Csv.h"
#include "transfer/mis/MisExchange.h"

#include <QFile>
#include <QTemporaryDir>

namespace pelorin {

inline bool HasLine(const QStringList& log, const QString& part)
{
    return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(part); });
}

// The school-MIS exchange run on its own thread, on a new database of each engine, with files that the tests write.
class MisTest : public DatabaseTest<Content::New> {
protected:
    // The scale is static, shared by all runners, so a test that needs pauses sets it again after
    // this.
    MisTest() { TransferRunner::SetPauseScale(0); }

    // The file closes when the local QFile goes out of scope, so its bytes are on disk before a
    // run opens the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }
    /// The rows as the system writes them: UTF-8 with its mark, CRLF after each line.
    QString WriteRows(const QString& name, const CsvRows& rows)
    {
        QString text;
        for (const QStringList& row : rows)
            text += CsvLine(row) + "\r\n";
        return Write(name, "\xef\xbb\xbf" + text.toUtf8());
    }

    struct Ran {
        QStringList Log;
        QString Status;
        /// Empty when the run went through.
        QString Failure;
    };
    // Fills in a user and an academic year only where the test left them unset, so a test's own
    // values stand.
    Ran Run(MisChoices choices)
    {
        if (!choices.UserId)
            choices.UserId = 7;
        if (!choices.AcademicYear)
            choices.AcademicYear = 2567;
        // The choices are captured by value because the work runs on another thread.
        EXPECT_TRUE(Runner.Start(Database.Settings(),
                                 [choices](TransferContext& context) { RunMisExchange(context, choices); }));
        // Progress and failure are read only after the run has ended.
        Runner.Wait();
        return {Runner.Progress().Lines(), Runner.Progress().Status(), Runner.Failure()};
    }
    Ran Run(MisMode mode, const QStringList& files)
    {
        MisChoices choices;
        choices.Mode = mode;
        choices.Files = files;
        // 2567 is the Buddhist year of 2024 (2024 + 543), matching the entry date below.
        choices.Year = 2567;
        choices.EntryDate = QDate(2024, 5, 16);
        return Run(choices);
    }

    // Returns the new PersonID; the fixed first name lets a test see whether an import replaced
    // it.
    qint64 AddStudent(const QString& code, int type = 0)
    {
        return Db.Insert("ComMPerson", {{"PersonTypeID", type}, {"PersonCode", code}, {"FirstName", "เดิม"}})["PersonID"]
            .AsInt64();
    }
    /// Whether the query gives as many rows as expected, each holding its values.
    testing::AssertionResult RowsAre(const QString& sql, const std::vector<NamedValues>& expected)
    {
        // Rows are compared by position, so a query giving several rows needs an ORDER BY.
        const Records rows = Db.Select(sql);
        if (rows.size() != expected.size())
            return testing::AssertionFailure() << rows.size() << " rows, not " << expected.size();
        for (size_t index = 0; index < rows.size(); ++index)
            if (!rows[index].Matches(expected[index])) {
                // Only the first row that differs is told, with all its values.
                QStringList values;
                for (const QString& name : rows[index].Names())
                    values << name + "=" + rows[index][name].AsString();
                return testing::AssertionFailure() << "row " << index << ": " << values.join(", ").toStdString();
            }
        return testing::AssertionSuccess();
    }
    int Count(const QString& table) { return Db.Scalar("SELECT COUNT(*) FROM " + table).AsInt(); }

    // Declared before Runner and so destroyed after it: the files outlast the runner.
    QTemporaryDir Folder;
    TransferRunner Runner;
};

} // namespace pelorin
