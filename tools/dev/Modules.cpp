/*
 * Lists the menu catalogue, one tab-separated line an item: its code or "-", whether it has a
 * Create ("built" or "missing"), and its caption. Arguments are refused with 2.
 */
#include "Commands.h"

#include "app/Catalogue.h"

#include <iostream>

namespace pelorin::dev {

int Modules(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return 2;
    for (const Menu& menu : MenuCatalogue())
        for (const MenuGroup& group : menu.Groups)
            for (const MenuItem& item : group.Items)
                std::cout << (item.Code ? QString::number(item.Code) : QString("-")).toStdString() << '\t'
                          << (item.Create ? "built" : "missing") << '\t' << item.Caption.toStdString() << '\n';
    return 0;
}

} // namespace pelorin::dev
