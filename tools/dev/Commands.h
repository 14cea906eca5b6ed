#pragma once

#include <QStringList>
#include <optional>

namespace pelorin {
class DataModule;
}

namespace pelorin::dev {

/// Each returns the process's exit code; 2 for wrong arguments.
int Modules(const QStringList& arguments);
int Shot(const QStringList& arguments);
int Report(const QStringList& arguments);
int Bench(const QStringList& arguments);
/// The older version's import, timed: `bench DIR --import OLD`; the GPA program's database imported instead (5203):
/// `bench DIR --import-gpa GPA`.
enum class ImportKind { OldVersion, Gpa };
int BenchImport(const QString& dir, const QString& old, ImportKind kind = ImportKind::OldVersion);
/// A student workbook of N rows imported, timed: `bench DIR --workbook [N]`.
int BenchWorkbook(const QString& dir, int students);
/// A results workbook of N students' eight subjects imported, timed: `bench DIR --results-workbook [N]`.
int BenchResultsBook(const QString& dir, int students);
/// The school-MIS results import, timed: `bench DIR --mis [ROWS]`.
int BenchMis(const QString& dir, int rows);
/// The school-MIS student file's five record steps, timed: `bench DIR --mis-students [LINES]`.
int BenchMisStudents(const QString& dir, int students);
/// The import benches above, chosen by their option (`bench DIR --workbook 2400`); nothing when the arguments name
/// none of them.
std::optional<int> BenchTransfer(const QStringList& arguments);
/// Times print-list (the year's placements through the program's print layer) against the bare program, both
/// beside the tool, as whole processes in turn.
int PrintBench(const QString& folder);
int Transfer(const QStringList& arguments);

/// Whom a command signs in as: `--user LOGIN` (admin unless given) and `--password PASSWORD`, taken out of the
/// arguments.
struct SignInChoice {
    QString Login = "admin";
    std::optional<QString> Password;
};
SignInChoice TakeSignIn(QStringList& arguments);
/// With a password, signs in as the login window does and asks the web service about the user as the start-up does;
/// without one, signs the user in unchecked. Throws Error when the password does not match.
void SignInWith(const SignInChoice& choice);
/// Makes `folder`, a folder of the program, the current one, opens its database as the program does at its start
/// and signs `user` in; with `createMissing`, a folder without its database gets a new one first. What the program
/// would show then or later goes to standard error and sets `failed`. False, once said, when any of it fails.
bool OpenFolder(const QString& folder, const SignInChoice& user, DataModule& dataModule, bool& failed,
                bool createMissing = false);

} // namespace pelorin::dev
