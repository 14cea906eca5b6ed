#include "reports/framework/SchoolHeading.h"

#include "platform/data/Connection.h"

#include <QCoreApplication>
#include <QDir>

namespace pelorin {

SchoolHeading ReadSchool(Connection& db)
{
    const Record row =
        db.First("SELECT s.SchoolCode, s.SchooPrefix, s.SchoolName, s.Department, s.AcademicArea, t.TambonName, "
                 "d.DistrictName, p.ProvinceName, s.RegisterName, s.DirectorName, dp.DirectorPostName "
                 "FROM ComMSchool s LEFT JOIN ComBTambon t ON s.TambonID = t.TambonID "
                 "LEFT JOIN ComBDistrict d ON s.DistrictID = d.DistrictID "
                 "LEFT JOIN ComBProvince p ON s.ProvinceID = p.ProvinceID "
                 "LEFT JOIN ComBDirectorPost dp ON s.DirectorPostID = dp.DirectorPostID ORDER BY s.SchoolID");
    const auto text = [&](const char* name) { return row[name].AsString(); };
    return {text("SchoolCode"),   text("SchooPrefix"),  text("SchoolName"),      text("Department"),
            text("AcademicArea"), text("TambonName"),   text("DistrictName"),    text("ProvinceName"),
            text("RegisterName"), text("DirectorName"), text("DirectorPostName")};
}

QImage StateEmblem()
{
    return QImage(QDir(QCoreApplication::applicationDirPath()).filePath("Garuda.png"));
}

} // namespace pelorin
