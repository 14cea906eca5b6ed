#pragma once

#include "core/frames/Frame.h"

#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace pelorin {

/// The main window's navigator: moves through, inserts, edits, deletes, posts and cancels the rows of the data set
/// it is bound to. Its buttons are disabled while it is unbound, and a screen may disable some while it is shown.
class NavigatorBar : public QWidget {
public:
    /// `middle` stands between Prior and Next.
    NavigatorBar(QWidget* middle, QWidget* parent = nullptr);

    void SetData(DataSet* data);
    DataSet* Data() const { return Data_; }
    void Enable(NavigatorButton button, bool enabled);
    QToolButton* Button(NavigatorButton button) const { return Buttons_[int(button)]; }

    /// Runs before the button acts; throwing stops it.
    std::function<void(NavigatorButton)> BeforeAction;

private:
    void Act(NavigatorButton button);
    void Update();

    std::array<QToolButton*, 9> Buttons_{};
    std::array<bool, 9> Allowed_{};
    DataSet* Data_ = nullptr;
    QObject* Binding_ = nullptr;
};

} // namespace pelorin
