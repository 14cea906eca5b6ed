#pragma once

#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

class QRadioButton;

namespace pelorin {

/// The school's assessment and graduation settings (5305): the one row of SysMConfig, edited in place with the
/// main window's navigator, and how the characteristics score is worked out, kept in SysMParam.
class SystemConfigFrame : public Frame {
public:
    explicit SystemConfigFrame(Shell& shell, QWidget* parent = nullptr);
    ~SystemConfigFrame() override;

    /// The values of the quality choice in SysMParam.
    static constexpr const char* Mode = "Mode";
    static constexpr const char* Criterion = "Criterion";

    /// Saves or drops the pending row, then stores the quality choice. A post that fails keeps the screen.
    void AskSave() override;

    DataSet& Config() { return QueryConfig; }

protected:
    DataSet* MainData() override { return &QueryConfig; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QWidget* Credits();
    QWidget* Objectives();
    QWidget* Qualities();
    QWidget* Options();
    /// The table has one row, which this screen neither adds nor removes.
    void KeepOneRow();

    DataSet QueryConfig;
    QWidget* Body_;
    QRadioButton* EditQualityMode;
    QRadioButton* EditQualityCriterion;
    QWidget* Before_ = nullptr;
    bool ReadOnly_ = false;
};

Frame* NewConfigScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
