#pragma once

#include "core/frames/ProgressPanel.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace pelorin {

class Record;
class TranscriptFrame;

/// The workbook commands of the subject results screen: its list handed out to the teachers as a results workbook
/// and read back, for the subject on screen or for every subject, room and study group of the term. They run on
/// the screen's own boxes and list, as a user choosing each group in turn would, and report on one panel. The
/// commands are in ResultsCommands.cpp, the workbook of the group on screen in ResultsBookList.cpp.
class ResultsCommands {
public:
    explicit ResultsCommands(TranscriptFrame& screen);

    /// The buttons under their two captions, for the screen's layout.
    QWidget* PanelAssess;
    QPushButton* BtnExport1;
    QPushButton* BtnExportAll;
    QPushButton* BtnImport1;
    QPushButton* BtnImportAll;
    ProgressPanel* PanelTransfer;

    /// Set by the all-subjects commands, cleared by the others, and kept until the next one.
    bool AllSubjects = false;
    /// " (first name  last name)" of the group's first teacher, or empty.
    QString TeacherSuffix;

    void MakeReadOnly();

    // The buttons: each asks for its file, files or folder, then runs its command.
    void BtnExport1Click();
    void BtnExportAllClick();
    void BtnImport1Click();
    void BtnImportAllClick();

    /// The commands once the user has chosen. Failures go on to the caller, after the panel has said so.
    void ExportCurrent(const QString& path);
    BatchOutcome ExportAll(const QString& folder);
    void ImportCurrent(const QString& file);
    BatchOutcome ImportAll(const QStringList& files);

    /// Fills TeacherSuffix for the subject and room or group on screen.
    void TeacherNames();
    /// The name the save dialog proposes for the list on screen.
    QString ProposedName() const;

    /// Writes the list on screen to `path` (its extension set to ".xls"); `row` is the all-subjects export's group.
    void WriteResultsWorkbook(const QString& path, const Record* row = nullptr);
    /// How reading one workbook ended, and what the user is to be told of it: why it was refused, or which cells kept
    /// their stored results; empty when it all went in.
    struct WorkbookRead {
        bool Stored = false;
        QString Said;
    };
    /// Reads one workbook into the list on screen or, in the all-subjects mode, into the group its key names; a file
    /// refused had nothing of it stored. A file that does not read as a workbook is refused in the all-subjects mode
    /// and throws in the other; a row that the database refuses throws, with the workbook's rows undone.
    WorkbookRead ReadWorkbook(const QString& file);
    /// ReadWorkbook, and a message of what it said. False when the file was refused.
    bool ReadResultsWorkbook(const QString& file);

private:
    QString Title(const Record* row) const;
    /// Puts the group of a key into the screen's boxes and opens its list.
    void SelectGroup(int year, int term, int subject, int group, int classId, int room);
    void CloseLists();
    void SetDetail(int position, int maximum);

    TranscriptFrame& Screen_;
};

} // namespace pelorin
