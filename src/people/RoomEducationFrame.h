#pragma once

#include "core/frames/FormMasterDialog.h"
#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Grid.h"

class QPushButton;

namespace pelorin {

/// A column of the education records that a room's students get set together, and the table it picks from.
struct EducationColumn {
    const char* ObjectName;
    QString Field;
    QString Table;
    QString NameField;
    /// The value column's caption; also the picker's.
    QString Caption;
    QString SetCaption;
    QString Note;
    const char* PickerName;
};

extern const EducationColumn EntranceColumn;
extern const EducationColumn MajorColumn;

/// Picks one active row of the column's lookup table.
class EducationPicker : public FormMasterDialog {
public:
    EducationPicker(const EducationColumn& column, QWidget* parent = nullptr);
    /// The id picked, or -1 when the picker was left without one.
    int Execute();

    DataSet Query;
    Grid* GridPick;

private:
    void BtnOkClick();

    int Chosen_ = -1;
};

/// The students placed in a room who study under the curriculum of its class, with one column of their education
/// record, set per student in the grid or for the selected students at once through the picker.
class RoomEducationFrame : public Frame {
public:
    RoomEducationFrame(Shell& shell, const EducationColumn& column, QWidget* parent = nullptr);

    void FindData() override;
    void AskSave() override;

    void LoadClassRoom();
    /// Picks a value and writes it, with fresh stamps, into the selected students' rows; then reads the list again.
    void SetSelected();

    RoomBar* Bar;
    DataSet QueryClassRoom;
    DataSet QueryValues;
    Grid* GridClassRoom;
    QPushButton* BtnSelectAll;
    QPushButton* BtnAddCourse;

protected:
    DataSet* MainData() override { return &QueryClassRoom; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    const EducationColumn& Column_;
    bool ReadOnly_ = false;
};

} // namespace pelorin
