#pragma once

// The descriptions of the run-time errors that the program's runtime and its store raise, in
// Italian, by number: the one table both platform::RuntimeError and dao::DaoError take their
// descriptions from.

#include <QString>

namespace platform {

// The description of error `number`; where it names an object (a file, a table, a field, a
// count) `argomento` stands in its place. A number outside the table has a description of its
// own that says so.
QString DescrizioneErrore(int number, const QString& argomento = QString());

}  // namespace platform
