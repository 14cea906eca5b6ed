#pragma once

#include "core/frames/FormMasterDialog.h"

namespace pelorin {

/// The layout version that this program works on.
constexpr int RequiredDatabaseVersion = 24;

/// Tells the user that the database is of another layout version than the program's.
class FormDialogDatabaseVersion : public FormMasterDialog {
public:
    explicit FormDialogDatabaseVersion(QWidget* parent = nullptr);
    void Execute(int found, int required);
};

} // namespace pelorin
