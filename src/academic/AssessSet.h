#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/widgets/LookupBox.h"

namespace pelorin {

/// Gives every listed result the same reading-thinking and characteristics levels, and the activity subjects among
/// them the same activity result. A box that the user empties leaves its column as each row has it.
class AssessSet : public FormMasterDialog {
public:
    explicit AssessSet(QWidget* parent = nullptr);

    /// Presets the boxes and shows the dialog over `rows`, an open list of RegTTranscript rows whose posting stamps
    /// them. True when OK wrote every row; a refused row is shown, ends the pass there and leaves the dialog open.
    bool Execute(DataSet& rows);

    DataSet QueryBAssess;
    DataSet QueryBGrade;
    LookupList Assesses;
    LookupList Grades;
    LookupBox* EditLiteratureID;
    LookupBox* EditQualityID;
    LookupBox* EditGradeID;

private:
    void BtnOkClick();

    DataSet* Rows_ = nullptr;
    bool Written_ = false;
};

} // namespace pelorin
