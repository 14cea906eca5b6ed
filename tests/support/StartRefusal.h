#pragma once

#include "core/DataModule.h"
#include "core/start/StartUp.h"
#include "support/ModalScript.h"

#include <QString>
#include <gtest/gtest.h>

namespace pelorin {

/// Starts the program of `folder` as a registrar would and leaves the database settings that it shows by their cancel
/// button: the start must end without a database, and without offering one upgraded elsewhere. Returns the reason
/// that the settings gave, its line breaks as blanks.
inline QString StartRefusal(const QString& folder)
{
    ModalScript script;
    QString reason;
    script.Whenever("FormDialogDBConfig", [&](QWidget* dialog) {
        reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
        Click(dialog, "BtnCancel");
    });
    script.Whenever("FormDialogUpgradedElsewhere", [&](QWidget* dialog) {
        ADD_FAILURE() << "offered an upgraded database";
        Click(dialog, "BtnCancel");
    });
    DataModule dm(folder);
    EXPECT_FALSE(OpenConnection(dm)) << "the start opened a database";
    dm.Disconnect();
    return reason;
}

} // namespace pelorin
