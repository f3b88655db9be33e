#pragma once

// The job halves of the building window's record operations on units ("Unità immobiliari")
// and rooms ("Vani"): they read and write the job database and nothing else, and return what
// the window needs to bring its unit list, rooms grid and tree into step.
//
// Each operation is one transaction: it is stored whole or not at all. A failing step rolls
// back what the steps before it wrote and raises the store's dao::DaoError; the window then
// changes nothing and shows the error box. Every operation that returns has committed its
// change to disk.
//
// Unit numbers and room positions are taken as `int`; the file's own range check refuses a
// number beyond a 16-bit Integer. A number that names no unit or room is no error: the
// operations below say what each does then.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lavoro {

// ChiaveUI: the unit number right-aligned in 5 characters ("    6").
QString ChiaveUI(int numero);
// ChiaveVano: ChiaveUI of the unit followed by the position right-aligned in 5 characters.
QString ChiaveVano(int unita, int posizione);

// A grid cell's number (column 0 of a row of the unit list or of the rooms grid): its text read
// as a number, the empty text reading as 0. A text that spells no whole number of Integer range
// gives 0, which names no unit and no room.
int NumeroCella(const QString& testo);

// The text of a tree node for a unit's Riferimento or a room's Ambiente: the name, or "-" when
// it is Null or empty.
QString TestoNodo(const dao::Value& nome);
QString TestoNodo(const QString& nome);

// Fields 2 to 6 of a row of "Unità immobiliari": Riferimento, Livello, Codice scala, H piano,
// Flag tabelle (Null where the row holds none).
using CampiUI = std::array<dao::Value, 5>;

// A row of the unit list as UI.AddItem takes it: the number, then a Tab and each of fields 2 to
// 5 (Null as empty), then, only when Flag tabelle is not Null, a Tab and each of its characters
// 1 to 10 (a character past the end of a shorter text is empty).
QString RigaElencoUI(int numero, const CampiUI& campi);

// ---- Units ----

struct NuovaUI {
    int Numero = 0;  // Riferimento unità: the highest number + 1, or 1
    QString Chiave;  // the last key in key order + 1, right-aligned; ChiaveUI(Numero) when none
};

// AggiungiUI: a unit (Numero, Chiave, every other field Null) with its first room (key Chiave
// followed by "    1", position 1). The window adds the list row "Numero", the node "UI:<Numero>"
// under "Scala_" and the node "UI:<Numero>_V:1", both with the text "-".
NuovaUI AggiungiUI(dao::Database& db);

// EliminaUI: deletes unit `numero` and all its rooms (nothing when there is none). Numbers are
// never given again below the highest one.
void EliminaUI(dao::Database& db, int numero);

// A room added to the copy of a unit.
struct VanoCopiato {
    int Posizione = 0;  // the source room's position (1 for the room of a copy without rooms)
    QString Chiave;
    dao::Value Ambiente;  // Null for the room of a copy without rooms
    QString testoNodo() const { return TestoNodo(Ambiente); }
};

struct UICopiata {
    int Numero = 0;
    QString Chiave;
    bool SorgenteTrovata = false;  // false: the source unit is not in the job
    CampiUI Campi;                 // fields 2 to 6 copied from the source (all Null when absent)
    // The copied rooms in the order they were added (the source query's order), or the one
    // empty room at position 1 when the source has none.
    std::vector<VanoCopiato> Vani;

    // The list row of the copy (RigaElencoUI).
    QString rigaElenco() const { return RigaElencoUI(Numero, Campi); }
    // The staircase code whose root the copy's node goes under ("" = "Scala_" alone).
    QString codiceScala() const { return Campi[2].toString(); }
    // The copy's node text: its Riferimento or "-".
    QString testoNodo() const { return TestoNodo(Campi[0]); }
};

// DuplicaUI: a copy of unit `numero` with a new number and key and fields 2 to 6 of the
// source, with a copy of each of its rooms (same position and values, under the new number);
// a copy of a unit without rooms gets one empty room at position 1. A source that does not
// exist gives a unit with only the new number and key and its first room.
// The window appends rigaElenco() to the list, adds the node "UI:<Numero>" under the staircase
// root of codiceScala() with testoNodo(), and under it the node "UI:<Numero>_V:<p>" with
// testoNodo() for each room of Vani, in order. The rooms grid is not touched.
UICopiata DuplicaUI(dao::Database& db, int numero);

// MemorizzaUI: stores the current cell of the unit list into unit `numero` (the number of
// column 0 of the current row). `riga` holds the texts of the current row's columns 0 to 14,
// `colonna` is the current column:
// - 1 to 4: field colonna + 1 = the cell's text riga[colonna], Null when empty;
// - 5 to 14: Flag tabelle rebuilt from all ten columns 5 to 14, character k "X" when column
//   4 + k is exactly "X", else a blank.
// Returns false when nothing was stored: no such unit, or a column outside 1 to 14. The window
// sets the node text of unit `numero` to TestoNodo(cell) when the column is 1, stored or not.
bool MemorizzaUI(dao::Database& db, int numero, int colonna, const QStringList& riga);

// ---- Rooms of unit `unita` (the number that TabFlex.Tag names) ----

struct NuovoVano {
    int Posizione = 0;  // the highest position of the unit + 1, or 1
    QString Chiave;     // ChiaveVano(unita, Posizione)
};

// AggiungiVano: an empty room at the next position. Nothing, and no value, when unit `unita`
// is not in the job. The window appends the grid row "Posizione" and the node
// "UI:<unita>_V:<Posizione>" with the text "-" under "UI:<unita>".
std::optional<NuovoVano> AggiungiVano(dao::Database& db, int unita);

// EliminaVano: deletes room `posizione` of unit `unita` (nothing when there is none). Other
// rooms keep their positions; a position deleted below the highest one stays a gap.
void EliminaVano(dao::Database& db, int unita, int posizione);

// Fields 3 to 10 of a row of "Vani": Ambiente, Consistenza reale and the six coefficients.
using CampiVano = std::array<dao::Value, 8>;

struct VanoDuplicato {
    int Posizione = 0;  // the new room's position: the highest + 1
    QString Chiave;
    bool SorgenteTrovata = false;  // false: an empty room was added instead of a copy
    CampiVano Campi;               // fields 3 to 10 of the new room: the source's, or all Null
    QString testoNodo() const { return TestoNodo(Campi[0]); }
};

// DuplicaVano: a copy of room `posizione` at the next position of unit `unita`, or an empty
// room there when the unit has no such room (position 0 of the empty row included). Nothing,
// and no value, when unit `unita` is not in the job.
// The window adds the node "UI:<unita>_V:<Posizione>" with testoNodo() under "UI:<unita>",
// and appends the grid row: Posizione, then, for a found source, a Tab and each cell of
// columns 1 on of the grid row that shows room `posizione`.
std::optional<VanoDuplicato> DuplicaVano(dao::Database& db, int unita, int posizione);

enum class EsitoVano {
    Memorizzato,  // stored; the window sets the room's node text when the column is 1
    NonTrovato,   // the room is not in the job: the window beeps
    Ignorato,     // position below 1 (the empty row) or a column outside 1 to 8: nothing
};

// MemorizzaVano: stores the current cell of the rooms grid (column `colonna`, 1 to 8, text
// `testo`) into field colonna + 2 of room `posizione` of unit `unita`, Null when the text is
// empty.
EsitoVano MemorizzaVano(dao::Database& db, int unita, int posizione, int colonna,
                        const QString& testo);

}  // namespace lavoro
