#pragma once

// The calculation arrays: an in-memory copy of the open job with the derived
// consistencies of every room, and the totals and thousandths of every unit once computed.
//
// Every per-unit array is indexed 1 .. NumUnita and every per-room array (unit i, room j) 1 ..
// NumVani[i]; index 0 is never a unit or a room. The arrays grow with the job: a job is always
// held whole, whatever the number of its units, rooms or list lines.

#include "common/Millesimi.h"
#include "common/NumberText.h"

#include <QChar>
#include <QHash>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

constexpr int MaxTabelle = 10;
constexpr int NumListe = 6;

struct CalcData {
    // General data.
    QString Descrizione1;
    QString Descrizione2;
    QString NoteLavoro;
    QString DataLavoro;  // "dd.mm.yyyy", "" when the job has no date
    QString TestoRelazione;
    int16_t NumTabelle = 0;
    std::array<QString, MaxTabelle + 1> NomeTabella;  // 1 .. NumTabelle
    // Field position (1 .. 10, "Tabella 1" .. "Tabella 10") of the k-th defined table: the
    // unit's flag character of that position is its membership of table k.
    std::array<int16_t, MaxTabelle + 1> PosizioneTabella{};

    int NumUnita = 0;

    // Per unit, in the order of the units' keys.
    std::vector<int16_t> NumeroUnita;
    std::vector<QString> RiferimentoUnita;
    std::vector<QString> LivelloUnita;
    std::vector<QString> ScalaUnita;  // upper case; "" = no staircase
    std::vector<float> HPiano;
    // FlagTabella[i][k], k = 1 .. NumTabelle: "X" = member of table k.
    std::vector<std::array<QChar, MaxTabelle + 1>> FlagTabella;
    std::vector<int> NumVani;

    // Per room [i][j], in the order of the rooms' positions.
    std::vector<std::vector<QString>> AmbienteVano;
    std::vector<std::vector<float>> ConsistenzaVano;      // C.R.
    std::vector<std::vector<float>> CoefDestinazione;     // C.D.
    std::vector<std::vector<float>> CoefOrientamento;     // C.O.
    std::vector<std::vector<float>> CoefProspetto;        // C.P.
    std::vector<std::vector<float>> CoefLuminosita;       // C.L.
    std::vector<std::vector<float>> CoefFunzionalita;     // C.FU.
    std::vector<std::vector<float>> CoefPianoRiduttore;   // P.R.
    std::vector<std::vector<float>> ConsistenzaFittizia;  // C.F.
    std::vector<std::vector<float>> ConsistenzaVirtuale;  // C.V.T.
    std::vector<std::vector<float>> ConsistenzaFinale;    // C.T.

    // Results per unit, written by the thousandths rules (Thousandths.h), never by the loader.
    // The loader only makes them long enough for the units it loaded; what an earlier
    // computation wrote stays until the next one.
    std::vector<double> ConsTotaleUI;
    std::vector<Millesimi> MillGenerali;
    std::vector<Millesimi> MillTabella;  // last special table, or MILL.PROP. of the last staircase
    std::vector<float> IndiceHP;
    std::vector<Millesimi> MillPiano;
    std::vector<Millesimi> MillScala;

    // Sets NumUnita = units, every unit empty and without rooms; the result arrays only grow.
    void DimensionaUnita(int units);
    // Adds unit NumUnita + 1, empty and without rooms; returns its index.
    int AggiungiUnita();
    // Gives unit i the rooms 1 .. rooms, all empty.
    void DimensionaVani(int i, int rooms);
    // Adds room NumVani[i] + 1 of unit i; returns its index.
    int AggiungiVano(int i);
    // Makes the result arrays hold index NumUnita.
    void DimensionaRisultati();

private:
    template <typename F>
    void PerVano(F f);
};

// The one set of calculation arrays of the program.
extern CalcData Module1;

// The entries of the six coefficient lists, rebuilt at every load: Voci[k][r - 1] is the entry
// of line r of list k (k = 1 .. 6), "[<code>] <value>" for a line with a code, else the
// value alone. A list ends with its first line whose value is empty (that line is kept).
struct VociLista {
    std::array<std::vector<QString>, NumListe + 1> Voci;
    // For each list, the first entry of each code: the entry's text up to its first "]" (only
    // entries that begin with "["), mapped to its place in Voci.
    std::array<QHash<QString, int>, NumListe + 1> PrimaPerCodice;

    // Fills list k from the text of its field (a TestoGriglia: value, code, description).
    void Carica(int k, const QString& testoLista);
};

// Fills each list k whose field Var<k> of the single row of "Variabili" is not Null; the lists
// of Null fields stay as they were. The store's errors reach the caller (no row: 3021).
void CaricaListe(dao::Database& db, VociLista& voci);

// The value that a coefficient text stands for: a text beginning with "[" is looked up in list
// k (first entry that begins with it, case-sensitive); any other text, or a code that no entry
// carries, is returned unchanged.
QString RisolviVariabile(const QString& testo, const VociLista& voci, int k);

// Reads the open job DbLavoro into Module1.
void CaricaDatiCalcolo();
// Reads the job `db` into `dati`. Errors of the store (dao::DaoError) reach the caller, and so
// does Overflow (platform::RuntimeError 6) for a figure beyond the range of a Single.
void CaricaDatiCalcolo(CalcData& dati, dao::Database& db);
