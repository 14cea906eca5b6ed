#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "support/HeldPipe.h"
#include "support/SchoolWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <optional>

namespace pelorin {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The notice of an emblem missing from the folder of the program that printed.
QString Missing(const QString& folder)
{
    return "ไม่พบแฟ้มตราครุฑ Garuda.png ในโฟลเดอร์ของโปรแกรม หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: วางแฟ้มรูปตราครุฑชื่อ "
           "Garuda.png ไว้ในโฟลเดอร์ " +
           QDir::toNativeSeparators(folder) + " แล้วสั่งแสดงรายงานอีกครั้ง";
}

/// The notice of `what` in the place of the emblem's file.
QString NoPicture(const QString& emblem, const QString& what)
{
    return QDir::toNativeSeparators(emblem) + " เป็น" + what +
           " ไม่ใช่แฟ้มรูปตราครุฑ โปรแกรมจึงไม่เปิดอ่าน หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: ให้ผู้ดูแลเครื่องวางแฟ้มรูปตราครุฑชื่อ "
           "Garuda.png ไว้แทน แล้วสั่งแสดงรายงานอีกครั้ง";
}

/// The record of the desirable characteristics, which heads each student's page with the state emblem, of a room of
/// two of the invented school.
class Emblem : public SchoolWindowTest {
protected:
    Emblem()
    {
        // The school has a student a class: the second student joins the first's room, so that it prints two.
        const Records placed = Db.Select("SELECT PersonID, ClassID, RoomID FROM RegTClassRoom WHERE AcademicYear = "
                                         "2568 ORDER BY ClassID, PersonID");
        EXPECT_GE(placed.size(), 2u);
        ClassID = placed.at(0)["ClassID"].AsString();
        RoomID = placed.at(0)["RoomID"].AsString();
        Db.Execute("UPDATE RegTClassRoom SET ClassID = :Class, RoomID = :Room WHERE AcademicYear = 2568 AND "
                   "PersonID = :Person",
                   {{"Class", ClassID}, {"Room", RoomID}, {"Person", placed.at(1)["PersonID"]}});
    }

    /// The record's preview, its room chosen.
    PreviewFrame* OpenRoomsRecord()
    {
        auto* preview = dynamic_cast<PreviewFrame*>(OpenItem(2412, MenuItem::Report));
        if (!preview)
            return nullptr;
        for (const auto& [control, value] : std::initializer_list<std::pair<QString, QString>>{
                 {"EditPrintRoom", "1"}, {"EditAcademicYear", "2568"}, {"EditClass", ClassID}, {"EditRoom", RoomID}})
            preview->Params()->Use(control, value);
        return preview;
    }

    QString ClassID, RoomID;
};

// Without Garuda.png beside the program the page prints with the emblem's place empty, as before, and the preview and
// the print say so once under the buttons, with the folder to put it in, however many students the room prints. With
// the school's own emblem chosen no state emblem is wanted, and nothing is said.
TEST_P(Emblem, ThePreviewAndThePrintSayOnceThatTheEmblemIsMissing)
{
    const QString folder = QCoreApplication::applicationDirPath();
    ASSERT_FALSE(QFile::exists(QDir(folder).filePath("Garuda.png"))) << "the tests' folder holds no emblem";
    PreviewFrame* preview = OpenRoomsRecord();
    ASSERT_TRUE(preview);
    const auto* status = preview->findChild<QLabel*>("LabelStatus");

    preview->RunPreview();
    const size_t pages = preview->Shown().size();
    EXPECT_GE(pages, 2u);
    EXPECT_EQ(status->text(), Missing(folder));

    QTemporaryDir printed;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed.filePath("record.pdf"));
    preview->PrintReport(printer, false, "", "10", "10");
    EXPECT_GT(QFileInfo(printed.filePath("record.pdf")).size(), 1000);
    EXPECT_EQ(status->text(), QString("พิมพ์เสร็จแล้ว %1 หน้า ลงแฟ้ม %2\n")
                                      .arg(pages)
                                      .arg(QDir::toNativeSeparators(printed.filePath("record.pdf"))) +
                                  Missing(folder));

