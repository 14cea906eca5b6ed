/*
 * Shows prepared pages one at a time and, on demand, sends them all to a printer. The constructor
 * hands the pages to the PageView, which from then on holds both the pages and the current page
 * number; the turn buttons, the label and the printing read them back from there. The print button
 * goes through Guard to PrintAll, and the close button accepts the dialog.
 */
#include "analysis/PagesPreview.h"

#include "core/frames/FormMasterDialog.h"

#include "platform/print/FileOutput.h"
#include "platform/print/Output.h"
#include "platform/print/PageView.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>

namespace pelorin {

PagesPreview::PagesPreview(Pages pages, QWidget* parent, QString title)
    : QDialog(parent), View(new PageView), LabelPage_(new QLabel(this)), Title_(std::move(title))
{
    setObjectName("FormDialogPrintPreview");
    setWindowTitle("ตัวอย่างก่อนพิมพ์");
    resize(900, 760);
    View->setObjectName("PageView");
    View->SetPages(std::move(pages));
    auto* scroll = new QScrollArea(this);
    // View was created without a parent; setWidget makes the scroll area its owner, so nothing
    // here may delete it.
    scroll->setWidget(View);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);

    const auto button = [this](const char* name, const QString& text) {
        auto* button = CommandButton(new QToolButton(this));
        button->setObjectName(name);
        button->setText(text);
        return button;
    };
    QToolButton* prior = button("BtnPrior", "◀ หน้าก่อน");
    QToolButton* next = button("BtnNext", "หน้าถัดไป ▶");
    QToolButton* print = button("BtnPrint", "พิมพ์");
    QToolButton* close = button("BtnClose", "ปิด");
    LabelPage_->setObjectName("LabelPage");
    auto* bar = new QHBoxLayout;
    bar->addWidget(prior);
    bar->addWidget(LabelPage_);
    bar->addWidget(next);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);

    connect(prior, &QToolButton::clicked, this, [this] { ShowPage(View->CurrentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { ShowPage(View->CurrentPage() + 1); });
    connect(print, &QToolButton::clicked, this, [this] { Guard(this, [this] { PrintAll(); }); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    ShowPage(1);
}

void PagesPreview::keyPressEvent(QKeyEvent* event)
{
    if (!PressByEnter(*this, *event, nullptr))
        QDialog::keyPressEvent(event);
}

void PagesPreview::ShowPage(int number)
{
    View->SetPage(number);
    // The number is read back from the view instead of taken from the argument: the prior button
    // on page 1 asks for page 0, and the label must still name the page the view is on.
    LabelPage_->setText(QString("หน้า %1/%2").arg(View->CurrentPage()).arg(View->GetPages().size()));
}

void PagesPreview::PrintAll()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled dialog ends here, before any page goes to the printer.
    if (!ExecPrintDialog(printer, Title_, this))
        return;
    PrintPages(View->GetPages(), printer);
}

} // namespace pelorin
