/*
 * Prints three pages through the program's own printer into a private CUPS scheduler and checks
 * that they arrive as one job. ServerDiStampa::avvia has to succeed before the program's printer
 * is first asked for, because it points CUPS_SERVER at its socket and makes the test queue the
 * default. The text then goes through PageEngine and PrinterSurface to QPrinter, on to the
 * scheduler, and from its backend script into a file. The test polls lpstat until the job has
 * ended, then counts the pages of that file with pdfinfo.
 */
#include "platform/print/Printer.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PrinterSurface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include <memory>

using testing_support::TempDir;

namespace {

using namespace printing;

constexpr auto NomeCoda = "ZenfaProva";

// The result of a command: uscita holds what it printed, or the reason when it gave no answer in
// time.
struct Esito {
    bool ok = false;
    QString uscita;
};

// Runs a command and waits up to 30 seconds. Error output is merged with normal output, so a
// tool's complaint ends up in the test's message. A program that cannot be started is reported as
// "no answer" too, and a crash counts as a failure whatever the exit code.
Esito esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000)) return {false, programma + QStringLiteral(": no answer")};
    const QString uscita = QString::fromUtf8(p.readAll());
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, uscita};
}

// The number of bytes written is compared with the length of the text, so a partial write counts
// as a failure.
bool scriviFile(const QString& percorso, const QByteArray& testo) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
}

// A CUPS scheduler of the test's own: its configuration, spool and socket live in a temporary
// folder, and its one queue hands what it receives to a backend that keeps it in a file. The
// scheduler's own file device writes nothing for a queue without filters, hence the backend.
constexpr QFileDevice::Permissions Aperto = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther;

// CUPS calls a backend without arguments to list its devices, and with the job's details to print;
// the sixth argument is a file, and when it is absent the data comes on standard input. The output
// path is the device URI without its scheme: zenfa:/tmp/x/out/lavoro.pdf gives
// /tmp/x/out/lavoro.pdf. Writing to ".part" and renaming at the end means that the final name
// appears when the file is complete.
constexpr char Backend[] =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct zenfa \"Unknown\" \"File of the tests\"'; exit 0; fi\n"
    "out=\"${DEVICE_URI#zenfa:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi &&\n"
    "  mv \"$out.part\" \"$out\"\n";

