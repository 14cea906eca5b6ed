#pragma once

#include <QStringList>

namespace pelorin {

/// A folder where one long piece of work keeps its scratch files (a copy of a database, an archive being written)
/// beside its result, so that moving the result out is a rename. It is named "<base>.pelorin-<kind>-<8 letters and
/// digits>", is readable by its owner alone, and goes with the object, whatever it holds. While the object lives the
/// folder is locked, so that a sweep by another run, in this program or in another, leaves it alone; the folder of a
/// run that was killed is locked by nobody, and the next sweep removes it.
class WorkFolder {
public:
    /// Makes the folder in `folder`. Throws Error.
    WorkFolder(const QString& folder, const QString& base, const QString& kind);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const QString& Path() const { return Path_; }
    /// A file's place in the folder.
    QString FilePath(const QString& name) const { return Path_ + "/" + name; }

private:
    QString Path_;
    int Lock_ = -1;
};

/// Removes the work folders of `kind` in `folder` that no living run holds, whatever their base. Files and
/// folders of any other name are not touched. What cannot be removed stays, with a warning on stderr.
void SweepWorkFolders(const QString& folder, const QString& kind);

/// The work folders of any kind in `folder` whose owner is also the owner of the file `like`: what a run of that
/// login left, which a sweep of another login cannot remove. Empty on a system without such owners.
QStringList WorkFoldersOwnedAs(const QString& folder, const QString& like);

} // namespace pelorin
