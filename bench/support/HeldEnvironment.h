#pragma once

// One environment of type T for the whole run of a benchmark program: made by the first
// benchmark that needs it, ended by main through ReleaseEnvironment while the application
// still runs, since its windows cannot outlive the application.

#include <memory>

namespace bench_support {

template <typename T>
std::unique_ptr<T>& HeldEnvironment() {
    static std::unique_ptr<T> held;
    return held;
}

template <typename T>
T& SharedEnvironment() {
    std::unique_ptr<T>& held = HeldEnvironment<T>();
    if (!held) held = std::make_unique<T>();
    return *held;
}

template <typename T>
void ReleaseEnvironment() {
    HeldEnvironment<T>().reset();
}

}  // namespace bench_support
