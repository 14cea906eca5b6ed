#pragma once

#include "platform/print/Page.h"

#include <QDialog>

class QLabel;
class QScrollArea;

namespace pelorin {

class PageView;

/// The pages of a table as they will print, a page at a time, with the commands to turn the pages and to print.
class PagesPreview : public QDialog {
public:
    /// `title`: the screen's name, which a print to a file proposes as the file's name.
    PagesPreview(Pages pages, QWidget* parent = nullptr, QString title = "ข้อมูลสารสนเทศ");

    void ShowPage(int number);
    /// The printer dialog, then every page.
    void PrintAll();

    PageView* View;

protected:
    /// Enter presses the focused button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* LabelPage_;
    QString Title_;
};

} // namespace pelorin
