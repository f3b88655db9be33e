#pragma once

// A program folder of its own (for Zenfa.ini), a base database whose "Coefficenti" rows read
// "Lista 0" .. "Lista 6", an empty job open as DbLavoro, scripted dialogs, and helpers that open
// a list window as the user sees it and read back the job.

#include "entry/lists/BaseFixture.h"

#include "support/TempJob.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "platform/qt/FlexGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace testing_entry {

using testing_support::TempJob;
using testing_support::ScriptedDialogs;

constexpr const char16_t* Domanda = u"Vuoi salvare i cambiamenti?";

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override { ImpostaCartellaProgramma(programma.path()); }
    void TearDown() override { ImpostaCartellaProgramma(QString()); }

    // Loads the window and shows it active, as the toolbar does (without the modal loop).
    template <typename Finestra>
    std::unique_ptr<Finestra> apri() {
        auto w = std::make_unique<Finestra>();
        w->Form_Load();
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // The width the window gives a column when the settings hold none.
    template <typename Finestra>
    static int larghezzaSenzaImpostazioni(int colonna) {
        Finestra senzaImpostazioni;
        senzaImpostazioni.Form_Load();
        return senzaImpostazioni.Lavori->ColWidth(colonna);
    }

    static void clicca(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void scegliScheda(QTabBar* schede, int indice) {
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(indice).center());
    }
    // Focus on the box by the keyboard, its text replaced by what is typed, then Tab.
    static void scrivi(QWidget* box, const QString& testo) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Keys typed where the focus is, as a person types them.
    static void digita(const QString& testo) {
        for (QChar c : testo)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void premi(Qt::Key tasto) { QTest::keyClick(QApplication::focusWidget(), tasto); }
    static void vaiACella(platform::FlexGrid& g, int r, int c) {
        g.setFocus(Qt::MouseFocusReason);
        g.setRow(r);
        g.setCol(c);
    }

    // The grid's editor opened over cell (r, c) by the mouse: a click, then a double click.
    static void doppioClicSuCella(platform::FlexGrid& g, int r, int c) {
        g.setRow(r);
        g.setCol(c);
        const QPoint p = g.cellRect().translated(-g.viewport()->geometry().topLeft()).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }

    // The ways text comes into a box with the mouse alone.
    enum class ConIlMouse { MenuIncolla, TastoCentrale, Trascinamento };

    // `testo` put into `box` the given way; false where the platform has no such way (no X11
    // selection for the middle button).
    static bool incollaConIlMouse(QLineEdit* box, ConIlMouse modo, const QString& testo) {
        const QPoint dove(box->width() - 2, box->height() / 2);
        switch (modo) {
            case ConIlMouse::MenuIncolla: {
                QApplication::clipboard()->setText(testo);
                QContextMenuEvent e(QContextMenuEvent::Mouse, dove, box->mapToGlobal(dove));
                QApplication::sendEvent(box, &e);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) {
                    ADD_FAILURE() << "the box opened no context menu";
                    return false;
                }
                // The paste item, in whatever language: the one that shows the paste keys.
                const QString tasti =
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                QAction* incolla = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().section(u'\t', 1) == tasti) incolla = a;
                if (!incolla || !incolla->isEnabled()) {
                    ADD_FAILURE() << "no enabled paste item in the context menu";
                    menu->close();
                    return false;
                }
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(incolla).center());
                break;
            }
            case ConIlMouse::TastoCentrale:
                if (!QApplication::clipboard()->supportsSelection()) return false;
                QApplication::clipboard()->setText(testo, QClipboard::Selection);
                QTest::mouseClick(box, Qt::MiddleButton, {}, dove);
                break;
            case ConIlMouse::Trascinamento: {
                QMimeData dati;
                dati.setText(testo);
                QDragEnterEvent entra(dove, Qt::CopyAction, &dati, Qt::LeftButton, {});
                QApplication::sendEvent(box, &entra);
                QDragMoveEvent muovi(dove, Qt::CopyAction, &dati, Qt::LeftButton, {});
                QApplication::sendEvent(box, &muovi);
                QDropEvent lascia(QPointF(dove), Qt::CopyAction, &dati, Qt::LeftButton, {});
                QApplication::sendEvent(box, &lascia);
                break;
            }
        }
        QApplication::processEvents();
        return true;
    }
    static const char* nome(ConIlMouse modo) {
        switch (modo) {
            case ConIlMouse::MenuIncolla:
                return "context menu";
            case ConIlMouse::TastoCentrale:
                return "middle button";
            case ConIlMouse::Trascinamento:
                return "drop";
        }
        return "";
    }

    // What a screen reader announces for the control.
    static QString nomeAccessibile(QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    }

    int domande() const {
        return static_cast<int>(dialogs.messages().count(QString::fromUtf16(Domanda)));
    }

    dao::Value campo(const QString& tabella, int posizione) {
        auto rs = job.db().OpenRecordset(tabella, dao::dbOpenTable);
        rs->MoveFirst();
        return rs->Fields(posizione);
    }

    QString ini() const {
        QFile f(FileIni());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    void scriviIni(const QByteArray& testo) {
        QFile f(FileIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }

    // Four columns under one fixed row and column, with these headings and alignments (the
    // headings always centred).
    static void verificaColonne(platform::FlexGrid& g, const QStringList& intestazioni,
                                const std::array<int, 4>& allineamenti) {
        EXPECT_EQ(g.Cols(), 4);
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.FixedCols(), 1);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(g.TextMatrix(0, c), intestazioni.value(c));
            EXPECT_EQ(g.ColAlignment(c), allineamenti[static_cast<size_t>(c)]) << c;
            EXPECT_EQ(g.FixedAlignment(c), 4) << c;
        }
    }

    // The background of cell (r, c).
    static QColor sfondo(platform::FlexGrid& g, int r, int c) {
        g.setRow(r);
        g.setCol(c);
        return g.CellBackColor();
    }

    testing_support::TempDir programma;
    BaseFixture base{BaseFixture::righe(7)};
    TempJob job;
    ScriptedDialogs dialogs;
};

}  // namespace testing_entry
