#pragma once

namespace pelorin {

/// Gives the memory that the heap holds free back to the system. The heap keeps what a large piece of work has
/// freed (the pages of a school's register, the rows of a year) for later use, and each thread that allocated keeps
/// a heap of its own, so that without this a process stays as large as its largest step.
void ReturnFreeMemory();

} // namespace pelorin
