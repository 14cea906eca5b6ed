#pragma once

#include <QString>

class QWidget;

namespace pelorin {

/// The folder dialog's object name, by which the tests and the developers' tool answer it.
inline constexpr const char* FolderDialogName = "FolderDialog";

/// Asks for a folder in Qt's own dialog, the one the program's open and save dialogs are: in Thai, with a box that
/// takes a typed path (Enter on it chooses) and a button that makes a new folder. It opens on the folder kept under
/// `key` for this kind of file, at first the documents folder (KeptFolder), and keeps the one chosen there. Returns
/// the folder's absolute path, or the empty text when the user cancels.
QString AskFolder(QWidget* parent, const QString& title, const QString& key);

} // namespace pelorin
