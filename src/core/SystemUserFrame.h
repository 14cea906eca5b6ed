#pragma once

#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pelorin {

class Grid;
class LookupList;
class Navigator;

/// The users of the program and their levels on each module (5301): the users' grid on the left, the current
/// user's fields, the teacher the user is, and his levels per module on the right. A password is typed, never
/// shown: the box holds ten zeros for "unchanged", and anything else is stored as its digest.
class SystemUserFrame : public Frame {
public:
    explicit SystemUserFrame(Shell& shell, QWidget* parent = nullptr);
    ~SystemUserFrame() override;

    /// What the password box shows for the stored password, which it leaves as it is.
    static constexpr const char* Unchanged = "0000000000";

    void FindData() override;
    /// Saves or drops the pending rows of both grids. A post that fails keeps the screen, with the row pending.
    void AskSave() override;

    DataSet& Users() { return QueryUser; }
    DataSet& Permits() { return QueryPermit; }

protected:
    DataSet* MainData() override { return &QueryUser; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QWidget* MakeLeft();
    QWidget* MakeRight();
    void ShowUser();
    void StorePassword(DataSet& users);
    void FindTeacher();
    void Grant();

    DataSet QueryUser;
    DataSet QueryPermit;
    DataSet QueryBModule;
    DataSet QueryBPermit;
    DataSet QueryBPerson;
    std::shared_ptr<LookupList> Modules_, Levels_;
    std::unique_ptr<LookupList> Teachers_, FirstNames_, LastNames_;

    QWidget* Body_;
    Grid* GridUser;
    Grid* GridPermit;
    Navigator* DBNavigator;
    QLineEdit* EditPassword;
    QLabel* LabeRecordCoun;
    QLabel* LabePermitCoun;
    QLabel* DBTFirstName;
    QLabel* DBTLastName;
    QWidget* DBEUserLogin;
    QToolButton* BtnDup;
    QToolButton* BtnFind;
    bool ReadOnly_ = false;
};

Frame* NewUserScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
