#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace pelorin::test {

/// A folder on a disk of a few kilobytes, to see what a save does when the disk fills up. The test runs again in a
/// process of its own, in a mount namespace of its own where the folder is a tmpfs of that size, so that no other
/// test and nothing outside sees the mount; the first run only reports how the second went.
struct SmallDisk {
    enum class Where {
        /// In the namespace: the test goes on, on `Folder`.
        Inside,
        /// The run in the namespace has ended and its result is reported.
        Reported,
        /// No namespace can be had here (the tests run as a user who may not mount); `Why` says so.
        Unavailable,
    };
    Where At = Where::Unavailable;
    QString Folder;
    QString Why;

    static SmallDisk Enter(int kilobytes);
};

/// Fills the disk of `folder` up to `left` bytes free, with a file of its own.
void FillDisk(const QString& folder, qint64 left);

} // namespace pelorin::test

/// Goes on only inside the namespace, `folder` naming the small disk's folder; skips, saying why, where there is none.
#define ON_SMALL_DISK(folder, kilobytes)                                                                               \
    const ::pelorin::test::SmallDisk folder##Disk = ::pelorin::test::SmallDisk::Enter(kilobytes);                      \
    if (folder##Disk.At == ::pelorin::test::SmallDisk::Where::Unavailable)                                             \
        GTEST_SKIP() << folder##Disk.Why.toStdString();                                                                \
    if (folder##Disk.At == ::pelorin::test::SmallDisk::Where::Reported)                                                \
        return;                                                                                                        \
    const QString& folder = folder##Disk.Folder
