/*
 * Builds form layouts out of short lists of rows. Group and Rows hand their rows to Fill, which
 * has Line turn each into a horizontal layout and then evens out the labels that open the rows.
 * Folding does the same for pairs of rows, but rearranges them in a grid as its width changes.
 * Line leaves each labelled editor a property pointing to its label, which LabelOf reads back
 * later. The widgets are created without a parent, so the caller must place them in a layout or
 * under a parent.
 */
#include "platform/widgets/Form.h"

#include "platform/widgets/LookupBox.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <optional>

namespace pelorin {
namespace {

constexpr int FieldSpacing = 12;
constexpr int LabelSpacing = 5;

/// One row's fields on a line; its first label, if any, goes to `firstLabels`.
QHBoxLayout* Line(QWidget* owner, const Row& row, std::vector<QLabel*>& firstLabels)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(LabelSpacing);
    bool first = true;
    for (const Field& field : row.Fields) {
        if (!first)
            line->addSpacing(FieldSpacing);
        if (!field.Label.isEmpty()) {
            auto* label = new QLabel(field.Label, owner);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (field.Editor) {
                // The buddy lets a shortcut key in the label's text move the focus to the editor.
                label->setBuddy(field.Editor);
                label->setObjectName("Label" + field.Editor->objectName());
                // Stored as QObject*, the type LabelOf asks for.
                field.Editor->setProperty("FormLabel", QVariant::fromValue(static_cast<QObject*>(label)));
            }
            line->addWidget(label);
            if (first)
                firstLabels.push_back(label);
        }
        if (field.Editor)
            line->addWidget(field.Editor, field.Stretch);
        else
            line->addStretch(field.Stretch);
        // Cleared even when the first field has no label: such a row adds nothing to
        // `firstLabels`, and its later labels keep their own widths.
        first = false;
    }
    return line;
}

/// The first labels share the widest one's width, so that the editors after them line up.
void LineUp(const std::vector<QLabel*>& firstLabels)
{
    // Hints of 40, 65 and 50 pixels give all three labels a minimum of 65; an empty list changes
    // nothing.
    int widest = 0;
    for (QLabel* label : firstLabels)
        widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : firstLabels)
        label->setMinimumWidth(widest);
}

void Fill(QWidget* owner, std::initializer_list<Row> rows)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(6);
    std::vector<QLabel*> firstLabels;
    for (const Row& row : rows)
        layout->addLayout(Line(owner, row, firstLabels));
    // Runs after the loop because the widest label is known only once every row is built.
    LineUp(firstLabels);
}

