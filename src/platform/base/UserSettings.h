#pragma once

#include <QSettings>

namespace pelorin {

/// The file of the user's settings, ~/.config/Pelorin/Pelorin.ini, where it is a plain file or nothing (a link is
/// followed). Where a pipe lies in its place, or in that of the lock beside it by which copies take turns to write
/// it, the first read would hold the program for good: then, and for a folder, a device, a socket or a link to
/// nothing there, it is an empty name, which keeps nothing this run and makes nothing; what lies there is said once.
QString UserSettingsFile();

/// What the program keeps for its user from one start to the next (the window's place, the folders last written to
/// or read from), apart from the school's Config.ini: UserSettingsFile().
class UserSettings : public QSettings {
public:
    UserSettings() : QSettings(UserSettingsFile(), QSettings::IniFormat) {}
};

/// The folder kept under `key` while it exists, else the user's documents folder, else the home folder: where a
/// dialog that writes or reads the user's files starts.
QString KeptFolder(const QString& key);
/// Keeps `folder` under `key` for the next dialog.
void KeepFolder(const QString& key, const QString& folder);

} // namespace pelorin
