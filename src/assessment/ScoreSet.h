#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/data/DataSet.h"

#include <array>

class QLineEdit;

namespace pelorin {

/// Gives every student row of a subject the same thirteen ratings: the five reading, thinking and writing items
/// (SL1 to SL5) and the eight desirable characteristics (SQ1 to SQ8). Every row takes every item: a box left
/// empty clears that item on every row.
class ScoreSet : public FormMasterDialog {
public:
    explicit ScoreSet(QWidget* parent = nullptr);

    /// Shows the dialog, empty, over `rows`, an open list of RegTTranscript rows whose posting stamps them. True
    /// when OK wrote every row. A box that is no rating, or a row that is refused, is shown and leaves the dialog
    /// open, so that the box can be mended and OK pressed again.
    bool Execute(DataSet& rows);

    std::array<QLineEdit*, 5> EditSL;
    std::array<QLineEdit*, 8> EditSQ;

private:
    void BtnOkClick();

    DataSet* Rows_ = nullptr;
    bool Written_ = false;
};

} // namespace pelorin
