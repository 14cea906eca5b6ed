#pragma once

class QHeaderView;
class QString;
class QWidget;

namespace pelorin {

/// The column header of a grid: captions centred, fixed in place, and, when some columns name a band, a row of
/// band captions above them, one across each run of neighbouring columns of the same band.
/// The captions wider than their columns take further lines, broken at spaces, and where a part is still too wide
/// between its Thai words; the header grows to the most lines.
QHeaderView* NewGridHeader(QWidget* parent);

/// The narrowest that a section of `header` shows each word of `caption` whole at.
int CaptionFloor(const QHeaderView& header, const QString& caption);

} // namespace pelorin
