#pragma once

#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <array>

// The workbook stream inside the compound file: a run of records, each a type, a length and its bytes.
namespace pelorin::xls {

enum class Record : std::uint16_t {
    Formula = 0x0006,
    EndOfFile = 0x000A,
    CalcCount = 0x000C,
    CalcMode = 0x000D,
    Precision = 0x000E,
    RefMode = 0x000F,
    Delta = 0x0010,
    Iteration = 0x0011,
    Protect = 0x0012,
    Password = 0x0013,
    Header = 0x0014,
    Footer = 0x0015,
    WindowProtect = 0x0019,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    Backup = 0x0040,
    CodePage = 0x0042,
    DefaultColumnWidth = 0x0055,
    WriteAccess = 0x005C,
    SaveRecalc = 0x005F,
    ObjectProtect = 0x0063,
    ColumnInfo = 0x007D,
    SheetOptions = 0x0081,
    Country = 0x008C,
    HideObjects = 0x008D,
    Palette = 0x0092,
    MulRk = 0x00BD,
    MulBlank = 0x00BE,
    InterfaceHeader = 0x00E1,
    InterfaceEnd = 0x00E2,
    MergedCells = 0x00E5,
    BookOptions = 0x00DA,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    ExtSst = 0x00FF,
    RichString = 0x00D6,
    TabId = 0x013D,
    UsesElfs = 0x0160,
    Dsf = 0x0161,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Row = 0x0208,
    Index = 0x020B,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    FormatRecord = 0x041E,
    ExtendedFormat = 0x00E0,
    BoundSheet = 0x0085,
    BeginOfFile = 0x0809,
};

/// The biggest record body; longer data goes on in Continue records.
constexpr int RecordLimit = 8224;

/// Colours 8 to 63 of a workbook without a palette of its own.
extern const std::array<Rgb, 56> DefaultPalette;

/// The number formats that every workbook knows by index without a record; empty for an unknown index.
QString BuiltInFormat(int index);
/// Whether a number format shows a date or a time.
bool IsDateFormat(const QString& code);

QByteArray WriteStream(const Workbook& book);
Workbook ReadStream(const QByteArray& stream);

} // namespace pelorin::xls
