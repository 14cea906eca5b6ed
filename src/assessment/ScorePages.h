#pragma once

#include "assessment/ScoreGroup.h"
#include "platform/widgets/LookupList.h"

#include <QWidget>
#include <array>
#include <map>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace pelorin {

class CheckBox;
class Grid;
class LookupBox;
class NumberBox;

/// A caption of the score screen: white on its dark ground.
QLabel* Caption(const QString& text, QWidget* parent, bool bold = false);

/// The full scores of a teaching group, bound to its teaching row: the main teacher and the scale, the number of
/// objectives of each section, the full score of each objective and the sums.
class FullScorePage : public QWidget {
public:
    /// `formButtons` stand at the right of the copy and paste buttons.
    FullScorePage(ScoreGroup& group, LookupList& teachers, LookupList& scales, QWidget* formButtons,
                  QWidget* parent = nullptr);

    /// Numbers and colours each objective by its section, and shows the sums; true when the objectives, remedial
    /// ones included, pass the score slots, and the slots are red.
    bool ShowObjectives();

    LookupBox* DBETeacherID;
    LookupBox* DBESubjectGroupID;
    std::array<NumberBox*, 4> DBECounts;
    CheckBox* DBERepairStatus;
    std::array<NumberBox*, ScoreSlotCount> DBESC;
    std::array<QLabel*, ScoreSlotCount> LC;
    std::array<QLabel*, 5> DBESums;
    QPushButton* BtnCopy;
    QPushButton* BtnPaste;

private:
    /// The rows of the section counts, and of the objectives with the sums under them, from row `top` of `grid`.
    void MakeCounts(QGridLayout* grid, int top);
    void MakeSlots(QGridLayout* grid, int top);

    ScoreGroup& Group_;
};

/// The students' scores of the group in a grid, typed a column at a time, with the buttons that work on them.
class ResultsPage : public QWidget {
public:
    ResultsPage(ScoreGroup& group, std::shared_ptr<LookupList> grades, std::shared_ptr<LookupList> assessments,
                QWidget* formButtons, QWidget* parent = nullptr);

    /// Lays the grid's columns out for the group's set-up.
    void Bind();

    Grid* GridSubject;
    QLabel* LabeCnt;
    QPushButton* BtnTransfer;
    QPushButton* BtnSetScore;

private:
    ScoreGroup& Group_;
    std::shared_ptr<LookupList> Grades_, Assessments_;
};

/// What the group's rows come to: the students, each grade and rating level counted, the highest and lowest total.
class SummaryPage : public QWidget {
public:
    explicit SummaryPage(QWidget* parent = nullptr);

    void Show(const ScoreGroup& group);

    /// The counts, by the labels' names.
    std::map<QString, QLabel*> SummaryLabels;
};

} // namespace pelorin
