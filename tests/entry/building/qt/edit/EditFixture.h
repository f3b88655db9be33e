#pragma once

// A small building for the edits of the building window: staircases A, B and the four-letter
// code CDEF; unit 1 (A, flags of tables 1 and 3) with two rooms, unit 2 without staircase,
// unit 3 (B) with one room; tables 1 and 3 named, the others not; coefficient list 1 of
// "[N] 1.00" and "0.95". What the window stores is read back from the job file.

#include "entry/building/qt/BuildingFixture.h"

#include <QAbstractItemView>

#include <sqlite3.h>

namespace testing_building {

class EditTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        job.setStaircases({{u"A"_qs}, {u"B"_qs}, {u"CDEF"_qs}});
        job.setTableName(1, Value(u"Scale"_qs));
        job.setTableName(3, Value(u"Ascensore"_qs));
        job.setList(1, QList<QStringList>{{u"1.00"_qs, u"N"_qs}, {u"0.95"_qs, u""_qs}});
        job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(u"A"_qs), Value(u"3.10"_qs),
                     Value(u"X X       "_qs)});
        job.addUnit({2, Value(u"Seconda"_qs), Value(u"1"_qs)});
        job.addUnit({3, Value(u"Terza"_qs), Value(u"2"_qs), Value(u"B"_qs)});
        TempJob::Room bagno;
        bagno.unit = 1;
        bagno.posizione = 1;
        bagno.ambiente = Value(u"Bagno"_qs);
        bagno.consistenza = Value(u"4.5"_qs);
        bagno.coef.fill(Value(u"[N]"_qs));
        job.addRoom(bagno);
        job.addRoom(1, 2, Value(u"12"_qs));
        job.addRoom(3, 1, Value(u"20"_qs));
    }

    Parametri& apriSu(int pagina) {
        Parametri& p = apri();
        p.tbsOptions()->setCurrentIndex(pagina);
        QApplication::processEvents();
        return p;
    }

    // Field `pos` of unit `n` and of room `pos` of unit `n`, as the job file holds them.
    Value campoUI(int n, int pos) {
        auto rs = job.db().OpenRecordset(
            QStringLiteral("SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità]=%1").arg(n),
            dao::dbOpenSnapshot);
        return rs->RecordCount() > 0 ? rs->Fields(pos) : Value(u"<none>"_qs);
    }
    Value campoVano(int n, int posizione, int pos) {
        auto rs = job.db().OpenRecordset(
            QStringLiteral("SELECT * FROM [Vani] WHERE [Riferimento unità]=%1 AND [Posizione]=%2")
                .arg(n)
                .arg(posizione),
            dao::dbOpenSnapshot);
        return rs->RecordCount() > 0 ? rs->Fields(pos) : Value(u"<none>"_qs);
    }
    // Rows the job file has written since the window opened.
    int scritture() const { return sqlite3_total_changes(DbLavoro->handle()) - inizio; }
    void contaDaOra() { inizio = sqlite3_total_changes(DbLavoro->handle()); }

    // Keys as a user types them: each goes to the control that has the focus.
    static void digita(const QString& testo) {
        for (const QChar c : testo)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, c,
                                Qt::NoModifier);
    }
    static void premi(Qt::Key tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), tasto, mod);
        QApplication::processEvents();
    }
    // The grid with the focus on cell (row, col), reached as the keyboard reaches it.
    static void cella(platform::FlexGrid* g, int row, int col) {
        g->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        g->setRow(row);
        g->setCol(col);
    }
    static QPoint centro(platform::FlexGrid* g, int row, int col) {
        const int r = g->Row(), c = g->Col();
        g->setRow(row);
        g->setCol(col);
        const QPoint p = g->cellRect().translated(-g->viewport()->geometry().topLeft()).center();
        g->setRow(r);
        g->setCol(c);
        return p;
    }
    static void clic(QWidget* w, QPoint p = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
        QApplication::processEvents();
    }
    static void doppioClic(QWidget* w, QPoint p = {}) {
        QTest::mouseDClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
        QApplication::processEvents();
    }
    QLineEdit* txtEdit1() const { return w->findChild<QLineEdit*>(u"TxtEdit1"_qs); }
    QLineEdit* txtEdit() const { return w->findChild<QLineEdit*>(u"TxtEdit"_qs); }
    QString padre(const QString& chiave) const {
        const platform::TreeNode* n = w->Navig()->Nodes().Item(chiave);
        return n->Parent() ? n->Parent()->Key() : QString();
    }
    QString testoNodo(const QString& chiave) const {
        return w->Navig()->Nodes().Item(chiave)->Text();
    }

    int inizio = 0;
};

}  // namespace testing_building
