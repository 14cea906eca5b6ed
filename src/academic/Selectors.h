#pragma once

#include "platform/base/Event.h"
#include "platform/widgets/LookupBox.h"

#include <QWidget>

class QSpinBox;
class QHBoxLayout;

namespace pelorin {

/// The academic year and the curriculum that the subject and plan screens list. As with the room bar, a change first
/// settles the watched list's pending row by the save question, and a refused post puts the boxes back.
class CurriculumBar : public QWidget {
public:
    explicit CurriculumBar(QWidget* parent = nullptr);

    /// Opens the curricula, puts the box on the lowest active one and the year on the current one; runs Changed.
    void Open();
    void Watch(DataSet* list) { Watched_ = list; }

    int Year() const;
    Value CurriculumID() const { return EditCurriculum->Key(); }

    /// After the year changed, and when a curriculum was chosen (also the same one again).
    Event<> Changed;

    DataSet QueryBCurriculum;
    LookupList Curricula;
    QSpinBox* EditYear;
    LookupBox* EditCurriculum;
    /// Where a screen adds its own selectors after the two.
    QHBoxLayout* Boxes;

private:
    void Change();
    /// Shows these values without telling anyone.
    void Put(int year, const Value& curriculum);

    DataSet* Watched_ = nullptr;
    int ShownYear_ = 0;
    Value ShownCurriculum_;
    bool Opening_ = false;
};

/// The active terms, as a chooser box that starts on the first of them.
class TermChooser {
public:
    explicit TermChooser(QWidget* parent);

    /// Opens the list and puts the box on its first row.
    void Open();
    Value TermID() const { return EditTerm->Key(); }

    DataSet QueryBTerm;
    LookupList Terms;
    LookupBox* EditTerm;
};

/// A caption and a box, side by side in `layout`.
void AddLabelled(QHBoxLayout* layout, const QString& caption, QWidget* box);

} // namespace pelorin
