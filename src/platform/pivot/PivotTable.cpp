/*
 * Groups the rows of a query along two axes and works out a summary for each pair of row group and
 * column group that rows fall in. SetData takes the rows and calls Arrange, which filters them,
 * builds both trees of groups and gathers the totals; a new layout goes through Arrange alone.
 * Both work on codings, which replace a field's values by small integers and are kept until the
 * next SetData. Lines then flattens a tree into what is shown, and Cell looks a pair of nodes up
 * by their ids. Arrange rebuilds the trees, so node pointers from before it no longer hold.
 */
#include "platform/pivot/PivotTable.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace pelorin {
namespace {

std::vector<int>* AreaList(PivotLayout& layout, PivotArea area)
{
    switch (area) {
    case PivotArea::Row: return &layout.Rows;
    case PivotArea::Column: return &layout.Columns;
    case PivotArea::Data: return &layout.Data;
    // The filter area has no list: a field is there when none of the other three lists holds it.
    case PivotArea::Filter: break;
    }
    return nullptr;
}

// Packs two ints into one hash key, the first in the upper 32 bits: (2, 3) gives 2 * 4294967296 +
// 3 = 8589934595. The cast to quint32 keeps a negative second part from spreading its sign over
// the first.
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
    // The whole text must read as a number once trimmed: " 12 " gives 12, while "12 kg" gives none
    // and so adds to Count but not to the sum.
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

// With Rows {4, 7, 9}, moving field 4 to Row before place 2 lowers `before` to 1, since 4 stood at
// 0; erasing leaves {7, 9} and inserting gives {7, 4, 9}, still ahead of 9. A place that is
// negative or past the end appends. Hidden is not touched, so a field's value filter follows it to
// any area.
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
    // Cleared before the resize, as resizing alone would keep the codings of the old rows.
    Codings_.clear();
    Codings_.resize(Fields_.size());
    Arrange(Layout_);
}

