#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;

namespace pelorin {

class DataSet;

/// Buttons that move through a data set's rows and insert, edit, delete, post or cancel its row, in any subset and
/// order. A button is enabled only when its action makes sense now: nothing to post while browsing, no moving back
/// from the first row, nothing at all without a data set. Held down, a moving button repeats. A button held down is
/// not switched off under the press (a code typed in a box, taken as the press begins, reads the rows anew): its
/// click acts when its action makes sense by then.
class Navigator : public QWidget {
public:
    enum class Button { First, Prior, Next, Last, Insert, Edit, Delete, Post, Cancel };
    static const std::vector<Button> AllButtons;

    explicit Navigator(std::vector<Button> buttons = AllButtons, QWidget* parent = nullptr);
    ~Navigator() override;

    /// Binds to `data`, or to none with null.
    void SetData(DataSet* data);
    DataSet* Data() const { return Data_; }

    /// Null when the navigator does not show that button.
    QToolButton* ButtonOf(Button button) const;
    /// Lets a screen switch a button off while it is shown, whatever the data set would allow.
    void SetAllowed(Button button, bool allowed);
    /// What a click does: runs the action through Guard.
    void Press(Button button);

    /// Runs before Insert, Edit and Delete act, so that the screen can prepare them; throwing stops the action.
    std::function<void(Button)> BeforeAction;
    /// Asks before a delete; by default a question in Thai whose safe answer is no.
    std::function<bool(QWidget* context)> ConfirmDelete;

    static QString Hint(Button button);

private:
    void Act(Button button);
    /// Whether the button's action makes sense now, and the screen allows it.
    bool MakesSense(Button button) const;
    void UpdateButtons();

    struct Entry {
        Button Which;
        QToolButton* Widget;
        bool Allowed = true;
    };

    std::vector<Entry> Buttons_;
    DataSet* Data_ = nullptr;
    int Generation_ = 0;
};

} // namespace pelorin
