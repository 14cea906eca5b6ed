#pragma once

#include "transfer/TransferScreen.h"

namespace pelorin {

/// The screen that brings the GPA program's database in: its button asks for the file and starts the run.
class GpaImportFrame : public TransferFrame {
public:
    GpaImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);

    static constexpr int ModuleCode = 5203;

    void Transfer() override;

private:
    Connection& Db_;
};

Frame* NewImportFromGpaScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
