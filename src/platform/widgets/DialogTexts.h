#pragma once

class QCoreApplication;

namespace pelorin {

/// Puts the texts of Qt's own dialogs in Thai for the whole application: the open and save dialogs, the folder
/// chooser, the print dialog with its page set-up and printer properties, the standard buttons, and the menus of text
/// boxes and scroll bars. Qt ships none for Thai; the program's are compiled in. Throws Error when they cannot be
/// read, which only a broken build does.
void InstallDialogTexts(QCoreApplication& application);

} // namespace pelorin
