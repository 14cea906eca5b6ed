#pragma once

#include "platform/print/Page.h"

namespace pelorin {

class Connection;

/// The users of the program, login, name and description, under the school's name, with their count and a line
/// for a signature. No password is read.
Pages UserList(Connection& db);

} // namespace pelorin
