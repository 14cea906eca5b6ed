#include "reports/framework/PreviewFrame.h"

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/base/Error.h"
#include "platform/print/FileOutput.h"
#include "platform/print/Output.h"
#include "platform/print/PageView.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "reports/framework/ParamsPanel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace pelorin {
namespace {

// A record book is read on screen: its small print wants twice the paper's size.
const double Zooms[] = {0, 200, 150, 100, 75, 50, 25, 10};

/// A whole number of digits alone: no sign, no blank.
int PageNumber(const QString& text)
{
    bool digits = !text.isEmpty();
    for (const QChar character : text)
        digits = digits && character.isDigit();
    if (!digits)
        throw Error(QString("\"%1\" ไม่ใช่เลขหน้า: พิมพ์เลขหน้าเดียว เช่น 5 หรือช่วงหน้า เช่น 3-7").arg(text));
    return text.toInt();
}

/// Millimetres, with the point of the user's language or a plain one; no blank around it.
double Margin(const QString& text, const QString& caption)
{
    bool number = !text.isEmpty() && text.trimmed() == text;
    double value = number ? QLocale().toDouble(text, &number) : 0;
    if (!number && !text.isEmpty() && text.trimmed() == text)
        value = QLocale::c().toDouble(text, &number);
    if (!number)
        throw Error(QString("%1 \"%2\" ไม่ใช่ตัวเลข: พิมพ์เป็นมิลลิเมตร เช่น 10").arg(caption, text));
    return value;
}

QString MarginText(double mm)
{
    return QString::number(mm, 'g', 15);
}

} // namespace

PreviewFrame::PreviewFrame(Shell& shell, const ReportEntry& entry, QWidget* parent, QString title)
    : Frame(shell, parent), Entry_(entry), Title_(std::move(title))
{
    setObjectName("FramePreview");
    FindOnF5 = true;
    Build();
}

PreviewFrame::~PreviewFrame() = default;

void PreviewFrame::FindData()
{
    if (Params_)
        Params_->OpenSearch();
}

