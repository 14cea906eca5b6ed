#pragma once

#include "people/PersonScreen.h"

namespace pelorin {

/// The teachers' record: the person, the teacher's post and qualifications, the two addresses, the picture, and
/// the lists of degrees and trainings.
class TeacherScreen : public PersonScreen {
public:
    explicit TeacherScreen(Shell& shell, QWidget* parent = nullptr);

    DataSet Teacher;
    DataSet Graduate;
    DataSet Knowledge;

protected:
    WebFillRows FillRows() override
    {
        return {.Person = Record_.Person,
                .Address = Record_.Address,
                .Teacher = &Teacher,
                .Graduate = &Graduate,
                .Knowledge = &Knowledge};
    }

private:
    QWidget* TeacherRows();
    QWidget* EducationPage();
};

} // namespace pelorin
