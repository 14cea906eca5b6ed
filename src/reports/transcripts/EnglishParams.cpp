/*
 * Builds the parameter form of the English transcript, reads its choices into parameters, and
 * formats English dates and names too long for one line. The form joins the shared selection
 * controls with its own, and a reaction to the chosen person stores that student's highest
 * curriculum as a fact. The form choice reads this fact when neither a room nor a whole curriculum
 * is printed.
 */
#include "reports/transcripts/EnglishTranscript.h"

#include "platform/data/Connection.h"
#include "reports/framework/ParamControls.h"
#include "rules/Calendar.h"

namespace pelorin {
namespace {

ParamsFrame MakeEnglish()
{
    ParamsFrame frame{
        "TFrameParamsTranscriptEng",
        Join({SelectionControls(),
              {Param::Date("PanelReport", "EditDate", "ออกให้ ณ วันที่")},
              RangeControls(),
              {Param::Radio("PanelLogo", "EditLogoK", "ตราครุฑ", true),
               Param::Radio("PanelLogo", "EditLogoS", "ตราโรงเรียน"), Param::Check("", "EditPicture", "พิมพ์รูปถ่าย"),
               Param::Check("", "EditPrimary46", "พิมพ์เฉพาะ ป.4-6", false, "พิมพ์รายงานเฉพาะข้อมูลประถมศึกษาปีที่ 4-6 เท่านั้น")}}),
        {{"PanelPerson", "กำหนดข้อมูลรายบุคคล"}, {"PanelReport", "กำหนดรูปแบบรายงาน"}},
    };
    for (Control& control : frame.Controls)
        if (control.Name == "EditTermID")
            control.Start = Start::Last;
    frame.Enablings = SelectionEnablings();
    // The student's highest curriculum is looked up as the student is found; a search that finds no one leaves the
    // form of the student before.
    const auto highest = [](ParamChoices& c, Connection& db) {
        if (c.Int("EditPerson") < 0)
            return;
        const Value found = db.Scalar("SELECT MAX(c.CurriculumID) FROM RegTClassRoom r INNER JOIN RegBClass c ON "
                                      "c.ClassID = r.ClassID WHERE r.PersonID = :PersonID",
                                      {{"PersonID", c.Int("EditPerson")}});
        // MAX over no rows is null; it is stored as 0, which gives the Primary form below.
        c.Set("PersonCurriculum", found.IsNull() ? 0 : found.AsInt());
    };
    frame.Reactions = SelectionReactions();
    frame.Reactions.push_back({"EditPerson", highest});
    frame.Facts = {"PersonCurriculum"};
    frame.Forms = {"Primary", "Secondary"};
    frame.Form = [](const ParamChoices& c) {
        // The room choice is tested first, then the whole curriculum; only a single student falls
        // back on the stored fact. Curriculum 0 or 1 gives Primary, 2 and above Secondary.
        const int curriculum = c.On("EditPrintRoom")       ? c.Int("EditClass.CurriculumID")
                               : c.On("EditCurriculumAll") ? c.Int("EditCurriculumID")
                                                           : c.Int("PersonCurriculum");
        return curriculum > 1 ? u"Secondary"_qs : u"Primary"_qs;
    };
    frame.Focus = "EditDate";
    return frame;
}

} // namespace

const ParamsFrame& ParamsTranscriptEng()
{
    static const ParamsFrame frame = MakeEnglish();
    return frame;
}

EnglishParams ReadEnglishParams(const ParamChoices& c)
{
    EnglishParams p{ReadTranscriptSelection(c)};
    p.Date = c["EditDate"].AsDate();
    p.SchoolLogo = c.On("EditLogoS");
    p.PrintPicture = c.On("EditPicture");
    p.Primary46 = c.On("EditPrimary46");
    return p;
}

QString EnglishDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return MonthNameEng(date.month()) + ' ' + QString::number(date.day()) + ", " + QString::number(date.year());
}

// Returns the first and second line; a name within the limit leaves the second empty.
std::pair<QString, QString> SplitName(const QString& name, double limit,
                                      const std::function<double(const QString&)>& width)
{
    if (width(name) <= limit)
        return {name, {}};
    const QStringList words = name.split(' ');
    // A single word too wide is not broken: it goes whole to the second line.
    if (words.size() < 2)
        return {{}, name};
    // Whole words with a blank after each while they fit; the last word never stays on the first line.
    QString first;
    int taken = 0;
    for (; taken < words.size() - 1; ++taken) {
        const QString with = first + words[taken];
        if (width(with) > limit)
            break;
        first = with + ' ';
        // The blank counts towards the width. With a limit of 10 and one unit a character, "Anna
        // Maria Lee" stops here after "Anna Maria " at 11. The break skips the loop's increment,
        // so taken is raised by hand, or "Maria" would print on both lines.
        if (width(first) > limit) {
            ++taken;
            break;
        }
    }
    return {first.trimmed(), words.mid(taken).join(' ')};
}

} // namespace pelorin
