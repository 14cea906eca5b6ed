#pragma once

#include "core/frames/FormMasterDialog.h"

#include <vector>

class QStandardItemModel;
class QTableView;

namespace pelorin {

/// A person as the web service returns it, as far as the picker shows it.
struct PickablePerson {
    QString PID;
    QString PrefixName;
    QString FirstName;
    QString LastName;
    /// "dd/MM/yyyy", Buddhist era.
    QString BirthDate;
    /// The province of the house registration.
    QString ProvinceName;
};

/// Lets the user choose one of the persons that a lookup by name found; gives back the citizen id.
class PersonPicker : public FormMasterDialog {
public:
    explicit PersonPicker(QWidget* parent = nullptr);

    /// The PID of the person chosen, empty when the picker was left without one. Throws Error, before the picker
    /// shows, for a birth date of ten characters that is no date.
    QString Execute(const std::vector<PickablePerson>& persons);

    QTableView* GridPerson;

private:
    QStandardItemModel* Model_;
    QString Chosen_;
};

/// The web service's date text: exactly ten characters, the year Buddhist era; 2550 stands for a year that is no
/// number. Any other length is no date; ten characters that are no date throw Error.
QDate WebServiceDate(const QString& text);

} // namespace pelorin
