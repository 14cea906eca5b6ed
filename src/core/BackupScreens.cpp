// Apart from the screens themselves, so that a test can make them on a connection of its own without the data module.

#include "core/BackupFrames.h"
#include "core/DataModule.h"

namespace pelorin {

Frame* NewBackupScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Backup, Dm().Db(), owner);
}

Frame* NewRestoreScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Restore, Dm().Db(), owner);
}

} // namespace pelorin
