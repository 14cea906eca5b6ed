#include "platform/pivot/PivotTable.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace pelorin {
namespace {

std::vector<int>* AreaList(PivotLayout& layout, PivotArea area)
{
    switch (area) {
    case PivotArea::Row: return &layout.Rows;
    case PivotArea::Column: return &layout.Columns;
    case PivotArea::Data: return &layout.Data;
    case PivotArea::Filter: break;
    }
    return nullptr;
}

qint64 CellKey(int row, int column)
{
    return (qint64(row) << 32) | quint32(column);
}

std::optional<double> Number(const Value& value)
{
    if (value.IsNumber())
        return value.AsFloat();
    if (value.Type() != Value::Kind::Text)
        return std::nullopt;
    bool ok = false;
    double number = value.AsString().trimmed().toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

PivotArea PivotLayout::AreaOf(int field) const
{
    auto in = [field](const std::vector<int>& list) { return std::ranges::find(list, field) != list.end(); };
    if (in(Rows))
        return PivotArea::Row;
    if (in(Columns))
        return PivotArea::Column;
    if (in(Data))
        return PivotArea::Data;
    return PivotArea::Filter;
}

void PivotLayout::Move(int field, PivotArea area, int before)
{
    for (auto* list : {&Rows, &Columns, &Data}) {
        auto at = std::ranges::find(*list, field);
        if (at == list->end())
            continue;
        // Moving within one area counts the place without the field itself.
        if (list == AreaList(*this, area) && before > int(at - list->begin()))
            --before;
        list->erase(at);
    }
    if (auto* list = AreaList(*this, area)) {
        auto at = before < 0 || before > int(list->size()) ? list->end() : list->begin() + before;
        list->insert(at, field);
    }
}

PivotTable::PivotTable(std::vector<PivotField> fields) : Fields_(std::move(fields)) {}

int PivotTable::FieldIndex(QAnyStringView column) const
{
    for (int i = 0; i < int(Fields_.size()); ++i)
        if (SameName(Fields_[i].Column, column))
            return i;
    return -1;
}

void PivotTable::SetData(QueryResult data)
{
    FieldNames names(data.Names);
    Columns_.clear();
    for (const auto& field : Fields_)
        Columns_.push_back(names.IndexOf(field.Column));
    Rows_ = std::move(data.Rows);
    Arrange(Layout_);
}

std::vector<Value> PivotTable::Values(int field) const
{
    std::set<Value> seen;
    for (const auto& row : Rows_)
        seen.insert(row.Values()[Columns_[field]]);
    PivotNode all;
    for (const auto& value : seen)
        all.Children.push_back({value});
    Sort(all);
    std::vector<Value> values;
    for (const auto& node : all.Children)
        values.push_back(node.Key);
    return values;
}

bool PivotTable::Kept(const Record& row) const
{
    for (const auto& [field, hidden] : Layout_.Hidden)
        if (hidden.contains(row.Values()[Columns_[field]]))
            return false;
    return true;
}

void PivotTable::SetSummary(int field, Summary kind)
{
    Fields_.at(field).Kind = kind;
}

void PivotTable::Arrange(PivotLayout layout)
{
    Layout_ = std::move(layout);
    RowRoot_ = {};
    ColumnRoot_ = {};
    Cells_.clear();
    if (Columns_.empty())
        return;

    // The two roots need ids apart, as children are found by their parent's id.
    int nextId = 1;
    ColumnRoot_.Id = nextId++;
    // Children by parent and value while building: a linear search would cost a square of the rows on a field
    // such as the student code.
    std::map<std::pair<int, Value>, size_t> index;
    auto walk = [&](PivotNode& root, const std::vector<int>& fields, const Record& row, std::vector<int>& ids) {
        ids.assign(1, root.Id);
        PivotNode* node = &root;
        for (int field : fields) {
            const Value& key = row.Values()[Columns_[field]];
            auto [at, added] = index.try_emplace({node->Id, key}, node->Children.size());
            if (added) {
                PivotPath path = node->Path;
                path.push_back(key);
                node->Children.push_back({key, std::move(path), nextId++});
            }
            node = &node->Children[at->second];
            ids.push_back(node->Id);
        }
    };

    const size_t dataCount = Layout_.Data.size();
    std::vector<int> rowIds, columnIds;
    for (const auto& row : Rows_) {
        if (!Kept(row))
            continue;
        walk(RowRoot_, Layout_.Rows, row, rowIds);
        walk(ColumnRoot_, Layout_.Columns, row, columnIds);
        for (int r : rowIds)
            for (int c : columnIds) {
                auto& totals = Cells_[CellKey(r, c)];
                totals.resize(dataCount);
                for (size_t d = 0; d < dataCount; ++d) {
                    const Value& value = row.Values()[Columns_[Layout_.Data[d]]];
                    if (value.IsNull())
                        continue;
                    ++totals[d].Count;
                    if (auto number = Number(value)) {
                        Totals& each = totals[d];
                        each.Least = each.Numbers == 0 ? *number : std::min(each.Least, *number);
                        each.Most = each.Numbers == 0 ? *number : std::max(each.Most, *number);
                        ++each.Numbers;
                        each.Sum += *number;
                    }
                }
            }
    }
    Sort(RowRoot_);
    Sort(ColumnRoot_);
}

void PivotTable::Sort(PivotNode& node) const
{
    QCollator thai(QLocale(QLocale::Thai, QLocale::Thailand));
    thai.setNumericMode(true);
    auto before = [&thai](const PivotNode& a, const PivotNode& b) {
        if (a.Key.Type() == Value::Kind::Text && b.Key.Type() == Value::Kind::Text)
            return thai.compare(a.Key.AsString(), b.Key.AsString()) < 0;
        return a.Key < b.Key;
    };
    std::function<void(PivotNode&)> sort = [&](PivotNode& at) {
        std::ranges::stable_sort(at.Children, before);
        for (auto& child : at.Children)
            sort(child);
    };
    sort(node);
}

std::vector<PivotLine> PivotTable::Lines(const PivotNode& root, const std::set<PivotPath>& folded) const
{
    std::vector<PivotLine> lines;
    std::function<void(const PivotNode&)> add = [&](const PivotNode& node) {
        if (node.Children.empty() || (node.Depth() > 0 && folded.contains(node.Path))) {
            lines.push_back({&node, false});
            return;
        }
        for (const auto& child : node.Children)
            add(child);
        lines.push_back({&node, true});
    };
    // Without fields on the axis the grand total is its one line.
    if (root.Children.empty())
        lines.push_back({&root, true});
    else
        add(root);
    return lines;
}

Value PivotTable::Cell(const PivotNode& row, const PivotNode& column, int data) const
{
    auto at = Cells_.find(CellKey(row.Id, column.Id));
    if (at == Cells_.end() || data < 0 || data >= int(at->second.size()))
        return Null;
    const Totals& totals = at->second[data];
    switch (Fields_[Layout_.Data[data]].Kind) {
    case Summary::Count: return totals.Count;
    case Summary::Sum: return totals.Numbers ? Value(totals.Sum) : Value(0);
    case Summary::Average: return totals.Numbers ? Value(totals.Sum / double(totals.Numbers)) : Null;
    case Summary::Min: return totals.Numbers ? Value(totals.Least) : Null;
    case Summary::Max: return totals.Numbers ? Value(totals.Most) : Null;
    }
    return Null;
}

QString PivotTable::CellText(const PivotNode& row, const PivotNode& column, int data) const
{
    return SummaryText(Cell(row, column, data), Fields_[Layout_.Data[data]].Format);
}

QString PivotTable::SummaryCaption(int data) const
{
    const PivotField& field = Fields_[Layout_.Data[data]];
    static const char* const Prefixes[] = {"จำนวน", "ผลรวม", "เฉลี่ย", "ต่ำสุด", "สูงสุด"};
    return QString::fromUtf8(Prefixes[int(field.Kind)]) + field.Caption;
}

QString SummaryText(const Value& value, SummaryFormat format)
{
    if (value.IsNull())
        return {};
    QLocale english(QLocale::English);
    switch (format) {
    case SummaryFormat::Grouped: return english.toString(qRound64(value.AsFloat()));
    case SummaryFormat::TwoDecimals: {
        QString text = QString::number(std::round(value.AsFloat() * 100) / 100, 'f', 2);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        return text;
    }
    case SummaryFormat::Plain: break;
    }
    return value.AsString();
}

} // namespace pelorin
