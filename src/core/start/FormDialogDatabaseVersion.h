#pragma once

#include "core/frames/FormMasterDialog.h"
#include "core/schema/Schema.h"

namespace pelorin {

/// Tells the user that the database is of another layout version than the program's.
class FormDialogDatabaseVersion : public FormMasterDialog {
public:
    explicit FormDialogDatabaseVersion(QWidget* parent = nullptr);
    void Execute(int found, int required);
};

} // namespace pelorin
