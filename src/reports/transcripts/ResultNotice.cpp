#include "reports/transcripts/ResultNotice.h"

#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/transcripts/NoticeData.h"

#include <QMarginsF>

namespace pelorin {
namespace {

// The notice is drawn in the units of its A4 form, 1/96 inch across a 718-unit band, and set smaller as a whole
// for B5. A Legal sheet keeps the A4 scale and adds the mailing part under its summary.

constexpr double BandWidth = 718;
constexpr double HeaderHeight = 179;
constexpr double TableTop = 137;
// A row one unit deeper than the form's 18 keeps a long subject's marks below the line clear of the next row's
// marks above it.
constexpr double RowHeight = 19;
// A group's heading one unit deeper than the form's 21 keeps the tails of its bold letters clear of the marks over
// the first subject under it.
constexpr double TypeHeight = 22;

/// Where the columns of the subject table stand, from the band's left.
struct Columns {
    double Name, Credits, Score, Grades, Remedial, Repeat, Notes, Quality, Literature;
    /// The right of the grade columns: the notes or, extended, the levels follow.
    double GradesEnd() const { return Extended ? Quality : Notes; }
    bool Scores, Extended;
};

Columns ColumnsOf(const NoticeForm& form, bool scores)
{
    Columns c{};
    c.Scores = scores;
    c.Extended = form.Extended;
    c.Name = 66;
    c.Credits = scores ? 379 : 428;
    c.Score = 428;
    c.Grades = 479;
    if (form.Extended) {
        c.Remedial = 506, c.Repeat = 533, c.Quality = 578, c.Literature = 640, c.Notes = 713;
    } else {
        c.Remedial = 516, c.Repeat = 558, c.Notes = 603, c.Quality = c.Literature = 713;
    }
    return c;
}

/// The summary's lines: the A4 and B5 forms spread it over 320 units, the Legal form sets it closer above its
/// mailing part.
struct SummaryPlaces {
    double Height, Points, Title, Totals[3], Gpa, ClassRank, Cumulative, Activity, Box, Signatures[3];
};

SummaryPlaces SummaryOf(const NoticeForm& form)
{
    if (form.Mailing())
        return {553, 14, 4, {27, 50, 73}, 96, 119, 131, 142, 158, {172, 202, 232}};
    return {320, 16, 7, {36, 62, 89}, 116, 143, 174, 174, 214, {207, 247, 287}};
}

/// Marks on one page in the form's units, from the top left of the printable area.
class Sheet {
public:
    // The pages grow as the sheet draws, so it keeps its page's place among them.
    Sheet(Pages& pages, QPointF origin, double scale)
        : Pages_(&pages), Index_(pages.size() - 1), Origin_(origin), Scale_(scale)
    {
    }

    double Top = 0;

