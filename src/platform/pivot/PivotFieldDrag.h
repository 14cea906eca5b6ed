#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMouseEvent;

namespace pelorin {

/// A field carried with the mouse from where it stands (its button in an area, its line in the field list) to the
/// place it is let go: an area, at the place among its fields under the mouse, or the field list. It stays within
/// the pivot's window, so the pressed widget, which has the mouse until the release, drives it: no drag of the
/// window system is needed, and the same events move it on every platform.
class PivotFieldDrag {
public:
    PivotFieldDrag();
    ~PivotFieldDrag();
    PivotFieldDrag(const PivotFieldDrag&) = delete;
    PivotFieldDrag& operator=(const PivotFieldDrag&) = delete;

    /// Takes the field when it is let go over `target`, with the point in the target's own coordinates.
    void AddTarget(QWidget* target, std::function<void(int field, QPoint at)> drop);

    /// A press on a source: where a drag would start from.
    void Press(QMouseEvent* event);
    /// A move of the pressed source: past the drag distance the field is carried, the picture of `shown` (the
    /// part of the source that shows the field) under the mouse. True while it is.
    bool Move(QWidget* source, QRect shown, int field, QMouseEvent* event);
    /// The release: a carried field goes to the target under the mouse, if any. True when a field was carried, even
    /// one let go on the way, so the source takes the release for no click of its own.
    bool Release(QMouseEvent* event);
    bool IsCarrying() const { return Field_ >= 0; }
    /// Lets a carried field go where it came from, with nothing moved: Escape does it, and so does the loss of the
    /// mouse to a dialog or another window, or a move that comes with the button up.
    void EndCarrying();

private:
    struct Target {
        QPointer<QWidget> Widget;
        std::function<void(int, QPoint)> Drop;
    };
    std::vector<Target> Targets_;
    QPoint PressedAt_;
    int Field_ = -1;
    /// Whether the press under way has carried a field, let go since or not.
    bool Carried_ = false;
    QPointer<QLabel> Picture_;
    /// Watches the application's events while a field is carried.
    std::unique_ptr<QObject> Watch_;
};

} // namespace pelorin
