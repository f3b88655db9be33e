#pragma once

// Whether the building window's own code is filling its controls (1) or not (0): the change
// handlers of every panel then do nothing. One per window, given to each of its panels.

#include <cstdint>

class FillingState {
public:
    bool attivo() const { return stato_ == 1; }
    int16_t stato() const { return stato_; }
    void imposta(int16_t stato) { stato_ = stato; }

private:
    int16_t stato_ = 0;
};
