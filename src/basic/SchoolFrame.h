#pragma once

#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace pelorin {

class Grid;
class LookupBox;
class LookupList;
class RichTextBox;

/// The school's own record: its one row, the texts of its graduation requirements per curriculum, and its
/// buildings, special rooms, rewards and land. The navigator posts the school row, and with it a changed
/// requirement text; it never inserts or deletes a school.
class SchoolFrame : public Frame {
public:
    explicit SchoolFrame(Shell& shell, QWidget* parent = nullptr);
    ~SchoolFrame() override;

    /// With the school row, a requirement text or a side row pending, asks once whether to save them all. A post
    /// that fails is shown, the rows stay pending, and the caller stops, so that the screen stays.
    void AskSave() override;

    DataSet& School() { return School_; }
    DataSet& Curricula() { return Curricula_; }
    /// QueryBuilding, QueryRoom, QueryReward, QueryArea.
    DataSet& SideRows(int index) { return *Sides_.at(index); }
    static constexpr int SideCount = 4;

protected:
    DataSet* MainData() override { return &School_; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    // The pages, one function each (FrameBasicSchoolPages.cpp).
    QWidget* TopPanel();
    QWidget* PagesBar();
    QWidget* BasicPage();
    QWidget* RequirementsPage();
    QWidget* SidePage(int first, int second);
    QWidget* SideGrid(int index);

    void ShowTools();
    RichTextBox* ShownEditor() const;
    void LoadPicture();
    void BeforeSidePost(DataSet& side);
    void KeepOneSchool();
    bool AnyPending() const;
    void SaveAll();
    void CancelAll();

    DataSet School_;
    DataSet Provinces_, Districts_, Tambons_, DirectorPosts_, AreaTypes_;
    DataSet Curricula_;
    std::array<std::unique_ptr<DataSet>, SideCount> Sides_;
    std::vector<std::shared_ptr<LookupList>> Lists_;
    std::array<Grid*, SideCount> Grids_{};

    QButtonGroup* Pages_ = nullptr;
    QStackedWidget* PageControl_ = nullptr;
    LookupBox* CurriculumChooser_ = nullptr;
    QStackedWidget* PageControlCurriculum_ = nullptr;
    RichTextBox* Thai_ = nullptr;
    RichTextBox* English_ = nullptr;
    QAbstractButton* BtnBold_ = nullptr;
    QAbstractButton* BtnBig_ = nullptr;
    QAbstractButton* BtnSmall_ = nullptr;
    QLabel* LabelSize_ = nullptr;
    bool ReadOnly_ = false;
};

} // namespace pelorin
