/*
 * Fills a table with the persons a lookup found and hands back column 0 of the row that is current
 * when the user confirms. Execute passes each birth date through WebServiceDate, which yields a
 * Gregorian date, and writes it out again in the Buddhist era, so a date that throws ends the call
 * before the dialog runs. The OK handler leaves its result in Chosen_, which Execute returns once
 * the modal loop ends.
 */
#include "people/PersonPicker.h"

#include "platform/base/Error.h"
#include "platform/widgets/Look.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace pelorin {

// The Buddhist year runs 543 ahead, so "05/03/2540" becomes 5 March 1997. Leap days are judged on
// the Gregorian year: "29/02/2543" is in 2000 and passes, "29/02/2540" is in 1997 and throws.
QDate WebServiceDate(const QString& text)
{
    if (text.size() != 10)
        return {};
    bool number = false;
    int year = text.mid(6, 4).toInt(&number);
    if (!number)
        year = 2550;
    // Padded because "yyyy" wants four figures: year 1000 gives 457, read as "0457".
    const QDate date =
        QDate::fromString(text.left(6) + QString::number(year - 543).rightJustified(4, '0'), "dd/MM/yyyy");
    if (!date.isValid())
        throw Error(QString("บริการเว็บส่งวันที่ \"%1\" ซึ่งไม่มีในปฏิทิน จึงใช้ข้อมูลของบุคคลนี้ไม่ได้: "
                            "แจ้งต้นสังกัดให้แก้ข้อมูล หรือพิมพ์ข้อมูลของบุคคลนี้เอง")
                        .arg(text));
    return date;
}

PersonPicker::PersonPicker(QWidget* parent)
    : FormMasterDialog(parent, "เลือกบุคคล"), GridPerson(new QTableView(this)), Model_(new QStandardItemModel(0, 6, this))
{
    setObjectName("FormDialogSelectPerson");
    Model_->setHorizontalHeaderLabels({"เลขประชาชน", "คำนำหน้า", "ชื่อ", "สกุล", "วันเกิด", "จังหวัด"});
    GridPerson->setObjectName("GridPerson");
    GridPerson->setModel(Model_);
    GridPerson->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPerson->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridPerson->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPerson->verticalHeader()->hide();
    GridPerson->horizontalHeader()->setStyleSheet(HeaderStyle());
    GridPerson->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int widths[] = {88, 69, 84, 96, 76, 135};
    for (int column = 0; column < 6; ++column) {
        GridPerson->setColumnWidth(column, widths[column]);
        GridPerson->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    Body()->addWidget(GridPerson, 1);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] {
        // Several rows can be selected, but the current one alone decides.
        const QModelIndex current = GridPerson->currentIndex();
        if (current.isValid())
            Chosen_ = Model_->item(current.row(), 0)->text();
        accept();
    });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    resize(620, 420);
}

QString PersonPicker::Execute(const std::vector<PickablePerson>& persons)
{
    // Cleared first, so that a cancelled run cannot return the choice of an earlier one.
    Chosen_.clear();
    Model_->setRowCount(0);
    for (const PickablePerson& person : persons) {
        const QDate born = WebServiceDate(person.BirthDate);
        QList<QStandardItem*> row;
        for (const QString& text :
             {person.PID, person.PrefixName, person.FirstName, person.LastName,
              born.isValid() ? born.toString("dd/MM/") + QString::number(born.year() + 543) : QString(),
              person.ProvinceName})
            row << new QStandardItem(text);
        Model_->appendRow(row);
    }
    // The first row starts as current, so OK pressed at once returns the first person.
    if (Model_->rowCount())
        GridPerson->setCurrentIndex(Model_->index(0, 0));
    exec();
    return Chosen_;
}

} // namespace pelorin
