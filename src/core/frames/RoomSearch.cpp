/*
 * Joins the person search, the save question, a lookup of the placement and the room bar into one
 * command, which ends early where a step yields nothing.
 */
#include "core/frames/RoomSearch.h"

#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/SharedDialogs.h"

namespace pelorin {

void FindStudentRoom(QWidget& screen, RoomBar& bar, DataSet& list, const QString& table)
{
    const int person = PersonSearch(&screen).Execute(0);
    if (person == -1 || !SettlePending(&screen, list))
        return;
    const bool withRoom = bar.EditRoom != nullptr;
    const Record found =
        Dm().Db().First(QString("SELECT ClassID%1 FROM %2 WHERE PersonID = :PersonID AND AcademicYear = :AcademicYear")
                            .arg(withRoom ? ", RoomID" : "", table),
                        {{"PersonID", person}, {"AcademicYear", bar.Year()}});
    if (found.IsBlank())
        return FormDialogDataNotFound::Show(&screen);
    // Show moves the boxes without telling Changed, so the reload is called by hand; Locate comes
    // last because it must search the reloaded rows.
    bar.Show(found["ClassID"], withRoom ? found["RoomID"] : Value());
    bar.Changed();
    if (!list.Locate({{"PersonID", person}}))
        FormDialogDataNotFound::Show(&screen);
}

} // namespace pelorin
