#pragma once

// What the Access reader and the program say to each other over the reader's standard input and output. Numbers
// go in this machine's own byte order: both ends are the same build.
//
// The reader starts with the names of the file's tables. The program then asks one thing at a time:
//   Count NAME  the table's stored row count
//   Scan NAME   the column names, then every row, then the number of rows read
//   Check       every table read through once, as a scan would, without sending its rows; it says now and then
//               that it is still reading
// Any answer may instead be a failure, which names the table it was reading.

#include <cstdint>

namespace pelorin::access {

enum Request : char {
    Count = 'C',
    Scan = 'S',
    Check = 'V',
};

enum Reply : char {
    TableList = 'T',
    RowCount = 'N',
    Columns = 'H',
    Row = 'R',
    End = 'E',
    Checked = 'K',
    Reading = 'P',
    Failure = 'X',
};

/// The value of each column of a row: its kind, then its bytes.
enum Tag : char {
    Null = 0,
    Integer = 1, // 8 bytes
    Float = 2,   // 8 bytes
    Text = 3,    // a length of 4 bytes, then UTF-8
    Days = 4,    // 8 bytes: whole days from 30 December 1899
    Bytes = 5,   // a length of 4 bytes, then the bytes
    Decimal = 6, // as Text: a number written out
};

enum class Failed : char {
    Open = 1,
    Catalogue = 2,
    NoTable = 3,
    Columns = 4,
    /// A row whose stored fields do not fit its table; the first number is the row.
    DamagedRow = 5,
    /// Fewer rows than the table says it holds: read, then stored.
    Short = 6,
    /// More rows than the table says it holds; the first number is the stored count.
    Long = 7,
    Request = 8,
};

/// A length that no value of a school's file comes near: past it the stream is taken as damaged.
constexpr std::uint32_t LongestValue = 256u << 20;

} // namespace pelorin::access
