#pragma once

#include "core/frames/FindDialog.h"

namespace pelorin {

/// Finds a user by the beginning of his login or his name.
class FormDialogFindUser : public FindDialog {
public:
    explicit FormDialogFindUser(QWidget* owner);

    /// The UserID chosen, or -1.
    int Execute();

protected:
    void Search(const QString& text) override;
    void SelectRecord() override;

private:
    int ResultUserID = -1;
};

} // namespace pelorin
