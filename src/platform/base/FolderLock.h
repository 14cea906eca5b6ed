#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace pelorin {

/// The hold of one copy of the program on a folder, across the processes and the machines that share it, while it
/// puts a new file in the place of the database kept there. It is a file of the folder (FolderLock::FileName) that
/// records the machine, the program and its process; one left by a process of this machine that has ended is taken
/// over. One left by another machine is never judged by its age, since a long upgrade holds it for minutes: it is the
/// user's to remove once no copy runs there.
class FolderLock {
public:
    static constexpr char FileName[] = "pelorin-database.lock";

    /// Touches nothing yet.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the hold unless another copy has it. Throws Error when the folder lets no file be made in it.
    bool TryLock();
    bool IsLocked() const;
    /// Who holds it, in Thai ("เครื่อง ห้องทะเบียน1 (โปรแกรม pelorin โปรเซสที่ 4120)"); empty when that cannot be read.
    QString Holder() const;
    /// Whether the holder runs on this machine.
    bool HeldHere() const;
    const QString& Path() const { return Path_; }

private:
    QString Path_;
    std::unique_ptr<QLockFile> Lock_;
};

} // namespace pelorin
