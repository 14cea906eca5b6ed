#include "core/frames/NoticeFit.h"
#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/FolderHold.h"
#include "core/start/UpgradeNote.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

const QString SharedFolder = u"C:\\Users\\ครูธุรการ\\ข้อมูล โรงเรียน\\ทะเบียน"_qs;

// A path is taken from its root, drive or share to the blank that ends it; a blank goes on in it where a folder of
// the path follows, or the rest of the file's name. Dates, rooms and a lone slash are no paths, and the brackets and
// stops after a path stay with it.
TEST(NoticeFit, EachPathStandsWholeOnALineOfItsOwn)
{
    const struct {
        const char* Case;
        QString Text;
        QStringList Known;
        QStringList Lines;
    } cases[] = {
        {"a folder with a blank, mid-path",
         u"ฐานข้อมูล C:\\Users\\ครู\\ข้อมูล โรงเรียน\\PelorinDB.mdb ที่ Config.ini ระบุ"_qs,
         {},
         {u"ฐานข้อมูล"_qs, u"C:\\Users\\ครู\\ข้อมูล โรงเรียน\\PelorinDB.mdb"_qs, u"ที่ Config.ini ระบุ"_qs}},
        {"a file's name with a blank",
         u"เปิดแฟ้ม D:\\ทะเบียน\\Pelorin DB.mdb ไม่ได้"_qs,
         {},
         {u"เปิดแฟ้ม"_qs, u"D:\\ทะเบียน\\Pelorin DB.mdb"_qs, u"ไม่ได้"_qs}},
        {"a folder ending in a blank's word, as the code names it",
         "ในโฟลเดอร์ " + SharedFolder + u" ให้รอ"_qs,
         {SharedFolder},
         {u"ในโฟลเดอร์"_qs, SharedFolder, u"ให้รอ"_qs}},
        {"two paths, a bracket after the second",
         u"ย้าย /srv/ทะเบียน/a.sqlite แล้ว (เก็บไว้ที่ /srv/ทะเบียน/DBB20261229091507.mdb) ให้ปิด"_qs,
         {},
         {u"ย้าย"_qs, u"/srv/ทะเบียน/a.sqlite"_qs, u"แล้ว (เก็บไว้ที่"_qs, u"/srv/ทะเบียน/DBB20261229091507.mdb)"_qs,
          u"ให้ปิด"_qs}},
        {"a share", u"บน \\\\server\\ทะเบียน\\a.mdb แล้ว"_qs, {}, {u"บน"_qs, u"\\\\server\\ทะเบียน\\a.mdb"_qs, u"แล้ว"_qs}},
        {"a path at either end and lines of its own kept",
         u"/a/b.sqlite\n\nลบแฟ้ม /a/c"_qs,
         {},
         {u"/a/b.sqlite"_qs, u""_qs, u"ลบแฟ้ม"_qs, u"/a/c"_qs}},
        {"no path: a date, a room, a lone slash",
         u"เมื่อ 29/12/2569 ห้อง ม.6/1 หรือ / ไม่"_qs,
         {},
         {u"เมื่อ 29/12/2569 ห้อง ม.6/1 หรือ / ไม่"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(PathsOnOwnLines(c.Text, c.Known).split('\n'), c.Lines);
    }
}

// A folder whose last name has a blank, as a plain message or an error names it, with no word of the code: the words
// after the blank are the path's where that name is on the disk, and words where it is not.
TEST(NoticeFit, AFolderWhoseLastNameHasABlankIsWholeWhereItIsOnTheDisk)
{
    const QTemporaryDir temporary;
    const QString school = temporary.filePath(u"ข้อมูล โรงเรียน"_qs);
    const QString three = temporary.filePath(u"งาน ของ ทะเบียน"_qs);
    const QString plain = temporary.filePath(u"สำรอง"_qs);
    for (const QString& folder : {school, three, plain})
        ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* Case;
        QString Text;
        QStringList Lines;
    } cases[] = {
        {"at the end", u"ไม่พบแฟ้มในโฟลเดอร์ "_qs + school, {u"ไม่พบแฟ้มในโฟลเดอร์"_qs, school}},
        {"words after it", u"โฟลเดอร์ "_qs + school + u" ยังมีแฟ้มอยู่"_qs, {u"โฟลเดอร์"_qs, school, u"ยังมีแฟ้มอยู่"_qs}},
        {"two blanks, a bracket after it",
         u"(เก็บไว้ที่ "_qs + three + u") แล้ว"_qs,
         {u"(เก็บไว้ที่"_qs, three + ")", u"แล้ว"_qs}},
        {"a folder with no blank keeps the words after it",
         u"โฟลเดอร์ "_qs + plain + u" ให้รอ"_qs,
         {u"โฟลเดอร์"_qs, plain, u"ให้รอ"_qs}},
        {"a folder not on the disk ends at its blank",
         u"สร้างโฟลเดอร์ "_qs + temporary.filePath(u"ใหม่"_qs) + u" ไม่ได้"_qs,
         {u"สร้างโฟลเดอร์"_qs, temporary.filePath(u"ใหม่"_qs), u"ไม่ได้"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(PathsOnOwnLines(c.Text).split('\n'), c.Lines);
    }
    // An error that names the folder, as the program shows it.
    ModalScript script;
    QString shown;
    script.Whenever("ErrorMessage", [&](QWidget* dialog) {
        shown = dialog->findChild<QLabel*>("LabelMessage")->text();
        Click(dialog, "BtnOk");
    });
    InstallMessages();
    try {
        ReadFile(school);
        ADD_FAILURE() << "a folder read as a file";
    } catch (const Error& error) {
        ShowError(nullptr, error);
    }
    SetMessagePresenter({});
    SetErrorPresenter({});
    EXPECT_EQ(shown.split('\n').mid(0, 2), (QStringList{u"ไม่สามารถอ่านแฟ้ม"_qs, school}));
}

int LinesOf(const QLabel& label, const QString& line)
{
    QTextLayout layout(line, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine each = layout.createLine(); each.isValid(); each = layout.createLine(), ++lines)
        each.setLineWidth(label.contentsRect().width());
    layout.endLayout();
    return lines;
}

/// Each line of the shown label that holds a path keeps it on one line at the label's width.
void ExpectWhole(const QLabel& label, const QString& path)
{
    const QStringList lines = label.text().split('\n');
    ASSERT_TRUE(lines.contains(path)) << label.text().toStdString();
    EXPECT_EQ(LinesOf(label, path), 1) << path.toStdString();
}

// The dialogs that show a notice fit it one way: a message, an error, the folder's wait and the upgrade's offer keep
// a path with a blank whole on its own line; a question short enough for one line stays on one, and a longer one
// leaves no word alone on its last line.
TEST(NoticeFit, EveryDialogKeepsAPathWholeAndAShortQuestionOnOneLine)
{
    const QString database = SharedFolder + u"\\PelorinDB.mdb"_qs;
    {
        FormDialogMessage message(nullptr, {.Text = u"เปิดแฟ้ม "_qs + database + u" ไม่ได้ ให้ตรวจดูว่ามีแฟ้มนี้อยู่"_qs});
        message.show();
        ExpectWhole(*message.LabelMessage, database);
    }
    for (const QString& code : {u"12346"_qs, u"1234567890124"_qs}) {
        const QString question = u"เปลี่ยนรหัสนักเรียนจาก 12345 เป็น "_qs + code + u" หรือไม่"_qs;
        FormDialogMessage message(nullptr, {.Kind = UserMessage::Tone::Question, .Text = question});
        message.show();
        EXPECT_EQ(message.LabelMessage->text(), question);
        EXPECT_EQ(LinesOf(*message.LabelMessage, question), 1) << code.toStdString();
    }
    {
        // A text of several lines: its last keeps more than a word.
        const QString said = u"ยังไม่ได้ส่งผลการประเมิน เพราะคะแนนของนักเรียนบางคนยังกรอกไม่ครบทุกช่อง "
                             u"ผลการเรียนที่คิดจากคะแนนที่ไม่ครบจะต่ำกว่าที่ควรเป็น ให้กรอกคะแนนให้ครบก่อน "
                             u"แล้วส่งผลการประเมินอีกครั้ง หรือไม่"_qs;
        FormDialogMessage message(nullptr, {.Text = said});
        message.show();
        QTextLayout layout(said, message.LabelMessage->font());
        layout.beginLayout();
        QTextLine last;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(message.LabelMessage->contentsRect().width());
            last = line;
        }
        layout.endLayout();
        EXPECT_GT(last.textLength(), QString(u"หรือไม่"_qs).size() + 4);
    }
    {
        FormDialogDBError error;
        ModalScript script;
        script.Whenever("FormDialogDBError", [&](QWidget* shown) {
            ExpectWhole(*shown->findChild<QLabel*>("ErrorText"), database);
            static_cast<QDialog*>(shown)->reject();
        });
        error.Execute("QueryStudent", u"บันทึกลงแฟ้ม "_qs + database + u" ไม่ได้"_qs);
        EXPECT_EQ(script.Seen.value(0), "FormDialogDBError");
    }
    {
        // The wait, on a folder of blanks whose last name has one too.
        const QTemporaryDir temporary;
        const QString folder = temporary.filePath(u"ข้อมูล โรงเรียน"_qs);
        ASSERT_TRUE(QDir().mkpath(folder));
        FolderLock held(folder);
        ASSERT_TRUE(held.TryLock());
        FolderLock waiting(folder);
        FormDialogFolderBusy notice(waiting, folder + "/school.mdb");
        notice.show();
        ExpectWhole(*notice.findChild<QLabel*>("LabelMsg"), folder);
    }
    {
        // The settings' reason for a database that did not open.
        const QTemporaryDir program;
        DataModule dm(program.path());
        ModalScript script;
        script.Whenever("FormDialogDBConfig", [&](QWidget* shown) {
            ExpectWhole(*shown->findChild<QLabel*>("LabelReason"), database);
            Click(shown, "BtnCancel");
        });
        FormDialogDBConfig settings(dm);
        EXPECT_FALSE(settings.Execute(u"แฟ้ม "_qs + database + u" เป็นโฟลเดอร์ ไม่ใช่แฟ้มฐานข้อมูล"_qs));
        EXPECT_EQ(script.Seen.value(0), "FormDialogDBConfig");
    }
    {
        // The upgrade's offer of the file that another machine made.
        const QTemporaryDir program;
        DataModule dm(program.path());
        ModalScript script;
        script.Whenever("FormDialogUpgradedElsewhere", [&](QWidget* shown) {
            ExpectWhole(*shown->findChild<QLabel*>("LabelMessage"), database);
            ExpectWhole(*shown->findChild<QLabel*>("LabelMessage"), SharedFolder + u"\\PelorinDB.sqlite"_qs);
            Click(shown, "BtnCancel");
        });
        InstallMessages();
        EXPECT_FALSE(OfferUpgradedDatabase(dm, database, {.NewFile = SharedFolder + u"\\PelorinDB.sqlite"_qs}));
        SetMessagePresenter({});
        SetErrorPresenter({});
        EXPECT_EQ(script.Seen.value(0), "FormDialogUpgradedElsewhere");
    }
}

} // namespace
} // namespace pelorin
