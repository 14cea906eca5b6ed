#pragma once

#include "platform/widgets/FieldLink.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPlainTextEdit>

class QButtonGroup;

namespace pelorin {

/// Text of many lines, written as it is typed.
class MemoBox : public QPlainTextEdit {
public:
    MemoBox(DataSet* data, const QString& field, QWidget* parent = nullptr);
    ~MemoBox() override;

    FieldLink& Link() { return Link_; }
    void SetReadOnly(bool readOnly);

private:
    void Show();

    FieldLink Link_;
    bool Showing_ = false;
};

/// A 1/0 flag, written as it is clicked; NULL shows clear.
class CheckBox : public QCheckBox {
public:
    CheckBox(const QString& caption, DataSet* data, const QString& field, QWidget* parent = nullptr);
    ~CheckBox() override;

    FieldLink& Link() { return Link_; }
    void SetReadOnly(bool readOnly);
    /// The caption says what the box holds: `on` while it is ticked, `off` while it is not.
    void SetCaptions(const QString& on, const QString& off);

private:
    void Show();

    FieldLink Link_;
};

struct RadioItem {
    QString Caption;
    Value Stored;
};

/// One of a few values, each a radio button, in `columns` columns; written as it is clicked. A value that no item
/// stores leaves every button clear.
class RadioGroup : public QFrame {
public:
    RadioGroup(std::vector<RadioItem> items, DataSet* data, const QString& field, int columns = 1,
               QWidget* parent = nullptr);
    ~RadioGroup() override;

    FieldLink& Link() { return Link_; }
    void SetReadOnly(bool readOnly);
    /// The item that is checked; -1 for none.
    int Checked() const;
    QAbstractButton* Button(int item) const;

private:
    void Show();

    std::vector<RadioItem> Items_;
    QButtonGroup* Buttons_;
    FieldLink Link_;
};

/// A picture kept as JPEG bytes, drawn whole in its box in proportion. Bytes that are no picture show empty. A double
/// click asks for a file by DoubleClicked, which the screen answers; the Delete key empties it where allowed.
class PictureBox : public QFrame {
public:
    PictureBox(DataSet* data, const QString& field, QWidget* parent = nullptr);

    FieldLink& Link() { return Link_; }
    void SetReadOnly(bool readOnly) { Link_.SetReadOnly(readOnly); }
    void SetClearable(bool clearable) { Clearable_ = clearable; }
    bool HasPicture() const { return !Picture_.isNull(); }
    const QImage& Picture() const { return Picture_; }

    Event<> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show();

    FieldLink Link_;
    QImage Picture_;
    bool Clearable_ = true;
};

} // namespace pelorin
