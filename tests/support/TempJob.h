#pragma once

// A job file made by the program's own CreaTabelleBase in a temporary folder and opened as
// DbLavoro, with helpers that store units, rooms, coefficient lists, table names and the
// staircase table through the store. The job starts as a new job does (unit 1 with room 1)
// unless `empty` is asked for.

#include "support/TempDir.h"

#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>

namespace testing_support {

using dao::Value;

class TempJob {
public:
    enum Start { NewJob, Empty };

    explicit TempJob(Start start = Empty,
                        const QString& fileName = QStringLiteral("Lavoro.ZNF")) {
        path_ = dir_.file(fileName);
        DbLavoro = dao::Database::CreateDatabase(
            path_, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        PathLavoro = path_;
        CreaTabelleBase();
        if (start == Empty) {
            db().Execute(QStringLiteral("DELETE * FROM [Vani]"));
            db().Execute(QStringLiteral("DELETE * FROM [Unità immobiliari]"));
        }
    }
    ~TempJob() {
        if (DbLavoro) DbLavoro->Close();
        DbLavoro.reset();
        PathLavoro.clear();
    }
    TempJob(const TempJob&) = delete;
    TempJob& operator=(const TempJob&) = delete;

    dao::Database& db() { return *DbLavoro; }
    const QString& path() const { return path_; }
    const TempDir& dir() const { return dir_; }

    static QString chiaveUI(int numero) { return QString::number(numero).rightJustified(5, u' '); }
    static QString chiaveVano(int numero, int posizione) {
        return chiaveUI(numero) + QString::number(posizione).rightJustified(5, u' ');
    }

    // Row of "Unità immobiliari"; a Null Value leaves the field Null.
    struct Unit {
        Unit(int numero, Value riferimento = {}, Value livello = {}, Value scala = {},
             Value hPiano = {}, Value flag = {})
            : numero(numero),
              riferimento(std::move(riferimento)),
              livello(std::move(livello)),
              scala(std::move(scala)),
              hPiano(std::move(hPiano)),
              flag(std::move(flag)) {}
        int numero = 1;
        Value riferimento;
        Value livello;
        Value scala;
        Value hPiano;
        Value flag;  // "Flag tabelle": character k = "X" for a member of table k
    };
    void addUnit(const Unit& u) {
        auto rs = db().OpenRecordset(QStringLiteral("Unità immobiliari"), dao::dbOpenTable);
        rs->AddNew();
        rs->SetField(0, chiaveUI(u.numero));
        rs->SetField(1, u.numero);
        rs->SetField(2, u.riferimento);
        rs->SetField(3, u.livello);
        rs->SetField(4, u.scala);
        rs->SetField(5, u.hPiano);
        rs->SetField(6, u.flag);
        rs->Update();
        rs->Close();
    }

    // Row of "Vani": name, "Consistenza reale" and the six coefficients in field order.
    struct Room {
        int unit = 1;
        int posizione = 1;
        Value ambiente;
        Value consistenza;
        std::array<Value, 6> coef;
    };
    void addRoom(const Room& r) {
        auto rs = db().OpenRecordset(QStringLiteral("Vani"), dao::dbOpenTable);
        rs->AddNew();
        rs->SetField(0, chiaveVano(r.unit, r.posizione));
        rs->SetField(1, r.unit);
        rs->SetField(2, r.posizione);
        rs->SetField(3, r.ambiente);
        rs->SetField(4, r.consistenza);
        for (int k = 0; k < 6; ++k)
            rs->SetField(5 + k, r.coef[k]);
        rs->Update();
        rs->Close();
    }
    // A room whose six coefficients all hold the same text.
    void addRoom(int unit, int posizione, const Value& consistenza,
                 const Value& coef = Value(u"1")) {
        Room r;
        r.unit = unit;
        r.posizione = posizione;
        r.ambiente = Value(QStringLiteral("Vano %1").arg(posizione));
        r.consistenza = consistenza;
        r.coef.fill(coef);
        addRoom(r);
    }

    // A TestoGriglia: cells joined by Tab, every row ended by CR LF.
    static QString gridText(const QList<QStringList>& rows) {
        QString t;
        for (const QStringList& row : rows)
            t += row.join(u'\t') + QStringLiteral("\r\n");
        return t;
    }

    // Field Var<k> (k = 1 .. 6) of "Variabili": lines of value, code, description.
    void setList(int k, const Value& text) { setField(QStringLiteral("Variabili"), k, text); }
    void setList(int k, const QList<QStringList>& lines) { setList(k, Value(gridText(lines))); }

    // Field `position` of the single row of "Dati Generali" (1 Descrizione .. 16 Tabella Codici).
    void setGeneral(int position, const Value& v) {
        setField(QStringLiteral("Dati Generali"), position, v);
    }
    // "Tabella k" (k = 1 .. 10).
    void setTableName(int k, const Value& name) { setGeneral(5 + k, name); }
    // "Tabella Codici": lines of code, description, percent.
    void setStaircases(const QList<QStringList>& lines) { setGeneral(16, Value(gridText(lines))); }

    // Runs `fn` inside one transaction of the store's file (for building large jobs quickly).
    template <typename Fn>
    void inTransaction(Fn fn) {
        dao::Transaction t(db());
        fn();
        t.commit();
    }

private:
    void setField(const QString& table, int position, const Value& v) {
        auto rs = db().OpenRecordset(table, dao::dbOpenTable);
        rs->MoveFirst();
        rs->Edit();
        rs->SetField(position, v);
        rs->Update();
        rs->Close();
    }

    TempDir dir_;
    QString path_;
};

}  // namespace testing_support
