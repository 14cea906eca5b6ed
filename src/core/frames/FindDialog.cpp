#include "core/frames/FindDialog.h"

#include "core/DataModule.h"
#include "core/frames/FormMasterDialog.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelorin {

FindDialog::FindDialog(QWidget* owner, const QString& title)
    : QDialog(owner ? owner->window() : nullptr), QueryFind(Dm().Db(), "QueryFind"), GridFind(new Grid(this)),
      EditFind(new QLineEdit(this)), Hint(new QLabel(this))
{
    setWindowTitle(title);
    setModal(true);
    setStyleSheet("QDialog { background: #44484F; } #PanelBar { background: #727982; }"
                  "#EditFind { background: #F5F5F6; border: none; padding: 3px; } QLabel { color: #B4AC94; }"
                  "QPushButton { min-width: 72px; min-height: 26px; }");
    QueryFind.SetReadOnly(true);
    GridFind->setObjectName("GridFind");
    GridFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    EditFind->setObjectName("EditFind");
    EditFind->setMaxLength(SearchTextLength);
    EditFind->installEventFilter(this);
    GridFind->installEventFilter(this);

    auto* bar = new QWidget(this);
    bar->setObjectName("PanelBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 3, 4, 3);
    barLayout->addStretch();
    barLayout->addWidget(EditFind, 2);

    auto* ok = CommandButton(new QPushButton("ตกลง", this));
    ok->setObjectName("BtnOk");
    auto* cancel = new QPushButton("ยกเลิก", this);
    cancel->setObjectName("BtnCancel");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { Guard(this, [&] { SelectRecord(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridFind, &QAbstractItemView::doubleClicked, this, [this] { Guard(this, [&] { SelectRecord(); }); });
    connect(EditFind, &QLineEdit::textChanged, this, [this](const QString& text) {
        Guard(this, [&] {
            Search(text);
            if (!QueryFind.IsEmpty())
                QueryFind.First();
        });
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Hint, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(bar);
    layout->addWidget(GridFind, 1);
    layout->addLayout(buttons);
    EditFind->setFocus();
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Guard(this, [&] { SelectRecord(); });
        return true;
    }
    if (watched == EditFind && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        Guard(this, [&] {
            if (QueryFind.IsOpen())
                key == Qt::Key_Up ? QueryFind.Prior() : QueryFind.Next();
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::keyPressEvent(QKeyEvent* event)
{
    if (!PressByEnter(*this, *event, nullptr))
        QDialog::keyPressEvent(event);
}

PersonSearch::PersonSearch(QWidget* owner) : FindDialog(owner, "ค้นหาบุคคล")
{
    setObjectName("FormDialogFindPerson");
    resize(420, 320);
    QueryFind.SetSql("SELECT PersonID, FirstName, LastName, PersonCode, PID FROM ComMPerson "
                     "WHERE PersonTypeID = :PersonTypeID AND (PersonCode LIKE :PersonCode OR FirstName LIKE :FirstName "
                     "OR LastName LIKE :LastName OR PID LIKE :PID) ORDER BY PersonCode COLLATE Thai");
    std::vector<GridColumn> columns{
        {"PersonCode", "รหัส"}, {"FirstName", "ชื่อ"}, {"LastName", "สกุล"}, {"PID", "เลขประชาชน"}};
    // The code and the citizen id show whole, as on every list of persons; the names give way.
    columns.front().Holds = PersonCodeSample();
    columns.back().Holds = QString(13, '0');
    GridFind->Bind(QueryFind, std::move(columns));
    GridFind->SetReadOnly(true);
    GridFind->SetAppending(false);
    Hint->setText("ค้นหาจากเลขประชาชนต้องพิมพ์ 5 หลักขึ้นไป");
}

int PersonSearch::Execute(int personType, const QString& typed)
{
    SearchPersonTypeID = personType;
    ResultPersonID = -1;
    if (!typed.isEmpty())
        EditFind->setText(typed);
    exec();
    return ResultPersonID;
}

void PersonSearch::Search(const QString& text)
{
    QueryFind.Close();
    QueryFind.SetParameter("PersonTypeID", SearchPersonTypeID);
    for (const char* field : {"PersonCode", "FirstName", "LastName"})
        QueryFind.SetParameter(field, text + "%");
    // A citizen id is searched from five characters on; a NULL pattern matches nothing.
    QueryFind.SetParameter("PID", text.size() >= 5 ? Value(text + "%") : Value());
    QueryFind.Open();
}

void PersonSearch::SelectRecord()
{
    if (!QueryFind.IsOpen() || QueryFind.IsEmpty())
        return;
    ResultPersonID = QueryFind["PersonID"].AsInt();
    accept();
}

} // namespace pelorin
