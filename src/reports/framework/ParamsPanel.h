#pragma once

#include "reports/framework/Params.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace pelorin {

class Record;

/// The widgets of a parameter frame, made from its declaration. Every control carries its declared object name; a
/// person or subject picker adds its name label (LabelPersonName, LabelSubjectName) and its find button. The
/// choices follow the widgets at every change, the enablings and reactions run, and the form is worked out anew.
class ParamsPanel : public QWidget {
public:
    /// Throws Error for a declaration that names a control the frame has not.
    ParamsPanel(const ParamsFrame& frame, Connection& db, QWidget* parent = nullptr);
    ~ParamsPanel() override;

    /// The show defaults: first values, the frame's own rule, the enablings, and the focus on the frame's first
    /// control. Run once, by the preview.
    void ShowParams();
    const ParamChoices& Current() const { return Choices_; }
    /// The form that the choices select, one of the frame's; throws Error for a rule that names another.
    QString Form() const;
    /// Its place among the frame's forms: the frame's variant index.
    int ReportIndex() const;
    const ParamsFrame& Declaration() const { return Frame_; }

    /// Uses a control as the user would: 1 or 0 selects or clears a radio button or check box, a list takes an id,
    /// a text or code is typed and Enter pressed, a date is typed day first with the Buddhist year. Throws Error for a
    /// name the frame has not, or a value the control cannot take.
    void Use(const QString& name, const QString& value);
    /// Opens the search of a student, teacher or subject box, as its button does: the box that has the focus, or
    /// else the first that is on. False when the frame has none on.
    bool OpenSearch();

private:
    struct Built;
    void Build();
    QWidget* Make(const Control& control);
    void Changed(const Control& control, Value value);
    void Refresh();
    void Show(const Control& control);
    bool ShowFound(const Control& control, const Record& found, const QString& key, const QString& codeField,
                   const QString& caption, bool byDialog);
    bool FindPerson(const Control& control, const Value& id, const QString& code, bool byDialog);
    bool FindSubject(const Control& control, const Value& id, const QString& code, bool byDialog);
    Value SubjectCurriculum(const Control& control) const;
    const Control& Find(const QString& name) const;
    void CheckNames() const;

    const ParamsFrame& Frame_;
    Connection& Db_;
    ParamChoices Choices_;
    std::vector<Built> Widgets_;
    bool Refreshing_ = false;
};

} // namespace pelorin
