#pragma once

// A text put into a line edit by each of the ways a user has besides typing it: Ctrl+V,
// Shift+Insert, the box's own context menu, the middle button with the X11 selection (where the
// platform has one) and a drop, each through the events a user's action sends.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace testing_support {

// The ways a text comes into a box besides its keys, each as the user reaches it.
enum class Via { CtrlV, ShiftInsert, Menu, TastoCentrale, Rilascio };

inline const char* nomeVia(Via v) {
    switch (v) {
        case Via::CtrlV:
            return "Ctrl+V";
        case Via::ShiftInsert:
            return "Shift+Insert";
        case Via::Menu:
            return "context menu";
        case Via::TastoCentrale:
            return "middle button";
        case Via::Rilascio:
            return "drop";
    }
    return "?";
}

// The paste action of the menu that a right click on `box` opens.
inline QAction* incollaDelMenu(QLineEdit* box) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &e);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text().contains(u"Incolla"_qs) || a->text().contains(u"Paste"_qs)) return a;
    return nullptr;
}

// Puts `testo` into `box` by way `via`: over its selection or at its caret; the middle button
// and a drop at the end of the box.
inline void incolla(QLineEdit* box, const QString& testo, Via via) {
    if (!box->hasFocus()) {
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    QClipboard* appunti = QApplication::clipboard();
    const QPoint fine(box->width() - 3, box->height() / 2);
    switch (via) {
        case Via::CtrlV:
            appunti->setText(testo);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Via::ShiftInsert:
            appunti->setText(testo);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Via::Menu: {
            appunti->setText(testo);
            // A box that takes no text offers no paste in its menu.
            if (QAction* a = incollaDelMenu(box)) {
                EXPECT_TRUE(a->isEnabled());
                a->trigger();
            } else {
                EXPECT_TRUE(box->isReadOnly());
            }
            if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
            break;
        }
        case Via::TastoCentrale:
            appunti->setText(testo, QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, fine);
            break;
        case Via::Rilascio: {
            // A drop reaches the box that took the drag when it entered.
            QMimeData dati;
            dati.setText(testo);
            QDragEnterEvent entra(fine, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &entra);
            QDropEvent e(QPointF(fine), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &e);
            break;
        }
    }
    QApplication::processEvents();
}

// The ways that a platform without an X11 selection has.
inline bool viaDisponibile(Via via) {
    return via != Via::TastoCentrale || QApplication::clipboard()->supportsSelection();
}

constexpr Via TutteLeVie[] = {Via::CtrlV, Via::ShiftInsert, Via::Menu, Via::TastoCentrale,
                              Via::Rilascio};

}  // namespace testing_support
