#include "core/frames/LookupEditor.h"

#include "core/DataModule.h"
#include "core/frames/Commands.h"

#include <QBoxLayout>
#include <QLabel>

namespace pelorin {

LookupColumn Text(QString field, QString caption)
{
    return {std::move(field), std::move(caption)};
}

LookupColumn Flag(QString field, QString caption, Value initial)
{
    return {std::move(field), std::move(caption), GridColumn::Check, nullptr, std::move(initial)};
}

LookupColumn Pick(QString field, QString caption, const PickList& list)
{
    return {std::move(field), std::move(caption), GridColumn::Pick, &list};
}

LookupEditor::LookupEditor(Shell& shell, const LookupTable& table, QWidget* parent)
    : Frame(shell, parent), Table_(table), Data_(Dm().Db(), "QueryBasic"), Grid_(new DataGrid(this)),
      Count_(new QLabel("0/0", this))
{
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

LookupEditor::~LookupEditor()
{
    Grid_->SetData(nullptr);
}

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
    std::vector<GridColumn> columns{{Table_.Key, "รหัส"}};
    for (const LookupColumn& column : Table_.Columns) {
        GridColumn shown{column.Field, column.Caption, column.Type};
        if (const PickList* list = column.List) {
            auto choices = std::make_unique<Choices>();
            const QString extra = list->FilterBy.isEmpty() ? QString() : ", " + list->FilterBy;
            choices->Rows = Data_.Db().Select(
                QString("SELECT %1, %2%3 FROM %4 ORDER BY %1").arg(list->Key, list->Name, extra, list->Table));
            choices->Key = list->Key;
            choices->Name = list->Name;
            if (const QString by = list->FilterBy; !by.isEmpty())
                choices->Offer = [by](const Record& row, const Record& choice) {
                    return row[by].IsNull() || choice[by] == row[by];
                };
            shown.List = choices.get();
            Lists_.push_back(std::move(choices));
        }
        columns.push_back(shown);
    }
    columns.push_back({"ActiveStatus", "ใช้งาน", GridColumn::Check});
    Grid_->SetColumns(std::move(columns));
    Grid_->SetData(&Data_);
    if (!Data_.IsOpen())
        Data_.Open();
    ShowCount();
    Grid_->setFocus();
}

void LookupEditor::ShowCount()
{
    Count_->setText(
        QString("%1/%2").arg(Data_.IsOpen() ? Data_.Position() + 1 : 0).arg(Data_.IsOpen() ? Data_.Count() : 0));
}

void LookupEditor::AskSave()
{
    if (!Data_.IsEditing())
        return;
    const bool save = AskSaveData(this);
    if (!Data_.IsEditing())
        return;
    if (!save)
        return Data_.Cancel();
    try {
        Data_.Post();
    } catch (const Error& refused) {
        // The row stays pending on the screen, and the menu switch or the closing stops here.
        Present(refused);
        throw Abort();
    }
}

} // namespace pelorin
