#pragma once

#include "platform/base/Event.h"
#include "platform/widgets/LookupBox.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace pelorin {

/// The choices above an analysis screen, as flags of the screen's entry.
enum FilterControl : unsigned {
    FilterYear = 1,
    FilterTerm = 2,
    FilterCurriculum = 4,
    FilterClass = 8,
    /// A subject of the chosen class's curriculum and the year, typed by code or searched for.
    FilterSubject = 16,
    /// Choosing a class runs nothing by itself: the chart counts the new class from its next refresh, and a typed
    /// code is looked up in the new class's curriculum at the next lookup or search.
    FilterClassWaits = 32,
};

/// The year, term, curriculum, class and subject that an analysis screen reads. Every change, and every choice of a
/// list even when it chose the same, tells Changed.
class FilterBar : public QWidget {
public:
    FilterBar(unsigned controls, QWidget* parent = nullptr);

    /// Opens the lists and puts each box on its first row, then the year on the current one.
    void Open();
    /// The query's parameters: all that the bar holds, whether or not the query names them.
    NamedValues Parameters() const;
    bool Has(FilterControl control) const { return Controls_ & control; }
    int SubjectID() const { return SubjectID_; }
    /// The term's name in a chart's title; empty for the term 0.
    QString TermCaption() const;
    QString YearText() const;

    /// Looks the typed code up in the year and the class's curriculum; a code found nowhere clears the subject and
    /// says so. An empty box looks nothing up. True when a subject was found.
    bool FindSubjectByCode();
    /// The search dialog. Leaving it without a choice keeps the subject that was chosen before; a choice found
    /// tells Changed.
    void FindSubject();

    Event<> Changed;

    DataSet QueryBTerm;
    DataSet QueryBCurriculum;
    DataSet QueryBClass;
    LookupList Terms;
    LookupList Curricula;
    LookupList Classes;
    QSpinBox* EditYear = nullptr;
    LookupBox* EditTerm = nullptr;
    LookupBox* EditCurriculum = nullptr;
    LookupBox* EditClass = nullptr;
    QLineEdit* EditSubject = nullptr;
    QLabel* LabelSubjectName = nullptr;

private:
    void TakeSubject(const Record& subject);
    Value CurriculumOfClass() const;

    unsigned Controls_;
    int SubjectID_ = -1;
    bool Opening_ = false;
};

} // namespace pelorin