    void Text(double x, double y, double w, const QString& text, double points, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft, double minPoints = 0)
    {
        Font font;
        font.Points = points * Scale_;
        font.Bold = bold;
        const QRectF box = Box(x, y, w, points * 2.1);
        TextMark mark{box, text, font, align | Qt::AlignTop};
        if (minPoints > 0) {
            const TextFit fit = FitText(text, font, minPoints * Scale_, box.size());
            mark.Font = fit.Font;
            mark.Wrap = fit.Wrap;
        }
        Marks().push_back(std::move(mark));
    }
    /// A bold heading, centred, at the largest size down to `minPoints` at which it stands within its box, on one
    /// line or broken into lines.
    void Heading(double x, double y, double w, double h, const QString& text, double points, double minPoints)
    {
        Font font;
        font.Bold = true;
        const QRectF box = Box(x, y, w, h);
        for (font.Points = points * Scale_;; font.Points = std::max(minPoints * Scale_, font.Points - 0.5)) {
            const bool wide = TextSize(text, font).width() > box.width();
            if (!wide || TextSize(text, font, box.width()).height() <= box.height() ||
                font.Points <= minPoints * Scale_) {
                Marks().push_back(
                    TextMark{box, text, font, Qt::AlignHCenter | Qt::AlignTop, wide, font.Points < points * Scale_});
                return;
            }
        }
    }
    /// A text set as `fit` says, from the top left of its box of `h` units.
    void Set(double x, double y, double w, double h, const QString& text, const TextFit& fit, double points)
    {
        Marks().push_back(TextMark{Box(x, y, w, h), text, fit.Font, Qt::AlignLeft | Qt::AlignTop, fit.Wrap,
                                   fit.Font.Points < points});
    }
    void HLine(double x, double y, double length, Qt::PenStyle style = Qt::SolidLine)
    {
        Marks().push_back(LineMark{Point(x, y), Point(x + length, y), 0, style});
    }
    void VLine(double x, double y, double length) { Marks().push_back(LineMark{Point(x, y), Point(x, y + length)}); }
    void Rect(double x, double y, double w, double h) { Marks().push_back(RectMark{Box(x, y, w, h)}); }
    void Picture(double x, double y, double w, double h, const QImage& picture)
    {
        if (!picture.isNull())
            Marks().push_back(PictureMark{Box(x, y, w, h), picture, true});
    }

private:
    QPointF Point(double x, double y) const { return Origin_ + QPointF(Units(x), Units(Top + y)) * Scale_; }
    QRectF Box(double x, double y, double w, double h) const
    {
        return {Point(x, y), QSizeF(Units(w), Units(h)) * Scale_};
    }

    std::vector<Mark>& Marks() { return (*Pages_)[Index_].Marks; }

    Pages* Pages_;
    size_t Index_;
    QPointF Origin_;
    double Scale_;
};

QString Amount(double value, bool credits)
{
    return QString::number(value, 'f', credits ? 1 : 0);
}

class NoticeWriter {
public:
    NoticeWriter(const NoticeParams& params, const NoticeForm& form, const NoticeData& data)
        : P_(params), Form_(form), Data_(data), Cols_(ColumnsOf(form, params.Scores)), Sum_(SummaryOf(form))
    {
        const QMarginsF margins = NoticeMargins(form.Paper);
        Paper_ = form.Paper == NoticePaper::A4 ? Paper::A4 : form.Paper == NoticePaper::B5 ? Paper::B5 : Paper::Legal;
        Scale_ = (Paper_.width() - margins.left() - margins.right()) / Units(BandWidth);
        if (form.Paper != NoticePaper::B5)
            Scale_ = 1;
        Origin_ = {margins.left(), margins.top()};
        Height_ = (Paper_.height() - margins.top() - margins.bottom()) / Units(1) / Scale_;
    }

    Pages Write()
    {
        if (Data_.Students.empty()) {
            // Nobody to print: the heading alone says which year and term found no result.
            Sheet sheet = NewPage();
            Heading(sheet, nullptr);
            sheet.Text(0, HeaderHeight + 20, BandWidth, "ไม่มีผลการเรียนของปีการศึกษาและภาคเรียนที่เลือก", 16, false,
                       Qt::AlignHCenter);
        }
        for (const NoticeStudent& student : Data_.Students)
            Student(student);
        return std::move(Pages_);
    }

private:
    Sheet NewPage()
    {
        Pages_.push_back(Page{Paper_, {}});
        return Sheet(Pages_, Origin_, Scale_);
    }

