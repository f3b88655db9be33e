/*
 * Runs the built program as a user would see it, on a virtual X screen with a driver library
 * preloaded, then turns the PDFs it printed into text and compares the figures with ones worked
 * out by hand. SetUp brings up the screen and copies the program with its base database into a
 * temporary directory. Each call of esegui is one run of the program for one phase and checks its
 * exit code and the driver's log. The phases share the home and jobs directories, so phase 2 needs
 * what phase 1 left there and has to come after it.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

using testing_support::TempDir;

namespace {

// A virtual screen with a window manager, for the time of the test.
class Schermo {
public:
    // The window manager goes first because it is a client of the X server. A process that never
    // started is skipped, so a failed avvia needs no special care here. The wait after kill() lets
    // the process end before QProcess itself is destroyed.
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
        // Looked up before anything starts, so that a missing tool is named here and does not show
        // up later as a timeout or an empty text.
        for (const char* programma : {"Xvfb", "openbox", "xdotool", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty())
                return QString::fromLatin1(programma) +
                       QStringLiteral(" is not installed (scripts/install-packages.sh)");
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, here 1, its standard output. No number is fixed in the test, so it cannot
        // clash with a screen already in use.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(10000)) return QStringLiteral("Xvfb does not start");
        QByteArray numero;
        // The number may arrive in pieces, so reading goes on until its newline. The wait also
        // fails when Xvfb exits early, and its error output then becomes the reason returned.
        while (!numero.contains('\n')) {
            if (!xvfb_.waitForReadyRead(20000))
                return QStringLiteral("Xvfb gave no display: ") +
                       QString::fromUtf8(xvfb_.readAllStandardError());
            numero += xvfb_.readAllStandardOutput();
        }
        // "99\n" becomes ":99".
        display_ = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        // DISPLAY is set in a copy of the environment, for the child alone; esegui does the same
        // for the program.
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

// A file that cannot be opened reads as empty, so a missing driver log fails the check for its
// last line in esegui.
QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// -layout keeps the cells of a printed row on one line of text, which riga depends on, and "-"
// sends the text to standard output. Without a readable PDF the text is empty and riga finds no
// title in it.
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
        // A fatal failure in SetUp keeps the test body from running, so the program is not started
        // without a screen.
        ASSERT_TRUE(perche.isEmpty())
            << "The virtual screen could not be started: " << perche.toStdString();
        const QString build = QStringLiteral(ZENFA_TEST_PROGRAM_DIR);
        for (const char* file : {"zenfa", "Zenfa.mdb"})
            ASSERT_TRUE(QFile::copy(build + QLatin1Char('/') + QString::fromLatin1(file),
                                    programma.file(QString::fromLatin1(file))))
                << file << " is built in " << build.toStdString();
        // The owner's execute bit is set whatever the copy carried over; without it QProcess could
        // not start the program.
        QFile(programma.file(QStringLiteral("zenfa")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the program once with the driver playing `fase`; the driver's log.
    QString esegui(const QString& fase) {
        // One log per phase, so that phase 2 cannot pass on the log of phase 1.
        const QString esito = casa.file(QStringLiteral("esito-") + fase + QStringLiteral(".txt"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), schermo.display());
        // Real X windows are wanted even if the caller's environment selects another Qt platform.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZENFA_E2E_DRIVER));
        // A sanitized program wants its runtime first among the libraries; the driver comes first.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        // Added to the caller's options, not put in their place. The path is joined at compile
        // time, so ZENFA_TEST_SOURCE_DIR has to be a string literal.
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   env.value(QStringLiteral("LSAN_OPTIONS")) +
                       QStringLiteral(":suppressions=" ZENFA_TEST_SOURCE_DIR
                                      "/tests/e2e/KnownLeaks.supp"));
        env.insert(QStringLiteral("ZENFA_E2E_FASE"), fase);
        env.insert(QStringLiteral("ZENFA_E2E_ESITO"), esito);
        env.insert(QStringLiteral("ZENFA_E2E_LAVORI"), lavori.path());
        // A desktop theme plugin taken from the caller's session could change the dialogs and the
        // look of the program.
        env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programma.file(QStringLiteral("zenfa")), {});
        // EXPECT and not ASSERT here and below: a fatal assertion returns without a value, which a
        // function returning QString does not allow.
        EXPECT_TRUE(p.waitForStarted(10000));
        const bool finito = p.waitForFinished(240000);
        if (!finito) p.kill(), p.waitForFinished(5000);
        const QString log = leggi(esito);
        EXPECT_TRUE(finito) << "the program did not end; the driver's log:\n" << log.toStdString();
        // The log alone is not enough: the program can still fail while closing, after the driver
        // has written its last line.
        EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAll()).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("END: passed")))
            << log.toStdString() << QString::fromUtf8(p.readAll()).toStdString();
        if (std::getenv("ZENFA_E2E_LOG")) std::cerr << log.toStdString();
        return log;
    }

    Schermo schermo;
    // programma holds the copied program and base database, lavori the job files, and casa serves
    // as HOME and receives the driver logs and the PDFs.
    TempDir programma, lavori, casa;
};

// The words of the line of `unita` in the sheet whose title holds `titolo`.
QStringList riga(const QString& testo, const QString& titolo, const QString& unita) {
    const qsizetype inizio = testo.indexOf(titolo);
    if (inizio < 0) return {};
    // The sheet ends where the next title begins, or with the text. The search starts after the
    // title found, since the titles passed in begin with the same word and would otherwise end
    // their own sheet at once.
    const qsizetype fine = testo.indexOf(QStringLiteral("DETERMINAZIONE"), inizio + titolo.size());
    const QStringList righe =
        testo.mid(inizio, fine < 0 ? -1 : fine - inizio).split(QLatin1Char('\n'));
    for (const QString& r : righe) {
        const QStringList parole = r.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The whole first word has to match, so this finds units with a name of one word; the
        // first such line wins.
        if (!parole.isEmpty() && parole.first() == unita) return parole;
    }
    return {};
}

// Columns are counted from the right, because empty cells or names of several words shift the
// count from the left. A line with fewer than n words is returned whole, and a missing one stays
// empty and fails the comparison.
QStringList ultime(const QStringList& parole, int n) {
    return parole.mid(std::max<qsizetype>(0, parole.size() - n));
}

// The building of the road: units, staircases, floors, tables and rooms, and its figures worked
// out by hand. Totals: Rossi 100, Bianchi 50 + 100 x 0.50 = 100, Verdi 60, Neri 140; 400 in all.
TEST_F(Road, AJobFromTheFirstKeyToThePrintedSheets) {
    esegui(QStringLiteral("1"));
    ASSERT_TRUE(QFile::exists(lavori.file(QStringLiteral("CONDOMINIO.ZNF"))));
    // Without a system printer the program prints into a PDF file.
    const QString millesimi = testoPdf(casa.file(QStringLiteral("Zenfa.pdf")));
    if (std::getenv("ZENFA_E2E_LOG")) std::cerr << millesimi.toStdString();
    EXPECT_TRUE(millesimi.contains(QStringLiteral("TABELLE MILLESIMALI")));
    EXPECT_TRUE(millesimi.contains(QStringLiteral("Condominio Via Roma 12")));
    // A missing second title gives -1 and fails here too; the presence of the first is checked
    // above.
    EXPECT_LT(millesimi.indexOf(QStringLiteral("TABELLE MILLESIMALI")),
              millesimi.indexOf(QStringLiteral("DETERMINAZIONE MILLESIMI GENERALI")));

    // General: each total over 400.
    const QString generali = QStringLiteral("DETERMINAZIONE MILLESIMI GENERALI");
    // The last two words are the unit's total and its share: 100 / 400 x 1000 = 250.000. The four
    // shares add up to 1000.
    EXPECT_EQ(ultime(riga(millesimi, generali, u"Rossi"_qs), 2),
              (QStringList{u"100.0000"_qs, u"250.000"_qs}));
    EXPECT_EQ(ultime(riga(millesimi, generali, u"Bianchi"_qs), 2),
              (QStringList{u"100.0000"_qs, u"250.000"_qs}));
    EXPECT_EQ(ultime(riga(millesimi, generali, u"Verdi"_qs), 2),
              (QStringList{u"60.0000"_qs, u"150.000"_qs}));
    EXPECT_EQ(ultime(riga(millesimi, generali, u"Neri"_qs), 2),
              (QStringList{u"140.0000"_qs, u"350.000"_qs}));
    // Table 1 "Ascensore": Rossi and Bianchi, 100 each of 200.
    const QString ascensore = QStringLiteral("DETERMINAZIONE MILLESIMI Ascensore");
    EXPECT_EQ(ultime(riga(millesimi, ascensore, u"Rossi"_qs), 1), QStringList{u"500.000"_qs});
    EXPECT_EQ(ultime(riga(millesimi, ascensore, u"Bianchi"_qs), 1), QStringList{u"500.000"_qs});
    // Neri has no part in this table but keeps a line, with dashes for the figure; a missing line
    // would give an empty list and fail.
    EXPECT_EQ(ultime(riga(millesimi, ascensore, u"Neri"_qs), 1), QStringList{u"------"_qs});
    // Table 2 "Riscaldamento": Bianchi (ticked on the detail page) 100 and Verdi 60 of 160.
    const QString riscaldamento = QStringLiteral("DETERMINAZIONE MILLESIMI Riscaldamento");
    EXPECT_EQ(ultime(riga(millesimi, riscaldamento, u"Bianchi"_qs), 1), QStringList{u"625.000"_qs});
    EXPECT_EQ(ultime(riga(millesimi, riscaldamento, u"Verdi"_qs), 1), QStringList{u"375.000"_qs});
    // Staircase A, "%" 40: floors 3 and 6 one unit each, so floor indexes 3 and 6 and MILL.PIANO
    // 333.333 and 666.667; MILL.SCALA = 0.6 x 500 + 0.4 x 333.333 = 433.333 and 566.667.
    const QString scalaA = QStringLiteral("DETERMINAZIONE MILLESIMI Scala A");
    // The last four words are MILL.PROP., floor index, MILL.PIANO and MILL.SCALA. Rossi has 100 of
    // 200, so 500, and floor index 3 of 3 + 6, so 333.333.
    EXPECT_EQ(ultime(riga(millesimi, scalaA, u"Rossi"_qs), 4),
              (QStringList{u"500.000"_qs, u"3.0000"_qs, u"333.333"_qs, u"433.333"_qs}));
    EXPECT_EQ(ultime(riga(millesimi, scalaA, u"Bianchi"_qs), 4),
              (QStringList{u"500.000"_qs, u"6.0000"_qs, u"666.667"_qs, u"566.667"_qs}));
    // Staircase B, "%" 20: MILL.PROP. 60 and 140 of 200; MILL.SCALA = 0.8 x 300 + 0.2 x 333.333
    // = 306.667 and 0.8 x 700 + 0.2 x 666.667 = 693.333.
    const QString scalaB = QStringLiteral("DETERMINAZIONE MILLESIMI Scala B");
    EXPECT_EQ(ultime(riga(millesimi, scalaB, u"Verdi"_qs), 4),
              (QStringList{u"300.000"_qs, u"3.0000"_qs, u"333.333"_qs, u"306.667"_qs}));
    EXPECT_EQ(ultime(riga(millesimi, scalaB, u"Neri"_qs), 4),
              (QStringList{u"700.000"_qs, u"6.0000"_qs, u"666.667"_qs, u"693.333"_qs}));

    // 1000,00 by staircase A: 433.333 and 566.667 thousandths of it.
    const QString riparto = testoPdf(casa.file(QStringLiteral("Riparto.pdf")));
    if (std::getenv("ZENFA_E2E_LOG")) std::cerr << riparto.toStdString();
    // 1000,00 x 433.333 / 1000 is 433,33 to the cent. Amounts are printed with a decimal comma,
    // thousandths with a point. With the 566,67 of Bianchi the whole sum is shared out.
    EXPECT_EQ(ultime(riga(riparto, scalaA, u"Rossi"_qs), 2),
              (QStringList{u"433.333"_qs, u"433,33"_qs}));
    EXPECT_EQ(ultime(riga(riparto, scalaA, u"Bianchi"_qs), 2),
              (QStringList{u"566.667"_qs, u"566,67"_qs}));
    // Verdi belongs to staircase B, so no part of this expense falls to it.
    EXPECT_EQ(ultime(riga(riparto, scalaA, u"Verdi"_qs), 1), QStringList{u"------"_qs});

    // The program again, the job from its recent list.
    esegui(QStringLiteral("2"));
}

}  // namespace
