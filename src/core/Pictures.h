#pragma once

#include "platform/data/Value.h"

#include <QByteArray>
#include <QString>

namespace pelorin {

class DataModule;

/// Photographs and the school's logo are stored as JPEG, at most this many pixels on the longer side.
constexpr int LongestPictureSide = 300;

/// Shrinks a size whose longer side is above the limit to the limit, keeping the proportion (the shorter side is
/// cut, not rounded, but never below one pixel); a smaller size is kept.
void FitPictureSize(int& width, int& height);

/// A .jpg, .jpeg or .bmp file (the extension in any case), redrawn at the fitted size and encoded as JPEG. Throws
/// Error for any other extension and for a file that does not read as a picture.
QByteArray LoadPictureAsJpeg(const QString& file);

/// Stores the picture as the photograph of the person of that type (0 student, 1 teacher) and code, replacing the
/// one it had. False, with nothing stored, when there is no such person. Throws Error when the file is no picture,
/// and DataSetError when the row cannot be written; nothing is stored then either.
bool SavePersonPicture(DataModule& dm, const QString& file, const QString& personCode, int personTypeID);
/// The same for the person with that key. Throws as SavePersonPicture does.
void StorePersonPicture(DataModule& dm, const QString& file, const Value& personID);

} // namespace pelorin