class ServerDiStampa {
public:
    explicit ServerDiStampa(const QString& cartella) : dir_(cartella) {}
    // Asks the scheduler to stop, waits 5 seconds and kills it if it is still there. The test
    // declares its temporary folder before the server, so the scheduler is stopped before its
    // files are removed.
    ~ServerDiStampa() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
            cupsd_.waitForFinished(2000);
        }
    }

    // "" when the server runs with its default queue, else why it does not.
    QString avvia() {
        // Given a list of folders, findExecutable looks there and not in PATH, which for ordinary
        // users often lacks /usr/sbin.
        const QString cupsd =
            QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty()) return QStringLiteral("cupsd is not installed (Debian package cups)");
        if (QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")})
                .isEmpty())
            return QStringLiteral("lpadmin is not installed (Debian package cups-client)");
        // The folders must exist before the links and files below are made in them; "bin/backend"
        // creates "bin" as well.
        for (const char* sotto : {"spool", "cache", "state", "log", "out", "bin/backend"})
            QDir(dir_).mkpath(QString::fromLatin1(sotto));
        // The scheduler's programs are the system's, but for the one backend of the test.
        for (const char* parte : {"filter", "daemon", "notifier", "cgi-bin", "driver", "monitor"}) {
            // A part that this system does not have is skipped. The backend folder is a real one
            // and not a link, so the scheduler finds the test's backend there and none of the
            // system's.
            const QString sistema = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(parte);
            if (QFileInfo::exists(sistema))
                QFile::link(sistema, dir_ + QStringLiteral("/bin/") + QString::fromLatin1(parte));
        }
        // CUPS picks the backend by the scheme of the device URI, so this file name must match the
        // "zenfa:" given to lpadmin.
        const QString backend = dir_ + QStringLiteral("/bin/backend/zenfa");
        if (!scriviFile(backend, QByteArray(Backend)))
            return QStringLiteral("cannot write the test's backend in ") + backend;
        // The scheduler drops root for the backend, which must reach its program and the
        // output folder.
        for (const QString& p : {dir_, dir_ + QStringLiteral("/bin"), backend})
            QFile(p).setPermissions(Aperto);
        QFile(uscitaCartella()).setPermissions(Aperto | QFile::WriteGroup | QFile::WriteOther);
        const QByteArray d = dir_.toUtf8();
        // Listening on a socket file needs no network port and cannot clash with the system's own
        // scheduler. With no authentication, lpadmin can add the queue without asking for a
        // password.
        const QByteArray conf = "Listen " + socket().toUtf8() +
                                "\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                                "DefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
        QByteArray files = "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                           "/cache\nStateDir " + d + "/state\nErrorLog " + d +
                           "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                           "/log/page_log\nServerBin " + d + "/bin\nDataDir /usr/share/cups\n";
        // A scheduler started by root needs an account to run its helper programs; started by
        // another user it cannot change account, so the lines are left out.
        if (geteuid() == 0) files += "User lp\nGroup lp\nSystemGroup root\n";
        if (!scriviFile(dir_ + QStringLiteral("/cupsd.conf"), conf) ||
            !scriviFile(dir_ + QStringLiteral("/cups-files.conf"), files))
            return QStringLiteral("cannot write the server's configuration in ") + dir_;

        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // With -f the scheduler stays in the foreground, so the process held in cupsd_ is the
        // scheduler itself and the destructor can stop it.
        cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                             dir_ + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                             dir_ + QStringLiteral("/cups-files.conf")});
        if (!cupsd_.waitForStarted(10000)) return QStringLiteral("cupsd does not start");
        // Set in this process, so both its own printing code and the lpadmin and lpstat it starts
        // talk to this scheduler.
        qputenv("CUPS_SERVER", socket().toUtf8());
        QDeadlineTimer limite(20000);
        // The socket file appears when the scheduler begins to listen. The wait ends early if the
        // process dies, and after 20 seconds at the latest, with its output and log as the reason.
        while (!QFileInfo::exists(socket())) {
            if (cupsd_.state() == QProcess::NotRunning || limite.hasExpired())
                return QStringLiteral("cupsd stopped before it listened: ") +
                       QString::fromUtf8(cupsd_.readAll()) + log();
            QThread::msleep(50);
        }
        // A raw queue passes the data on unfiltered, so the file holds the document as it was
        // sent. The -E after the queue name enables it and lets it accept jobs.
        const Esito coda =
            esegui(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), QString::fromLatin1(NomeCoda), QStringLiteral("-v"),
                    QStringLiteral("zenfa:") + uscita(), QStringLiteral("-m"),
                    QStringLiteral("raw"), QStringLiteral("-E")});
        if (!coda.ok) return QStringLiteral("lpadmin cannot add the queue: ") + coda.uscita;
        const Esito predefinita = esegui(QStringLiteral("lpadmin"),
                                         {QStringLiteral("-d"), QString::fromLatin1(NomeCoda)});
        if (!predefinita.ok)
            return QStringLiteral("lpadmin cannot make the queue the default: ") +
                   predefinita.uscita;
        return {};
    }

    QString socket() const { return dir_ + QStringLiteral("/cups.sock"); }
    QString uscitaCartella() const { return dir_ + QStringLiteral("/out"); }
    QString uscita() const { return uscitaCartella() + QStringLiteral("/lavoro.pdf"); }
    QString log() const {
        QFile f(dir_ + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The jobs of the queue that have ended, one line each.
    QStringList lavoriCompletati() const {
        const Esito e =
            esegui(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                              QStringLiteral("-o"), QString::fromLatin1(NomeCoda)});
        return e.uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Without -W lpstat lists the jobs not yet finished. A failed command counts as not empty, so
    // the caller keeps waiting.
    bool codaVuota() const {
        const Esito e =
            esegui(QStringLiteral("lpstat"), {QStringLiteral("-o"), QString::fromLatin1(NomeCoda)});
        return e.ok && e.uscita.trimmed().isEmpty();
    }

private:
    QString dir_;
    QProcess cupsd_;
};

// Reads the number from the line "Pages: 3" of pdfinfo. Without such a line, for a missing tool or
// an unreadable file, the result is -1, which matches no expected count.
int pagineDelPdf(const QString& pdf) {
    const Esito info = esegui(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.uscita);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST(PrintQueue, ADocumentOfThreePagesReachesTheDefaultQueueAsOneJobOfThreePages) {
    TempDir temp;
    ServerDiStampa server(temp.path());
    const QString perche = server.avvia();
    ASSERT_TRUE(perche.isEmpty()) << "The print server for this test could not be started: "
                                  << perche.toStdString();

    // The program's printer is the system's default queue, not a PDF file.
    ASSERT_FALSE(platform::PrinterIsPdfFile()) << server.log().toStdString();
    QPrinter& printer = platform::ProgramPrinter();
    EXPECT_EQ(printer.printerName(), QString::fromLatin1(NomeCoda));
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);

    PrinterSurface surface(printer);
    PageEngine e(surface);
    e.PassoRiga = 200;
    e.PassoColonna = 84;
    // The page size comes from the surface, so it follows the paper of the queue and not a fixed
    // figure.
    e.LarghezzaPagina = e.Stampante().pageWidth();
    e.AltezzaPagina = e.Stampante().pageHeight();
    e.ImpostaCarattere(QStringLiteral("Times New Roman"));
    e.ImpostaDimensione(12);
    // NuovaPagina closes the third page too. An empty page added at the end would make the count 4
    // and fail the test.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        e.StampaTesto(5, 10, 0, QStringLiteral("Pagina ") + QString::number(pagina));
        NuovaPagina(e);
    }
    // Ends the document; until then the printer has no finished job to hand to the queue.
    FineStampa(e);

    QDeadlineTimer limite(30000);
    // Both conditions are needed: one job has ended and none is still waiting, so a document split
    // in two jobs would be seen. When the time runs out the checks below fail and show the log.
    while ((server.lavoriCompletati().isEmpty() || !server.codaVuota()) && !limite.hasExpired())
        QThread::msleep(100);
    const QStringList lavori = server.lavoriCompletati();
    ASSERT_EQ(lavori.size(), 1) << lavori.join(QLatin1Char('\n')).toStdString()
                                << server.log().toStdString();
    ASSERT_TRUE(QFileInfo::exists(server.uscita())) << server.log().toStdString();
    EXPECT_EQ(pagineDelPdf(server.uscita()), 3);
}

}  // namespace
