#pragma once

#include "core/Transfer.h"

#include <QDate>
#include <QMutex>
#include <QStringList>
#include <deque>
#include <memory>

namespace pelorin::gpa {

/// The five outputs of the export screen.
enum class ExportKind { Department, Gpa57, Obec, Opec, PP3 };

/// What a run exports, taken from the screen when it starts; the worker reads nothing else of it.
struct ExportChoice {
    ExportKind Kind = ExportKind::Obec;
    /// The folder (GPA57, the private-education office) or the file (the others).
    QString Path;
    int AcademicYear = 0;
    /// 0 to 3, the position of the curriculum in the screen's fixed list.
    int Course = 0;
    /// The class of the department and the admission office, with its curriculum.
    int ClassID = 0;
    int ClassCurriculumID = 0;
    bool Term5 = true;
    QDate PermitDate;
    /// 0 "จบปกติ", 1 "จบภาคฤดูร้อน", 2 "จบไม่พร้อมรุ่น".
    int Flag = 0;
    /// GPA57 and the private-education office: one class only, and which.
    bool OneClass = true;
    int ClassEx = -1;
    int ClassExCurriculumID = 0;
    /// The PP3 list.
    std::optional<int> CurriculumID;
    QDate PP3Date;
    QString SchoolCode;
};

/// The lines that the screen's text box shows: the file being written, or the records of a workbook. The worker adds
/// and clears; the screen reads on its timer. Only the last lines are kept: a grade file has a line for every result.
class ShownLines {
public:
    static constexpr int Kept = 500;
    void Clear();
    void Add(const QString& line);
    /// What the box must do to show what has come since the last call: whether to empty it first, and the lines to
    /// add.
    std::pair<bool, QStringList> Since(int& generation, qint64& added) const;

private:
    mutable QMutex Lock_;
    std::deque<QString> Lines_;
    int Generation_ = 0;
    qint64 Added_ = 0;
};

/// Said at the end of a run that went through.
inline const QString Done = "ถ่ายโอนข้อมูลเสร็จสิ้น";
/// Said by a step whose query found nothing.
inline const QString NotFound = "ไม่พบข้อมูลดังกล่าว";

/// Runs the export on the transfer's thread: the bar is the progress's Record of RecordCount, the status line its
/// status, and the files written its log.
void ExportToGpa(TransferContext& context, const ExportChoice& choice, ShownLines& shown);

} // namespace pelorin::gpa
