// How the frame of the building window coordinates its panels: the lookup lists at opening,
// the unit on show in the detail and rooms pages, a detail change routed through the unit's list
// row, the tree and the detail page kept in step with a stored cell, and the right-click menus.

#include "entry/building/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "entry/building/BuildingLookups.h"
#include "entry/building/UnitDetail.h"
#include "entry/building/UnitRecords.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/BuildingMenus.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/DetailPanel.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/TreePanel.h"
#include "entry/building/qt/UnitListPanel.h"
#include "jobdb/JobGlobals.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using lavoro::NumeroCella;

namespace {

void Riempi(QComboBox* scelta, const QStringList& voci) {
    scelta->clear();
    scelta->addItem(QStringLiteral(" "));
    scelta->addItems(voci);
    // As loaded, no entry is chosen yet.
    scelta->setCurrentIndex(-1);
}

}  // namespace

void Parametri::LeggiDatiGenerali() {
    const DatiFinestra d = LeggiDatiFinestra(LavoroAperto());
    for (int k = 0; k < 10; ++k) {
        const NomeTabella& nome = d.tabelle[static_cast<size_t>(k)];
        QCheckBox* box = Check1(k);
        if (nome.azione == NomeTabella::Azione::Nascondi) {
            box->hide();
        } else if (nome.azione == NomeTabella::Azione::Mostra) {
            // A table's name as the user wrote it: an "&" is no accelerator.
            box->setText(QString(nome.testo).replace(QLatin1Char('&'), QStringLiteral("&&")));
            box->show();
        }
    }
    for (QComboBox* scelta : {Combo1(), Combo2(), CodScala()})
        Riempi(scelta, d.codiciScala);
    if (d.livelli) Riempi(Livello(), *d.livelli);
    vani_->CaricaScelte(LavoroAperto());
}

void Parametri::DatiVani() {
    const std::optional<int> n = albero_->UnitaSelezionata();
    if (!n) return;

    // Setting the row collapses the selection: a range just selected with the mouse keeps its
    // rows for the right-click menu.
    const int r = elenco_->RigaUnita(*n);
    if (r > 0 && UI()->Row() != r) UI()->setRow(r);

    std::optional<SchedaUnita> scheda;
    QStringList vani;
    const bool letto = EseguiGestore([&] {
        scheda = LeggiSchedaUnita(LavoroAperto(), *n);
        vani = RigheVani(LavoroAperto(), *n);
    });
    if (!letto) {
        // Nothing of the unit shown before may pass for this one's.
        dettaglio_->Svuota();
        vani_->Svuota();
        return;
    }
    if (scheda) dettaglio_->Mostra(*scheda);
    vani_->Mostra(*n, vani);
}

void Parametri::Navig_Click() {
    // The unit list's commits are quiet while another unit is shown, and showing it moves the
    // list's current row: an edit pending in the list goes into its own unit first.
    elenco_->ConcludiModifica();
    riempimento_.imposta(1);
    DatiVani();
    riempimento_.imposta(0);
}

void Parametri::UI_Click() {
    if (UI()->Row() == 0) return;
    const int16_t stato = riempimento_.stato();
    riempimento_.imposta(1);
    if (!albero_->SelezionaUnita(NumeroCella(UI()->TextMatrix(UI()->Row(), 0)))) {
        riempimento_.imposta(stato);
        return;
    }
    DatiVani();
    riempimento_.imposta(0);
}

void Parametri::collegaPannelli() {
    // The right-click menus of the two grids, and the same menus opened with the Menu key or
    // Shift+F10.
    connect(UI(), &platform::FlexGrid::MouseDown, this,
            Gestore([this](int button, int shift, int x, int y) {
                UI_MouseDown(button, shift, x, y);
            }));
    connect(TabFlex(), &platform::FlexGrid::MouseDown, this,
            Gestore([this](int button, int shift, int x, int y) {
                TabFlex_MouseDown(button, shift, x, y);
            }));
    for (platform::FlexGrid* griglia : {UI(), TabFlex()}) {
        connect(griglia, &platform::FlexGrid::KeyboardMenu, this, Gestore([this, griglia] {
                    menuDx(*griglia,
                           [griglia](const ComandiMenuDx& c) { MenuDxTastiera(*griglia, c); });
                }));
    }

    UnitListPanel::Azioni elenco;
    elenco.anteprimaTasti = [this](bool attiva) { keyPreview_ = attiva; };
    elenco.rigaCliccata = [this] { UI_Click(); };
    elenco.unitaMemorizzata = [this](int numero, int colonna, const QStringList& riga) {
        unitaMemorizzata(numero, colonna, riga);
    };
    elenco.scalaMemorizzata = [this](int numero, const QString& codice) {
        albero_->SpostaUnita(numero, codice);
    };
    elenco.unitaMostrata = [this] { return vani_->UnitaMostrata(); };
    elenco.commutaFlag = [this](int colonna) { CommutaFlag(colonna); };
    elenco_->collega(std::move(elenco));

    RoomsPanel::Azioni vani;
    vani.anteprimaTasti = [this](bool attiva) { keyPreview_ = attiva; };
    vani.vanoRinominato = [this](int unita, int posizione, const QString& nome) {
        albero_->RinominaVano(unita, posizione, nome);
    };
    vani_->collega(std::move(vani));
    dettaglio_->collega(this, [this] { ConcludiModifiche(); });
}

