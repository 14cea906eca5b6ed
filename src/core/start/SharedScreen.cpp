#include "core/start/FolderHold.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace pelorin {

SharedScreen ShareScreen(const QScreen* screen)
{
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The upgrade's dialog is some 560 pixels wide; the notice reads well from 560 up.
    constexpr int Edge = 8, HolderWidth = 580, WaiterWidth = 600;
    if (room.width() >= HolderWidth + WaiterWidth + 3 * Edge)
        return {.Holder = QRect(room.right() - Edge - HolderWidth + 1, room.top() + Edge, HolderWidth,
                                room.height() - 2 * Edge),
                .Waiter = QRect(room.left() + Edge, room.top() + Edge, room.width() - HolderWidth - 3 * Edge,
                                room.height() - 2 * Edge)};
    // Below, the notice's few lines and the login; above, the upgrade with a shorter log.
    constexpr int Band = 184;
    const QRect waiter(room.left() + Edge, room.bottom() - Edge - Band + 1, room.width() - 2 * Edge, Band);
    return {.Holder = QRect(room.left() + Edge, room.top() + Edge / 2, room.width() - 2 * Edge,
                            waiter.top() - Edge - room.top() - Edge / 2),
            .Waiter = waiter,
            .Stacked = true};
}

namespace {

/// Keeps a shown dialog whole within its room, its screen or the holder's part of a shared screen, whatever its
/// contents ask for later (the status of the run that starts, its end): what it lacks comes off its log, down to a
/// line, which it scrolls through. On its screen it moves no further than it must; in the holder's part it stands
/// where that part puts it.
class Kept : public QObject {
public:
    explicit Kept(QDialog& dialog) : QObject(&dialog), Dialog_(dialog)
    {
        setObjectName("KeptInRoom");
        Later_.setSingleShot(true);
        Later_.setInterval(0);
        connect(&Later_, &QTimer::timeout, this, [this] { Fit(); });
        dialog.installEventFilter(this);
    }

    static Kept& Of(QDialog& dialog)
    {
        auto* kept = static_cast<Kept*>(dialog.findChild<QObject*>("KeptInRoom", Qt::FindDirectChildrenOnly));
        return kept ? *kept : *new Kept(dialog);
    }

    void ToHoldersPart()
    {
        InPart_ = true;
        Fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once the layout has given the dialog the size it asks for.
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            Later_.start();
        return false;
    }

private:
    void Fit()
    {
        // Before it shows, the dialog stands where Qt or its caller will put it.
        if (!Dialog_.isVisible())
            return;
        const QScreen* screen = Dialog_.screen() ? Dialog_.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const SharedScreen share = ShareScreen(screen);
        const QRect room = InPart_ ? share.Holder : screen->availableGeometry();
        if (Dialog_.layout())
            Dialog_.layout()->activate();
        if (const int over = Dialog_.minimumSizeHint().height() - room.height(); over > 0) {
            for (QAbstractScrollArea* log : Dialog_.findChildren<QAbstractScrollArea*>()) {
                const int line = log->fontMetrics().lineSpacing() + 2 * log->frameWidth() + 4;
                log->setMinimumHeight(std::max(line, log->minimumHeight() - over));
            }
            if (Dialog_.layout())
                Dialog_.layout()->activate();
        }
        Dialog_.setMaximumHeight(std::max(room.height(), Dialog_.minimumSizeHint().height()));
        if (Dialog_.height() > Dialog_.maximumHeight())
            Dialog_.resize(Dialog_.width(), Dialog_.maximumHeight());
        const QSize size = Dialog_.frameGeometry().size();
        QPoint at = Dialog_.pos();
        if (InPart_)
            at = {share.Stacked ? room.left() + (room.width() - size.width()) / 2 : room.right() - size.width() + 1,
                  share.Stacked ? room.top() : room.top() + std::max(0, (room.height() - size.height()) / 2)};
        else
            at = {std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                  std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
        if (Dialog_.pos() != at)
            Dialog_.move(at);
    }

    QDialog& Dialog_;
    QTimer Later_;
    bool InPart_ = false;
};

} // namespace

void KeepOnScreen(QDialog& dialog)
{
    Kept::Of(dialog);
}

void StandApartFromWaitingCopies(QDialog& dialog, const QString& databaseFile)
{
    auto* look = new QTimer(&dialog);
    look->setInterval(400);
    QObject::connect(look, &QTimer::timeout, &dialog, [&dialog, look, databaseFile] {
        if (!dialog.isVisible() || !CopyWaits(databaseFile))
            return;
        // Once apart it stays there: the waiting copy's login follows its notice, while this one shows its end.
        look->stop();
        Kept::Of(dialog).ToHoldersPart();
    });
    look->start();
}

} // namespace pelorin