    /// Where the student's name stands, and how: at the form's size, smaller down to the legible size on its line,
    /// and where even that does not hold it, on the lines it needs, the table lower by the lines it adds.
    void PlaceName(const QString& name)
    {
        // The line lies under the picture, so a long name may take the room left of the form's place for it.
        Name_.Left = TextSize(name, Font{.Points = 16}).width() > Units(240) ? 89 : 176;
        const Font font{.Points = 16 * Scale_};
        const double least = LegiblePoints(font), width = Units(415 - Name_.Left) * Scale_;
        const double single = TextSize(u"ก"_qs, font).height();
        Name_.Text = name;
        Name_.Fit = FitText(name, font, least, {width, single});
        if (Name_.Fit.Wrap) {
            // On two lines the last name stands under the first, where each holds its line at the legible size;
            // else the words go on lines as they fit.
            const QString lines = QString(name).replace(name.indexOf(' '), 1, '\n');
            const QSizeF two = TextSize(lines, Font{font.Family, least});
            if (name.contains(' ') && two.width() <= width)
                Name_.Text = lines, Name_.Fit = FitText(lines, font, least, {width, two.height()});
            else
                Name_.Fit = FitText(name, font, least, {width, TextSize(u"ก\nก"_qs, font).height()});
        }
        const double added = std::max(0.0, Name_.Fit.Size.height() - single);
        Lower_ = added / Units(1) / Scale_;
    }

    void Student(const NoticeStudent& student)
    {
        const double footerTop = Height_ - Sum_.Height;
        PlaceName(student.Name);
        Sheet sheet = NewPage();
        Heading(sheet, &student);
        double y = HeaderHeight + Lower_;
        int type = -1;
        for (const NoticeRow& row : student.Rows) {
            const double need = (row.Type != type ? TypeHeight : 0) + RowHeight;
            if (y + need > Height_) {
                Rules(sheet, Height_);
                sheet = NewPage();
                Heading(sheet, &student);
                y = HeaderHeight + Lower_;
            }
            if (row.Type != type) {
                type = row.Type;
                // Clear of the heading's closing rule by its marks above the line.
                sheet.Text(Cols_.Name + 5, y - 1, Cols_.Credits - Cols_.Name - 8, row.TypeName, 14, true);
                y += TypeHeight;
            }
            Row(sheet, row, y);
            y += RowHeight;
        }
        if (y > footerTop) {
            Rules(sheet, Height_);
            sheet = NewPage();
            Heading(sheet, &student);
        }
        Rules(sheet, footerTop);
        sheet.Top = footerTop;
        Summary(sheet, student);
    }

    void Heading(Sheet& s, const NoticeStudent* student)
    {
        s.Picture(8, 12, 100, 100, Data_.Picture);
        // A long name is set smaller, on two lines where it must, above the form's title.
        s.Heading(112, 4, BandWidth - 224, 41, Data_.SchoolName, 24, LegiblePoints(Font{}) / Scale_);
        s.Text(8, 45, 697, "แบบรายงานผลการพัฒนาคุณภาพผู้เรียนรายบุคคล", 20, true, Qt::AlignHCenter);
        s.Text(28, 84, 661, Data_.YearTerm, 16, true, Qt::AlignHCenter);
        if (!student)
            return;
        const double nameLeft = Name_.Left;
        s.Text(nameLeft - 29, 113, 28, "ชื่อ", 16, true);
        s.Set(nameLeft, 113, 415 - nameLeft, 16 * 2.1 + Lower_, Name_.Text, Name_.Fit, 16 * Scale_);
        s.Text(419, 113, 80, "เลขประจำตัว", 16, true);
        s.Text(500, 113, 106, student->Code, 16, false, Qt::AlignLeft, 11);
        s.Text(609, 113, 24, "ชั้น", 16, true);
        s.Text(633, 113, 82, student->ClassRoom, 16, false, Qt::AlignLeft, 11);
        // The table and its headings stand lower by the lines a long name adds.
        s.Top += Lower_;
        TableHeadings(s);
        s.Top -= Lower_;
    }