/// Rows of two parts on a grid: the second parts in a column of their own while the width holds both, else each
/// under its first part.
class FoldingRows : public QWidget {
public:
    explicit FoldingRows(std::initializer_list<std::pair<Row, Row>> rows) : Grid_(new QGridLayout(this))
    {
        Grid_->setContentsMargins(0, 0, 0, 0);
        Grid_->setHorizontalSpacing(FieldSpacing);
        Grid_->setVerticalSpacing(6);
        std::vector<QLabel*> firstLabels;
        int firstWidth = 0, secondWidth = 0, narrow = 0;
        for (const auto& [first, second] : rows) {
            QWidget* head = Part(first, firstLabels);
            QWidget* tail = second.Fields.empty() ? nullptr : Part(second, firstLabels);
            Parts_.emplace_back(head, tail);
        }
        // Every first label shares one width, so that a second part under its first lines up with it.
        LineUp(firstLabels);
        // Measured after LineUp, so that the widths include the shared label width.
        for (const auto& [head, tail] : Parts_) {
            firstWidth = std::max(firstWidth, head->minimumSizeHint().width());
            if (tail)
                secondWidth = std::max(secondWidth, tail->minimumSizeHint().width());
        }
        narrow = std::max(firstWidth, secondWidth);
        // With parts of 300 and 200 pixels this is 512: at 511 the rows fold, at 512 they stand
        // side by side.
        Wide_ = firstWidth + FieldSpacing + secondWidth;
        // An explicit minimum overrides the one from the layout. Side by side, the grid would
        // otherwise ask for room for both parts, and a parent layout would never make it narrow
        // enough to fold.
        setMinimumWidth(narrow);
        Arrange(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Arrange(event->size().width() < Wide_);
        QWidget::resizeEvent(event);
    }

private:
    QWidget* Part(const Row& row, std::vector<QLabel*>& firstLabels)
    {
        auto* part = new QWidget(this);
        auto* line = Line(part, row, firstLabels);
        line->setContentsMargins(0, 0, 0, 0);
        part->setLayout(line);
        return part;
    }

    void Arrange(bool folded)
    {
        // Resizes that don't cross the threshold stop here. Folded_ starts empty, so the
        // constructor's first call always goes through.
        if (folded == Folded_)
            return;
        Folded_ = folded;
        // An empty column would still take its share of the width.
        Grid_->setColumnStretch(0, 3);
        Grid_->setColumnStretch(1, folded ? 0 : 1);
        int line = 0;
        for (const auto& [head, tail] : Parts_) {
            // Taking a part out of the grid does not delete it; it stays a child of this widget
            // and goes into its new cell.
            Grid_->removeWidget(head);
            Grid_->addWidget(head, line, 0);
            if (tail) {
                Grid_->removeWidget(tail);
                if (folded)
                    Grid_->addWidget(tail, ++line, 0);
                else
                    Grid_->addWidget(tail, line, 1);
            }
            ++line;
        }
    }

    QGridLayout* Grid_;
    std::vector<std::pair<QWidget*, QWidget*>> Parts_;
    int Wide_ = 0;
    std::optional<bool> Folded_;
};

} // namespace

QGroupBox* Group(const QString& caption, std::initializer_list<Row> rows)
{
    auto* group = new QGroupBox(caption);
    Fill(group, rows);
    return group;
}

QWidget* Rows(std::initializer_list<Row> rows)
{
    auto* widget = new QWidget;
    Fill(widget, rows);
    widget->layout()->setContentsMargins(0, 0, 0, 0);
    return widget;
}

QWidget* Folding(std::initializer_list<std::pair<Row, Row>> rows)
{
    return new FoldingRows(rows);
}
QWidget* Column(std::initializer_list<QWidget*> widgets, bool fill)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    // With `fill`, three widgets get stretches 0, 0 and 1; without it, `index` is not counted and
    // all get 0.
    for (QWidget* each : widgets)
        layout->addWidget(each, fill && ++index == int(widgets.size()) ? 1 : 0);
    if (!fill)
        layout->addStretch(1);
    return widget;
}

QWidget* Side(std::initializer_list<std::pair<QWidget*, int>> widgets)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [each, stretch] : widgets)
        layout->addWidget(each, stretch);
    return widget;
}

QLabel* LabelOf(QWidget* editor)
{
    // An editor without the property gives null as well, since the empty variant yields a null
    // pointer.
    return editor ? qobject_cast<QLabel*>(editor->property("FormLabel").value<QObject*>()) : nullptr;
}

void HoldText(QWidget* box, const QString& sample)
{
    // The frame and the text's side margins of a line box; a lookup box keeps a square button at its right end.
    constexpr int Frame = 12;
    // A sample 80 pixels wide needs 92 in a line box, and 116 in a lookup box whose hinted height
    // is 24. The font is the one the box has at the time of the call.
    const int button = dynamic_cast<LookupBox*>(box) ? box->sizeHint().height() : 0;
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + button + Frame);
}

void AddChoice(QBoxLayout* bar, const QString& caption, QWidget* box)
{
    auto* label = new QLabel(caption, bar->parentWidget());
    label->setBuddy(box);
    bar->addWidget(label);
    bar->addWidget(box);
    bar->addSpacing(8);
}

QScrollArea* ScrollingContent(QWidget* screen, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the content's background filling on.
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

QPushButton* NamedButton(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = CommandButton(new QPushButton(caption, parent));
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

} // namespace pelorin
