#pragma once

// A program folder of its own (for Zenfa.ini), a base database whose "Coefficenti" rows read
// "Lista 0" .. "Lista 6", an empty job open as DbLavoro, scripted dialogs, and helpers that open
// a list window as the user sees it and read back the job.

#include "BaseFixture.h"

#include "support/JobFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testing_entry {

using testing_support::JobFixture;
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

    // The background of cell (r, c).
    static QColor sfondo(platform::FlexGrid& g, int r, int c) {
        g.setRow(r);
        g.setCol(c);
        return g.CellBackColor();
    }

    testing_support::TempDir programma;
    BaseFixture base{BaseFixture::righe(7)};
    JobFixture job;
    ScriptedDialogs dialogs;
};

}  // namespace testing_entry
