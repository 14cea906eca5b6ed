#pragma once

#include "core/frames/Frame.h"
#include "reports/framework/ReportEntry.h"

#include <QPointF>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QScrollArea;

namespace pelorin {

class PageView;
class ParamsPanel;

/// Where every report is seen: its parameter frame on the left, the pages on the right, and below the frame the
/// page line, the zoom, the page range and margins of printing, and the preview, print and export buttons. Each
/// preview, print and export prepares the variant that the frame's choices select at that moment, afresh.
class PreviewFrame : public Frame {
public:
    /// `title`: the report's name in the menu, which a print or export to a file proposes as the file's name.
    PreviewFrame(Shell& shell, const ReportEntry& entry, QWidget* parent = nullptr, QString title = {});
    ~PreviewFrame() override;

    /// Shows the frame as every screen does, then hands the parameter frame over and selects its variant; at level 0
    /// the parameter frame is made all the same, unseen.
    void ShowFrame(int permit) override;
    /// F5 and the find button: the search of the frame's student, teacher or subject box, when it has one on.
    void FindData() override;

    void RunPreview();
    /// Each shows its page of the pages on screen and returns its number; they stop at the first and the last.
    int PriorPage();
    int NextPage();
    int FirstPage();
    int LastPage();
    /// By the zoom list's entries: the whole page, 200, 150, 100, 75, 50, 25 and 10 percent; others change nothing.
    void ApplyZoom(int index);
    /// Prepares and prints on `printer`: all pages, or the pages of the text ("3-7", or "5"), shifted so that the
    /// pages' top and left margins become those typed. Throws Error, printing nothing, for a text that is no number.
    void PrintReport(QPrinter& printer, bool pageRange, const QString& pages, const QString& top, const QString& left);
    /// Prepares and writes the pages to `path`: PDF when it ends in .pdf, else comma-separated text; a name
    /// without an extension takes ".csv".
    void ExportReport(QString path);
    /// The print dialog, then the print. Printing to a file proposes the report's name in the folder of the last
    /// report written to a file, at first the user's documents folder, and keeps the folder chosen.
    void PrintByDialog();
    /// The save dialog, then the export, proposing and keeping the folder as a print to a file does.
    void ExportByDialog();
    /// The report's name as a file's, without its extension, and what the choices print: the class and room, the
    /// student or the subject ("ใบแจ้งผลการเรียน ม.1-2"), so that printing room after room names each file its own.
    QString FileTitle() const;

    ParamsPanel* Params() const { return Params_; }
    /// The pages on screen: a print or an export shows the pages it prepared, at the page shown before.
    const Pages& Shown() const;
    int CurrentPage() const { return CurrentPage_; }
    int PageCount() const { return PageCount_; }
    /// The variant that the next preview, print or export runs.
    const ReportVariant* CurrentReport() const { return Current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    int ShowPage(int number);
    void ShowPages(Pages pages, int page);
    /// The line under the buttons: where the last print or export went, and what the report said of the pages it
    /// prepared (an emblem missing from its folder), once.
    void SetStatus(const QString& text);
    QWidget* MakeControls();
    void Select();
    /// The pages of the variant selected; `notes` takes what the report said of them.
    Pages Prepare(QStringList& notes);
    QStringList PrintedFor() const;

    const ReportEntry& Entry_;
    QString Title_;
    ParamsPanel* Params_ = nullptr;
    const ReportVariant* Current_ = nullptr;
    int CurrentPage_ = 1;
    int PageCount_ = 1;
    /// The shift of each variant, from the margins typed at its last print: they stay with it for later previews,
    /// prints and exports.
    std::map<const ReportVariant*, QPointF> Shifts_;

    QWidget* PanelLeft_;
    QWidget* PanelParams_;
    PageView* View_;
    QScrollArea* Scroll_;
    QLabel* LabelCurrentPage_;
    QLabel* LabelLastPage_;
    QComboBox* ComboZoom_;
    QRadioButton* RBtnAll_;
    QRadioButton* RBtnPage_;
    QLineEdit* EditPageLength_;
    QLineEdit* EditTopMargin_;
    QLineEdit* EditLeftMargin_;
    QLabel* LabelStatus_;
};

} // namespace pelorin
