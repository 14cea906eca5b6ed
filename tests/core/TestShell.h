#pragma once

#include "core/frames/Frame.h"

namespace pelorin {

/// The main window as a screen sees it: a content panel, and the caption it was given.
class TestShell : public Shell {
public:
    void SetModuleCaption(const QString& caption) override { Caption = caption; }
    void SetNavigatorData(DataSet*) override {}
    void EnableNavigatorButton(NavigatorButton, bool) override {}
    QWidget* ContentPanel() override { return &Panel; }

    QString Caption;
    QWidget Panel;
};

} // namespace pelorin
