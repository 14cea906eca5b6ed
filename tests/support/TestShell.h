#pragma once

#include "core/frames/Frame.h"

#include <map>

namespace pelorin {

/// The main window as a screen sees it: a content panel, the caption it was given, and the navigator's buttons that
/// it switched.
class TestShell : public Shell {
public:
    void SetModuleCaption(const QString& caption) override { Caption = caption; }
    void SetNavigatorData(DataSet* data) override { Navigated = data; }
    void EnableNavigatorButton(NavigatorButton button, bool enabled) override { Enabled[button] = enabled; }
    QWidget* ContentPanel() override { return &Panel; }

    QString Caption;
    DataSet* Navigated = nullptr;
    std::map<NavigatorButton, bool> Enabled;
    QWidget Panel;
};

} // namespace pelorin
