#pragma once

// A run-time error of the platform layer and of the store: a number and a description, as the
// error box shows them.

#include "platform/ErrorText.h"

#include <QString>

#include <stdexcept>

namespace platform {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}
    // Error `number` with its description from the program's table of errors.
    explicit RuntimeError(int number) : RuntimeError(number, DescrizioneErrore(number)) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

}  // namespace platform
