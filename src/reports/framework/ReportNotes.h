#pragma once

#include <QString>
#include <QStringList>

namespace pelorin {

/// What a report tells the registrar about the pages it prepares without stopping them, such as a picture missing
/// from its place. While one lives, it collects what the reports prepared on its thread say, each text once however
/// many pages and students meet it; a report prepared without one prints the same pages, unsaid.
class ReportNotes {
public:
    ReportNotes();
    ~ReportNotes();
    ReportNotes(const ReportNotes&) = delete;
    ReportNotes& operator=(const ReportNotes&) = delete;

    /// What was said, in the order first said.
    const QStringList& Said() const { return Said_; }

    /// Says `text` to the notes collecting on this thread, if any.
    static void Say(const QString& text);

private:
    ReportNotes* Outer_;
    QStringList Said_;
};

} // namespace pelorin
