#pragma once

#include "platform/print/Item.h"

namespace pelorin::form {

/// The face the official forms drawn whole are printed in.
inline const QString Face = "TH SarabunPSK";

// One element of a form's page, placed from the printable area's top left corner in the form's own units.
enum Kind : char {
    Caption = 'c', // a fixed text, as wide as it reads
    Fixed = 'f',   // a text filled in, inside its box
    Filled = 'v',  // a text filled in, from its left to the end of its dots
    Dots = 'd',    // the writing line: a run of full stops
    Image = 'i',
    Frame = 'r',
    Rule = 'l',
};
enum Flag { Bold = 1, Opaque = 2, Centred = 4, Grows = 8 };

struct Spot {
    const char* Name;
    Kind Type;
    double Left, Top, Width, Height;
    double Points;
    int Flags;
    const char16_t* Text;
};

Font FontOf(const Spot& spot);

/// The item of a spot, its box in millimetres (`unit` millimetres to the form's unit). A filled-in text too long
/// for its box is set smaller, down to 4 points under its own; dots run to the box's right edge in the face that
/// prints; a rule runs along the middle of its box.
Item ItemOf(const Spot& spot, double unit = 1);

} // namespace pelorin::form
