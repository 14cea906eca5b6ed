/*
 * Constructs the class-room and teaching screens and returns each as a plain Frame, with the owner
 * passed on as its parent.
 */
#include "people/Screens.h"

#include "people/ClassRoomFrame.h"
#include "people/HeadRoomFrame.h"
#include "people/RoomEducationFrame.h"
#include "people/TeachingFrame.h"

namespace pelorin {

Frame* NewClassRoomFrame(Shell& shell, QWidget* owner)
{
    return new ClassRoomFrame(shell, owner);
}

Frame* NewHeadRoomFrame(Shell& shell, QWidget* owner)
{
    return new HeadRoomFrame(shell, owner);
}

// The entrance and major screens are one class told apart by the column. The frame keeps a
// reference to it, so the column has to outlive the frame.
Frame* NewEntranceFrame(Shell& shell, QWidget* owner)
{
    return new RoomEducationFrame(shell, EntranceColumn, owner);
}

Frame* NewMajorFrame(Shell& shell, QWidget* owner)
{
    return new RoomEducationFrame(shell, MajorColumn, owner);
}

Frame* NewTeachPersonFrame(Shell& shell, QWidget* owner)
{
    return new TeachingFrame(shell, TeachScope::Teacher, owner);
}

Frame* NewTeachSubjectFrame(Shell& shell, QWidget* owner)
{
    return new TeachingFrame(shell, TeachScope::Subject, owner);
}

} // namespace pelorin
