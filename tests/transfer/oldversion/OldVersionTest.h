#pragma once

#include "core/Transfer.h"
#include "platform/data/TableSource.h"
#include "support/TestDatabase.h"
#include "transfer/oldversion/OldVersionImport.h"

namespace pelorin {

// An older database in the program's own layout on SQLite, of the version that a test sets, and a new database on
// each engine to import it into.
class OldVersionTest : public DatabaseTest<Content::New> {
protected:
    void SetUp() override { Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 24"); }

    void Import(ImportGroups groups = {true, false, false, false})
    {
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        ConnectionTables tables(Old);
        OldVersionImport(context, tables, groups).Run();
    }

    /// The log's lines without their numbers.
    QStringList Unnumbered() const
    {
        QStringList lines = Progress.Lines();
        for (QString& line : lines)
            line = line.section(": ", 1);
        return lines;
    }

    TestDatabase OldDatabase{Engine::SQLite, Content::New};
    Connection Old{OldDatabase.Settings()};
    TransferProgress Progress;
};

} // namespace pelorin
