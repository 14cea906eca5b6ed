#pragma once

#include <QtGlobal>

namespace pelorin {

// How much of a reply the client reads. A person, with a picture and twelve years of results, takes under half a
// megabyte and a few thousand elements; a reply beyond these would only take the memory and time of the program,
// whatever the service meant.

/// The body of a reply, in bytes.
inline constexpr qsizetype MaxReplyBytes = 16 * 1024 * 1024;
/// The heads of one call (a proxy's, an interim answer's, the answer's own) with the trailers after its body, in
/// bytes: a service's head takes a few hundred. Under curl's own bound of the heads (300 KB), so that the message
/// is ours.
inline constexpr qsizetype MaxReplyHeadBytes = 256 * 1024;
/// Elements in a reply, and attributes on one element (the parser's time grows with the square of these).
inline constexpr int MaxReplyElements = 500'000;
inline constexpr int MaxElementAttributes = 64;
/// Records read from one reply, each counted as often as references reach it.
inline constexpr int MaxReplyRecords = 50'000;
/// References followed while one reply is read.
inline constexpr int MaxReplyReferences = 200'000;
/// One picture, decoded, and all the pictures of one reply.
inline constexpr qsizetype MaxPictureBytes = 1024 * 1024;
inline constexpr qsizetype MaxReplyPictureBytes = MaxReplyBytes;

} // namespace pelorin
