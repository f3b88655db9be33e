#include "Driver.h"

#include <QApplication>
#include <QDir>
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

QString titoloMain(Autista& a) {
    return a.ui([] {
        QWidget* m = Autista::trova(QStringLiteral("Main"));
        return m ? m->windowTitle() : QString();
    });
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

void uscita(Autista& a) {
    a.passo(QStringLiteral("exit"));
    a.clicMenu(QStringLiteral("&File"));
    a.clicAzione(QStringLiteral("VoceFile_18"));
}

}  // namespace

void EseguiFase(Autista& a, const QString& fase) {
    if (fase == u"1") {
        if (avvio(a) && nuovoLavoro(a))
            a.verifica(!titoloMain(a).isEmpty(), QStringLiteral("caption"));
    } else {
        a.verifica(false, QStringLiteral("unknown phase ") + fase);
    }
    a.fine();
    uscita(a);
}

}  // namespace e2e
