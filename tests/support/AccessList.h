#pragma once

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/acl.h>

namespace pelorin::test {

enum class AccessListSet { Set, NotKept, Failed };

/// Gives `path` the access list written as `text` (of the kind `type`: the file's own, or a folder's for what is made
/// in it). NotKept where the file's disk keeps no access lists, which a test skips; another refusal fails the test.
inline AccessListSet SetAccessList(const QByteArray& path, acl_type_t type, const char* text)
{
    const acl_t list = ::acl_from_text(text);
    if (!list) {
        ADD_FAILURE() << "no access list reads \"" << text << "\"";
        return AccessListSet::Failed;
    }
    const int set = ::acl_set_file(path.constData(), type, list);
    const int error = errno;
    ::acl_free(list);
    if (set == 0)
        return AccessListSet::Set;
    if (error == EOPNOTSUPP)
        return AccessListSet::NotKept;
    ADD_FAILURE() << path.constData() << ": " << std::strerror(error);
    return AccessListSet::Failed;
}

} // namespace pelorin::test
