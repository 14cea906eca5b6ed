#pragma once

#include <QColor>
#include <QFont>

class QApplication;

class QWidget;

namespace pelorin {

/// The colours that every screen shares.
namespace Colours {
inline const QColor Background{0x44, 0x48, 0x4F};
inline const QColor Header{0x72, 0x79, 0x82};
inline const QColor HeaderText{Qt::white};
/// The module caption and the group-by box.
inline const QColor Caption{0xFF, 0xCD, 0x4A};
inline const QColor Selection{0x9D, 0xC1, 0xE4};
inline const QColor EvenRow{0xEB, 0xF2, 0xF5};
/// The focused row of a grid, and the focused cell within it.
inline const QColor FocusRow{0xFF, 0xD5, 0x8D};
inline const QColor FocusCell{0xFF, 0xFF, 0xAE};
/// A value that a box cannot take.
inline const QColor Refused{0xFF, 0x00, 0x00};
/// The name of a value in a dialog, beside or above the value in the caption colour.
inline const QColor Title{0x53, 0xA9, 0xFF};
/// The login's drawn frame.
inline const QColor Grey{0x6A, 0x6A, 0x6A};
} // namespace Colours

/// The program's Thai type: Loma reads well at small sizes and keeps its vowels and tone marks inside the line.
QFont UiFont(int pointSize = 10);

/// The font, palette and grid colours of the program, for the whole application.
void ApplyLook(QApplication& application);

/// The style sheet of a grid's header: captions centred, white on the header colour.
QString HeaderStyle();

/// The style sheet of the lit buttons that switch pages or languages on a dark ground: white on the header colour,
/// framed in the caption colour, and the chosen one black on the caption colour. `padding` is the buttons' own.
QString ToggleStyle(const QString& padding = "3px 10px");

/// Gives the check boxes and radio buttons under `root` captions of that colour. Through the palette: a style sheet
/// colour would paint their marks in it too, and white on a white box cannot be read.
void SetChoiceCaptions(QWidget* root, const QColor& colour);

/// Has Qt let go of what a window's style sheet worked out for the parts of the spin boxes and drop-down boxes under
/// `root` (a date's line, a combo's list), before `root` is freed. Qt keeps that for as long as the application's
/// own style sheet stays, some 800 bytes a box, as it styles those parts through their box and never learns of their
/// end; a part with a style sheet of its own is styled for itself and forgotten with it. The parts are about to go,
/// so how they would look by then does not matter.
void ForgetStyleOfParts(QWidget* root);

} // namespace pelorin
