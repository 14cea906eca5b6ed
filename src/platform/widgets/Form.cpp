#include "platform/widgets/Form.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace pelorin {
namespace {

constexpr int FieldSpacing = 12;
constexpr int LabelSpacing = 5;

void Fill(QWidget* owner, std::initializer_list<Row> rows)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(6);
    std::vector<QLabel*> firstLabels;
    for (const Row& row : rows) {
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
                    label->setBuddy(field.Editor);
                    label->setObjectName("Label" + field.Editor->objectName());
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
            first = false;
        }
        layout->addLayout(line);
    }
    // The first labels share the widest one's width, so that the editors after them line up.
    int widest = 0;
    for (QLabel* label : firstLabels)
        widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : firstLabels)
        label->setMinimumWidth(widest);
}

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

QWidget* Column(std::initializer_list<QWidget*> widgets, bool fill)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    int index = 0;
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
    return editor ? qobject_cast<QLabel*>(editor->property("FormLabel").value<QObject*>()) : nullptr;
}

} // namespace pelorin
