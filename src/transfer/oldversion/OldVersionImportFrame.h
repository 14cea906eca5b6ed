#pragma once

#include "transfer/TransferScreen.h"
#include "transfer/oldversion/OldDatabase.h"

class QCheckBox;
class QRadioButton;

namespace pelorin {

/// The screen that brings an older version's database into the program's: the groups to copy, the kind of the older
/// database (a file, or a database on a server), one button that starts the run on a thread of its own, and the
/// run's progress and log. It cannot be left while its run goes.
class OldVersionImportFrame : public TransferFrame {
public:
    OldVersionImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);

    static constexpr int ModuleCode = 5201;
    static constexpr const char* NoServer = "ไม่สามารถติดต่อฐานข้อมูลดังกล่าวได้";

    void Transfer() override;

private:
    /// The older database as the user chooses it; nothing when the choice was cancelled (the status says so).
    std::optional<OldDatabaseSource> ChooseSource();

    Connection& Db_;
    QCheckBox* EditStudent_;
    QCheckBox* EditCheacher_;
    QCheckBox* EditSchool_;
    QCheckBox* EditBasic_;
    QRadioButton* EditAccess_;
    QRadioButton* EditSQL_;
};

Frame* NewImportFromOldVersionScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
