#pragma once

#include "core/PrintLayouts.h"
#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

#include <map>

class QLabel;
class QToolButton;

namespace pelorin {

class Grid;
class LayoutLabel;
class RadioGroup;

/// The designer of a form printed onto the school's stock (5303, 5304): the layouts in a list on the left, the
/// current one on a mock page at true scale on the right, one report pixel to one pixel of the screen. Items are
/// selected by a click (Ctrl and a click, ✕ or Escape let them go) and moved a pixel a step, by the arrow buttons or
/// the arrow keys on the mock page; the
/// positions are written when the row is posted. A new layout is always a copy of one chosen in the pick dialog.
class LayoutDesigner : public Frame {
public:
    LayoutDesigner(Shell& shell, const PrintLayout& layout, QWidget* parent = nullptr);
    ~LayoutDesigner() override;

    void AskSave() override;

    DataSet& Layouts() { return QueryLayout; }
    /// Places every item from the current row: its stored place, or the standard one where the row has none.
    void LoadPositions();
    /// Writes every item's place into the pending row.
    void SavePositions();
    /// Moves the selected items by (dx, dy) report pixels, first putting the row into edit. A step that would take
    /// an item off its panel, past the page's edge, moves nothing and says so.
    void MoveSelected(int dx, int dy);
    /// The same by a millimetre of the paper along each axis where dx or dy is ±1 (Shift and an arrow).
    void MoveSelectedMillimetre(int dx, int dy);
    void ClearSelected();
    /// Where an item stands on its panel.
    QPoint Shown(const QString& item) const;
    bool IsSelected(const QString& item) const;
    void Toggle(const QString& item);

protected:
    DataSet* MainData() override { return &QueryLayout; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QWidget* MakeLeft();
    QWidget* MakeSettings();
    QWidget* MakePage();
    void CopyFromMaster(int masterId);
    void ShowForm();
    void Say(const QString& message);
    /// Puts an item at `place` on its panel, shown at the panel's edge where the place lies off it.
    void Place(const QString& item, const QPoint& place);
    /// Selects the item after (1) or before (-1) the one selected, alone.
    void SelectNext(int step);
    void KeepKeysOnPage();
    /// The first item selected in the page's order; empty when none is.
    QString FirstSelected() const;
    /// The current row's places and settings, or an empty row.
    Record CurrentRow() const;
    /// The selected item's place, in report pixels and millimetres, beside the arrows.
    void ShowPosition();

    const PrintLayout& Layout_;
    DataSet QueryLayout;
    DataSet QueryMaster;
    QWidget* Body_;
    Grid* GridLayout;
    QLabel* LabeRecordCoun;
    QLabel* LabelMessage;
    QLabel* LabelPosition;
    QWidget* Page_ = nullptr;
    RadioGroup* DBEForm = nullptr;
    std::map<QString, LayoutLabel*> Labels_;
    /// Each item's place on its panel as stored, which may lie off the panel.
    std::map<QString, QPoint> Places_;
    /// A post that no move to another layout has followed yet.
    bool Posted_ = false;
    /// Nothing chosen since the last ✓.
    bool JustPosted_ = false;
};

Frame* NewCertificateDesigner(Shell& shell, QWidget* owner);
Frame* NewGraduateListDesigner(Shell& shell, QWidget* owner);

} // namespace pelorin
