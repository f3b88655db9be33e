// The unit list of the building window, its two filters and the lookup lists loaded at
// opening.

#include "entry/building/BuildingLookups.h"
#include "entry/building/UnitList.h"
#include "entry/building/qt/BuildingWindow.h"
#include "jobdb/JobGlobals.h"

#include "platform/qt/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

void Riempi(QComboBox* scelta, const QStringList& voci) {
    scelta->clear();
    scelta->addItem(QStringLiteral(" "));
    scelta->addItems(voci);
    // As loaded, no entry is chosen yet.
    scelta->setCurrentIndex(-1);
}

}  // namespace

void Parametri::PrimaCellaDati(platform::FlexGrid& griglia, int riga) {
    griglia.setRow(riga);
    if (griglia.Col() < griglia.FixedCols()) griglia.setCol(griglia.FixedCols());
}

void Parametri::ElencoUI() {
    const QStringList righe = RigheElencoUI(
        LavoroAperto(), TestoFiltro(codScala_->currentIndex(), codScala_->currentText()),
        TestoFiltro(livello_->currentIndex(), livello_->currentText()));
    ui_->setRedraw(false);
    ui_->setFixedRows(0);
    ui_->setRows(1);
    for (const QString& r : righe)
        ui_->AddItem(r);
    if (ui_->Rows() < 2) ui_->AddItem(QString());
    ui_->setFixedRows(1);
    ui_->setFixedCols(1);
    // The right-click menu acts on the current row: a refill leaves it on a data row, the row
    // of the unit on show where the list shows it.
    const std::optional<int> mostrata = unitaMostrata();
    const int r = mostrata ? rigaUnita(*mostrata) : -1;
    PrimaCellaDati(*ui_, r > 0 ? r : 1);
    AdattaNumerazione(*ui_);
    ui_->setRedraw(true);
}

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
    for (QComboBox* scelta : {combo1_, combo2_, codScala_})
        Riempi(scelta, d.codiciScala);
    if (d.livelli) Riempi(livello_, *d.livelli);
    CaricaListe(LavoroAperto(), Scelte);
}

void Parametri::CodScala_GotFocus() {
    IndicePrecedente = static_cast<int16_t>(codScala_->currentIndex());
}

void Parametri::Livello_GotFocus() {
    IndicePrecedente = static_cast<int16_t>(livello_->currentIndex());
}

void Parametri::CodScala_Click() {
    if (Aggiornamento == 1) return;
    if (codScala_->currentIndex() == IndicePrecedente) return;
    IndicePrecedente = static_cast<int16_t>(codScala_->currentIndex());
    ElencoUI();
}

void Parametri::Livello_Click() {
    if (Aggiornamento == 1) return;
    if (livello_->currentIndex() == IndicePrecedente) return;
    IndicePrecedente = static_cast<int16_t>(livello_->currentIndex());
    ElencoUI();
}
