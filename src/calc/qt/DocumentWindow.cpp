#include "calc/qt/DocumentWindow.h"

#include "calc/CalcData.h"
#include "common/WindowServices.h"
#include "platform/dao/Dao.h"
#include "printing/qt/DocumentRun.h"

#include <QCoreApplication>

namespace calc {

FinestraDocumenti::FinestraDocumenti(printing::PageEngine& e, CalcData& dati, QWidget* parent)
    : QDialog(parent), e_(e), dati_(dati) {}

bool FinestraDocumenti::caricaLavoro(const std::function<void()>& dopo) {
    return ConTrappola(Trap::Full, [&] {
        if (!DbLavoro) throw dao::DaoError(91, QStringLiteral("Nessun lavoro aperto"));
        CaricaDatiCalcolo(dati_, *DbLavoro);
        if (dopo) dopo();
    });
}

void FinestraDocumenti::anteprima() {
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
    QCoreApplication::processEvents();
}

}  // namespace calc
