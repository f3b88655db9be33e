#pragma once

// Profile strings: a settings file made of "[section]" headers and "key=value" lines, read and
// written one key at a time. Section and key names match without regard to letter case; a
// write changes only the line of its key (or adds the section or key) and keeps every other
// byte of the file; the file is replaced atomically, never left half written.

#include <QString>

#include <optional>

namespace platform {

// The value of `key` in `section`, blanks around it removed (and, with `stripQuotes`, one pair
// of enclosing double quotes); nullopt when the file, section or key is missing or the file
// cannot be read.
std::optional<QString> readProfileString(const QString& file, const QString& section,
                                         const QString& key, bool stripQuotes = true);

// Writes `key=value` into `section`, creating the file, the section or the key when missing.
// Returns false (and leaves the file as it was) when the file cannot be read or written, or
// when a name or the value would break the line structure of the file.
bool writeProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

}  // namespace platform
