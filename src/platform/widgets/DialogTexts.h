#pragma once

#include <QtGlobal>

class QCoreApplication;
class QDateTime;
class QFileInfo;
class QString;

namespace pelorin {

/// Puts the texts of Qt's own dialogs in Thai for the whole application: the open and save dialogs, the folder
/// chooser, the print dialog with its page set-up and printer properties, the standard buttons, and the menus of text
/// boxes and scroll bars. Qt ships none for Thai; the program's are compiled in. The file dialogs' sizes and dates,
/// which Qt writes in the system's locale, are written as ThaiFileSize and ThaiFileTime do. Throws Error when the
/// texts cannot be read, which only a broken build does.
void InstallDialogTexts(QCoreApplication& application);

/// "512 ไบต์", "1.5 กิโลไบต์", "23 เมกะไบต์": binary multiples, one decimal below ten.
QString ThaiFileSize(qint64 bytes);
/// "30 ธ.ค. 2569 14:05".
QString ThaiFileTime(const QDateTime& when);
/// What the file dialogs' detail view shows of a file in its size (1), kind (2) and date (3) columns; a null text
/// for the others, which stay as Qt writes them.
QString FileColumnText(const QFileInfo& file, int column);

} // namespace pelorin
