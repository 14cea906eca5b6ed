#include "core/frames/RoomOrder.h"

#include "core/DataModule.h"
#include "platform/data/Connection.h"

namespace pelorin {

QString PaddedCode(const QString& person)
{
    // Neither RIGHT nor LPAD is known to both engines; the last 13 characters of the zeros and the code are.
    return QString("SUBSTR('0000000000000' || %1.PersonCode, LENGTH(%1.PersonCode) + 1, 13)").arg(person);
}

QString RoomOrder(const QString& placement, const QString& person)
{
    return RoomOrder(placement, person, Dm().State.GenderSorting != 0);
}

QString RoomOrder(const QString& placement, const QString& person, bool byGender)
{
    // The data layer puts NULL first on both engines, so the students without a number lead.
    QString order = QString("ORDER BY %1.OrderNumber").arg(placement);
    if (byGender)
        order += QString(", %1.GenderID").arg(person);
    return order + ", " + PaddedCode(person);
}

bool SortsByGender(Connection& db)
{
    return db.Scalar("SELECT GenderSorting FROM ComMSchool ORDER BY SchoolID").AsInt() != 0;
}

} // namespace pelorin
