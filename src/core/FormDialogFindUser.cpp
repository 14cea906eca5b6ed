/*
 * Lets the user pick a person's UserID by the start of the login or name. Search refills the grid,
 * SelectRecord keeps the current row's UserID and accepts, and Execute returns it once the dialog
 * closes.
 */
#include "core/FormDialogFindUser.h"

#include "core/Searches.h"

namespace pelorin {

FormDialogFindUser::FormDialogFindUser(QWidget* owner) : FindDialog(owner, "ค้นหาผู้ใช้งาน")
{
    setObjectName("FormDialogFindUser");
    resize(367, 320);
    QueryFind.SetSql("SELECT UserID, UserLogin, UserName FROM SysMUser "
                     "WHERE UserLogin LIKE :UserLogin OR UserName LIKE :UserName ORDER BY UserLogin COLLATE Thai");
    GridFind->Bind(QueryFind, {{"UserLogin", "ล๊อกอิน"}, {"UserName", "ชื่อผู้ใช้งาน"}});
    GridFind->SetReadOnly(true);
    GridFind->SetAppending(false);
}

int FormDialogFindUser::Execute()
{
    // Reset on each run, so closing without a choice gives -1 and not the UserID of an earlier
    // run.
    ResultUserID = -1;
    exec();
    return ResultUserID;
}

void FormDialogFindUser::Search(const QString& text)
{
    QueryFind.Close();
    // Typing "ab" binds "ab%"; empty text binds "%", which matches every login that is not null.
    QueryFind.SetParameter("UserLogin", text + "%");
    QueryFind.SetParameter("UserName", text + "%");
    QueryFind.Open();
}

void FormDialogFindUser::SelectRecord()
{
    if (!QueryFind.IsOpen() || QueryFind.IsEmpty())
        return;
    ResultUserID = QueryFind["UserID"].AsInt();
    accept();
}

int FindUserID(QWidget* owner)
{
    FormDialogFindUser search(owner);
    return search.Execute();
}

int FindTeacherID(QWidget* owner)
{
    PersonSearch search(owner);
    return search.Execute(1);
}

} // namespace pelorin
