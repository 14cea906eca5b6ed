/*
 * Turns clicks on a row of nine buttons into calls on the bound data set, and keeps enabled only
 * the buttons that its state allows. A click goes through Act, which runs the hook, then the
 * operation, then Update. Update also runs on each change the data set reports and whenever the
 * binding or a permission changes. One index, the value of NavigatorButton, runs through Info,
 * Buttons_, Allowed_ and the table in Update, so their orders must agree.
 */
#include "core/frames/NavigatorBar.h"

#include "core/frames/Commands.h"
#include "platform/data/DataSet.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QToolButton>

namespace pelorin {
namespace {

struct ButtonInfo {
    const char* Name;
    const char* Art;
    const char* Hint;
    bool Repeats;
};

// Only the moves repeat while held down; one press of the others acts once.
const ButtonInfo Info[] = {
    {"DBNavigator1First", "first", "ไปที่ข้อมูลแรกสุด", true},
    {"DBNavigator1Prior", "prior", "ไปที่ข้อมูลก่อนหน้านี้", true},
    {"DBNavigator2Next", "next", "ไปที่ข้อมูลถัดไป", true},
    {"DBNavigator2Last", "last", "ไปที่ข้อมูลท้ายสุด", true},
    {"DBNavigator2Insert", "insert", "เพิ่มข้อมูล", false},
    {"DBNavigator2Edit", "edit", "แก้ไขข้อมูลปัจจุบัน", false},
    {"DBNavigator2Delete", "delete", "ลบข้อมูลปัจจุบัน", false},
    {"DBNavigator2Post", "post", "จัดเก็บข้อมูล", false},
    {"DBNavigator2Cancel", "cancel", "ยกเลิกการเปลี่ยนแปลงข้อมูล", false},
};

/// The button's picture, and a faint one for when it is disabled: light glyphs greyed by the style stay too bright.
QIcon Picture(const QString& art)
{
    const QIcon source(QString(":/art/%1.svg").arg(art));
    QIcon icon;
    // The larger size is twice the 26 pixel icon size, which keeps the picture sharp on a screen
    // of double density.
    for (const int side : {26, 52}) {
        const QPixmap normal = source.pixmap(side, side);
        QPixmap faint(normal.size());
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        painter.setOpacity(0.3);
        painter.drawPixmap(0, 0, normal);
        painter.end();
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(faint, QIcon::Disabled);
    }
    return icon;
}

} // namespace

NavigatorBar::NavigatorBar(QWidget* middle, QWidget* parent) : QWidget(parent)
{
    Allowed_.fill(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int index = 0; index < 9; ++index) {
        auto* button = new QToolButton(this);
        button->setObjectName(Info[index].Name);
        button->setToolTip(Info[index].Hint);
        button->setIcon(Picture(Info[index].Art));
        button->setIconSize({26, 26});
        button->setFixedSize(44, 36);
        button->setAutoRaise(true);
        button->setAutoRepeat(Info[index].Repeats);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
        connect(button, &QToolButton::clicked, this, [this, index] { Act(NavigatorButton(index)); });
        Buttons_[index] = button;
        layout->addWidget(button);
        if (index == 1 && middle)
            layout->addWidget(middle);
    }
    // Comes last because it touches all nine entries of Buttons_, which are null until the loop
    // fills them.
    Update();
}

// The data set is not owned and Update reads it through a plain pointer, so pass null here before
// it is freed.
void NavigatorBar::SetData(DataSet* data)
{
    delete Binding_;
    Binding_ = nullptr;
    Data_ = data;
    // Each binding starts with every button allowed, so a screen's calls to Enable must follow
    // this one.
    Allowed_.fill(true);
    if (Data_) {
        // The binding lives as long as this data set is bound, so an old one calls nothing.
        Binding_ = new QObject(this);
        Data_->Changed.Add(Binding_, [this](const DataChange&) { Update(); });
    }
    Update();
}

// Can only withhold a button: Update still disables an allowed one when the data set's state rules
// it out.
void NavigatorBar::Enable(NavigatorButton button, bool enabled)
{
    Allowed_[int(button)] = enabled;
    Update();
}

void NavigatorBar::Act(NavigatorButton button)
{
    Guarded([&] {
        // Checked ahead of the hook, so BeforeAction does not run while nothing is bound.
        if (!Data_)
            return;
        if (BeforeAction)
            BeforeAction(button);
        DataSet& data = *Data_;
        switch (button) {
        case NavigatorButton::First: data.First(); break;
        case NavigatorButton::Prior: data.Prior(); break;
        case NavigatorButton::Next: data.Next(); break;
        case NavigatorButton::Last: data.Last(); break;
        case NavigatorButton::Insert: data.Insert(); break;
        case NavigatorButton::Edit: data.Edit(); break;
        case NavigatorButton::Delete:
            if (ConfirmDelete(this))
                data.Delete();
            break;
        case NavigatorButton::Post: data.Post(); break;
        case NavigatorButton::Cancel: data.Cancel(); break;
        }
    });
    Update();
}

void NavigatorBar::Update()
{
    // Each flag below builds on `open`, so a null or closed data set is asked for nothing more and
    // all the buttons go grey.
    const DataSet* data = Data_;
    const bool open = data && data->IsOpen();
    const bool editing = open && data->IsEditing();
    const bool writable = open && !data->IsReadOnly();
    const bool rows = open && !data->IsEmpty();
    const int at = open ? data->Position() : -1;
    // With 3 rows, position 0 disables First and Prior, while position 2 disables Next and Last,
    // since 2 < 2 fails. Post and Cancel depend on editing alone, so they work in a set that has
    // no rows yet.
    const bool can[9] = {
        rows && at > 0,
        rows && at > 0,
        rows && at < data->Count() - 1,
        rows && at < data->Count() - 1,
        writable,
        writable && rows && !editing,
        writable && rows,
        editing,
        editing,
    };
    for (int index = 0; index < 9; ++index)
        Buttons_[index]->setEnabled(can[index] && Allowed_[index]);
}

} // namespace pelorin
