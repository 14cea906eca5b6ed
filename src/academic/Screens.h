/*
 * Declares factories that return a plain Frame, so the menu can open a screen without including
 * its class.
 */
#pragma once

#include "core/frames/Frame.h"

namespace pelorin {

// The curriculum and registration screens, made for the menu.
Frame* NewSubjectFrame(Shell& shell, QWidget* owner);
Frame* NewCourseFrame(Shell& shell, QWidget* owner);

// One frame class serves these three, showing a room, a person or a subject.
Frame* NewRegisterRoomFrame(Shell& shell, QWidget* owner);
Frame* NewRegisterPersonFrame(Shell& shell, QWidget* owner);
Frame* NewRegisterSubjectFrame(Shell& shell, QWidget* owner);

Frame* NewTranscriptRoomFrame(Shell& shell, QWidget* owner);
Frame* NewTranscriptPersonFrame(Shell& shell, QWidget* owner);
Frame* NewTranscriptSubjectFrame(Shell& shell, QWidget* owner);

} // namespace pelorin
