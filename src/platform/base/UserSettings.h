#pragma once

#include <QSettings>

namespace pelorin {

/// What the program keeps for its user from one start to the next (the window's place, the folder of the last
/// report written to a file), apart from the school's Config.ini: ~/.config/Pelorin/Pelorin.ini.
class UserSettings : public QSettings {
public:
    UserSettings() : QSettings(QSettings::IniFormat, QSettings::UserScope, "Pelorin", "Pelorin") {}
};

} // namespace pelorin
