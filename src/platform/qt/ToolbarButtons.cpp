/*
 * Adds buttons to a toolbar and lets the keyboard reach and press them. Buttons are added first;
 * one pass over the toolbar's actions then makes each tool button a Tab stop and gives it the
 * shared key filter.
 */
#include "platform/qt/ToolbarButtons.h"

#include "platform/qt/EventFilter.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QObject>
#include <QToolBar>
#include <QToolButton>

namespace platform {

namespace {

// A tool button answers Space on its own; Enter and Return press it too.
bool tastoInvio(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier, which is masked out; Ctrl+Enter or
    // Shift+Return still fails the test.
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || m != Qt::NoModifier)
        return false;
    auto* b = qobject_cast<QToolButton*>(watched);
    if (!b || !b->isEnabled()) return false;
    // A key held down is swallowed but clicks only once.
    if (!k->isAutoRepeat()) b->click();
    return true;
}

}  // namespace

void BottoniDaTastiera(QToolBar* toolbar) {
    auto* filtro = new FiltroEventi(tastoInvio, toolbar);
    QWidget* precedente = nullptr;
    for (QAction* a : toolbar->actions()) {
        auto* b = qobject_cast<QToolButton*>(toolbar->widgetForAction(a));
        // An action shown by something else, such as a separator, is skipped, and the Tab chain
        // joins its neighbours.
        if (!b) continue;
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(filtro);
        if (precedente) QWidget::setTabOrder(precedente, b);
        precedente = b;
    }
}

QAction* AggiungiBottone(QToolBar* toolbar, const QString& key, const QIcon& icona,
                         const QString& testo) {
    QAction* a = toolbar->addAction(icona, testo);
    a->setObjectName(key);
    a->setData(key);
    a->setToolTip(testo);
    if (QWidget* w = toolbar->widgetForAction(a)) {
        w->setObjectName(key);
        w->setAccessibleName(testo);
    }
    return a;
}

}  // namespace platform