void Parametri::ConcludiModifiche() {
    dettaglio_->ConcludiModifica();
    elenco_->ConcludiModifica();
    vani_->ConcludiModifica();
}

// Every change of the page goes to the unit on show, through its row of the unit list when the
// list shows it (the row becomes the current one), straight into its record when a filter hides
// it; never into the unit of another row.
bool Parametri::memorizzaDettaglio(int colonna, const QString& testo) {
    const std::optional<int> numero = vani_->UnitaMostrata();
    if (!numero) return true;
    const int r = elenco_->RigaUnita(*numero);
    if (r < 0) {
        QStringList riga = dettaglio_->Riga(*numero);
        riga[colonna] = testo;
        return elenco_->MemorizzaUnita(*numero, colonna, riga);
    }
    if (UI()->Row() != r) UI()->setRow(r);
    UI()->setCol(colonna);
    const QString prima = UI()->Text();
    UI()->setText(testo);
    if (elenco_->MemorizzaUI()) return true;
    UI()->setText(prima);
    return false;
}

// ---- the unit on show and the stores of the unit list

// A store of the unit list: the tree and the detail page show what the unit now holds,
// whichever control changed it.
void Parametri::unitaMemorizzata(int numero, int colonna, const QStringList& riga) {
    if (colonna == 1) albero_->RinominaUnita(numero, riga.value(1));
    if (colonna >= 1 && colonna <= 4 && vani_->UnitaMostrata() == numero)
        dettaglio_->MostraDato(colonna - 1, riga.value(colonna));
}

// ---- the flag columns T1 .. T10

void Parametri::CommutaFlag(int colonna) {
    QCheckBox* box = Check1(colonna - 5);
    // An unnamed table has its box hidden and its flag kept as it is.
    if (box->isHidden()) return;
    const QString prima = UI()->Text();
    const bool membro = prima != QStringLiteral("X");
    UI()->setText(membro ? QStringLiteral("X") : QString());
    const int numero = NumeroCella(UI()->TextMatrix(UI()->Row(), 0));
    const bool mostrata = vani_->UnitaMostrata() == numero;
    const bool eraSpuntata = box->isChecked();
    // The box follows the cell; the store below writes the ten flags once.
    const int16_t stato = riempimento_.stato();
    riempimento_.imposta(1);
    if (mostrata) box->setChecked(membro);
    riempimento_.imposta(stato);
    if (!elenco_->MemorizzaUI()) {
        UI()->setText(prima);
        riempimento_.imposta(1);
        if (mostrata) box->setChecked(eraSpuntata);
        riempimento_.imposta(stato);
    }
}

bool Parametri::EliminaUI(int numero) {
    const bool mostrata = vani_->UnitaMostrata() == numero;
    if (!RecordEdificio(*UI(), *TabFlex(), *Navig()).EliminaUI(numero)) return false;
    if (mostrata) {
        // Nothing of a unit that is gone stays on show, and emptying its boxes stores nothing.
        const int16_t stato = riempimento_.stato();
        riempimento_.imposta(1);
        dettaglio_->Svuota();
        vani_->Svuota();
        // The tree would have moved its selection to a neighbour that is not on show.
        albero_->Deseleziona();
        riempimento_.imposta(stato);
    }
    return true;
}

// The unit list's menu, from the mouse or the keyboard: deleting the unit on show also empties
// its pages.
ComandiMenuDx Parametri::comandiUI(RecordEdificio& record) {
    ComandiMenuDx comandi = ComandiUI(record);
    comandi.Elimina = [this](int numero) { return EliminaUI(numero); };
    return comandi;
}

// The menu of `griglia` over its current or selected rows, shown by `mostra` (the mouse's or
// the keyboard's). It runs inside Qt's event delivery: nothing it raises may leave it. The
// numbering column then fits the rows the command left.
void Parametri::menuDx(platform::FlexGrid& griglia,
                       const std::function<void(const ComandiMenuDx&)>& mostra) {
    EseguiGestore([&] {
        RecordEdificio record(*UI(), *TabFlex(), *Navig());
        mostra(&griglia == UI() ? comandiUI(record) : ComandiVani(record));
    });
    griglie::AdattaNumerazione(griglia);
}

void Parametri::UI_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    menuDx(*UI(), [&](const ComandiMenuDx& c) { MenuDxGriglia(*UI(), button, c); });
}

void Parametri::TabFlex_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    menuDx(*TabFlex(), [&](const ComandiMenuDx& c) { MenuDxGriglia(*TabFlex(), button, c); });
}
