#pragma once

// Texts with accented letters written as u"..." literals in the tests.

#include <QString>

namespace testing_support {

inline QString u(const char16_t* s) {
    return QString::fromUtf16(s);
}

}  // namespace testing_support
