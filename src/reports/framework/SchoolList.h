#pragma once

#include "platform/print/RuledList.h"

#include <memory>

namespace pelorin {

class Connection;

/// A line of a list's heading under the school's name.
struct Heading {
    QString Text;
    double Points = 18;
    bool Bold = true;
};

/// A group of a school list: a row naming the group above its rows, and one counting them below.
struct ListGroup {
    QString KeyField;
    /// The header row's text; no text, no header row.
    TextSource Header = {};
    /// The footer row's text around the count of the group's rows; both empty, no footer row.
    QString CountBefore = {};
    QString CountAfter = {};
    bool NewPage = false;
    double Indent = 2;
};

/// The lists of the school's registrar share one shape: the school's name bold at 22 points, the heading lines,
/// the ruled captions, groups with outer rules only, and "หน้า" and the page number at the foot of each page.
struct SchoolListForm {
    ListOptions Options;
    std::span<const Column> Columns;
    std::vector<Heading> Headings;
    std::vector<ListGroup> Groups = {};
    /// The summary row's text around the count of all rows; both empty, no summary row.
    QString TotalBefore = {};
    QString TotalAfter = {};
    /// A table narrower than the page stands in its middle, else at its left.
    bool Centred = false;
    /// The school's name as the heading prints it, and its size; none, the name the school's record gives.
    QString School = {};
    double SchoolPoints = 22;
};

/// The school's name as its lists head it: prefix and name joined.
QString SchoolName(Connection& db);

/// The report of the form, its bands open to change before it is prepared.
Report SchoolList(Connection& db, const SchoolListForm& form);

/// A line of a heading centred across `width` at `y`, `height` high as it stands: one too wide is set smaller down
/// to `minPoints`, then broken between words onto the lines it needs, and takes their height. Gives its height.
double AddHeadingLine(Band& band, double y, double width, double height, const QString& text, const Font& font,
                      double minPoints);

/// A heading of parts set apart by blanks (the subject, the class, the term and the year) ending in `last`: as one
/// text, unless laid into `width` it would break within `last`, which then starts a line of its own.
QString KeepLastPartWhole(const QString& head, const QString& last, const Font& font, double width);

/// The ruled row of a group or a summary: rules at the two outer edges and along the foot.
Band TableRow(double width, double height, std::vector<Item> items);

/// The first and last names of a row, the items named FirstName and LastName, share the room from `room[0]` to
/// `room[2]`: the last name stands at `room[1]` unless the first is longer than its own place, and neither runs over
/// the other, set smaller down to `minPoints` where they must. Runs after the band's hook.
void ShareNames(Band& band, std::array<double, 3> room, double minPoints = 10);

/// The first name of a list's detail band, in the column at `at`, and the last name in the next share their two
/// cells as ShareNames does: a long name is set smaller rather than run over its neighbour.
void ShareNameColumns(Report& report, size_t at);

/// The detail rows of a list of students whose values may be long: every text of a row is set smaller to fit its
/// cell, down to the legible size, the code standing on the row's first line; the first and last names, at `at`
/// and the next, share their two cells (ShareNameColumns), and names too long for them even so are stacked
/// (StackLongNames).
void FitStudentRows(Report& report, size_t at);

/// A signature under a list, across `width` from `x`: the bracketed dotted line `leader` at `y`, the name written
/// on its dots, and the post under it. A name longer than the dots lengthens them, the line and the post growing
/// to the right up to `widest` millimetres where that is wider, else within `width`; a name or post still too long
/// for its line is set smaller down to the legible size and then goes on lines, and what stands below moves down by
/// what they take: gives that height.
double AddSignature(Band& band, double x, double y, double width, const QString& leader, const QString& name,
                    const QString& post, const Font& font, double widest = 0);

/// The signature line at the right half of the page.
Band SignatureBand(double width);

/// The text of a list control's choice, by its id, as the list shows it: empty for none.
QString ShownText(Connection& db, const QString& table, const QString& key, const QString& shown, int id);

} // namespace pelorin
