#pragma once

// The error trap of every event handler of the windows. Qt's event delivery cannot be unwound by
// an exception (it leaks the event's data and may leave the toolkit's state half changed), so a
// handler's body runs through EseguiGestore: an error that the body's own traps let through is
// shown in the error box right there, with the error-trap convention, and the event ends normally.
// The application object's catch stays behind it as the last resort.

#include "common/WindowServices.h"

#include <functional>
#include <type_traits>
#include <utility>

// Runs `body` with the full error-trap convention (status "Pronto", default pointer, error box),
// or with the error box alone for Trap::BoxOnly; an error of a kind that ConTrappola does not
// know is shown as number 51, "Internal error". False when `body` raised an error.
bool EseguiGestore(const std::function<void()>& body, Trap kind = Trap::Full);

// `handler` as a slot for QObject::connect, run through EseguiGestore with the convention `kind`;
// it is given the signal's arguments when it takes them all, and none otherwise.
//     connect(button, &QPushButton::clicked, this, Gestore([this] { Command1_Click(); }));
template <typename F>
auto Gestore(F handler, Trap kind = Trap::Full) {
    return [handler = std::move(handler), kind](auto&&... args) mutable -> void {
        EseguiGestore(
            [&] {
                if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                    handler(std::forward<decltype(args)>(args)...);
                else
                    handler();
            },
            kind);
    };
}
