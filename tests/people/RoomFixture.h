#pragma once

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

#include <QAbstractButton>
#include <QItemSelectionModel>

namespace pelorin {

/// A new database with a few students, signed in as user 1 in 2567, the screens' errors shown as the program
/// shows them, and the dialogs answered by Script.
class RoomTest : public DatabaseTest<Content::New> {
protected:
    RoomTest()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2567;
        Module.State.UserID = 1;
        Previous_ = SetErrorPresenter(ShowError);
    }
    ~RoomTest() override { SetErrorPresenter(Previous_); }

    /// A student with a code and a gender; returns the PersonID.
    int Student(const QString& code, const QString& firstName, int gender = 1)
    {
        return Db
            .Insert("ComMPerson", {{"PersonTypeID", 0},
                                   {"PersonCode", code},
                                   {"FirstName", firstName},
                                   {"LastName", "สกุล" + code},
                                   {"GenderID", gender},
                                   {"ActiveStatus", 1}})["PersonID"]
            .AsInt();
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

    DataModule Module;
    TestShell Shell;
    ModalScript Script;

private:
    ErrorPresenter Previous_;
};

} // namespace pelorin
