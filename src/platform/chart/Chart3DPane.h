#pragma once

#include "platform/chart/ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <optional>

namespace pelorin {

/// The 3-D view, over the flat chart while it is shown: paints it and takes the mouse's drags.
class Chart3DPane : public QWidget {
public:
    explicit Chart3DPane(ChartView* chart) : QWidget(chart), Chart_(chart)
    {
        setObjectName("Chart3D");
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintChart3D(painter, rect(), Chart_->Scene3D());
    }
    void mousePressEvent(QMouseEvent* event) override { From_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!From_)
            return;
        const QPoint at = event->position().toPoint();
        Chart_->Dragged(at - *From_);
        From_ = at;
    }
    void mouseReleaseEvent(QMouseEvent*) override { From_.reset(); }

private:
    ChartView* Chart_;
    std::optional<QPoint> From_;
};

} // namespace pelorin
