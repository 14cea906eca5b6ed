#pragma once

#include "platform/widgets/Grid.h"
#include "support/ModalScript.h"
#include "support/SignedIn.h"

#include <QAbstractButton>
#include <QItemSelectionModel>

namespace pelorin {

/// A new database with a few students, signed in as user 1 in 2567, the screens' errors shown as the program
/// shows them, and the dialogs answered by Script.
class RoomTest : public SignedInTest<> {
protected:
    RoomTest() : SignedInTest(1, 2567, Errors::Shown) {}

    /// A student with a code and a gender, numbered by the database unless an id is given; returns the PersonID.
    int Student(const QString& code, const QString& firstName, int gender = 1, const Value& id = {})
    {
        NamedValues row{{"PersonTypeID", 0},        {"PersonCode", code}, {"FirstName", firstName},
                        {"LastName", "สกุล" + code}, {"GenderID", gender}, {"ActiveStatus", 1}};
        if (!id.IsNull())
            row.push_back({"PersonID", id});
        return Db.Insert("ComMPerson", row)["PersonID"].AsInt();
    }

    void Place(int person, int year, int classId, int room, Value number = {})
    {
        Db.Insert("RegTClassRoom", {{"PersonID", person},
                                    {"AcademicYear", year},
                                    {"ClassID", classId},
                                    {"RoomID", room},
                                    {"OrderNumber", number},
                                    {"ActiveStatus", 1}});
    }

    /// A result of the first term of 2567 with the values given, stamped long ago by user 1.
    void Result(int person, int subject, const NamedValues& values)
    {
        NamedValues row{{"PersonID", person}, {"SubjectID", subject},        {"AcademicYear", 2567},
                        {"TermID", 1},        {"Version", "20200101000000"}, {"UserID", 1}};
        row.insert(row.end(), values.begin(), values.end());
        Db.Insert("RegTTranscript", row);
    }

    /// The texts of a column of a grid, top to bottom.
    static QStringList Column(const Grid* grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    static void Select(Grid* grid, std::initializer_list<int> rows)
    {
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static void Press(QWidget* screen, const char* button)
    {
        auto* found = screen->findChild<QAbstractButton*>(button);
        ASSERT_TRUE(found) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    ModalScript Script;
};

} // namespace pelorin