    QImage own(20, 20, QImage::Format_RGB32);
    own.fill(Qt::darkGreen);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(own.save(&jpeg, "JPG"));
    Db.Execute("UPDATE ComMSchool SET Picture = :Picture", {{"Picture", jpeg.data()}});
    preview->Params()->Use("EditLogoS", "1");
    preview->RunPreview();
    EXPECT_EQ(preview->Shown().size(), pages);
    EXPECT_EQ(status->text(), "");
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// The notice stands whole over the pages, at a desk's screen as at the smallest: every line in sight, nothing to
// scroll, the page view below it.
TEST_P(Emblem, TheNoticeIsWholeAtEverySize)
{
    PreviewFrame* preview = OpenRoomsRecord();
    ASSERT_TRUE(preview);
    auto* status = preview->findChild<QLabel*>("LabelStatus");
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        Window.resize(size);
        preview->RunPreview();
        QApplication::processEvents();
        ASSERT_EQ(status->text(), Missing(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(status->isVisible());
        // No scroll area holds it, it has the height its lines take at its width, and all of it is in sight.
        for (const QWidget* up = status->parentWidget(); up && up != &Window; up = up->parentWidget())
            EXPECT_FALSE(qobject_cast<const QAbstractScrollArea*>(up)) << up->objectName().toStdString();
        EXPECT_GE(status->height(), status->heightForWidth(status->width()));
        EXPECT_EQ(status->visibleRegion().boundingRect().size(), status->size());
        EXPECT_TRUE(Window.rect().contains(QRect(status->mapTo(&Window, QPoint(0, 0)), status->size())));
        // The pages keep most of the height.
        const auto* pages = preview->findChild<QWidget*>("PanelMain");
        EXPECT_GT(pages->height(), Window.height() / 2);
        if (qEnvironmentVariableIsSet("PELORIN_SHOTS"))
            Window.grab().save(qEnvironmentVariable("PELORIN_SHOTS") + QString("/emblem-%1.png").arg(size.width()));
    }
}

// The program in a folder of its own, as a school installs it: Garuda.png beside it prints at the head of the page and
// nothing is said; a file of that name that is no picture, a folder or a pipe in its place (never opened to wait: the
// report would hang on it), or none, leaves the place empty and is said once, naming the file or the folder.
TEST_P(Emblem, AnEmblemBesideTheProgramPrintsAndOneAbsentOrUnreadableIsSaid)
{
    QTemporaryDir program;
    const QString tool = QDir(program.path()).filePath("pelorin-dev");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/../pelorin-dev", tool));
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner));
    const QString emblem = QDir(program.path()).filePath("Garuda.png");
    // A size no other picture of the page has, to find it in the PDF by.
    QImage garuda(61, 67, QImage::Format_RGB32);
    garuda.fill(Qt::darkRed);
    std::optional<HeldPipe> pipe;

