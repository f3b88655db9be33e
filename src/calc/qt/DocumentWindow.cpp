/*
 * Holds what the document windows share: page, buttons, loading of the job, and the preview and
 * print runs. A derived window calls creaPaginaGenerale first, since paginaGenerale and
 * caricaLavoro use the controls it stores, and supplies documenti, which both runs call to draw.
 */
#include "calc/qt/DocumentWindow.h"

#include "calc/CalcData.h"
#include "common/WindowServices.h"
#include "common/qt/InputFieldFilter.h"
#include "jobdb/JobGlobals.h"
#include "platform/dao/Dao.h"
#include "printing/qt/DocumentRun.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calc {

// The engine and the data are held by reference and must outlive the window; the layout and the
// filter belong to it as Qt children.
FinestraDocumenti::FinestraDocumenti(printing::PageEngine& e, CalcData& dati, QWidget* parent)
    : QDialog(parent),
      e_(e),
      dati_(dati),
      colonna_(new QVBoxLayout(this)),
      filtro_(new InputFieldFilter(this)) {}

QVBoxLayout* FinestraDocumenti::creaPaginaGenerale(const QString& etichetta, const QString& tag,
                                                   int lunghezza, const RegoleCampo& regole) {
    generale_ = CreaPaginaGenerale(this, colonna_, etichetta, tag, lunghezza, filtro_, regole);
    // The window opens ready for its one box, not on the tab strip.
    generale_.dati0->setFocus();
    return generale_.contenuto;
}

QWidget* FinestraDocumenti::paginaGenerale() const {
    return generale_.tabStrip1->widget(0);
}

void FinestraDocumenti::creaPulsanti() {
    pulsanti_ = CreaPulsanti(this, colonna_);
    // The handlers are called at click time, so an override in the derived window takes effect.
    connect(pulsanti_.anteprima, &QPushButton::clicked, this, [this] { Anteprima_Click(); });
    connect(pulsanti_.stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    connect(pulsanti_.chiudi, &QPushButton::clicked, this, [this] { Chiudi_Click(); });
}

bool FinestraDocumenti::caricaLavoro(const std::function<void()>& dopo) {
    RendiTrasparente(generale_.ombra0);
    return ConTrappola(Trap::Full, [&] {
        CaricaDatiCalcolo(dati_, LavoroAperto());
        // Reached only if the load did not throw; an empty function is allowed.
        if (dopo) dopo();
    });
}

void FinestraDocumenti::anteprima() {
    // The window closes only when the run reports success; otherwise it stays open with its
    // choices.
    if (printing::EseguiAnteprima(e_, this, [this] { documenti(); })) scarica();
}

void FinestraDocumenti::stampa() {
    if (printing::EseguiStampa(e_, this, [this] { documenti(); })) scarica();
}

void FinestraDocumenti::Chiudi_Click() {
    done(QDialog::Rejected);
}

void FinestraDocumenti::scarica() {
    done(QDialog::Accepted);
    // Lets the pending events, such as repainting behind the closed window, run before control
    // returns to the caller.
    QCoreApplication::processEvents();
}

}  // namespace calc
