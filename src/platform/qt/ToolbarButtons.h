#pragma once

// Toolbar buttons within reach of the keyboard, as the buttons of a form are: each takes the focus
// with Tab, in the order of its toolbar, and is pressed with Space, Enter or Return.

class QToolBar;

namespace platform {

// For the buttons the toolbar holds now; call it once its actions are added.
void BottoniDaTastiera(QToolBar* toolbar);

}  // namespace platform