void PreviewFrame::Build()
{
    auto* left = PanelLeft_ = new QWidget(this);
    left->setObjectName("PanelLeft");
    left->setFixedWidth(257);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    PanelParams_ = new QScrollArea(left);
    PanelParams_->setObjectName("PanelParams");
    static_cast<QScrollArea*>(PanelParams_)->setWidgetResizable(true);
    column->addWidget(PanelParams_, 1);
    column->addWidget(MakeControls());

    View_ = new PageView;
    View_->setObjectName("QRPreview");
    Scroll_ = new QScrollArea(this);
    Scroll_->setObjectName("PanelMain");
    Scroll_->setAlignment(Qt::AlignCenter);
    Scroll_->setWidget(View_);
    Scroll_->setWidgetResizable(true);
    // A click on the page gives it the keys that page: PageDown, PageUp, Home and End.
    Scroll_->setFocusPolicy(Qt::StrongFocus);
    Scroll_->installEventFilter(this);

    // What the last preview, print or export said (the emblem missing, with the folder to put it in) stands whole
    // over the pages, as wide as they are and as high as its lines, with nothing to scroll.
    LabelStatus_ = new QLabel(this);
    LabelStatus_->setObjectName("LabelStatus");
    LabelStatus_->setWordWrap(true);
    LabelStatus_->setTextFormat(Qt::PlainText);
    LabelStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    LabelStatus_->setStyleSheet(
        "QLabel { color: #5A3A00; background: #FFF6DC; border-bottom: 1px solid #E2C27A; padding: 5px 8px; }");
    LabelStatus_->hide();
    auto* pageSide = new QVBoxLayout;
    pageSide->setContentsMargins(0, 0, 0, 0);
    pageSide->setSpacing(0);
    pageSide->addWidget(LabelStatus_);
    pageSide->addWidget(Scroll_, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addLayout(pageSide, 1);
}

QWidget* PreviewFrame::MakeControls()
{
    auto* bottom = new QWidget(this);
    bottom->setObjectName("PanelLeftBottom");
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(3);
    const auto button = [&](QWidget* parent, const char* name, const QString& caption, auto click) {
        auto* made = CommandButton(new QPushButton(caption, parent));
        made->setObjectName(name);
        OnSignal(made, &QPushButton::clicked, this, click);
        return made;
    };

    auto* pages = new QHBoxLayout;
    LabelCurrentPage_ = new QLabel("0", bottom);
    LabelCurrentPage_->setObjectName("LabelCurrentPage");
    LabelLastPage_ = new QLabel("0", bottom);
    LabelLastPage_->setObjectName("LabelLastPage");
    pages->addWidget(new QLabel("หน้า", bottom));
    pages->addWidget(LabelCurrentPage_);
    pages->addWidget(new QLabel("จากทั้งหมด", bottom));
    pages->addWidget(LabelLastPage_);
    pages->addStretch(1);
    // Narrow arrows leave the count its room, up to a thousand pages.
    for (QPushButton* arrow : {button(bottom, "BtnBackPage", "<", [this] { PriorPage(); }),
                               button(bottom, "BtnNextPage", ">", [this] { NextPage(); })}) {
        arrow->setFixedWidth(44);
        pages->addWidget(arrow);
    }
    rows->addLayout(pages);

    ComboZoom_ = new QComboBox(bottom);
    ComboZoom_->setObjectName("ComboZoom");
    ComboZoom_->addItems({"เต็มหน้า", "200 %", "150 %", "100 %", "75 %", "50 %", "25 %", "10 %"});
    connect(ComboZoom_, &QComboBox::activated, this, [this](int index) { ApplyZoom(index); });
    rows->addWidget(ComboZoom_);

    auto* range = new QHBoxLayout;
    RBtnAll_ = new QRadioButton("ทั้งหมด", bottom);
    RBtnAll_->setObjectName("RBtnAll");
    RBtnAll_->setChecked(true);
    RBtnPage_ = new QRadioButton("หน้า", bottom);
    RBtnPage_->setObjectName("RBtnPage");
    EditPageLength_ = new QLineEdit(bottom);
    EditPageLength_->setObjectName("EditPageLength");
    connect(EditPageLength_, &QLineEdit::textEdited, RBtnPage_, [this] { RBtnPage_->setChecked(true); });
    range->addWidget(RBtnAll_);
    range->addWidget(RBtnPage_);
    range->addWidget(EditPageLength_, 1);
    rows->addLayout(range);

    auto* margins = new QHBoxLayout;
    EditTopMargin_ = new QLineEdit(bottom);
    EditTopMargin_->setObjectName("EditTopMargin");
    EditLeftMargin_ = new QLineEdit(bottom);
    EditLeftMargin_->setObjectName("EditLeftMargin");
    for (auto [caption, edit] : {std::pair{"ขอบบน", EditTopMargin_}, std::pair{"ขอบซ้าย", EditLeftMargin_}}) {
        margins->addWidget(new QLabel(caption, bottom));
        edit->setFixedWidth(40);
        margins->addWidget(edit);
    }
    margins->addStretch(1);
    rows->addLayout(margins);

    auto* commands = new QHBoxLayout;
    commands->addWidget(button(bottom, "BtnPreview", "ตัวอย่าง", [this] {
        ComboZoom_->setCurrentIndex(0);
        RunPreview();
    }));
    commands->addWidget(button(bottom, "BtnPrint", "พิมพ์  ", [this] { PrintByDialog(); }));
    commands->addWidget(button(bottom, "BtnExport", "Excel", [this] { ExportByDialog(); }));
    rows->addLayout(commands);

    // The page keys page from the buttons as well, as after a preview.
    for (QPushButton* pushed : bottom->findChildren<QPushButton*>())
        pushed->installEventFilter(this);
    return bottom;
}

void PreviewFrame::ShowFrame(int permit)
{
    Frame::ShowFrame(permit);
    // Without the right to the report nothing of it is opened: its lists read the database.
    if (!IsShowing())
        return;
    CurrentPage_ = PageCount_ = 1;
    ApplyZoom(0);
    Params_ = new ParamsPanel(*Entry_.Params, Dm().Db());
    auto* area = static_cast<QScrollArea*>(PanelParams_);
    area->setWidget(Params_);
    Params_->ShowParams();
    // The panel takes the width of its widest row at the program's fonts, and room for the scroll bar that a frame
    // taller than the window shows; never less than the controls below it need.
    const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    const int wanted = Params_->sizeHint().width() + scrollBar + 2 * area->frameWidth();
    PanelLeft_->setFixedWidth(std::max(PanelLeft_->minimumSizeHint().width(), wanted));
    Current_ = Entry_.Find(Params_->Form());
    // Filled here only: a later change of variant keeps what the boxes show, and printing applies it.
    if (Current_) {
        EditTopMargin_->setText(MarginText(Current_->Margins.top()));
        EditLeftMargin_->setText(MarginText(Current_->Margins.left()));
    }
}

/// Follows the parameter frame to its variant, dropping the pages on screen.
void PreviewFrame::Select()
{
    View_->SetPages({});
    if (!Params_)
        return;
    Current_ = Entry_.Find(Params_->Form());
    const bool own = Current_ && Current_->OwnMargins;
    EditTopMargin_->setEnabled(!own);
    EditLeftMargin_->setEnabled(!own);
}

Pages PreviewFrame::Prepare(QStringList& notes)
{
    notes.clear();
    Select();
    if (!Current_)
        return {};
    Pages pages = Current_->Run(Params_->Current(), Dm().Db(), &notes);
    if (const auto shift = Shifts_.find(Current_); shift != Shifts_.end())
        for (Page& page : pages)
            page.Move(shift->second);
    return pages;
}

void PreviewFrame::RunPreview()
{
    CurrentPage_ = PageCount_ = 1;
    SetStatus({});
    QStringList notes;
    ShowPages(Prepare(notes), 1);
    SetStatus(notes.join('\n'));
}

void PreviewFrame::ShowPages(Pages pages, int page)
{
    PageCount_ = int(pages.size());
    View_->SetPages(std::move(pages));
    ApplyZoom(ComboZoom_->currentIndex());
    LabelLastPage_->setNum(PageCount_);
    ShowPage(page);
}

void PreviewFrame::SetStatus(const QString& text)
{
    LabelStatus_->setText(text);
    LabelStatus_->setVisible(!text.isEmpty());
}

const Pages& PreviewFrame::Shown() const
{
    return View_->GetPages();
}

int PreviewFrame::ShowPage(int number)
{
    CurrentPage_ = std::clamp(number, 1, std::max(1, PageCount_));
    View_->SetPage(CurrentPage_);
    LabelCurrentPage_->setNum(CurrentPage_);
    // A page taller than the view is read from its top.
    Scroll_->verticalScrollBar()->setValue(0);
    return CurrentPage_;
}

int PreviewFrame::PriorPage()
{
    return ShowPage(CurrentPage_ - 1);
}

int PreviewFrame::NextPage()
{
    return ShowPage(CurrentPage_ + 1);
}

int PreviewFrame::FirstPage()
{
    return ShowPage(1);
}

int PreviewFrame::LastPage()
{
    return ShowPage(PageCount_);
}

bool PreviewFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_PageDown: NextPage(); return true;
            case Qt::Key_PageUp: PriorPage(); return true;
            case Qt::Key_Home: FirstPage(); return true;
            case Qt::Key_End: LastPage(); return true;
            default: break;
            }
        }
    }
    return Frame::eventFilter(watched, event);
}

