#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdlib>
#include <iostream>
#include <memory>

using testing_support::TempDir;

namespace {

// A virtual screen with a window manager, for the time of the test.
class Schermo {
public:
    ~Schermo() {
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(2000);
        }
    }

    // "" when the screen is up, else why not.
    QString avvia() {
        for (const char* programma : {"Xvfb", "openbox", "xdotool", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty())
                return QString::fromLatin1(programma) +
                       QStringLiteral(" is not installed (scripts/install-packages.sh)");
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(10000)) return QStringLiteral("Xvfb does not start");
        QByteArray numero;
        while (!numero.contains('\n')) {
            if (!xvfb_.waitForReadyRead(20000))
                return QStringLiteral("Xvfb gave no display: ") +
                       QString::fromUtf8(xvfb_.readAllStandardError());
            numero += xvfb_.readAllStandardOutput();
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        wm_.setProcessEnvironment(env);
        wm_.start(QStringLiteral("openbox"), {});
        if (!wm_.waitForStarted(10000)) return QStringLiteral("openbox does not start");
        return {};
    }

    QString display() const { return display_; }

private:
    QProcess xvfb_, wm_;
    QString display_;
};

QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString testoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        const QString perche = schermo.avvia();
        ASSERT_TRUE(perche.isEmpty())
            << "The virtual screen could not be started: " << perche.toStdString();
        const QString build = QStringLiteral(ZENFA_TEST_PROGRAM_DIR);
        for (const char* file : {"zenfa", "Zenfa.mdb"})
            ASSERT_TRUE(QFile::copy(build + QLatin1Char('/') + QString::fromLatin1(file),
                                    programma.file(QString::fromLatin1(file))))
                << file << " is built in " << build.toStdString();
        QFile(programma.file(QStringLiteral("zenfa")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the program once with the driver playing `fase`; the driver's log.
    QString esegui(const QString& fase) {
        const QString esito = casa.file(QStringLiteral("esito-") + fase + QStringLiteral(".txt"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), schermo.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZENFA_E2E_DRIVER));
        // A sanitized program wants its runtime first among the libraries; the driver comes first.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   env.value(QStringLiteral("LSAN_OPTIONS")) +
                       QStringLiteral(":suppressions=" ZENFA_TEST_SOURCE_DIR
                                      "/tests/e2e/KnownLeaks.supp"));
        env.insert(QStringLiteral("ZENFA_E2E_FASE"), fase);
        env.insert(QStringLiteral("ZENFA_E2E_ESITO"), esito);
        env.insert(QStringLiteral("ZENFA_E2E_LAVORI"), lavori.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programma.file(QStringLiteral("zenfa")), {});
        EXPECT_TRUE(p.waitForStarted(10000));
        const bool finito = p.waitForFinished(240000);
        if (!finito) p.kill(), p.waitForFinished(5000);
        const QString log = leggi(esito);
        EXPECT_TRUE(finito) << "the program did not end; the driver's log:\n" << log.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAll()).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("END: passed")))
            << log.toStdString() << QString::fromUtf8(p.readAll()).toStdString();
        if (std::getenv("ZENFA_E2E_LOG")) std::cerr << log.toStdString();
        return log;
    }

    Schermo schermo;
    TempDir programma, lavori, casa;
};

TEST_F(Road, AJobFromTheFirstKeyToThePrintedSheets) {
    esegui(QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(lavori.file(QStringLiteral("CONDOMINIO.ZNF"))));
    // Without a system printer the program prints into this PDF file.
    const QString pdf = casa.file(QStringLiteral("Zenfa.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = testoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("TABELLE MILLESIMALI"))) << testo.toStdString();
}

}  // namespace
