#pragma once

#include <QSettings>

namespace pelorin {

/// What the program keeps for its user from one start to the next (the window's place, the folders last written to
/// or read from), apart from the school's Config.ini: ~/.config/Pelorin/Pelorin.ini.
class UserSettings : public QSettings {
public:
    UserSettings() : QSettings(QSettings::IniFormat, QSettings::UserScope, "Pelorin", "Pelorin") {}
};

/// The folder kept under `key` while it exists, else the user's documents folder, else the home folder: where a
/// dialog that writes or reads the user's files starts.
QString KeptFolder(const QString& key);
/// Keeps `folder` under `key` for the next dialog.
void KeepFolder(const QString& key, const QString& folder);

} // namespace pelorin
