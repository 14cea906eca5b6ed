/*
 * Lets a column header be dragged onto a strip and reports the column through Grouped. A press in
 * the header under watch is remembered, a long enough move turns it into a drag that carries the
 * column's number, and a drop here reads that number back. The box does no grouping itself: its
 * owner listens to Grouped and then calls ShowGrouping to change the text and the button.
 */
#include "analysis/GroupByBox.h"
#include "platform/widgets/TypedEntry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

namespace pelorin {

GroupByBox::GroupByBox(QWidget* parent)
    : QFrame(parent), Label_(new QLabel(Prompt, this)), BtnUngroup_(CommandButton(new QToolButton(this)))
{
    setObjectName("GroupByBox");
    setAcceptDrops(true);
    setMinimumHeight(30);
    setStyleSheet("#GroupByBox { background: #5A5F68; } #GroupByBox QLabel { color: #FFCD4A; }");
    Label_->setObjectName("LabelGroupBy");
    BtnUngroup_->setObjectName("BtnUngroup");
    BtnUngroup_->setText("✕");
    BtnUngroup_->setToolTip("เลิกจัดกลุ่ม");
    BtnUngroup_->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(Label_);
    layout->addWidget(BtnUngroup_);
    layout->addStretch();
    // Ending the grouping goes by the same event as a drop, so the owner has one place to handle
    // both. The text here changes when the owner calls ShowGrouping.
    connect(BtnUngroup_, &QToolButton::clicked, this, [this] { Grouped(-1); });
}

void GroupByBox::DragFrom(QHeaderView* header)
{
    Header_ = header;
    // The filter sits on the viewport because a header view is a scroll area, and its mouse events
    // arrive there.
    header->viewport()->installEventFilter(this);
}

void GroupByBox::ShowGrouping(const QString& caption)
{
    Label_->setText(caption.isEmpty() ? QString(Prompt) : "จัดกลุ่มตาม " + caption);
    BtnUngroup_->setVisible(!caption.isEmpty());
}

void GroupByBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop to a widget that did not accept the drag on entry, so this test keeps other
    // kinds of data out.
    if (event->mimeData()->hasFormat(MimeType))
        event->acceptProposedAction();
}

// The caller owns the result until it hands it on; QDrag takes it over in setMimeData. The caption
// travels as plain text beside the number.
QMimeData* GroupByBox::ColumnData(int column, const QString& caption)
{
    auto* data = new QMimeData;
    data->setData(MimeType, QByteArray::number(column));
    data->setText(caption);
    return data;
}

bool GroupByBox::Drop(const QMimeData& data)
{
    bool ok = false;
    // Data of another kind gives an empty array, which fails to convert and leaves ok false. The
    // number is not checked against any range here; InformationFrame::GroupBy does that.
    const int column = data.data(MimeType).toInt(&ok);
    if (ok)
        Grouped(column);
    return ok;
}

void GroupByBox::dropEvent(QDropEvent* event)
{
    if (Drop(*event->mimeData()))
        event->acceptProposedAction();
}

bool GroupByBox::eventFilter(QObject* watched, QEvent* event)
{
    if (!Header_ || watched != Header_->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        PressedAt_ = mouse->position().toPoint();
        // A logical index stays with its column even when sections are moved. Another mouse
        // button, or a press beyond the last section, gives -1, and no drag can start.
        Pressed_ = mouse->button() == Qt::LeftButton ? Header_->logicalIndexAt(PressedAt_) : -1;
        // A press on a section's edge resizes the column; a drag from anywhere else may group by it.
        if (Pressed_ >= 0) {
            const int left = Header_->sectionViewportPosition(Pressed_);
            const int right = left + Header_->sectionSize(Pressed_);
            // For a section from 100 to 180, presses at 103 and 178 are left to resizing, while
            // one at 140 can begin a drag.
            if (PressedAt_.x() - left < 5 || right - PressedAt_.x() < 5)
                Pressed_ = -1;
        }
    } else if (event->type() == QEvent::MouseMove && Pressed_ >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A small shake of the hand is still a click, so the header gets the event as usual until
        // the pointer has gone the system's drag distance.
        if ((mouse->position().toPoint() - PressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        auto* drag = new QDrag(this);
        drag->setMimeData(ColumnData(Pressed_, Header_->model()->headerData(Pressed_, Qt::Horizontal).toString()));
        // Cleared before exec, which runs its own event loop until the drop: the release that ends
        // the drag may never reach this filter, and a stale column would start another drag.
        Pressed_ = -1;
        drag->exec(Qt::MoveAction);
        // Swallows the move, so the header does not act on it too.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        Pressed_ = -1;
    }
    return false;
}

} // namespace pelorin