    void TableHeadings(Sheet& s)
    {
        const Columns& c = Cols_;
        s.HLine(1, TableTop, 712);
        s.HLine(c.Grades, 160, c.GradesEnd() - c.Grades);
        s.HLine(1, HeaderHeight - 1, 712);
        // A heading keeps clear of its cell's rules, which stand on the cell's edges.
        const auto head = [&s](double x, double y, double w, const QString& text, double minPoints = 0) {
            constexpr double Pad = 2;
            s.Text(x + Pad, y, w - 2 * Pad, text, 14, true, Qt::AlignHCenter, minPoints);
        };
        head(3, 148, c.Name - 6, "รหัสวิชา", 10);
        head(c.Name, 148, c.Credits - c.Name, "รายวิชา");
        const double creditsRight = c.Scores ? c.Score : c.Grades;
        if (Data_.WholeYear) {
            head(c.Credits, 139, creditsRight - c.Credits, "เวลา");
            head(c.Credits, 156, creditsRight - c.Credits, "(ชั่วโมง)", 10);
        } else {
            head(c.Credits, 148, creditsRight - c.Credits, "หน่วยกิต", 10);
        }
        if (c.Scores)
            head(c.Score, 148, c.Grades - c.Score, "คะแนน", 10);
        // Under the table's top rule, clear of it by the marks above the line.
        head(c.Grades, 138, c.GradesEnd() - c.Grades, "การประเมินผลสัมฤทธิ์", 10);
        // Under the rule at 160, clear of it by their marks above the line.
        head(c.Grades, 159.5, c.Remedial - c.Grades, "สอบ", 9);
        head(c.Remedial, 159.5, c.Repeat - c.Remedial, "แก้ตัว", 9);
        head(c.Repeat, 159.5, c.GradesEnd() - c.Repeat, "เรียนซ้ำ", 9);
        if (c.Extended) {
            head(c.Quality, 139, c.Literature - c.Quality, "คุณลักษณะ", 10);
            head(c.Quality, 156, c.Literature - c.Quality, "อันพึงประสงค์", 10);
            head(c.Literature, 139, 713 - c.Literature, "อ่าน คิด", 10);
            head(c.Literature, 156, 713 - c.Literature, "วิเคราะห์ เขียน", 10);
        } else {
            head(c.Notes, 148, 713 - c.Notes, "หมายเหตุ");
        }
    }

    /// The column rules, from the table's top down to `bottom`.
    void Rules(Sheet& s, double bottom)
    {
        const Columns& c = Cols_;
        const double top = TableTop + Lower_, lower = 160 + Lower_;
        std::vector<double> full{1, c.Name, c.Credits, c.Grades, c.Notes, 713};
        if (c.Scores)
            full.push_back(c.Score);
        if (c.Extended) {
            full.push_back(c.Quality);
            full.push_back(c.Literature);
        }
        for (double x : full)
            s.VLine(x, top, bottom - top);
        for (double x : {c.Remedial, c.Repeat})
            s.VLine(x, lower, bottom - lower);
        s.HLine(1, bottom, 712);
    }

    void Row(Sheet& s, const NoticeRow& row, double y)
    {
        const Columns& c = Cols_;
        s.Text(3, y - 3, c.Name - 5, row.Code, 14, false, Qt::AlignLeft, 10);
        s.Text(c.Name + 5, y - 3, c.Credits - c.Name - 8, row.Name, 14, false, Qt::AlignLeft, 10);
        const double creditsRight = c.Scores ? c.Score : c.Grades;
        s.Text(c.Credits, y - 3, creditsRight - c.Credits, Amount(row.CreditsHours, Data_.Credits), 14, false,
               Qt::AlignHCenter);
        if (c.Scores)
            s.Text(c.Score, y - 3, c.Grades - c.Score, row.Score, 14, false, Qt::AlignHCenter);
        s.Text(c.Grades, y - 3, c.Remedial - c.Grades, row.ExamGrade, 14, false, Qt::AlignHCenter);
        s.Text(c.Remedial, y - 3, c.Repeat - c.Remedial, row.RemedialGrade, 14, false, Qt::AlignHCenter);
        s.Text(c.Repeat, y - 3, c.GradesEnd() - c.Repeat, row.RepeatGrade, 14, false, Qt::AlignHCenter);
        if (c.Extended) {
            s.Text(c.Quality, y - 3, c.Literature - c.Quality, row.Quality, 14, false, Qt::AlignHCenter);
            s.Text(c.Literature, y - 3, 713 - c.Literature, row.Literature, 14, false, Qt::AlignHCenter);
        }
    }

