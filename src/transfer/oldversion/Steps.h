#pragma once

// The steps of the older version's import, each in the file of its group. Each copies one table or a few.

namespace pelorin {

class OldVersionImport;

// Lookup and configuration tables, users and their rights (BasicSteps.cpp).
void CopyBasicTables(OldVersionImport& import);
void CopyUsers(OldVersionImport& import);
void CopyUserPermits(OldVersionImport& import);
/// Links each user to its teacher again, once the teachers are there: a first import finds none of them when it
/// copies the users.
void LinkUsersToTeachers(OldVersionImport& import);

} // namespace pelorin
