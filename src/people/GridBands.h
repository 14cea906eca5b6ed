#pragma once

#include <QWidget>

namespace pelorin {

class Grid;

/// A caption over neighbouring columns of a grid.
struct GridBand {
    QString Caption;
    /// How many columns, from where the band before ended.
    int Columns;
};

/// A row of captions over a grid's column headers, each spanning the columns of its band, that follows the columns
/// as they are resized and scrolled. A band without a caption leaves its columns' own captions alone.
class GridBands : public QWidget {
public:
    GridBands(Grid* grid, std::vector<GridBand> bands, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    /// The band over `column`; empty past the last band.
    QString CaptionOver(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Grid* Grid_;
    std::vector<GridBand> Bands_;
};

} // namespace pelorin
