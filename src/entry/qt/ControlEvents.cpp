/*
 * Turns chosen events of registered widgets into calls of handlers. The filter sees an event
 * before the widget does, finds the widget's entry, runs the matching handler if one is set, and
 * lets the event go on.
 */
#include "entry/qt/ControlEvents.h"

#include "common/qt/HandlerTrap.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

// Register a widget once, with all its handlers together: the search stops at the first entry, so
// a second one for the same widget would not be reached.
void EventiControllo::segui(QWidget* controllo, Gestori gestori) {
    voci_.push_back({controllo, std::move(gestori)});
    controllo->installEventFilter(this);
}

bool EventiControllo::eventFilter(QObject* watched, QEvent* event) {
    const std::function<void()>* gestore = nullptr;
    for (const Voce& v : voci_) {
        if (v.controllo != watched) continue;
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
                    QApplication::activePopupWidget())
                    break;
                gestore =
                    event->type() == QEvent::FocusIn ? &v.gestori.gotFocus : &v.gestori.lostFocus;
                break;
            case QEvent::Close:
                gestore = &v.gestori.chiusura;
                break;
            case QEvent::MouseButtonDblClick:
                gestore = &v.gestori.dblClick;
                break;
            case QEvent::KeyRelease: {
                const auto* k = static_cast<QKeyEvent*>(event);
                // A key held down can send repeated releases; only the real one counts.
                if (k->key() == Qt::Key_Escape && !k->isAutoRepeat())
                    gestore = &v.gestori.escRilasciato;
                break;
            }
            default:
                break;
        }
        break;
    }
    if (gestore && *gestore) {
        // A copy: the handler may change what this filter follows.
        const std::function<void()> f = *gestore;
        EseguiGestore(f);
    }
    // No event is held back: after the chiusura handler, the widget still gets the close event and
    // settles it itself.
    return false;
}
