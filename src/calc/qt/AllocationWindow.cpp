/*
 * Builds the window that divides an amount among the units and turns its controls into the choices
 * for the printed documents. Form_Load sets the visible controls, then loads the job and fills the
 * lists of tables and staircases from the calculation data. A click on preview or print first
 * tests the amount, then enters the run of the base class, which calls back documenti to draw the
 * ticked parts. Scelta reads the controls afresh on each call, so the test and the drawing go by
 * the same source.
 */
#include "calc/qt/AllocationWindow.h"

#include "calc/CalcData.h"
#include "calc/CoverAndReport.h"
#include "calc/qt/WindowParts.h"
#include "common/WindowServices.h"
#include "common/qt/InputFieldFilter.h"
#include "jobdb/JobGlobals.h"
#include "printing/PageEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calc {

Riparto::Riparto(QWidget* parent) : Riparto(printing::ProgramEngine(), Module1, parent) {}

Riparto::Riparto(printing::PageEngine& e, CalcData& dati, QWidget* parent)
    : FinestraDocumenti(e, dati, parent) {
    setObjectName(QStringLiteral("Riparto"));
    creaControlli();
    FinestraFissa(this, QStringLiteral("Riparto importo"));
}

void Riparto::Mostra(QWidget* parent) {
    MostraSulLavoro<Riparto>(parent);
}

void Riparto::creaControlli() {
    QVBoxLayout* contenuto = creaPaginaGenerale(QStringLiteral(" Importo da ripartire"),
                                                QStringLiteral("EOL"), 12, RegoleCampo::Riparto());
    QWidget* pagina = paginaGenerale();

    auto* basi = new QGridLayout;
    const QString nomi[] = {QStringLiteral("Millesimi generali"),
                            QStringLiteral("Tabella specifica"), QStringLiteral("Millesimi scala")};
    // The index of a button is its meaning throughout the class: 0 general thousandths, 1 special
    // table, 2 staircase.
    for (int i = 0; i < 3; ++i) {
        tabSel_[i] = Opzione(nomi[i], QStringLiteral("TabSel_%1").arg(i), i == 0, pagina);
        TieniPosto(tabSel_[i]);
        // A change of choice emits toggled for the button switched off as well as for the one
        // switched on. TabSel_Click can run twice without harm, since it reads the button states
        // and ignores the index.
        connect(tabSel_[i], &QRadioButton::toggled, this, [this, i] { TabSel_Click(i); });
        basi->addWidget(tabSel_[i], i, 0);
    }
    tabella_ = Elenco(QStringLiteral("Tabella"), nomi[1], pagina);
    TieniPosto(tabella_);
    basi->addWidget(tabella_, 1, 1);
    scala_ = Elenco(QStringLiteral("Scala"), nomi[2], pagina);
    TieniPosto(scala_);
    basi->addWidget(scala_, 2, 1);
    // Element 3 sits beside the staircase list because it affects only that calculation; elements
    // 0 to 2, in the frame below, tick the documents.
    sezione_[3] = Casella(QStringLiteral("Calc. indice proporz. alla consist."),
                          QStringLiteral("Sezione_3"), true, pagina);
    TieniPosto(sezione_[3]);
    basi->addWidget(sezione_[3], 3, 1);
    basi->setColumnStretch(1, 1);
    contenuto->addLayout(basi);

    frame1_ = new QGroupBox(QStringLiteral("Opzioni di stampa"), pagina);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* sezioni = new QVBoxLayout(frame1_);
    const QString documenti[] = {QStringLiteral(" Prima pagina"), QStringLiteral(" Relazione"),
                                 QStringLiteral(" Calcolo")};
    for (int i = 0; i < 3; ++i) {
        sezione_[i] = Casella(documenti[i], QStringLiteral("Sezione_%1").arg(i), true, frame1_);
        sezioni->addWidget(sezione_[i]);
    }
    contenuto->addWidget(frame1_);
    contenuto->addStretch(1);

    creaPulsanti();
}

bool Riparto::Form_Load() {
    TabSel_Click(0);
    // The lists are filled inside the callback, after the data has arrived and under the same
    // error trap.
    return caricaLavoro([this] {
        riempiTabella();
        riempiScala();
    });
}

void Riparto::riempiTabella() {
    tabella_->clear();
    // Every table gets an entry, even with a repeated or empty name, so that list position k
    // stands for table k + 1. Skipping one would shift the index that Scelta passes on.
    for (int t = 1; t <= dati_.NumTabelle; ++t)
        tabella_->addItem(dati_.NomeTabella[t]);
    if (tabella_->count() > 0)
        tabella_->setCurrentIndex(0);
    else
        tabSel_[1]->hide();
}

// In the order of first appearance; a unit without a code gives the empty code its own entry.
void Riparto::riempiScala() {
    scala_->clear();
    for (int i = 1; i <= dati_.NumUnita; ++i) {
        const QString& codice = dati_.ScalaUnita[i];
        bool presente = false;
        // The exact comparison matches MembroScala, so "A" and "a" stay separate entries.
        for (int k = 0; k < scala_->count() && !presente; ++k)
            presente = scala_->itemText(k) == codice;
        if (!presente) scala_->addItem(codice);
    }
    if (scala_->count() > 0)
        scala_->setCurrentIndex(0);
    else
        tabSel_[2]->hide();
}

SceltaRiparto Riparto::Scelta() const {
    SceltaRiparto s;
    s.importo = generale_.dati0->text();
    // The fields below are filled whatever the base is: with no tables indiceTabella is -1, and
    // the proportional option is read even while its box is hidden.
    s.base = tabSel_[0]->isChecked()   ? SceltaRiparto::Base::Generali
             : tabSel_[1]->isChecked() ? SceltaRiparto::Base::Tabella
             : tabSel_[2]->isChecked() ? SceltaRiparto::Base::Scala
                                       : SceltaRiparto::Base::Nessuna;
    s.indiceTabella = tabella_->currentIndex();
    s.scala = scala_->currentText();
    s.indiceProporzionale = sezione_[3]->isChecked();
    return s;
}

// An amount the sheet would refuse stops the run before the cover page is drawn.
bool Riparto::importoAccettato() {
    // Without the calculation sheet the amount is not used, so the cover page and report can run
    // with any text in the box.
    if (!sezione_[2]->isChecked()) return true;
    // Stays false if the test ends in an error, which then stops the run just like a refused
    // amount.
    bool accettato = false;
    ConTrappola(Trap::Full, [this, &accettato] {
        accettato = ImportoRipartibile(dati_, e_, LavoroAperto(), Scelta());
    });
    MessaggioStato(QString(), false);
    return accettato;
}

// Cover page, report and allocation sheet, always in this order.
void Riparto::documenti() {
    if (sezione_[0]->isChecked()) StampaPrimaPagina(dati_, e_);
    if (sezione_[1]->isChecked()) StampaRelazione(dati_, e_);
    if (sezione_[2]->isChecked()) StampaRiparto(dati_, e_, LavoroAperto(), Scelta());
}

// A refused amount returns here with the window still open, so the user can correct it.
void Riparto::Anteprima_Click() {
    if (importoAccettato()) anteprima();
}

void Riparto::Stampa_Click() {
    if (importoAccettato()) stampa();
}

void Riparto::TabSel_Click(int) {
    // Form_Load also calls this before loading, because the initial choice needs its matching
    // visibility without any toggle.
    tabella_->setVisible(tabSel_[1]->isChecked());
    scala_->setVisible(tabSel_[2]->isChecked());
    sezione_[3]->setVisible(tabSel_[2]->isChecked());
}

}  // namespace calc