    const struct {
        const char* Case;
        std::function<void()> Put;
        QString Said;
        bool Printed;
    } cases[] = {
        {"beside the program", [&] { ASSERT_TRUE(garuda.save(emblem, "PNG")); }, {}, true},
        {"no picture",
         [&] {
             QFile file(emblem);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a picture");
         },
         "แฟ้มตราครุฑ " + QDir::toNativeSeparators(emblem) +
             " อ่านเป็นรูปภาพไม่ได้ หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: บันทึกรูปตราครุฑเป็นแฟ้ม PNG ชื่อ Garuda.png "
             "แทนแฟ้มนั้น แล้วสั่งแสดงรายงานอีกครั้ง",
         false},
        {"a folder",
         [&] {
             ASSERT_TRUE(QFile::remove(emblem));
             ASSERT_TRUE(QDir(program.path()).mkdir("Garuda.png"));
         },
         NoPicture(emblem, "โฟลเดอร์"), false},
        {"a pipe",
         [&] {
             ASSERT_TRUE(QDir(program.path()).rmdir("Garuda.png"));
             ASSERT_TRUE(pipe.emplace(emblem).Made());
         },
         NoPicture(emblem, "ท่อ (FIFO)"), false},
        {"none", [&] { ASSERT_TRUE(QFile::remove(emblem)); }, Missing(program.path()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        c.Put();
        const QString pdf = QDir(program.path()).filePath("record.pdf");
        QProcess run;
        run.start(tool,
                  {"report", Database.Folder(), "2412", "--set", "EditPrintRoom=1", "--set", "EditAcademicYear=2568",
                   "--set", "EditClass=" + ClassID, "--set", "EditRoom=" + RoomID, "--pdf", pdf});
        ASSERT_TRUE(run.waitForFinished(60000));
        if (pipe) {
            pipe->Done();
            EXPECT_FALSE(pipe->Held()) << "the report waited on the pipe";
            pipe.reset();
        }
        const QString said = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
        if (c.Said.isEmpty())
            EXPECT_THAT(said.toStdString(), Not(HasSubstr("ตราครุฑ")));
        else
            EXPECT_EQ(said.count(c.Said), 1) << said.toStdString();

        QProcess images;
        images.start("pdfimages", {"-list", pdf});
        ASSERT_TRUE(images.waitForFinished(30000));
        int found = 0;
        for (const QString& line : QString::fromUtf8(images.readAllStandardOutput()).split('\n')) {
            const QStringList fields = line.simplified().split(' ');
            found += fields.size() > 4 && fields[3] == "61" && fields[4] == "67";
        }
        EXPECT_EQ(found > 0, c.Printed) << found;
    }
}

// The school's own picture, chosen in place of the state emblem, that does not decode (a stored file of another
// kind, cut short) leaves its place empty as a bad Garuda.png does, and is said so once, on each form that prints it.
TEST_P(Emblem, ASchoolPictureThatDoesNotDecodeIsSaidOnEveryFormThatPrintsIt)
{
    Db.Execute("UPDATE ComMSchool SET Picture = :Picture", {{"Picture", QByteArray("\x89PNG not a picture")}});
    const QString student = Db.Scalar("SELECT p.PersonCode FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = "
                                      "c.PersonID WHERE c.AcademicYear = 2568 AND c.ClassID = 15 ORDER BY p.PersonCode")
                                .AsString();
    const QString said = "รูปของโรงเรียนที่บันทึกไว้ในข้อมูลสถานศึกษาอ่านเป็นรูปภาพไม่ได้ หน้ารายงานจึงเว้นที่ของรูปไว้ว่าง: "
                         "เลือกรูปของโรงเรียนใหม่ที่หน้าจอ สถานศึกษา (4501) แล้วสั่งแสดงรายงานอีกครั้ง";
    const QString room = "EditRoom=" + RoomID, klass = "EditClass=" + ClassID;
    const struct {
        const char* Id;
        QStringList Choices;
    } cases[] = {
        {"2404", {"--set", "EditAcademicYear=2568", "--set", "EditPerson=" + student}},
        {"2407", {"--set", "EditPerson=" + student}},
        {"2412", {"--set", "EditPrintRoom=1", "--set", "EditAcademicYear=2568", "--set", klass, "--set", room}},
        {"2310", {"--set", "EditCoverOut=1", "--set", "EditYear=2568", "--set", klass, "--set", room}},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        QProcess run;
        run.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
                  QStringList{"report", Database.Folder(), c.Id, "--set", "EditLogoS=1"} + c.Choices +
                      QStringList{"--pdf", QDir(out.path()).filePath("form.pdf")});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString notes = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 0) << notes.toStdString();
        EXPECT_EQ(notes.count(said), 1) << notes.toStdString();
    }
}

ON_BOTH_ENGINES(Emblem);

} // namespace
} // namespace pelorin
