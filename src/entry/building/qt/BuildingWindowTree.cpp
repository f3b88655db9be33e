// The tree of the building window and the showing of the selected unit.

#include "entry/building/UnitDetail.h"
#include "entry/building/qt/BuildingWindow.h"
#include "jobdb/JobGlobals.h"

#include "common/WindowServices.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void Parametri::AggiornaAlbero2() {
    QStringList codici;
    for (int i = 1; i < combo1_->count(); ++i)
        codici << combo1_->itemText(i);
    const std::vector<RamoAlbero> rami = RamiAlbero(LavoroAperto(), codici);
    navig_->setUpdatesEnabled(false);
    navig_->Nodes().Clear();
    for (const RamoAlbero& ramo : rami) {
        platform::TreeNode* radice = navig_->Nodes().Add(ramo.radice.chiave, ramo.radice.testo);
        CercaUI(ramo);
        radice->setExpanded(true);
    }
    navig_->setUpdatesEnabled(true);
    if (ui_->Rows() > 1) {
        ui_->setRow(1);
        UI_Click();
    }
}

void Parametri::CercaUI(const RamoAlbero& ramo) {
    for (const NodoAlbero& n : ramo.nodi)
        navig_->Nodes().Add(n.padre, platform::tvwChild, n.chiave, n.testo);
}

void Parametri::RiempiVani(const QStringList& righe) {
    tabFlex_->setRedraw(false);
    tabFlex_->setFixedRows(0);
    tabFlex_->setRows(1);
    for (const QString& r : righe)
        tabFlex_->AddItem(r);
    if (righe.isEmpty()) tabFlex_->AddItem(QString());
    tabFlex_->setFixedRows(1);
    tabFlex_->setFixedCols(1);
    PrimaCellaDati(*tabFlex_, 1);
    AdattaNumerazione(*tabFlex_);
    tabFlex_->setRedraw(true);
}

void Parametri::SvuotaUnita() {
    for (int i = 0; i < 4; ++i)
        mostraDato(i, QString());
    for (QCheckBox* c : check1_)
        c->setChecked(false);
    RiempiVani({});
    tabFlex_->setTag(QString());
}

void Parametri::DatiVani() {
    if (navig_->Nodes().Count() == 0) return;
    const platform::TreeNode* nodo = navig_->SelectedItem();
    if (!nodo) return;
    const std::optional<int> n = albero::NumeroUI(nodo->Key());
    if (!n) return;

    for (int r = 1; r < ui_->Rows(); ++r) {
        bool ok = false;
        if (ui_->TextMatrix(r, 0).toInt(&ok) == *n && ok) {
            // Setting the row collapses the selection: a range just selected with the mouse
            // keeps its rows for the right-click menu.
            if (ui_->Row() != r) ui_->setRow(r);
            break;
        }
    }

    std::optional<SchedaUnita> scheda;
    QStringList vani;
    const bool letto = ConTrappola(Trap::Full, [&] {
        scheda = LeggiSchedaUnita(LavoroAperto(), *n);
        vani = RigheVani(LavoroAperto(), *n);
    });
    if (!letto) {
        // Nothing of the unit shown before may pass for this one's.
        SvuotaUnita();
        return;
    }
    if (scheda) {
        for (int i = 0; i < 4; ++i)
            mostraDato(i, scheda->dati[static_cast<size_t>(i)]);
        for (int k = 0; k < 10; ++k)
            Check1(k)->setChecked(scheda->tabelle[static_cast<size_t>(k)]);
    }
    RiempiVani(vani);
    tabFlex_->setTag(QString::number(*n));
}

void Parametri::Navig_Click() {
    // The unit list's commits are quiet while another unit is shown, and showing it moves the
    // list's current row: an edit pending in the list goes into its own unit first.
    editorUI_->ConcludiModifica();
    Aggiornamento = 1;
    DatiVani();
    Aggiornamento = 0;
}

void Parametri::UI_Click() {
    if (ui_->Row() == 0) return;
    platform::TreeNode* nodo =
        navig_->Nodes().find(QStringLiteral("UI:") + ui_->TextMatrix(ui_->Row(), 0));
    if (!nodo) return;
    Aggiornamento = 1;
    navig_->setSelectedItem(nodo);
    DatiVani();
    Aggiornamento = 0;
}
