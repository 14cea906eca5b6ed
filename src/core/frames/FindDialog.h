#pragma once

#include "platform/widgets/Grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelorin {

/// The base of the search dialogs: a search box over a grid of results. The grid stays empty until the text first
/// changes; each change runs Search anew. Up and Down in the box move through the results; Enter there or in the
/// grid, a double click and OK take the current row through SelectRecord.
class FindDialog : public QDialog {
public:
    FindDialog(QWidget* owner, const QString& title);

    /// What the search box takes: longer than any name, code or id searched, and far below what a LIKE pattern
    /// may hold (a pasted page of text made SQLite refuse the pattern as too complex).
    static constexpr int SearchTextLength = 100;

protected:
    /// Runs the search for the text of the box on QueryFind.
    virtual void Search(const QString& text) = 0;
    /// Takes the current row as the result and closes; nothing happens without a row.
    virtual void SelectRecord() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Enter on ตกลง or ยกเลิก presses it.
    void keyPressEvent(QKeyEvent* event) override;

    DataSet QueryFind;
    Grid* GridFind;
    QLineEdit* EditFind;
    /// The bar under the grid, left of the buttons, for a hint.
    QLabel* Hint;
};

/// Finds a student or a teacher by the beginning of the code, the first or the last name, or, from five characters
/// on, of the citizen id.
class PersonSearch : public FindDialog {
public:
    explicit PersonSearch(QWidget* owner);

    /// The PersonID chosen among the persons of the type (0 students, 1 teachers), or -1. The search starts from
    /// `typed`, a code or name already typed on the screen.
    int Execute(int personType, const QString& typed = {});

protected:
    void Search(const QString& text) override;
    void SelectRecord() override;

private:
    int SearchPersonTypeID = 0;
    int ResultPersonID = -1;
};

} // namespace pelorin
