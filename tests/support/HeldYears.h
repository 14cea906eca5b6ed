#pragma once

#include "platform/data/Connection.h"

#include <array>
#include <gmock/gmock.h>
#include <map>

namespace pelorin {

/// A school of 2569 whose past an import of this year's file must keep: five students of the kinds whose earlier
/// years a class alone does not tell. Each has a code of five digits, found alike by every import.
struct HeldYears {
    static constexpr int Year = 2569;

    /// ป.1 to ป.5 in 2563 to 2567, away in 2568, ป.6 now; his father is ว่าที่ร้อยตรี, his mother นางสาว.
    qint64 Away = 0;
    /// Came into ม.3 this year from another school, whose results of ม.1 and ม.2 (2567, 2568) are stored; his
    /// education row has no entry date yet.
    qint64 Transfer = 0;
    /// ป.1 and ป.2 in 2565 and 2566, ป.3 twice (2567 in room 1, 2568 in room 2), ป.4 now.
    qint64 Repeater = 0;
    /// ป.1 room 1 in 2567, ป.2 room 3 in 2568, and already placed in ป.3 room 4 this year as number 7; his father's
    /// prefix is not stored.
    qint64 Mover = 0;
    /// Stored, and placed nowhere yet: ป.2 now.
    qint64 Newcomer = 0;
    /// Moved in from another school in ป.5 in 2568, as his day of entry says, without results from there; ป.6 now.
    qint64 Entrant = 0;

    /// The rows that the imports may change, each as text by its key, the stamps left out.
    using Rows = std::map<QString, QString>;

    static Rows Read(Connection& db)
    {
        Rows rows;
        // The columns by the names written here: a server gives them in small letters.
        const auto take = [&](const QString& table, const QStringList& keys, const QStringList& columns,
                              const QString& from) {
            for (const Record& row : db.Select("SELECT " + (keys + columns).join(", ") + " FROM " + from)) {
                QStringList key{table}, values;
                for (const QString& name : keys + columns)
                    (keys.contains(name) ? key : values)
                        << name + "=" + (row[name].IsNull() ? u"NULL"_qs : row[name].AsString());
                rows[key.join(' ')] = values.join(", ");
            }
        };
        take("ห้องเรียน", {"PersonID", "AcademicYear"}, {"ClassID", "RoomID", "OrderNumber", "ActiveStatus"},
             "RegTClassRoom");
        take("การศึกษา", {"PersonID", "CurriculumID"}, {"StartDate", "OldSchoolName"}, "RegTEducation");
        take("ครอบครัว", {"PersonID"},
             {"FatherPrefixID", "FatherFirstName", "FatherLastName", "MotherPrefixID", "MotherFirstName",
              "MotherLastName", "GuardianPrefixID", "GuardianFirstName", "GuardianLastName"},
             "RegMStudent");
        take("บุคคล", {"PersonID"}, {"PersonCode", "PrefixID", "FirstName", "LastName"}, "ComMPerson");
        return rows;
    }

    explicit HeldYears(Connection& db)
    {
        const auto student = [&](const char* code, int prefix, const char* first, const char* last) {
            return db
                .Insert("ComMPerson", {{"PersonTypeID", 0},
                                       {"PersonCode", code},
                                       {"PrefixID", prefix},
                                       {"FirstName", first},
                                       {"LastName", last}})["PersonID"]
                .AsInt64();
        };
        const auto place = [&](qint64 person, int year, int classId, int room, const Value& order = Null) {
            db.Insert("RegTClassRoom", {{"PersonID", person},
                                        {"AcademicYear", year},
                                        {"ClassID", classId},
                                        {"RoomID", room},
                                        {"OrderNumber", order}});
        };
        Away = student("10101", 0, "สมชาย", "ใจดี");
        for (int year = 2563; year <= 2567; ++year)
            place(Away, year, year - 2559, 1);
        db.Insert("RegTEducation", {{"PersonID", Away}, {"CurriculumID", 1}, {"StartDate", QDate(2020, 5, 16)}});
        db.Insert("RegMStudent", {{"PersonID", Away},
                                  {"FatherPrefixID", 200},
                                  {"FatherFirstName", "สมศักดิ์"},
                                  {"FatherLastName", "ใจดี"},
                                  {"MotherPrefixID", 3},
                                  {"MotherFirstName", "สมศรี"},
                                  {"MotherLastName", "มีสุข"}});

        Transfer = student("10102", 0, "ปิติ", "ย้ายมา");
        db.Insert("RegTEducation", {{"PersonID", Transfer}, {"CurriculumID", 2}, {"OldSchoolName", "โรงเรียนวัดเดิม"}});
        for (const auto& [year, code] : {std::pair(2567, "ท21101"), std::pair(2568, "ท22101")}) {
            const Value subject = db.Insert("RegMSubject", {{"CurriculumID", 2},
                                                            {"AcademicYear", year},
                                                            {"SubjectCode", code},
                                                            {"SubjectName", "ภาษาไทย"},
                                                            {"SubjectTypeID", 1}})["SubjectID"];
            db.Insert("RegTTranscript", {{"PersonID", Transfer},
                                         {"SubjectID", subject},
                                         {"AcademicYear", year},
                                         {"TermID", 1},
                                         {"GradeID", 4}});
        }

        Repeater = student("10103", 1, "มานี", "ซ้ำชั้น");
        place(Repeater, 2565, 4, 1);
        place(Repeater, 2566, 5, 1);
        place(Repeater, 2567, 6, 1);
        place(Repeater, 2568, 6, 2);
        db.Insert("RegTEducation", {{"PersonID", Repeater}, {"CurriculumID", 1}, {"StartDate", QDate(2022, 5, 16)}});

        Mover = student("10104", 0, "ชูใจ", "ย้ายห้อง");
        place(Mover, 2567, 4, 1);
        place(Mover, 2568, 5, 3);
        place(Mover, 2569, 6, 4, 7);
        db.Insert("RegMStudent", {{"PersonID", Mover}, {"FatherFirstName", "ประยุทธ"}, {"FatherLastName", "รักดี"}});

        Newcomer = student("10105", 1, "วีณา", "มาใหม่");

        Entrant = student("10106", 0, "ก้อง", "ย้ายเข้า");
        place(Entrant, 2568, 8, 1);
        db.Insert("RegTEducation", {{"PersonID", Entrant}, {"CurriculumID", 1}, {"StartDate", QDate(2025, 5, 16)}});
    }

