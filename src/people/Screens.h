#pragma once

#include "core/frames/Frame.h"

namespace pelorin {

// The class-room and teaching screens, made for the menu; the catalogue needs no more of them than this.
Frame* NewClassRoomFrame(Shell& shell, QWidget* owner);
Frame* NewHeadRoomFrame(Shell& shell, QWidget* owner);
Frame* NewEntranceFrame(Shell& shell, QWidget* owner);
Frame* NewMajorFrame(Shell& shell, QWidget* owner);
Frame* NewTeachPersonFrame(Shell& shell, QWidget* owner);
Frame* NewTeachSubjectFrame(Shell& shell, QWidget* owner);

} // namespace pelorin
