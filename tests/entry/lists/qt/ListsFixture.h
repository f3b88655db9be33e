#pragma once

// A program folder of its own (for Zenfa.ini), a base database whose "Coefficenti" rows read
// "Lista 0" .. "Lista 6", an empty job open as DbLavoro, scripted dialogs, and helpers that open
// a list window as the user sees it and read back the job.

#include "entry/lists/BaseFixture.h"

#include "support/Pasting.h"
#include "support/TempJob.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "platform/qt/FlexGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace testing_entry {

using testing_support::TempJob;
using testing_support::ScriptedDialogs;
using testing_support::incolla;
using testing_support::nomeVia;
using testing_support::Via;
using testing_support::viaDisponibile;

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
