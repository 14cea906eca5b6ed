#pragma once

#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "people/RoomMover.h"

namespace pelorin {

/// The student who heads each room of a class in a year: carried over from last year's heads of the class below,
/// each into the same room number, or chosen in the grid.
class HeadRoomFrame : public Frame {
public:
    HeadRoomFrame(Shell& shell, QWidget* parent = nullptr);

    void FindData() override;
    void AskSave() override;

    void LoadClassRoom();
    void LoadOldClassRoom();
    /// Opens the student lookup of the grid: the shown heads only, or `whole`.
    void OpenStudents(bool whole);

    RoomBar* Bar;
    DataSet QueryClassRoom;
    DataSet QueryOldClassRoom;
    DataSet QueryBPerson;
    RoomMover* Mover;

protected:
    DataSet* MainData() override { return &QueryClassRoom; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    std::shared_ptr<LookupList> Students_;
};

} // namespace pelorin
