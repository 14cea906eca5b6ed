#pragma once

#include "platform/print/Page.h"

#include <QWidget>

namespace pelorin {

/// Shows one prepared page on the screen, whole in the widget or at a zoom. Put it in a scroll area to pan.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    void SetPages(Pages pages);
    const Pages& GetPages() const { return Pages_; }
    /// From 1; kept within the pages.
    void SetPage(int number);
    int CurrentPage() const { return Page_; }
    /// Percent of true size; 0 fits the whole page into the widget.
    void SetZoom(double percent);
    double Zoom() const { return Zoom_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Screen pixels per millimetre.
    double Scale() const;
    /// Drops the pages shown, giving their memory back to the system: a preview of thousands of pages holds a
    /// hundred megabytes, which the heap would otherwise keep after it closes.
    void LetGo();

    Pages Pages_;
    int Page_ = 1;
    double Zoom_ = 0;
};

} // namespace pelorin
