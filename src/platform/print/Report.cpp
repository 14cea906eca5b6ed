/*
 * Looks up a band's items by name, builds the group keys and row source that a report run reads,
 * and lists or shifts a page's marks.
 */
#include "platform/print/Report.h"

#include "platform/base/Error.h"

#include <optional>

namespace pelorin {

// The first of several items with one name wins; adding to Items may invalidate the reference.
Item& Band::operator[](QAnyStringView name)
{
    for (Item& item : Items) {
        if (QAnyStringView::compare(item.Name, name) == 0)
            return item;
    }
    throw Error(QString("No printed item '%1'").arg(name.toString()));
}

std::function<Value(const Record&)> ByField(QString field)
{
    // A group's key is asked of every row: its place is found once for the rows of a read, which share their names.
    return [name = field.toUtf8(), places = std::optional<FieldPlaces>()](const Record& row) mutable {
        if (!places)
            places.emplace(FieldPlaces{name.constData()});
        return places->Of(row, 0);
    };
}

// Holds `records` by reference, so they must outlive this object and its copies.
Rows::Rows(const Records& records)
    : Count(int(records.size())), At([&records](int index) { return records[size_t(index)]; })
{
}

// The pointers lead into Marks and hold only until it changes.
std::vector<const TextMark*> Page::Texts() const
{
    std::vector<const TextMark*> texts;
    for (const Mark& mark : Marks) {
        if (const auto* text = std::get_if<TextMark>(&mark))
            texts.push_back(text);
    }
    return texts;
}

void Page::Move(QPointF by)
{
    for (Mark& mark : Marks)
        std::visit(
            [by](auto& item) {
                if constexpr (requires { item.Box; })
                    item.Box.translate(by);
                else {
                    // Both ends shift alike: by (5, 0), a line (0, 0)-(0, 7) becomes (5, 0)-(5,
                    // 7).
                    item.From += by;
                    item.To += by;
                }
            },
            mark);
}

} // namespace pelorin
