#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>

class QLockFile;

namespace pelorin {

/// The hold of one copy of the program on a folder, across the processes and the machines that share it, while it
/// puts a new file in the place of the database kept there. It is a file of the folder (FolderLock::FileName) that
/// records the machine, the program and its process; one left by a process of this machine that has ended is taken
/// over, when this login may remove it. One left by another machine is never judged by its age, since a long upgrade
/// holds it for minutes: it is the user's to remove once no copy runs there.
class FolderLock {
public:
    static constexpr char FileName[] = "pelorin-database.lock";

    /// Touches nothing yet.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the hold unless another copy has it, waiting up to `wait` for it. Throws Error when the folder lets no
    /// file be made in it, or when what lies in the hold's place is no hold (a link, a pipe, a folder, or a file larger
    /// than a hold), which is then left unread.
    bool TryLock(std::chrono::milliseconds wait = {});
    bool IsLocked() const;
    /// Who holds it, in Thai, as a registrar knows that copy: "เครื่อง ห้องทะเบียน1 (โปรแกรม pelorin ที่เริ่มงานนี้เมื่อ
    /// 09:15 น.)"; empty when that cannot be read.
    QString Holder() const;
    /// Whether the holder runs on this machine: the machine's own id decides, its name only in a hold that has no id.
    bool HeldHere() const;
    /// Whether the holder is a process of this machine that has ended (killed, or a power cut) and left the file.
    bool HolderEnded() const;
    /// Whether this login may take over the file of a holder that has ended: removing it needs the right to write it,
    /// which the file of another login does not give.
    bool CanTakeOver() const;
    /// The login that owns the file, by name where this machine knows it, else by number; empty on a system
    /// without such owners or when there is no file.
    QString Owner() const;
    /// Removes the file that a process of this machine left when it ended, without keeping the hold. Returns whether
    /// it went; a living holder's file and one this login may not remove stay.
    bool RemoveEnded();
    const QString& Path() const { return Path_; }

    /// The login this program runs as, as Owner() names one.
    static QString ThisLogin();
    /// The login that owns `path`, as Owner() names one; empty when it cannot be told.
    static QString OwnerOf(const QString& path);

private:
    QString Path_;
    std::unique_ptr<QLockFile> Lock_;
};

} // namespace pelorin
