#include "entry/building/qt/BuildingRecords.h"

#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "entry/building/BuildingTree.h"
#include "entry/building/UnitRecords.h"
#include "jobdb/JobGlobals.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

using platform::FlexGrid;
using platform::KeyedTree;

namespace {

// A grid that shows nothing holds one data row with an empty number cell.
bool SoloRigaVuota(const FlexGrid& g) {
    return g.Rows() == g.FixedRows() + 1 && g.TextMatrix(g.FixedRows(), 0).isEmpty();
}

// Appends a row; a grid that showed only its empty row then shows the new row in its place, as
// a fresh load would.
void AccodaRiga(FlexGrid& g, const QString& riga) {
    const bool vuota = SoloRigaVuota(g);
    g.AddItem(riga);
    if (vuota) g.RemoveItem(g.FixedRows());
}

void SvuotaRiga(FlexGrid& g, int r) {
    for (int c = 0; c < g.Cols(); ++c)
        g.setTextMatrix(r, c, QString());
}

// Removes the first data row whose number is `numero`. The grid cannot lose its only data row:
// that row is emptied instead and the grid shows nothing, as a fresh load shows it.
void TogliRiga(FlexGrid& g, int numero) {
    const int r = RigaDelNumero(g, numero);
    if (r < 0) return;
    if (g.Rows() - g.FixedRows() > 1)
        g.RemoveItem(r);
    else
        SvuotaRiga(g, r);
}

// The rooms grid of no unit: its header and one empty row.
void SvuotaGriglia(FlexGrid& g) {
    while (g.Rows() - g.FixedRows() > 1)
        g.RemoveItem(g.Rows() - 1);
    if (g.Rows() > g.FixedRows()) SvuotaRiga(g, g.FixedRows());
    g.setTag(QString());
}

// A node is added only under a parent that is in the tree: a unit whose staircase has no root
// is in the list but not in the tree, and so are its rooms.
void AggiungiNodo(KeyedTree& t, const QString& padre, const QString& chiave, const QString& testo) {
    if (padre.isEmpty() || !t.Nodes().Exists(padre) || t.Nodes().Exists(chiave)) return;
    t.Nodes().Add(padre, platform::tvwChild, chiave, testo);
}

void TogliNodo(KeyedTree& t, const QString& chiave) {
    if (platform::TreeNode* n = t.Nodes().find(chiave)) t.Nodes().Remove(n);
}

// The root a unit's node goes under: "Scala_" for no code; none for an empty code, which no
// root stands for.
QString RadiceDelCodice(const dao::Value& codice) {
    if (codice.isNull()) return albero::ChiaveRadice(QString());
    const QString c = codice.toString();
    return c.isEmpty() ? QString() : albero::ChiaveRadice(c);
}

}  // namespace

std::optional<int> UnitaDeiVani(const FlexGrid& tabFlex) {
    const int n = lavoro::NumeroCella(tabFlex.Tag());
    if (n < 1) return std::nullopt;
    return n;
}

int RigaDelNumero(const FlexGrid& ui, int numero) {
    for (int r = ui.FixedRows(); r < ui.Rows(); ++r)
        if (lavoro::NumeroCella(ui.TextMatrix(r, 0)) == numero) return r;
    return -1;
}

bool RecordEdificio::AggiungiUI() {
    return EseguiGestore([&] {
        const lavoro::NuovaUI nuova = lavoro::AggiungiUI(LavoroAperto());
        AccodaRiga(ui_, QString::number(nuova.Numero));
        const QString nodo = albero::ChiaveNodoUI(nuova.Numero);
        AggiungiNodo(navig_, albero::ChiaveRadice(QString()), nodo, lavoro::TestoNodo(QString()));
        AggiungiNodo(navig_, nodo, albero::ChiaveNodoVano(nuova.Numero, 1),
                     lavoro::TestoNodo(QString()));
    });
}

bool RecordEdificio::EliminaUI(int numero) {
    return EseguiGestore([&] {
        lavoro::EliminaUI(LavoroAperto(), numero);
        TogliRiga(ui_, numero);
        // Room nodes hang only under their unit's node and go with it.
        TogliNodo(navig_, albero::ChiaveNodoUI(numero));
        if (UnitaDeiVani(tabFlex_) == numero) SvuotaGriglia(tabFlex_);
    });
}

bool RecordEdificio::DuplicaUI(int numero) {
    return EseguiGestore([&] {
        const lavoro::UICopiata copia = lavoro::DuplicaUI(LavoroAperto(), numero);
        AccodaRiga(ui_, copia.rigaElenco());
        const QString nodo = albero::ChiaveNodoUI(copia.Numero);
        AggiungiNodo(navig_, RadiceDelCodice(copia.Campi[2]), nodo, copia.testoNodo());
        for (const lavoro::VanoCopiato& v : copia.Vani)
            AggiungiNodo(navig_, nodo, albero::ChiaveNodoVano(copia.Numero, v.Posizione),
                         v.testoNodo());
    });
}

bool RecordEdificio::AggiungiVano() {
    const std::optional<int> unita = UnitaDeiVani(tabFlex_);
    if (!unita) return true;
    return EseguiGestore([&] {
        const std::optional<lavoro::NuovoVano> nuovo = lavoro::AggiungiVano(LavoroAperto(), *unita);
        if (!nuovo) return;
        AccodaRiga(tabFlex_, QString::number(nuovo->Posizione));
        AggiungiNodo(navig_, albero::ChiaveNodoUI(*unita),
                     albero::ChiaveNodoVano(*unita, nuovo->Posizione),
                     lavoro::TestoNodo(QString()));
    });
}

bool RecordEdificio::EliminaVano(int posizione) {
    const std::optional<int> unita = UnitaDeiVani(tabFlex_);
    if (!unita) return true;
    return EseguiGestore([&] {
        lavoro::EliminaVano(LavoroAperto(), *unita, posizione);
        TogliRiga(tabFlex_, posizione);
        TogliNodo(navig_, albero::ChiaveNodoVano(*unita, posizione));
    });
}

bool RecordEdificio::DuplicaVano(int posizione) {
    const std::optional<int> unita = UnitaDeiVani(tabFlex_);
    if (!unita) return true;
    return EseguiGestore([&] {
        const std::optional<lavoro::VanoDuplicato> copia =
            lavoro::DuplicaVano(LavoroAperto(), *unita, posizione);
        if (!copia) return;
        QString riga = QString::number(copia->Posizione);
        // The copy shows what the source row shows.
        const int sorgente = copia->SorgenteTrovata ? RigaDelNumero(tabFlex_, posizione) : -1;
        if (sorgente >= 0)
            for (int c = 1; c < tabFlex_.Cols(); ++c)
                riga += u'\t' + tabFlex_.TextMatrix(sorgente, c);
        AccodaRiga(tabFlex_, riga);
        AggiungiNodo(navig_, albero::ChiaveNodoUI(*unita),
                     albero::ChiaveNodoVano(*unita, copia->Posizione), copia->testoNodo());
    });
}
