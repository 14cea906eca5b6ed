#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/data/DataSet.h"

#include <QTimer>
#include <memory>

class QLabel;

namespace pelorin {

class Grid;
class LookupBox;
class LookupList;

/// Gives one level on several modules to several users at once: every module chosen here, for every user chosen in
/// the users' grid of the calling screen. A pair that has a row already gets the new level; no pair gets two rows.
class FormDialogSelectModule : public FormMasterDialog {
public:
    explicit FormDialogSelectModule(QWidget* parent = nullptr);
    ~FormDialogSelectModule() override;

    /// Shows the dialog modally over the users of `users`' data set.
    void Execute(Grid& users);

private:
    void BtnOkClick();
    void Timer1Timer();
    void Write(const std::vector<int>& users, const std::vector<int>& modules, const Value& level);

    DataSet QueryUserPermit;
    DataSet QueryPermit;
    DataSet QueryModule;
    std::unique_ptr<LookupList> Levels_;
    QWidget* Content_;
    LookupBox* EditPermitID;
    Grid* GridModule;
    QLabel* LabelPermit;
    QTimer Timer1;
    int BlinkCount = 0;
    Grid* UserView = nullptr;
};

} // namespace pelorin
