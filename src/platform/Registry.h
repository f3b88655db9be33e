#pragma once

// The classes root of the registry as the Linux desktop answers it, read only:
//   ".ext"                        -> the class of the extension: the desktop-file id of the
//                                    default application of its MIME type ("exefile" for ".exe")
//   "<class>\shell\open\command"  -> that application's command line (its Exec line, with the
//                                    file placeholder written "%1")
// and the programs that stand in for the Windows programs the program starts.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::registry {

// An opened key of the classes root; `open` is false for a key that does not exist.
struct Key {
    QString path;
    bool open = false;
};

Key openClassesRoot(const QString& path);
// The value (`name` "" = the default value) of an opened key; nullopt when there is none.
std::optional<QString> queryValue(const Key& key, const QString& name);

// The desktop's own program for a Windows program name such as "calc.exe" (an absolute path),
// or "" when none is installed.
QString programForWindowsName(const QString& name);
// The calculators looked for, in the order they are tried on this desktop.
QStringList calculatorCandidates();

// Splits a command line into program and arguments by the quoting rules of desktop entries
// ("..." with \" \` \$ \\ escapes); no shell is ever involved.
QStringList splitCommandLine(const QString& command);

}  // namespace platform::registry
