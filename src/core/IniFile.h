#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelorin {

/// A settings file of "[Section]" lines and "Key=Value" lines, as Windows programs keep them. Sections and keys match
/// in any letter case, and writing keeps the other lines, their order and their spelling as they were.
class IniFile {
public:
    /// A missing file reads as empty and is not created. Throws Error when the file cannot be read.
    static IniFile Load(const QString& path);

    /// Nothing when the key is missing; a key present with an empty value gives the empty text.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString Value(const QString& section, const QString& key, const QString& fallback) const;
    /// Adds the section or the key at its end when it is missing.
    void SetValue(const QString& section, const QString& key, const QString& value);

    /// Writes beside the file and moves into place, in the file's own encoding and line ends (UTF-8 where the Thai
    /// code page cannot hold a value), with the access of the file it replaces. Returns, in Thai, what of that
    /// access could not be given. Throws Error.
    QString Save(const QString& path) const;

private:
    /// The line that holds the key, or -1; `end` is where a new key of the section goes, or -1 for no section.
    int Find(const QString& section, const QString& key, int* end = nullptr) const;

    QStringList Lines_;
    /// How the file was written: on Windows, lines end in CR LF and the text may be in the Thai code page.
    bool CrLf_ = false;
    bool ThaiCodePage_ = false;
    bool ByteOrderMark_ = false;
    bool EndsLastLine_ = true;
};

} // namespace pelorin