void PreviewFrame::ApplyZoom(int index)
{
    if (index < 0 || index >= int(std::size(Zooms)))
        return;
    View_->SetZoom(Zooms[index]);
    // The whole page follows the window; a zoom keeps its size and the scroll bars pan.
    Scroll_->setWidgetResizable(Zooms[index] == 0);
    if (Zooms[index] != 0)
        View_->resize(View_->sizeHint());
    View_->update();
}

void PreviewFrame::PrintReport(QPrinter& printer, bool pageRange, const QString& pages, const QString& top,
                               const QString& left)
{
    int first = 0;
    int last = 0;
    if (pageRange) {
        const qsizetype dash = pages.indexOf('-');
        first = PageNumber(dash < 0 ? pages : pages.left(dash));
        last = dash < 0 ? first : PageNumber(pages.mid(dash + 1));
    }
    const double topMargin = Margin(top, "ขอบบน");
    const double leftMargin = Margin(left, "ขอบซ้าย");
    // A text refused above leaves the pages on screen as they were.
    SetStatus({});
    Select();
    if (!Current_)
        return;
    if (!Current_->OwnMargins)
        Shifts_[Current_] = {leftMargin - Current_->Margins.left(), topMargin - Current_->Margins.top()};
    const int page = CurrentPage_;
    QStringList notes;
    Pages prepared = Prepare(notes);
    const int count = int(prepared.size());
    // A range that starts past the last page prints nothing.
    if (first <= count) {
        // What fails to print leaves the new pages on screen all the same.
        const auto show = qScopeGuard([&] { ShowPages(std::move(prepared), page); });
        PrintPages(prepared, printer, first, last);
    } else {
        ShowPages(std::move(prepared), page);
    }
    const int printed = first == 0 ? count : std::max(0, std::min(last, count) - first + 1);
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    notes.prepend(file.isEmpty()
                      ? QString("พิมพ์เสร็จแล้ว %1 หน้า ที่เครื่องพิมพ์ %2").arg(printed).arg(printer.printerName())
                      : QString("พิมพ์เสร็จแล้ว %1 หน้า ลงแฟ้ม %2").arg(printed).arg(QDir::toNativeSeparators(file)));
    SetStatus(notes.join('\n'));
}

