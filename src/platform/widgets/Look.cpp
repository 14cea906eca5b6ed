#include "platform/widgets/Look.h"
#include <QCheckBox>
#include <QRadioButton>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace pelorin {

QFont UiFont(int pointSize)
{
    // Where Loma is missing, another family of the same package stands in before the system's own.
    QFont font;
    font.setFamilies({"Loma", "Garuda", "Sawasdee", "Tahoma"});
    font.setPointSize(pointSize);
    return font;
}

void ApplyLook(QApplication& application)
{
    // Fusion draws the same on every platform and takes the palette whole.
    if (QStyle* style = QStyleFactory::create("Fusion"))
        application.setStyle(style);
    application.setFont(UiFont());

    QPalette palette = application.palette();
    palette.setColor(QPalette::Highlight, Colours::Selection);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::AlternateBase, Colours::EvenRow);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    application.setPalette(palette);
}

QString HeaderStyle()
{
    return QString("QHeaderView::section { background: %1; color: %2; border: none; border-right: 1px solid %3; "
                   "border-bottom: 1px solid %3; padding: 4px 3px; }")
        .arg(Colours::Header.name(), Colours::HeaderText.name(), Colours::Header.darker(125).name());
}

QString ToggleStyle(const QString& padding)
{
    return QString("QToolButton { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; padding: %4; }"
                   " QToolButton:checked { color: black; background: %3; }"
                   " QToolButton:hover:!checked { background: %5; }")
        .arg(Colours::HeaderText.name(), Colours::Header.name(), Colours::Caption.name(), padding,
             Colours::Header.lighter(120).name());
}

void SetChoiceCaptions(QWidget* root, const QColor& colour)
{
    for (QAbstractButton* choice : root->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(choice) && !qobject_cast<QRadioButton*>(choice))
            continue;
        QPalette palette = choice->palette();
        palette.setColor(QPalette::WindowText, colour);
        choice->setPalette(palette);
    }
}

void ForgetStyleOfParts(QWidget* root)
{
    // Qt marks every widget that it styles for itself; the parts of a box are the children it does not. A style
    // sheet of a comment has no rules: setting it only has the part styled, and so forgotten, for itself. Other
    // unmarked widgets (a scroll area's viewport) are forgotten with their own box, and would be styled again whole.
    if (!root->testAttribute(Qt::WA_StyleSheet))
        return;
    for (QWidget* part : root->findChildren<QWidget*>()) {
        const QWidget* box = part->parentWidget();
        if (!part->testAttribute(Qt::WA_StyleSheet) && part->styleSheet().isEmpty() &&
            (qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box)))
            part->setStyleSheet("/* */");
    }
}

} // namespace pelorin
