#pragma once

#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// Runs `f` and returns the number of the store or run-time error it raised, or 0. Every error
// the program raises carries a description for the error box.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        EXPECT_FALSE(e.description().isEmpty());
        return e.number();
    }
    return 0;
}

}  // namespace testing_support
