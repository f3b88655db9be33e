#pragma once

// Toolbar buttons within reach of the keyboard, as the buttons of a form are: each takes the focus
// with Tab, in the order of its toolbar, and is pressed with Space, Enter or Return.

class QAction;
class QIcon;
class QString;
class QToolBar;

namespace platform {

// For the buttons the toolbar holds now; call it once its actions are added.
void BottoniDaTastiera(QToolBar* toolbar);

// A button added to `toolbar` with `icona` and the caption `testo`, which is its tooltip and what a
// screen reader announces. Its action and its button are named `key`, the action's data is `key`.
QAction* AggiungiBottone(QToolBar* toolbar, const QString& key, const QIcon& icona,
                         const QString& testo);

}  // namespace platform
