#pragma once

class QHeaderView;
class QWidget;

namespace pelorin {

/// The column header of a grid: captions centred, fixed in place, and, when some columns name a band, a row of
/// band captions above them, one across each run of neighbouring columns of the same band.
QHeaderView* NewGridHeader(QWidget* parent);

} // namespace pelorin
