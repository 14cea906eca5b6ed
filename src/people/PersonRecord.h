#pragma once

#include "platform/data/DataSet.h"

#include <QWidget>
#include <vector>

namespace pelorin {

class DataModule;

/// The rows of one student or teacher that a screen edits as one record: the person row of ComMPerson and its
/// details (the person's own tables, the address, the picture, lists of earlier names or degrees). A change in a
/// joined detail puts the person into edit, so that the navigator's post and cancel act on the whole record;
/// posting the person posts its pending details with it in one transaction, in their order, each with the
/// person's key and the row stamp, so that the record is stored whole or not at all; cancelling it cancels them.
/// A detail posted while its person is new posts the person, and so itself, with it.
class PersonRecord {
public:
    /// The persons of one type: 0 students, 1 teachers.
    PersonRecord(DataModule& dm, int personType);
    PersonRecord(const PersonRecord&) = delete;
    PersonRecord& operator=(const PersonRecord&) = delete;

    DataModule& Dm() const { return Dm_; }
    int PersonType() const { return PersonType_; }

    /// Every person of the type, ordered by the code as the school writes it, zeros before it to 13 figures.
    DataSet Person;
    DataSet Address;
    DataSet Picture;

    /// A detail of the person by PersonID over "SELECT * FROM table WHERE PersonID = :PersonID".
    void Keep(DataSet& detail, const QString& table);
    /// Makes `detail` one of the rows posted with the person, in the order of the calls. A joined detail's edit
    /// puts the person into edit; another keeps rows of its own that its own navigator posts.
    void Follow(DataSet& detail, bool joined);

    /// Any row of the record is being inserted or edited.
    bool IsPending() const;
    /// Posts the person and every pending detail in one transaction. A refusal is shown, nothing is stored, and
    /// every row stays pending as it was, to be mended and saved again; returns false then.
    bool Save(QWidget* context);
    /// Cancels the person and every pending detail.
    void Drop();
    void SetReadOnly(bool readOnly);

private:
    DataModule& Dm_;
    int PersonType_;
    std::vector<DataSet*> Details_;
};

} // namespace pelorin
