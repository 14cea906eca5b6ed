#pragma once

#include "core/frames/Frame.h"

#include <QString>
#include <functional>
#include <vector>

namespace pelorin {

/// Makes the screen of a menu item inside `owner`.
using ScreenFactory = std::function<Frame*(Shell& shell, QWidget* owner)>;

struct MenuItem {
    enum Kind {
        /// Opens with the user's level on its module code.
        Screen,
        /// Opens the report preview; the module code is the report's id.
        Report,
        /// Opens for every signed-in user and has no module code.
        Everyone,
    };
    QString Caption;
    /// The permission's module code; 0 for none.
    int Code = 0;
    /// Null while the screen is not built: the item is shown disabled.
    ScreenFactory Create;
    Kind Type = Screen;
};

struct MenuGroup {
    QString Caption;
    std::vector<MenuItem> Items;
};

/// One of the main window's menus.
struct Menu {
    /// The caption of its button in the title bar.
    QString Caption;
    /// The picture page shown until an item is opened, as ":/art/NAME.svg".
    QString Picture;
    std::vector<MenuGroup> Groups;
    /// The group whose items are shown when the menu opens.
    int OpenGroup = 0;
};

/// Every menu of the main window, in the order of their buttons.
using Catalogue = std::vector<Menu>;

} // namespace pelorin
