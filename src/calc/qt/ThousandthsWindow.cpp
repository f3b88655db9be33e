/*
 * Builds the thousandths window on top of FinestraDocumenti and turns its ticked boxes into a run
 * of documents. The constructor creates the controls with their starting choices, Form_Load then
 * brings the open job into the calculation arrays, and the two button handlers hand over to the
 * base class, which calls back documenti for the sheets. The widgets themselves hold the state:
 * documenti and Scelta read the boxes at the moment of the run, so there is no separate copy to
 * keep in step.
 */
#include "calc/qt/ThousandthsWindow.h"

#include "calc/CalcData.h"
#include "calc/CoverAndReport.h"
#include "calc/qt/WindowParts.h"
#include "common/qt/InputFieldFilter.h"
#include "jobdb/JobGlobals.h"
#include "printing/PageEngine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calc {

Millesimi::Millesimi(QWidget* parent) : Millesimi(printing::ProgramEngine(), Module1, parent) {}

Millesimi::Millesimi(printing::PageEngine& e, CalcData& dati, QWidget* parent)
    : FinestraDocumenti(e, dati, parent) {
    setObjectName(QStringLiteral("Millesimi"));
    // FinestraFissa dereferences the window's layout, so a layout must be in place before it is
    // called.
    creaControlli();
    FinestraFissa(this, QStringLiteral("Calcolo millesimi"));
}

void Millesimi::Mostra(QWidget* parent) {
    MostraSulLavoro<Millesimi>(parent);
}

void Millesimi::creaControlli() {
    // The first Tag letter, I, makes this a whole-number box: the key filter refuses both comma
    // and point. With three characters at most, the highest page number is 999.
    QVBoxLayout* contenuto = creaPaginaGenerale(QStringLiteral("Numero prima pagina di stampa"),
                                                QStringLiteral("IOL"), 3, RegoleCampo::Millesimi());
    generale_.dati0->setText(QStringLiteral("1"));
    QWidget* pagina = paginaGenerale();

    const QString fogli[] = {QStringLiteral("Dettaglio U.I."), QStringLiteral("Millesimi generali"),
                             QStringLiteral("Tabelle"), QStringLiteral("Scale"),
                             QStringLiteral("Calc. indice prop. cons.")};
    auto* scelte = new QHBoxLayout;
    auto* elenco = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        tabSel_[i] = Casella(fogli[i], QStringLiteral("TabSel_%1").arg(i), true, pagina);
        // Connected after Casella has set the tick, so that first change does not reach
        // TabSel_Click while frame3D1_ is still null. The starting visibility needs no call, since
        // every box begins ticked.
        connect(tabSel_[i], &QCheckBox::toggled, this, [this, i] { TabSel_Click(i); });
        if (i < 4) elenco->addWidget(tabSel_[i]);
    }
    // The floor-index option belongs to "Scale": indented under it.
    auto* rientro = new QHBoxLayout;
    rientro->addSpacing(20);
    rientro->addWidget(tabSel_[4]);
    elenco->addLayout(rientro);
    TieniPosto(tabSel_[4]);
    elenco->addStretch(1);
    scelte->addLayout(elenco);

    auto* destra = new QVBoxLayout;
    frame3D1_ = new QGroupBox(QStringLiteral("Formato dettaglio"), pagina);
    frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
    auto* formato = new QVBoxLayout(frame3D1_);
    // The two buttons share frame3D1_ as parent, which makes Qt treat them as one exclusive group;
    // Scelta therefore needs to read only the first.
    opzSta_[0] = Opzione(QStringLiteral("Esteso"), QStringLiteral("OpzSta_0"), true, frame3D1_);
    opzSta_[1] = Opzione(QStringLiteral("Compatto"), QStringLiteral("OpzSta_1"), false, frame3D1_);
    formato->addWidget(opzSta_[0]);
    formato->addWidget(opzSta_[1]);
    TieniPosto(frame3D1_);
    destra->addWidget(frame3D1_);

    frame2_ = new QGroupBox(QStringLiteral("opzioni di stampa"), pagina);
    frame2_->setObjectName(QStringLiteral("Frame_2"));
    auto* sezioni = new QVBoxLayout(frame2_);
    const QString documenti[] = {QStringLiteral(" Prima pagina"), QStringLiteral(" Relazione"),
                                 QStringLiteral(" Calcolo")};
    for (int i = 0; i < 3; ++i) {
        sezione_[i] = Casella(documenti[i], QStringLiteral("Sezione_%1").arg(i), true, frame2_);
        sezioni->addWidget(sezione_[i]);
    }
    destra->addWidget(frame2_);
    destra->addStretch(1);
    scelte->addLayout(destra);
    contenuto->addLayout(scelte);

    creaPulsanti();
}

bool Millesimi::Form_Load() {
    return caricaLavoro();
}

// A hidden box keeps its tick: with "Scale" unticked, indiceProporzionale still reports the state
// of tabSel_[4]. The first page number is passed on as the text typed.
SceltaProspetto Millesimi::Scelta() const {
    SceltaProspetto s;
    s.primaPagina = generale_.dati0->text();
    s.dettaglio = tabSel_[0]->isChecked();
    s.generali = tabSel_[1]->isChecked();
    s.tabelle = tabSel_[2]->isChecked();
    s.scale = tabSel_[3]->isChecked();
    s.indiceProporzionale = tabSel_[4]->isChecked();
    s.esteso = opzSta_[0]->isChecked();
    return s;
}

bool Millesimi::qualcheDocumento() const {
    for (const QCheckBox* s : sezione_)
        if (s->isChecked()) return true;
    return false;
}

// Cover page, report and calculation sheets, always in this order.
void Millesimi::documenti() {
    if (sezione_[0]->isChecked()) StampaPrimaPagina(dati_, e_);
    if (sezione_[1]->isChecked()) StampaRelazione(dati_, e_);
    // The sheet choices matter to the calculation alone, so they are gathered only when that
    // section is ticked.
    if (sezione_[2]->isChecked()) StampaProspetto(dati_, e_, LavoroAperto(), Scelta());
}

void Millesimi::Anteprima_Click() {
    // With no section ticked the click does nothing and the window stays open, whereas a run that
    // succeeds closes it.
    if (qualcheDocumento()) anteprima();
}

void Millesimi::Stampa_Click() {
    if (qualcheDocumento()) stampa();
}

void Millesimi::TabSel_Click(int index) {
    // Only boxes 0 and 3 govern another control; the other indexes fall through without effect.
    // Both dependants went through TieniPosto, so hiding them does not resize the window.
    if (index == 0) frame3D1_->setVisible(tabSel_[0]->isChecked());
    if (index == 3) tabSel_[4]->setVisible(tabSel_[3]->isChecked());
}

}  // namespace calc