    void Summary(Sheet& s, const NoticeStudent& st)
    {
        const SummaryPlaces& m = Sum_;
        const double pt = m.Points;
        const bool credits = Data_.Credits;
        if (Cols_.Extended) {
            for (double x : {Cols_.Repeat, Cols_.Quality, Cols_.Literature, 713.0})
                s.VLine(x, 0, 30);
            s.HLine(Cols_.Repeat, 30, 713 - Cols_.Repeat);
            s.Text(Cols_.Repeat, 3, Cols_.Quality - Cols_.Repeat, "สรุป", 14, false, Qt::AlignHCenter);
            s.Text(Cols_.Quality, 3, Cols_.Literature - Cols_.Quality, st.QualityLevel, 14, false, Qt::AlignHCenter,
                   10);
            s.Text(Cols_.Literature, 3, 713 - Cols_.Literature, st.LiteratureLevel, 14, false, Qt::AlignHCenter, 10);
        }
        s.Text(19, m.Title, 200, "สรุปผลการเรียน", pt, true);
        const QString unit = credits ? "หน่วยกิต" : "ชั่วโมง";
        const QString word = credits ? "หน่วยกิต" : "ชั่วโมง";
        const QString captions[] = {"จำนวน" + word + "วิชาสาระพื้นฐานที่เรียน", "จำนวน" + word + "วิชาสาระเพิ่มเติมที่เรียน",
                                    "จำนวน" + word + "ทั้งหมดที่เรียน"};
        for (int i = 0; i < 3; ++i) {
            const double y = m.Totals[i];
            s.Text(19, y, 236, captions[i], pt, false, Qt::AlignLeft, 11);
            s.Text(250, y, 45, Amount(st.Studied[i], credits), pt, false, Qt::AlignRight);
            s.Text(308, y, 80, unit, pt);
            if (P_.Earned) {
                s.Text(395, y, 30, "ที่ได้", pt);
                s.Text(420, y, 45, Amount(st.Earned[i], credits), pt, false, Qt::AlignRight);
                s.Text(483, y, 80, unit, pt);
            }
        }
        s.Text(19, m.Gpa, 195, "ระดับผลการเรียนเฉลี่ยที่ได้", pt, false, Qt::AlignLeft, 11);
        s.Text(216, m.Gpa, 60, st.TermGpa, pt);
        s.Text(19, m.Cumulative, 195, "ระดับผลการเรียนเฉลี่ยสะสมที่ได้", pt, false, Qt::AlignLeft, 11);
        s.Text(216, m.Cumulative, 60, st.CumulativeGpa, pt);
        if (P_.Ranks) {
            for (const auto& [y, rank, count, where] :
                 {std::tuple{m.Gpa, st.RoomRank, Data_.RoomCount, QString("ในห้อง")},
                  std::tuple{m.ClassRank, st.ClassRank, Data_.ClassCount, QString("ในระดับชั้นเรียน")}}) {
                s.Text(283, y, 52, "อันดับที่", pt);
                s.Text(336, y, 45, rank, pt, false, Qt::AlignRight);
                s.Text(395, y, 30, "จาก", pt);
                s.Text(420, y, 45, QString::number(count), pt, false, Qt::AlignRight);
                s.Text(483, y, 120, where, pt);
            }
        }
        if (P_.Activity) {
            s.Text(283, m.Activity, 200, "ผลการประเมินกิจกรรมพัฒนาผู้เรียน", pt, false, Qt::AlignLeft, 11);
            s.Text(491, m.Activity, 80, st.ActivityPassed ? "ผ่าน" : "ไม่ผ่าน", pt);
        }
        // The class level's statistics.
        const double b = m.Box;
        s.Rect(40, b, 130, 99);
        s.HLine(40, b + 31, 130);
        s.HLine(40, b + 63, 130);
        s.VLine(84, b, 99);
        s.VLine(124, b, 99);
        s.Text(50, b + 1, 34, "ค่าทั้ง", 11, false, Qt::AlignHCenter);
        s.Text(44, b + 15, 40, "ระดับชั้น", 11, false, Qt::AlignHCenter);
        s.Text(84, b + 3, 40, "X", 14, false, Qt::AlignHCenter);
        s.HLine(99, b + 7, 10);
        s.Text(124, b + 3, 46, "S.D.", 14, false, Qt::AlignHCenter);
        s.Text(40, b + 37, 44, "เฉลี่ย", 14, false, Qt::AlignHCenter);
        s.Text(84, b + 37, 40, Data_.TermMean, 14, false, Qt::AlignHCenter);
        s.Text(124, b + 37, 46, Data_.TermDeviation, 14, false, Qt::AlignHCenter);
        s.Text(40, b + 68, 44, "สะสม", 14, false, Qt::AlignHCenter);
        s.Text(84, b + 68, 40, Data_.CumulativeMean, 14, false, Qt::AlignHCenter);
        s.Text(124, b + 68, 46, Data_.CumulativeDeviation, 14, false, Qt::AlignHCenter);

        const QString signers[] = {P_.Advisor ? "ลายเซ็นอาจารย์ที่ปรึกษา" : "ลายเซ็นครูประจำชั้น", "ลายเซ็นผู้บริหารสถานศึกษา",
                                   "ลายเซ็นผู้ปกครอง"};
        for (int i = 0; i < 3; ++i) {
            s.Text(300, m.Signatures[i], 165, signers[i], 14, true);
            s.HLine(467, m.Signatures[i] + 24, 235, Qt::DotLine);
        }
        if (Form_.Mailing())
            Mailing(s, st);
    }

