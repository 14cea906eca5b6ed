#include "core/DataModule.h"

#include <QDateTime>

namespace pelorin {
namespace {

DataModule* TheInstance = nullptr;

} // namespace

DataModule::DataModule()
{
    TheInstance = this;
}

DataModule::~DataModule()
{
    if (TheInstance == this)
        TheInstance = nullptr;
}

DataModule& DataModule::Instance()
{
    Q_ASSERT(TheInstance);
    return *TheInstance;
}

int DataModule::GetPermit(int moduleId)
{
    if (State.UserID == 1)
        return 2;
    if (State.UserID <= 0)
        return 0;
    try {
        return Db_
            .Scalar("SELECT PermitID FROM SysTUserPermit WHERE UserID = :UserID AND ModuleID = :ModuleID",
                    {{"UserID", State.UserID}, {"ModuleID", moduleId}})
            .AsInt();
    } catch (const DatabaseError&) {
        // Without the permission table nobody but user 1 has a right.
        return 0;
    }
}

QString DataModule::GetParam(int paramId, int paramIndex)
{
    try {
        return Db_
            .Scalar("SELECT ParamValue FROM SysMParam WHERE ParamID = :ParamID AND ParamIndex = :ParamIndex",
                    {{"ParamID", paramId}, {"ParamIndex", paramIndex}})
            .AsString();
    } catch (const DatabaseError&) {
        return {};
    }
}

void DataModule::SetParam(int paramId, int paramIndex, const QString& value, const QString& group, const QString& name)
{
    const NamedValues key{{"ParamID", paramId}, {"ParamIndex", paramIndex}};
    try {
        if (Db_.Scalar("SELECT COUNT(*) FROM SysMParam WHERE ParamID = :ParamID AND ParamIndex = :ParamIndex", key)
                .AsInt() == 0)
            Db_.Insert("SysMParam",
                       key + NamedValues{{"ParamGroup", group}, {"ParamName", name}, {"ParamValue", value}});
        else
            Db_.Update("SysMParam", {{"ParamValue", value}}, key);
    } catch (const DatabaseError&) {
        // A table that cannot be read stores nothing, and says nothing: the callers go on without the value.
    }
}

QString DataModule::Lookup(const QString& sql, const QString& field, const NamedValues& parameters)
{
    try {
        return Db_.First(sql, parameters)[field].AsString();
    } catch (const DatabaseError&) {
        return {};
    }
}

void DataModule::Stamp(DataSet& dataSet) const
{
    dataSet.Set("Version", QDateTime::currentDateTime().toString("yyyyMMddHHmmss"));
    dataSet.Set(dataSet.HasField("UpdateUserID") ? "UpdateUserID" : "UserID", State.UserID);
}

} // namespace pelorin
