#pragma once

// A job made by the program's own code, a program folder of its own for the settings file,
// scripted dialogs, and the building window opened in an MDI area as the main window opens it.

#include "support/TempJob.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "entry/building/qt/BuildingWindow.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testing_building {

using testing_support::TempJob;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::Value;

// A room with its name and area, the other fields left empty.
inline void addRoom(TempJob& job, int unit, int pos, const Value& ambiente,
                    const Value& consistenza = {}) {
    TempJob::Room r;
    r.unit = unit;
    r.posizione = pos;
    r.ambiente = ambiente;
    r.consistenza = consistenza;
    job.addRoom(r);
}

class BuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaCartellaProgramma(programma.path());
        area.resize(1500, 950);
        area.show();
        QApplication::setActiveWindow(&area);
    }
    void TearDown() override {
        area.closeAllSubWindows();
        ImpostaCartellaProgramma(QString());
    }

    void scriviIni(const QByteArray& text) {
        QFile f(programma.file(QStringLiteral("Zenfa.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString ini() const {
        QFile f(programma.file(QStringLiteral("Zenfa.ini")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    Parametri& apri() {
        w = MostraParametri(&area);
        QApplication::processEvents();
        return *w;
    }
    void chiudi() {
        sub()->close();
        QApplication::processEvents();
        w = nullptr;
    }
    QMdiSubWindow* sub() const { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

    // Column 0 of the data rows of a grid.
    static QStringList colonna0(const platform::FlexGrid& g) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, 0);
        return out;
    }
    static QStringList riga(const platform::FlexGrid& g, int r) {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c)
            out << g.TextMatrix(r, c);
        return out;
    }
    // Every row of the units and the rooms tables as the job file holds them, in key order.
    QStringList contenuto() {
        QStringList out;
        for (const QString& t : {QStringLiteral("Unità immobiliari"), QStringLiteral("Vani")}) {
            auto rs = job.db().OpenRecordset(
                QStringLiteral("SELECT * FROM [%1] ORDER BY [Chiave];").arg(t),
                dao::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList campi;
                for (int f = 0; f < rs->FieldCount(); ++f)
                    campi << (rs->FieldIsNull(f) ? QStringLiteral("<Null>")
                                                 : rs->Fields(f).toString());
                out << campi.join(u'|');
            }
        }
        return out;
    }
    static QStringList voci(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // A click on a node of the tree, its parents opened first so that it is on screen.
    void clicNodo(const QString& key) {
        platform::TreeNode* n = w->Navig()->Nodes().Item(key);
        for (platform::TreeNode* p = n->Parent(); p; p = p->Parent())
            p->setExpanded(true);
        w->Navig()->scrollToItem(n);
        const QRect r = w->Navig()->visualItemRect(n);
        QTest::mouseClick(w->Navig()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A click on column 1 of row `row` of the unit list.
    void clicRiga(int row) {
        platform::FlexGrid* g = w->UI();
        const int prima = g->Row();
        g->setRow(row);
        g->setCol(1);
        const QPoint punto = g->cellRect().center();
        g->setRow(prima);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    }
    // Chooses entry `index` of a filter with the keyboard, as a user does.
    void scegli(QComboBox* c, int index) {
        c->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        while (c->currentIndex() < index)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > index)
            QTest::keyClick(c, Qt::Key_Up);
    }
    static QString chiaveSelezionata(const Parametri& p) {
        const platform::TreeNode* n = p.Navig()->SelectedItem();
        return n ? n->Key() : QString();
    }

    TempDir programma;
    ScriptedDialogs dialogs;
    TempJob job;
    QMdiArea area;
    Parametri* w = nullptr;
};

}  // namespace testing_building