    /// Under the cut line, what the envelope's window shows: the addressee and the home's address, and the
    /// school's line to return it to.
    void Mailing(Sheet& s, const NoticeStudent& st)
    {
        s.HLine(9, 264, 713, Qt::DotLine);
        s.Picture(6, 300, 50, 50, Data_.Picture);
        s.Text(114, 346, 70, "กรุณาส่ง", 12);
        const QString lines[] = {st.Address.Addressee, st.Address.Line1, st.Address.Line2, st.Address.Line3};
        for (int i = 0; i < 4; ++i)
            s.Text(186, 358 + 36 * i, BandWidth - 186, lines[i], 16, false, Qt::AlignLeft, 11);
        s.Text(19, 510, BandWidth - 19, Data_.Sender, 12, false, Qt::AlignLeft, 9);
    }

    const NoticeParams& P_;
    NoticeForm Form_;
    const NoticeData& Data_;
    Columns Cols_;
    SummaryPlaces Sum_;
    struct {
        double Left = 176;
        QString Text;
        TextFit Fit;
    } Name_;
    /// How much lower than on the form the table stands on the student's pages, in the form's units.
    double Lower_ = 0;
    QSizeF Paper_;
    double Scale_ = 1;
    QPointF Origin_;
    double Height_ = 0;
    Pages Pages_;
};

} // namespace

QMarginsF NoticeMargins(NoticePaper)
{
    // Every paper keeps 10 mm all round; B5 sets the A4 form smaller to its narrower width.
    return QMarginsF(10, 10, 10, 10);
}

Pages ResultNotice(const NoticeParams& params, Connection& db, NoticeForm form)
{
    const NoticeData data = ReadNotice(params, db, form.Mailing());
    return NoticeWriter(params, form, data).Write();
}

} // namespace pelorin
