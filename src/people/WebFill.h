#pragma once

#include "core/webservice/Records.h"

namespace pelorin {

class DataModule;
class DataSet;

/// The rows of a new person that a record of the person web service fills: the person and its address always,
/// the student's family and details for a student, and the teacher's post with one degree and one training for a
/// teacher. A screen that has no such rows leaves them null.
struct WebFillRows {
    DataSet& Person;
    DataSet& Address;
    DataSet* Student = nullptr;
    DataSet* Teacher = nullptr;
    DataSet* Graduate = nullptr;
    DataSet* Knowledge = nullptr;
};

/// The service's word for a student: only such a record fills the family rows, and only another fills the
/// teacher's.
inline constexpr const char* StudentTypeName = "นักเรียน";

/// Copies `person` into the pending rows of the new person of `personType` (0 students, 1 teachers), column by
/// column as the service's names map onto ours, and posts nothing. A display name becomes the id of our lookup
/// row of that name, and one that matches none keeps the column as it was; a place is looked for among the places
/// of the row's own province or district. A row already pending from an earlier fill is written over, not added
/// again, and a part that the service left out writes nothing. A value that its column refuses ends the fill,
/// with what was written before it kept, and throws Error; where a wrong value is harmless (heights, counts,
/// names of the family, the teacher's post) the column is passed over instead.
void FillFromWebPerson(DataModule& dm, const WebFillRows& rows, int personType, const PersonStruct& person);

} // namespace pelorin