QString PreviewFrame::FileTitle() const
{
    QStringList parts{Title_.isEmpty() ? QString("รายงาน %1").arg(Entry_.Id) : Title_};
    if (Params_)
        parts << PrintedFor();
    QString title = parts.join(' ').simplified();
    // "แบบรับ/จ่าย..." or a room "1/2" would name a folder; the others no file system takes.
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|"))
        title.replace(bad, '-');
    return title;
}

QStringList PreviewFrame::PrintedFor() const
{
    // What the frame's choices print, as the office files it: the class and room ("ม.1-2"), the student (code and
    // name) or the subject (code), the curriculum and the date of graduation of a batch of graduates, of the choices
    // enabled.
    const ParamChoices& choices = Params_->Current();
    QString classRoom, graduated;
    QStringList parts;
    for (const Control& control : Params_->Declaration().Controls) {
        if (!choices.Enabled(control.Name))
            continue;
        if (control.Type == Control::List && (control.Source == &Lists::Class || control.Source == &Lists::Room ||
                                              control.Source == &Lists::StudyGroup)) {
            const auto* list = Params_->findChild<QComboBox*>(control.Name);
            if (list && !list->currentText().trimmed().isEmpty())
                classRoom += (classRoom.isEmpty() ? QString() : QString("-")) + list->currentText().trimmed();
        } else if (control.Type == Control::List && control.Source == &Lists::Curriculum) {
            const auto* list = Params_->findChild<QComboBox*>(control.Name);
            if (list && !list->currentText().trimmed().isEmpty())
                parts << list->currentText().trimmed();
        } else if (control.Type == Control::Date && control.Start == Start::PermitDate &&
                   !choices[control.Name].IsNull()) {
            const QDate day = choices[control.Name].AsDate();
            graduated = QString("%1-%2-%3")
                            .arg(day.day(), 2, 10, QChar('0'))
                            .arg(day.month(), 2, 10, QChar('0'))
                            .arg(day.year() + 543);
        } else if ((control.Type == Control::Person || control.Type == Control::Subject) &&
                   choices[control.Name].AsInt() > 0) {
            const auto* code = Params_->findChild<QLineEdit*>(control.Name);
            QString part = code ? code->text().trimmed() : QString();
            if (control.Type == Control::Person)
                if (const auto* name = Params_->findChild<QLabel*>(
                        "Label" + (control.Name.startsWith("Edit") ? control.Name.mid(4) : control.Name) + "Name"))
                    part += ' ' + name->text();
            parts << part;
        }
    }
    if (!classRoom.isEmpty())
        parts.prepend(classRoom);
    if (!graduated.isEmpty())
        parts << graduated;
    return parts;
}

void PreviewFrame::PrintByDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    if (ExecPrintDialog(printer, FileTitle(), this))
        PrintReport(printer, !RBtnAll_->isChecked(), EditPageLength_->text(), EditTopMargin_->text(),
                    EditLeftMargin_->text());
}

void PreviewFrame::ExportByDialog()
{
    // The text goes out in UTF-8, which is how the spreadsheet names the kind that keeps Thai whole.
    QFileDialog dialog(this, "ส่งออก Microsoft Excel", QDir(ReportFolder()).filePath(FileTitle() + ".csv"),
                       "CSV UTF-8 (Comma delimited) (*.csv);;PDF (*.pdf)");
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    KeepReportFolder(path);
    ExportReport(path);
}

void PreviewFrame::ExportReport(QString path)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += ".csv";
    const int page = CurrentPage_;
    SetStatus({});
    QStringList notes;
    Pages pages = Prepare(notes);
    const bool pdf = path.endsWith(".pdf", Qt::CaseInsensitive);
    {
        const auto show = qScopeGuard([&] { ShowPages(std::move(pages), page); });
        if (pdf)
            WritePdf(pages, path);
        else
            WriteCsv(pages, path);
    }
    // What the report said of its pages concerns their print; the text of a CSV file has no picture.
    if (!pdf)
        notes.clear();
    notes.prepend(QString("ส่งออกเสร็จแล้ว ลงแฟ้ม %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    SetStatus(notes.join('\n'));
}

} // namespace pelorin
