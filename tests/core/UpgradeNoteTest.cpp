#include "core/UpgradeNote.h"

#include "core/schema/Schema.h"
#include "platform/base/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

// The note beside an upgraded file is read from a shared folder that others write to: it names a database of that
// folder, or nothing. A name that leads out of the folder, or a link that does, opens no file elsewhere.
TEST(UpgradeNotes, NameADatabaseOfTheFolderOnly)
{
    const QTemporaryDir outside, shared;
    const QString elsewhere = outside.filePath("elsewhere.sqlite");
    CreateDatabase({.Database = elsewhere});
    CreateDatabase({.Database = shared.filePath("school.sqlite")});
    ASSERT_TRUE(QFile::link(elsewhere, shared.filePath("link.sqlite")));
    const QString gone = shared.filePath("school.mdb");
    const struct {
        const char* Case;
        QString Named;
        QString Found;
    } cases[] = {
        {"the upgraded file", "school.sqlite", shared.filePath("school.sqlite")},
        {"a name that climbs out", "../" + QFileInfo(outside.path()).fileName() + "/elsewhere.sqlite", {}},
        {"a path of its own", elsewhere, {}},
        {"a link out of the folder", "link.sqlite", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(UpgradeNotePath(gone), ("new=" + c.Named + "\nkept=DBB20250101120000.mdb\n").toUtf8());
        const std::optional<UpgradeNote> found = FindUpgrade(gone);
        EXPECT_EQ(found ? found->NewFile : QString(), c.Found);
    }
}

} // namespace
} // namespace pelorin
