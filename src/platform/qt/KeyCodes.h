#pragma once

// Keys, modifiers and mouse buttons numbered as the program's key handlers expect them (KeyCode and
// Shift of the KeyDown and KeyUp events): 13 Enter, 27 Esc, 38 Up, 40 Down, 113 F2, letters by
// their capital's code.

#include <Qt>

namespace platform {

enum : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
};

// Mouse buttons and shift state as the mouse and key events report them.
enum : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// 0 for a key the numbering has no code for.
int CodiceTasto(int qtKey);
// vbShiftMask | vbCtrlMask | vbAltMask.
int StatoShift(Qt::KeyboardModifiers modifiers);

}  // namespace platform
