/*
 * Notes go to the innermost collector alive on the calling thread.
 */
#include "reports/framework/ReportNotes.h"

namespace pelorin {
namespace {

thread_local ReportNotes* Collecting = nullptr;

} // namespace

ReportNotes::ReportNotes() : Outer_(Collecting)
{
    Collecting = this;
}

ReportNotes::~ReportNotes()
{
    // Holds only while collectors end in reverse order of their making.
    Collecting = Outer_;
}

void ReportNotes::Say(const QString& text)
{
    if (Collecting && !Collecting->Said_.contains(text))
        Collecting->Said_ << text;
}

} // namespace pelorin
