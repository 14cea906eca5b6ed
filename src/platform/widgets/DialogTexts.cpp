#include "platform/widgets/DialogTexts.h"

#include "platform/base/Error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>

namespace pelorin {
namespace {

/// The columns of the open and save dialogs' detail view that Qt writes in the system's locale or in English: the
/// size, the kind and the date of change, written here the Thai way, with the Buddhist year.
class ThaiFileColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString text = FileColumnText(
            QFileInfo(index.siblingAtColumn(0).data(QFileSystemModel::FilePathRole).toString()), index.column());
        if (!text.isNull())
            option->text = text;
    }
};

/// The colours of the texts that a file dialog shows on its own face.
const char* const OwnColours = "QLabel, QCheckBox, QRadioButton { color: palette(window-text); }";

/// Gives every file dialog's views the Thai columns as it opens, and its texts their own colours.
class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return EnterSaves(watched, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog)
            return false;
        // A dialog takes the style of the screen that opens it, and a dark screen's light captions would vanish on
        // the dialog's light face: its own texts keep the dialog's colours.
        if (dialog->styleSheet().isEmpty())
            dialog->setStyleSheet(OwnColours);
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
            if (dynamic_cast<ThaiFileColumns*>(view->itemDelegate()))
                continue;
            view->setItemDelegate(new ThaiFileColumns(view));
            // The dialog sizes the size and date columns for Qt's own, shorter texts.
            if (auto* details = qobject_cast<QTreeView*>(view)) {
                const QFontMetrics metrics = details->fontMetrics();
                int size = 0;
                for (const qint64 widest : {qint64(1023), qint64(1023) << 10, qint64(1023) << 20, qint64(1023) << 30})
                    size = std::max(size, metrics.horizontalAdvance(ThaiFileSize(widest)));
                details->header()->resizeSection(1, std::max(details->header()->sectionSize(1), size + 16));
                details->header()->resizeSection(
                    3, metrics.horizontalAdvance(ThaiFileTime(QDateTime::currentDateTime())) + 16);
            }
        }
        return false;
    }

private:
    /// Enter on a file dialog's list where no entry is current, as in a folder just made and still empty, presses the
    /// dialog's default button, as Enter does everywhere else in it; the list would take the key and do nothing.
    static bool EnterSaves(QObject* watched, const QKeyEvent* key)
    {
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view || view->currentIndex().isValid())
            return false;
        auto* dialog = qobject_cast<QFileDialog*>(view->window());
        if (!dialog)
            return false;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible()) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
        return false;
    }
};

} // namespace

QString ThaiFileSize(qint64 bytes)
{
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    if (bytes < 1024)
        return QString("%1 ไบต์").arg(thai.toString(bytes));
    const char* const units[] = {"กิโลไบต์", "เมกะไบต์", "กิกะไบต์", "เทระไบต์"};
    double size = double(bytes) / 1024;
    int unit = 0;
    for (; size >= 1024 && unit + 1 < int(std::size(units)); ++unit)
        size /= 1024;
    return QString("%1 %2").arg(thai.toString(size, 'f', size < 10 ? 1 : 0), units[unit]);
}

QString FileColumnText(const QFileInfo& file, int column)
{
    switch (column) {
    case 1: return file.isDir() ? QString("") : ThaiFileSize(file.size());
    case 2:
        return file.isDir()              ? QString("โฟลเดอร์")
               : file.suffix().isEmpty() ? QString("แฟ้ม")
                                         : QString("แฟ้ม %1").arg(file.suffix().toUpper());
    case 3: return file.lastModified().isValid() ? ThaiFileTime(file.lastModified()) : QString();
    default: return {};
    }
}

QString ThaiFileTime(const QDateTime& when)
{
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    const QDate day = when.date();
    return QString("%1 %2 %3 %4")
        .arg(day.day())
        .arg(thai.monthName(day.month(), QLocale::ShortFormat))
        .arg(day.year() + 543)
        .arg(when.time().toString("HH:mm"));
}

void InstallDialogTexts(QCoreApplication& application)
{
    auto* texts = new QTranslator(&application);
    if (!texts->load(":/texts/qt_th.qm")) {
        delete texts;
        throw Error("อ่านข้อความภาษาไทยของหน้าต่างเปิดแฟ้มและหน้าต่างพิมพ์ไม่ได้: แจ้งผู้พัฒนาโปรแกรม");
    }
    application.installTranslator(texts);
    application.installEventFilter(new FileDialogWatcher(&application));
}

} // namespace pelorin
