#pragma once

#include <QString>

namespace pelorin {

/// The teaching group a workbook handed out to the teachers belongs to, as its key cell names it: the academic
/// year, TermID, SubjectID, StudyGroupID (0 for a class room), ClassID and RoomID, joined by commas, as in
/// "2567,1,345,0,7,2". The all-groups imports read it to put each file into its own group.
struct GroupKey {
    int Year = -1;
    int TermID = -1;
    int SubjectID = -1;
    int StudyGroupID = -1;
    int ClassID = -1;
    int RoomID = -1;
    bool operator==(const GroupKey&) const = default;

    QString Text() const;
    /// Reads what Text writes. Each of the first five numbers ends at its comma and the sixth takes all that follows
    /// the fifth; a piece that is missing or is no whole number reads -1. A key cut short names no group: "2567,1"
    /// reads as year 2567 and room 1, the rest -1.
    static GroupKey Parse(const QString& text);
    /// Whether `text` names a group whole: six whole numbers, none missing.
    static bool IsWhole(const QString& text);
};

/// Where each kind of workbook keeps its key, on the third row (index 2) of its sheet: the subject results
/// screen's results workbook in column I, the score entry's score form in column D. The two kinds share a sheet
/// name, and a file of one kind read by the other screen is told by where its key stands.
constexpr int KeyRow = 2;
constexpr int ResultsKeyColumn = 8;
constexpr int ScoreFormKeyColumn = 3;

/// What each screen says of a file of the other kind: the score entry with the file's name, the results screen
/// under it.
constexpr const char* ResultsBookRefused =
    "แฟ้ม %1 เป็นแบบกรอกคะแนน ที่สร้างจากหน้าจอผลการเรียนรายวิชา ไม่ใช่แบบกรอกคะแนนของหน้าจอนี้ จึงไม่นำเข้า "
    "ไม่มีคะแนนใดถูกเปลี่ยน ให้นำเข้าแฟ้มนี้ที่หน้าจอ ผลการเรียนรายวิชา (เมนูข้อมูล กลุ่มผลการเรียน)";
constexpr const char* ScoreFormRefused =
    "แฟ้มนี้เป็นแบบกรอกคะแนน ที่สร้างจากหน้าจอผลการประเมิน (ปพ.5) ไม่ใช่แบบกรอกคะแนนของหน้าจอนี้ จึงไม่นำเข้า "
    "ไม่มีผลการเรียนใดถูกเปลี่ยน ให้นำเข้าแฟ้มนี้ที่หน้าจอ ผลการประเมิน (ปพ.5) (เมนูข้อมูล กลุ่มผลการเรียน)";

} // namespace pelorin
