#pragma once

#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "people/RoomMover.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace pelorin {

/// Places the students of a year into class rooms: from the rooms of the class below in the year before, or one
/// by one in the room grid; numbers a room, finds a student's room, and fills in the earlier years of a stage.
class ClassRoomFrame : public Frame {
public:
    ClassRoomFrame(Shell& shell, QWidget* parent = nullptr);
    ~ClassRoomFrame() override;

    void FindData() override;
    /// Settles a pending row of the room list, then stores the numbering setting.
    void AskSave() override;

    void LoadClassRoom();
    void LoadOldClassRoom();
    /// Opens the student lookup of the room grid: the shown room's students only, or `whole`.
    void OpenStudents(bool whole);
    void ShowOrderNumber(bool shown);
    /// Numbers the room list 1, 2, 3 ... in the order it holds its rows.
    void NumberRoom();
    /// Writes, for every student placed in the shown year, the missing placements of the earlier years of the stage.
    void Backfill();

    RoomBar* Bar;
    DataSet QueryClassRoom;
    DataSet QueryOldClassRoom;
    DataSet QueryBPerson;
    RoomMover* Mover;
    LookupBox* EditOldRoom;
    QRadioButton* RBtnAll;
    QRadioButton* RBtnRoom;
    QCheckBox* EditOrderNumber;
    QPushButton* BtnOrderNumber;
    QPushButton* BtnHistory;
    QProgressBar* ProgressBarProcess;

protected:
    DataSet* MainData() override { return &QueryClassRoom; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    bool ReadOnly_ = false;
    int MaxCurriculumID_ = 4;
    std::shared_ptr<LookupList> Students_;
};

} // namespace pelorin
