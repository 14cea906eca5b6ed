/*
 * Builds a grid editor from a LookupTable, which the constructor turns into a query, defaults for
 * new rows and the widgets around the grid. No rows are read until OpenData, which loads a data
 * set for each pick column, binds the grid and then opens the main data set. Changes to Data_
 * refresh the counter through ShowCount, and AskSave settles a pending row before the frame goes.
 */
#include "core/frames/LookupEditor.h"

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupList.h"

#include <QBoxLayout>
#include <QLabel>

namespace pelorin {

LookupColumn Text(QString field, QString caption)
{
    return {std::move(field), std::move(caption)};
}

// A null `initial` means no default: the constructor passes over it when it sets what new rows
// start with.
LookupColumn Flag(QString field, QString caption, Value initial)
{
    return {std::move(field), std::move(caption), ColumnKind::Check, nullptr, std::move(initial)};
}

// The column keeps a pointer to `list`, so the list must outlive every column made from it.
LookupColumn Pick(QString field, QString caption, const NamedList& list)
{
    return {std::move(field), std::move(caption), ColumnKind::Lookup, &list};
}

// Only a reference to `table` is kept, so it must outlive the editor.
LookupEditor::LookupEditor(Shell& shell, const LookupTable& table, QWidget* parent)
    : Frame(shell, parent), Table_(table), Data_(Dm().Db(), "QueryBasic"), Grid_(new Grid(this)),
      Count_(new QLabel("0/0", this))
{
    // The first character of ClassName is dropped: "TAbc" gives the object name "Abc".
    setObjectName(QString(table.ClassName).mid(1));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#PanelTop, #PanelBottom { background: #727982; } #PanelBottom QLabel { color: #FFCD4A; }"
                  "#PanelBottom #LabelRecordCount { color: white; }");
    Data_.SetSql(SelectSql());
    Data_.SetDefault("ActiveStatus", 1);
    for (const LookupColumn& column : Table_.Columns)
        if (!column.Default.IsNull())
            Data_.SetDefault(column.Field, column.Default);
    Data_.BeforePost += [](DataSet& data) { Dm().Stamp(data); };
    Data_.Changed.Add(this, [this](const DataChange&) { ShowCount(); });

    Grid_->setObjectName("GridBasic");
    Count_->setObjectName("LabelRecordCount");
    Count_->setAlignment(Qt::AlignCenter);
    Count_->setMinimumWidth(60);

    auto* top = new QWidget(this);
    top->setObjectName("PanelTop");
    top->setAttribute(Qt::WA_StyledBackground);
    top->setFixedHeight(10);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("PanelBottom");
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* status = new QHBoxLayout(bottom);
    status->setContentsMargins(8, 4, 8, 4);
    status->setSpacing(4);
    status->addWidget(new QLabel("จำนวน", bottom));
    status->addWidget(Count_);
    status->addWidget(new QLabel("รายการ", bottom));
    status->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(Grid_, 1);
    layout->addWidget(bottom);
}

// Members are destroyed before QWidget deletes its children, so a grid left to the base class
// would outlive Data_ and Lists_.
LookupEditor::~LookupEditor()
{
    // The grid and its lookup columns go before the data sets that they show.
    delete Grid_;
}

// With Table "T", Key "Id" and HidesRowZero set, this gives "SELECT * FROM T WHERE Id > 0 ORDER BY
// Id"; without the flag the WHERE part is empty.
QString LookupEditor::SelectSql() const
{
    return QString("SELECT * FROM %1%2 ORDER BY %3")
        .arg(Table_.Table, Table_.HidesRowZero ? QString(" WHERE %1 > 0").arg(Table_.Key) : QString(), Table_.Key);
}

void LookupEditor::MakeReadOnly()
{
    Data_.SetReadOnly(true);
}

void LookupEditor::OpenData()
{
    // The pick lists offer every row of their tables, retired ones too, as they stood when the editor opened.
    std::vector<GridColumn> columns{{.Field = Table_.Key, .Caption = "รหัส"}};
    for (const LookupColumn& column : Table_.Columns) {
        GridColumn shown{.Field = column.Field, .Caption = column.Caption, .Kind = column.Kind};
        if (const NamedList* list = column.List) {
            auto rows = std::make_unique<DataSet>(Data_.Db(), "Query" + QString(list->Table));
            rows->SetSql(AllRowsSql(*list));
            rows->SetReadOnly(true);
            rows->Open();
            shown.Lookup = std::make_shared<LookupList>(*rows, list->Key, list->Name);
            shown.OpenFilter = list->ParentKey ? QString(list->ParentKey) : QString();
            // Moving the pointer leaves the data set at its address, so the LookupList built on it
            // stays valid as Lists_ grows.
            Lists_.push_back(std::move(rows));
        }
        columns.push_back(std::move(shown));
    }
    columns.push_back(
        {.Field = "ActiveStatus", .Caption = "ใช้งาน", .Kind = ColumnKind::Check, .Alignment = Table_.ActiveAlignment});
    Grid_->Bind(Data_, std::move(columns));
    if (!Data_.IsOpen())
        Data_.Open();
    ShowCount();
    Grid_->setFocus();
}

void LookupEditor::ShowCount()
{
    Count_->setText(RecordCounter(Data_));
}

void LookupEditor::AskSave()
{
    if (!Data_.IsEditing())
        return;
    const bool save = FormDialogSaveData(this).Execute();
    // If editing ended while the dialog was up, nothing is left to post or cancel.
    if (!Data_.IsEditing())
        return;
    if (!save)
        return Data_.Cancel();
    // On a failure the row stays pending on the screen, and the menu switch or the closing stops here.
    if (!Guard(this, [this] { Data_.Post(); }))
        throw Abort();
}

} // namespace pelorin
