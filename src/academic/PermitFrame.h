#pragma once

#include "core/frames/Frame.h"
#include "core/frames/ProgressPanel.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Grid.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pelorin {

/// The graduation records of a room's students, for the curriculum of the class: PP1 book, dates, cause of leaving,
/// assessments, decisions and national test scores, on three pages of one list. Every post composes the national
/// test's summary and stamps the row. The whole room can be given default values, or processed from the graduation
/// rules of the database.
class PermitFrame : public Frame {
public:
    explicit PermitFrame(Shell& shell, QWidget* parent = nullptr);

    void FindData() override;
    void AskSave() override;

    void OpenEducation();
    void ShowPage(int page);
    void BtnDefaultClick();
    void BtnProcessClick();
    /// Fills every listed row from the rule views and dates it, in one transaction: a failure undoes the whole run,
    /// shows the stored rows again and goes on to the caller. The room costs three view queries, and each student a
    /// post.
    void Process(const QDate& permitDate, const QDate& endDate);

    RoomBar* Bar;
    DataSet QueryEducation;
    DataSet QueryBCause;
    DataSet QueryBAssess;
    DataSet QueryBDecision;
    std::shared_ptr<LookupList> Causes;
    std::shared_ptr<LookupList> Assesses;
    std::shared_ptr<LookupList> Decisions;
    QStackedWidget* PageControl;
    Grid* GridEducation;
    Grid* GridAssess;
    Grid* GridONet;
    QPushButton* BtnTab1;
    QPushButton* BtnTab2;
    QPushButton* BtnTab3;
    QPushButton* BtnDefault;
    QPushButton* BtnProcess;
    QLabel* LabeRecordCoun;
    ProgressPanel* PanelTransfer;

protected:
    DataSet* MainData() override { return &QueryEducation; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    void BuildNationResult(DataSet& row) const;
    void DisableInsertAndDelete();
    void ShowPanel(const QString& status, int maximum);
};

} // namespace pelorin