    // Rows as Read() gives them.
    static Rows::value_type Placement(qint64 person, int year, int classId, int room, const QString& order = "NULL")
    {
        return {QString("ห้องเรียน PersonID=%1 AcademicYear=%2").arg(person).arg(year),
                QString("ClassID=%1, RoomID=%2, OrderNumber=%3, ActiveStatus=1").arg(classId).arg(room).arg(order)};
    }
    static Rows::value_type Education(qint64 person, int curriculum, const QDate& start, const QString& oldSchool = {})
    {
        return {QString("การศึกษา PersonID=%1 CurriculumID=%2").arg(person).arg(curriculum),
                QString("StartDate=%1, OldSchoolName=%2")
                    .arg(start.isValid() ? Value(start).AsString() : "NULL", oldSchool.isEmpty() ? "NULL" : oldSchool)};
    }
    /// The prefix, first and last name of the father, the mother and the guardian, "NULL" where none.
    static Rows::value_type Family(qint64 person, const std::array<QString, 9>& values)
    {
        const char* const names[] = {"FatherPrefixID",   "FatherFirstName",   "FatherLastName",
                                     "MotherPrefixID",   "MotherFirstName",   "MotherLastName",
                                     "GuardianPrefixID", "GuardianFirstName", "GuardianLastName"};
        QStringList parts;
        for (size_t at = 0; at < values.size(); ++at)
            parts << QString(names[at]) + "=" + values[at];
        return {QString("ครอบครัว PersonID=%1").arg(person), parts.join(", ")};
    }

    /// Whether each of the five steps of a student list read every one of its `lines` from `file` and refused none,
    /// and no line was left without a trace.
    static testing::AssertionResult EveryLineStored(const QStringList& log, const QString& file, int lines)
    {
        const QStringList counts = log.filter("แฟ้ม " + file + " (");
        if (counts.size() != 5 || log.filter("ไม่ได้นำเข้า").size() > 0)
            return testing::AssertionFailure() << log.join('\n').toStdString();
        for (const QString& line : counts)
            if (!line.contains(QString("อ่าน %1 แถว").arg(lines)) || !line.endsWith("ไม่ได้จัดเก็บ 0 แถว"))
                return testing::AssertionFailure() << line.toStdString();
        return testing::AssertionSuccess();
    }

    /// What an import of this year may have changed: every row of the rows before, but the keys that `changed`
    /// gives as they must now be, and none besides them.
    static testing::AssertionResult Changed(const Rows& before, const Rows& after, const Rows& changed)
    {
        Rows expected = before;
        for (const auto& [key, values] : changed)
            expected[key] = values;
        QStringList faults;
        for (const auto& [key, values] : expected)
            if (const auto found = after.find(key); found == after.end())
                faults << "missing " + key + ": " + values;
            else if (found->second != values)
                faults << key + ": " + found->second + ", not " + values;
        for (const auto& [key, values] : after)
            if (!expected.contains(key))
                faults << "added " + key + ": " + values;
        if (faults.isEmpty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << faults.join('\n').toStdString();
    }
};

} // namespace pelorin
