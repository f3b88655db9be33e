// The unit list of the building window, its two filters and the lookup lists loaded at
// opening.

#include "entry/building/BuildingLookups.h"
#include "entry/building/UnitList.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/BuildingWindow.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/UnitListPanel.h"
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

