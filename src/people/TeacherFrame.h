#pragma once

#include "people/PersonFrame.h"

namespace pelorin {

/// The teachers' record: the person, the teacher's post and qualifications, the two addresses, the picture, and
/// the lists of degrees and trainings.
class TeacherFrame : public PersonFrame {
public:
    explicit TeacherFrame(Shell& shell, QWidget* parent = nullptr);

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
