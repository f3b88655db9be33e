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

// Types `testo` into the current cell of a grid and commits it; the next Enter moves on.
void scriviCella(Autista& a, const QString& testo) {
    a.scrivi(testo);
    a.tasto(QStringLiteral("Return"));
    a.tasto(QStringLiteral("Return"));
}

void scriviRiga(Autista& a, const QString& griglia, int riga, const QStringList& celle) {
    a.clicCella(griglia, riga, 1);
    for (const QString& c : celle)
        scriviCella(a, c);
}

bool salvaEChiudi(Autista& a) {
    if (!a.clic(QStringLiteral("BtOK"))) return false;
    if (!a.attendi(QStringLiteral("the question"), [] {
            auto* m = QApplication::activeModalWidget();
            return m && m->inherits("QMessageBox");
        }))
        return false;
    a.clicPulsante(QStringLiteral("S\u00ec"));
    return a.attendiNessunaModale();
}

bool datiGenerali(Autista& a) {
    a.passo(QStringLiteral("general data"));
    if (!a.clic(QStringLiteral("DatiGenerali")) || !a.attendiModale(QStringLiteral("DatiGenerali")))
        return false;
    a.clic(QStringLiteral("Dati_0"));
    a.scrivi(QStringLiteral("Condominio Via Roma 12"));
    a.clic(QStringLiteral("Dati_3"));
    a.scrivi(QStringLiteral("15032026"));
    a.tasto(QStringLiteral("Tab"));
    a.verifica(a.testo(QStringLiteral("Dati_3")) == QStringLiteral("15/03/2026"),
               QStringLiteral("the date rewritten on leaving its box: ") +
                   a.testo(QStringLiteral("Dati_3")));
    a.clicScheda(QStringLiteral("TabStrip1"), QStringLiteral("Tabelle"));
    a.clic(QStringLiteral("Dati_5"));
    a.scrivi(QStringLiteral("Ascensore"));
    a.clic(QStringLiteral("Dati_6"));
    a.scrivi(QStringLiteral("Riscaldamento"));
    a.clicScheda(QStringLiteral("TabStrip1"), QStringLiteral("Scale"));
    scriviRiga(a, QStringLiteral("Lavori"), 1,
               {QStringLiteral("A"), QStringLiteral("Scala A"), QStringLiteral("40")});
    scriviRiga(a, QStringLiteral("Lavori"), 2,
               {QStringLiteral("B"), QStringLiteral("Scala B"), QStringLiteral("20")});
    a.fotografa(QStringLiteral("dati-generali"));
    a.verifica(a.cella(QStringLiteral("Lavori"), 2, 2) == QStringLiteral("Scala B"),
               QStringLiteral("the staircase table: ") + a.cella(QStringLiteral("Lavori"), 2, 2));
    return salvaEChiudi(a);
}

// List 1 with two coded lines; every other list one plain line, so that no coefficient of the
// building reads as 0.
bool variabili(Autista& a) {
    a.passo(QStringLiteral("coefficient lists"));
    if (!a.clic(QStringLiteral("Variabili")) || !a.attendiModale(QStringLiteral("Variabili")))
        return false;
    scriviRiga(a, QStringLiteral("Lavori"), 1,
               {QStringLiteral("1.00"), QStringLiteral("A"), QStringLiteral("Abitazione")});
    scriviRiga(a, QStringLiteral("Lavori"), 2,
               {QStringLiteral("0.50"), QStringLiteral("B"), QStringLiteral("Cantina")});
    for (const char* scheda :
         {"Orientamento", "Prospetto", "Luminosit\u00e0", "Funzionalit\u00e0", "Piano riduttore"}) {
        a.clicScheda(QStringLiteral("TabStrip1"), QString::fromUtf8(scheda));
        a.clicCella(QStringLiteral("Lavori"), 1, 1);
        a.scrivi(QStringLiteral("1.00"));
        a.tasto(QStringLiteral("Return"));
    }
    a.fotografa(QStringLiteral("variabili"));
    return salvaEChiudi(a);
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
        if (avvio(a) && nuovoLavoro(a) && datiGenerali(a) && variabili(a) && finestraEdificio(a))
            millesimi(a);
    } else {
        a.verifica(false, QStringLiteral("unknown phase ") + fase);
    }
    a.fine();
    uscita(a);
}

}  // namespace e2e