// Rows with the values B, A, B give Values {B, A}, Codes {0, 1, 0} and Order {1, 0}. The reference
// stays good until the next SetData, as each coding has its own allocation. Data must have been
// set, since Columns_ is read without a check.
const PivotTable::Coding& PivotTable::CodingOf(int field) const
{
    std::unique_ptr<Coding>& coding = Codings_.at(field);
    if (coding)
        return *coding;
    coding = std::make_unique<Coding>();
    const int column = Columns_[field];
    QHash<Value, int> seen;
    coding->Codes.reserve(Rows_.size());
    for (const auto& row : Rows_) {
        const Value& value = row.Values()[column];
        auto at = seen.constFind(value);
        if (at == seen.cend()) {
            at = seen.insert(value, int(coding->Values.size()));
            coding->Values.push_back(value);
        }
        coding->Codes.push_back(*at);
    }

    // Display order: texts as Thai dictionaries order them, numbers within texts by their value; anything else
    // by its own order.
    QCollator thai(QLocale(QLocale::Thai, QLocale::Thailand));
    thai.setNumericMode(true);
    const std::vector<Value>& values = coding->Values;
    auto before = [&](int a, int b) {
        if (values[a].Type() == Value::Kind::Text && values[b].Type() == Value::Kind::Text)
            return thai.compare(values[a].AsString(), values[b].AsString()) < 0;
        return values[a] < values[b];
    };
    std::vector<int> sorted(values.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Sorting by the values' own order first settles ties: texts that collate as equal keep this
    // order through the stable sort, whatever order the rows came in.
    std::ranges::sort(sorted, [&](int a, int b) { return values[a] < values[b]; });
    std::ranges::stable_sort(sorted, before);
    coding->Order.resize(values.size());
    // A value that does not come after its predecessor shares its place, so three values of which
    // the first two are equal get 0, 0, 2.
    for (size_t at = 0; at < sorted.size(); ++at)
        coding->Order[sorted[at]] =
            at > 0 && !before(sorted[at - 1], sorted[at]) ? coding->Order[sorted[at - 1]] : int(at);
    coding->Numbers.reserve(values.size());
    for (const Value& value : values)
        coding->Numbers.push_back(Number(value));
    return *coding;
}

std::vector<Value> PivotTable::Values(int field) const
{
    if (Columns_.empty())
        return {};
    const Coding& coding = CodingOf(field);
    std::vector<int> sorted(coding.Values.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::ranges::sort(sorted, [&](int a, int b) {
        return coding.Order[a] != coding.Order[b] ? coding.Order[a] < coding.Order[b]
                                                  : coding.Values[a] < coding.Values[b];
    });
    std::vector<Value> values;
    values.reserve(sorted.size());
    for (int at : sorted)
        values.push_back(coding.Values[at]);
    return values;
}

void PivotTable::SetSummary(int field, Summary kind)
{
    // No new Arrange is needed: the totals hold what all five summaries want, and Cell picks by
    // Kind when asked. A PivotSheet already built keeps its old texts.
    Fields_.at(field).Kind = kind;
}

void PivotTable::Arrange(PivotLayout layout)
{
    Layout_ = std::move(layout);
    RowRoot_ = {};
    ColumnRoot_ = {};
    Cells_.clear();
    Totals_.clear();
    if (Columns_.empty())
        return;

    // The rows that the value filters leave out, each field's hidden values known by their codes.
    std::vector<char> kept(Rows_.size(), 1);
    for (const auto& [field, hidden] : Layout_.Hidden) {
        if (hidden.empty())
            continue;
        const Coding& coding = CodingOf(field);
        std::vector<char> hides(coding.Values.size());
        // Looks each distinct value up in the set once, so that the pass over the rows only
        // compares codes.
        for (size_t at = 0; at < coding.Values.size(); ++at)
            hides[at] = hidden.contains(coding.Values[at]);
        for (size_t row = 0; row < Rows_.size(); ++row)
            if (hides[coding.Codes[row]])
                kept[row] = 0;
    }

    struct Axis {
        PivotNode& Root;
        std::vector<const Coding*> Levels;
    };
    const auto axis = [this](PivotNode& root, const std::vector<int>& fields) {
        Axis made{root, {}};
        for (int field : fields)
            made.Levels.push_back(&CodingOf(field));
        return made;
    };
    Axis rows = axis(RowRoot_, Layout_.Rows);
    Axis columns = axis(ColumnRoot_, Layout_.Columns);
    std::vector<const Coding*> data;
    for (int field : Layout_.Data)
        data.push_back(&CodingOf(field));

    // The two roots need ids apart, as children are found by their parent's id and their value's code.
    int nextId = 1;
    ColumnRoot_.Id = nextId++;
    // Children by their parent's id and their value's code; the code of each node by its id.
    std::unordered_map<qint64, size_t> children;
    // Indexed by node id, so it must grow in step with nextId; the two roots, ids 0 and 1, have no
    // code.
    std::vector<int> codes(2, -1);
    std::vector<int> rowIds, columnIds;
    // Follows one row from the root to its innermost group, adding groups not met before, and
    // leaves the ids of all nodes passed in `ids`. The map stores a child's index, not a pointer,
    // because Children may reallocate as it grows.
    auto walk = [&](Axis& on, size_t row, std::vector<int>& ids) {
        ids.assign(1, on.Root.Id);
        PivotNode* node = &on.Root;
        for (const Coding* level : on.Levels) {
            const int code = level->Codes[row];
            auto [at, added] = children.try_emplace(CellKey(node->Id, code), node->Children.size());
            if (added) {
                PivotPath path = node->Path;
                path.push_back(level->Values[code]);
                node->Children.push_back({level->Values[code], std::move(path), nextId++});
                codes.push_back(code);
            }
            node = &node->Children[at->second];
            ids.push_back(node->Id);
        }
    };

    const size_t dataCount = data.size();
    for (size_t row = 0; row < Rows_.size(); ++row) {
        if (!kept[row])
            continue;
        walk(rows, row, rowIds);
        walk(columns, row, columnIds);
        // The row counts towards its groups at all levels, grand totals included: two row fields
        // and one column field make 3 * 2 = 6 cells. Totals thus come from the rows themselves,
        // which keeps an average from becoming an average of averages.
        for (int r : rowIds)
            for (int c : columnIds) {
                auto [at, added] = Cells_.try_emplace(CellKey(r, c), Totals_.size());
                if (added)
                    Totals_.resize(Totals_.size() + dataCount);
                for (size_t d = 0; d < dataCount; ++d) {
                    const int code = data[d]->Codes[row];
                    if (data[d]->Values[code].IsNull())
                        continue;
                    Totals& each = Totals_[at->second + d];
                    ++each.Count;
                    if (const auto& number = data[d]->Numbers[code]) {
                        // The first number is taken as it is, since the initial 0 would otherwise
                        // win as least of 5 and 8. Numbers must therefore be raised after these
                        // two lines.
                        each.Least = each.Numbers == 0 ? *number : std::min(each.Least, *number);
                        each.Most = each.Numbers == 0 ? *number : std::max(each.Most, *number);
                        ++each.Numbers;
                        each.Sum += *number;
                    }
                }
            }
    }

    // Each level's groups in display order, by the places their values were given once.
    std::function<void(PivotNode&, const Axis&, size_t)> sort = [&](PivotNode& node, const Axis& on, size_t level) {
        if (level >= on.Levels.size())
            return;
        const std::vector<int>& order = on.Levels[level]->Order;
        // Sorting has to wait until all rows are walked, as it breaks the child indexes kept in
        // `children`. Groups that share a place stay in the order the rows first brought them.
        std::ranges::stable_sort(node.Children, [&](const PivotNode& a, const PivotNode& b) {
            return order[codes[a.Id]] < order[codes[b.Id]];
        });
        for (auto& child : node.Children)
            sort(child, on, level + 1);
    };
    sort(RowRoot_, rows, 0);
    sort(ColumnRoot_, columns, 0);
}

// A folded group or a leaf gives one line that is not a total; an open group gives its children's
// lines and then its total. With A folded and B open over z, the lines are A, B/z, total of B,
// grand total.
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
    // No entry means that no kept row falls in both groups, and gives NULL even for Count and Sum.
    // Where rows fall but hold no number, Sum is 0 and Average, Min and Max are NULL.
    if (at == Cells_.end() || data < 0 || data >= int(Layout_.Data.size()))
        return Null;
    const Totals& totals = Totals_[at->second + data];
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
    return SummaryText(Cell(row, column, data), Format(data));
}

QString PivotTable::SummaryCaption(int data) const
{
    const PivotField& field = Fields_[Layout_.Data[data]];
    // Indexed by the value of Summary, so the order must match the enum's.
    static const char* const Prefixes[] = {"จำนวน", "ผลรวม", "เฉลี่ย", "ต่ำสุด", "สูงสุด"};
    return QString::fromUtf8(Prefixes[int(field.Kind)]) + field.Caption;
}

QString SummaryText(const Value& value, SummaryFormat format)
{
    if (value.IsNull())
        return {};
    static const QLocale english(QLocale::English);
    switch (format) {
    case SummaryFormat::Grouped: return english.toString(qRound64(value.AsFloat()));
    case SummaryFormat::TwoDecimals: {
        QString text = QString::number(std::round(value.AsFloat() * 100) / 100, 'f', 2);
        // The decimal point ends the trimming, so zeros of the whole part stay: 12.50 becomes
        // "12.5", and 100.00 becomes "100." and then "100".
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
