#include "Driver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

namespace e2e {

namespace {

QString cartellaLavori() {
    return QString::fromLocal8Bit(std::getenv("ZENFA_E2E_LAVORI"));
}

QString percorsoLavoro() {
    return QDir(cartellaLavori()).filePath(QStringLiteral("CONDOMINIO.ZNF"));
}

// The program starts with its splash over the main window, which closes by itself.
bool avvio(Autista& a) {
    a.passo(QStringLiteral("start"));
    if (!a.attendiWidget(QStringLiteral("Main"), 30000)) return false;
    if (!a.attendiModale(QStringLiteral("frmSplash"), 10000)) return false;
    return a.attendiNessunaModale(12000);
}

bool nuovoLavoro(Autista& a) {
    a.passo(QStringLiteral("new job"));
    if (!a.clicMenu(QStringLiteral("&File")) || !a.clicAzione(QStringLiteral("VoceFile_3")))
        return false;
    if (!a.attendiModale(QStringLiteral("QFileDialog"))) return false;
    if (!a.clic(QStringLiteral("fileNameEdit"))) return false;
    a.scrivi(percorsoLavoro());
    a.tasto(QStringLiteral("Return"));
    if (!a.attendiNessunaModale()) return false;
    return a.attendi(QStringLiteral("the job's path in the caption"), [] {
        QWidget* m = Autista::trova(QStringLiteral("Main"));
        return m && m->windowTitle().contains(percorsoLavoro());
    });
}

bool finestraEdificio(Autista& a) {
    a.passo(QStringLiteral("building window"));
    if (!a.clic(QStringLiteral("Parametri"))) return false;
    return a.attendiWidget(QStringLiteral("Navig"));
}

QString didascaliaPagine(Autista& a) {
    return a.testo(QStringLiteral("ScorriPagine_Caption"));
}

// From the building window's toolbar: every sheet previewed, stepped to the last page, printed
// whole into the PDF file that the program's printer writes.
bool millesimi(Autista& a) {
    a.passo(QStringLiteral("thousandths window"));
    if (!a.clic(QStringLiteral("Mill")) || !a.attendiModale(QStringLiteral("Millesimi")))
        return false;
    a.fotografa(QStringLiteral("millesimi"));
    if (!a.clic(QStringLiteral("Anteprima")) || !a.attendiModale(QStringLiteral("frmPreview")))
        return false;
    a.passo(QStringLiteral("preview"));
    a.attendi(QStringLiteral("the first page"),
              [] { return Autista::trova(QStringLiteral("ScorriPagine_Caption")) != nullptr; });
    const QString prima = didascaliaPagine(a);
    a.verifica(prima.startsWith(QStringLiteral("Pagina 1/")),
               QStringLiteral("first page: ") + prima);
    const QString totale = prima.mid(prima.indexOf(QLatin1Char('/')) + 1);
    a.clic(QStringLiteral("ScorriPagine_Ultima"));
    a.attendi(QStringLiteral("the last page"), [totale] {
        QWidget* w = Autista::trova(QStringLiteral("ScorriPagine_Caption"));
        auto* l = qobject_cast<QLabel*>(w);
        return l && l->text() == QStringLiteral("Pagina ") + totale + QLatin1Char('/') + totale;
    });
    a.fotografa(QStringLiteral("anteprima-ultima"));
    if (!a.clic(QStringLiteral("Stampa"))) return false;
    a.passo(QStringLiteral("print dialog"));
    if (!a.attendiModale(QStringLiteral("QPrintDialog"))) return false;
    a.fotografa(QStringLiteral("opzioni-di-stampa"));
    a.tasto(QStringLiteral("Return"));
    return a.attendiNessunaModale(60000);
}

void uscita(Autista& a) {
    a.passo(QStringLiteral("exit"));
    a.clicMenu(QStringLiteral("&File"));
    a.clicAzione(QStringLiteral("VoceFile_18"));
}

}  // namespace

void EseguiFase(Autista& a, const QString& fase) {
    if (fase == u"1") {
        if (avvio(a) && nuovoLavoro(a) && finestraEdificio(a)) millesimi(a);
    } else {
        a.verifica(false, QStringLiteral("unknown phase ") + fase);
    }
    a.fine();
    uscita(a);
}

}  // namespace e2e
