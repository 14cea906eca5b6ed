#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;

namespace pelorin {

/// The paths that `text` names, as the program writes them: from the root ("/home"), a drive ("C:\") or a share
/// ("\\server"), on to the blank that ends them. A blank goes on in the path where what follows it, to the next blank,
/// goes on with a separator (a folder "ข้อมูล โรงเรียน" within the path), but for a date, a term or a room
/// ("29/12/2569", "ม.6/1"), or ends the file's name with its extension ("Pelorin DB.mdb"). A path of `known`, as the
/// notice's own code names it, is taken whole wherever it stands, with the rest of its word (a file in a folder
/// named): so is a folder whose last name holds a blank ("/srv/ข้อมูล โรงเรียน" at the end), which the text alone does
/// not tell from the words after it. Nothing is looked up on the disk. A closing bracket or stop right after a path
/// stays with it.
QStringList PathsIn(const QString& text, const QStringList& known = {});

/// `text` with each path that PathsIn finds on a line of its own, the blanks around it taken away.
QString PathsOnOwnLines(const QString& text, const QStringList& known = {});

/// How wide a notice's text may be: a short text keeps at least `Narrowest`, and the lines of a longer one are as
/// wide as `Widest` and no wider, unless a path needs more. `Beside` is what the dialog takes beside the text (its
/// drawing, margins and edges), which the screen's width leaves the text less of.
struct NoticeWidth {
    int Narrowest = 300;
    int Widest = 520;
    int Beside = 120;
};

/// The one way a dialog shows a notice in `label`: each path on its own line and whole, where the screen is wide
/// enough for it (a longer one breaks after its separators, never at a blank of its own), and the other lines even,
/// so that no word is left alone on the last ("หรือ / ไม่"). A text that fits on one line stays on one. Sets the
/// label's text and its narrowest and widest width; the label wraps its words.
void FitNotice(QLabel& label, const QString& text, NoticeWidth width = {}, const QStringList& known = {});

} // namespace pelorin
