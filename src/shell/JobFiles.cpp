#include "shell/JobFiles.h"

#include "common/Settings.h"
#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace jobfiles;

namespace {

// Passed to CreateDatabase, which takes the new database's language and code page from it.
const QString LocaleNuovoLavoro = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");

// Errors of the file functions, by the numbers the error box shows.
[[noreturn]] void erroreFile(int number) {
    const int n = number == 53 || number == 58 || number == 70 ? number : 75;
    throw platform::RuntimeError(n, platform::DescrizioneErrore(n));
}

// Pending input is handled here as well as repaints, so another handler may run before this
// returns.
void doEvents() {
    QCoreApplication::processEvents();
}

// A folder of "" is the root: its jobs are "/" followed by the name.
QString unisci(const QString& folder, const QString& name) {
    // Joins what CartellaDi took apart: "/casa.ZNF" has folder "", and "" with "casa.ZNF" gives
    // "/casa.ZNF" again.
    return folder + QLatin1Char('/') + name;
}

// Without a "/" lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
QString nomeFile(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A missing path and a folder both give error 53; a file that is there but cannot be removed gives
// 70.
void eliminaFile(const QString& path) {
    if (!QFileInfo(path).isFile()) erroreFile(53);
    if (!QFile::remove(path)) erroreFile(70);
}

// Replaces an existing target, which QFile::copy alone would refuse to do. The same-file test has
// to come first: with one file under both names, removing the target would destroy the source
// before it is copied.
void copiaFile(const QString& source, const QString& target) {
    if (StessoPercorso(source, target)) erroreFile(75);
    if (QFileInfo::exists(target) && !QFile::remove(target)) erroreFile(70);
    if (!QFile::copy(source, target)) erroreFile(75);
}

// An existing target is refused, not replaced, so a caller that wants to overwrite must delete it
// beforehand, as CompattaArchivio does.
void rinominaFile(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) erroreFile(53);
    if (QFileInfo::exists(to)) erroreFile(58);
    if (!QFile::rename(from, to)) erroreFile(75);
}

// Making a file the open job.
void rendiLavoroAperto(JobFrame& frame, const QString& path, const QString& cartella) {
    // Opening comes first because it can throw: path, panel, caption and folder then keep their
    // earlier values and do not name a job that is not open.
    DbLavoro = dao::Database::OpenDatabase(path);
    PathLavoro = path;
    frame.setJobPanel(PrefissoPannello + path);
    frame.setCaption(CaptionLavoro + QStringLiteral(" - ") + path);
    CartellaLavoro = cartella;
}

// Opening from the Open dialog or the recent list: an error leaves no job open.
void apriFile(JobFrame& frame, QString path) {
    // The earlier job is closed before the new one is examined, so a failure at any later step
    // ends with no job open rather than with the old one.
    ConTrappola(Trap::Full, [&] {
        try {
            ChiudiLavoro(frame);
            ControllaFormato(path);
            if (path.isEmpty()) return;
            rendiLavoroAperto(frame, path, CartellaDi(path));
            // Reads the path back from the panel that rendiLavoroAperto has just set, so it cannot
            // move above that call.
            frame.AggiornaRecent();
            ControllaVersione();
            doEvents();
        } catch (...) {
            // Does nothing if the failure came before PathLavoro was set; after that point it
            // undoes the opening. The error is then thrown on to ConTrappola.
            ChiudiLavoro(frame);
            throw;
        }
    });
}

// Fills the window's shared dialog request and returns the chosen path, empty when there is none.
// The request outlives the call, so the file name is cleared to keep the previous choice from
// being offered again.
QString chiediFile(JobFrame& frame, platform::FileDialogRequest::Mode mode, const QString& title,
                   const QString& filter, int flags, const QString* initDir) {
    platform::FileDialogRequest& d = frame.CMD1();
    d.mode = mode;
    // A null initDir leaves the folder that the request already holds.
    if (initDir) d.initDir = *initDir;
    d.fileName.clear();
    d.flags = flags;
    d.filter = filter;
    d.title = title;
    d.filterIndex = 1;
    return platform::Dialogs::current().fileDialog(d);
}

// A database to open from the job folder, chosen by the user; empty when the choice is cancelled.
QString chiediDatabase(JobFrame& frame, const QString& title, int flags) {
    return chiediFile(frame, platform::FileDialogRequest::Mode::Open, title, FiltroDatabase, flags,
                      &CartellaLavoro);
}

// `lavoro` under the wait cursor, with `messaggio` in the status bar while it runs. An error leaves
// both to the handler trap that reports it.
template <typename F>
void conAttesa(const QString& messaggio, F lavoro) {
    InizioAttesa();
    MessaggioStato(messaggio, true);
    lavoro();
    MessaggioStato(QString(), false);
    FineAttesa();
}

// SelezionaFile sets the same dialog properties, the initial folder included.
QString selezionaLavoro(JobFrame& frame, const QString& title) {
    frame.CMD1().initDir.clear();
    frame.CMD1().flags = FlagsEsistente;
    frame.CMD1().filter = FiltroLavori;
    frame.CMD1().title = title;
    return SelezionaFile(title, FiltroLavori, FlagsEsistente, QString(), 1, QString());
}

// The name before the first "." of its file-name part, followed by ".ZNF".
QString nomeNuovoLavoro(const QString& chosen) {
    // The search for "." starts after the last "/", so dots in folder names do not count:
    // "/lavori/v1.2/casa.bis.ZNF" becomes "/lavori/v1.2/casa.ZNF". With no "/" the search starts
    // at 0.
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = chosen.indexOf(QLatin1Char('.'), slash + 1);
    return (dot >= 0 ? chosen.left(dot) : chosen) + QStringLiteral(".ZNF");
}

// A job that could not be built whole is not left behind as the open job.
void abbandonaNuovoLavoro(JobFrame& frame, const QString& path) {
    // The database is closed before its file is removed. CartellaLavoro needs no reset, since
    // NuovoLavoro changes it only after the tables are built.
    if (DbLavoro) DbLavoro->Close();
    DbLavoro.reset();
    PathLavoro.clear();
    frame.setJobPanel(QString());
    frame.setCaption(CaptionLavoro);
    QFile::remove(path);
}

}  // namespace

// Equal text is enough even when no such file exists, so two empty paths match. Otherwise the file
// system decides, and a path it cannot resolve counts as different, without an exception.
bool jobfiles::StessoPercorso(const QString& a, const QString& b) {
    if (a == b) return true;
    std::error_code ec;
    const bool stesso = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                    QFile::encodeName(b).toStdString(), ec);
    return !ec && stesso;
}

// Both "/casa.ZNF" and "casa.ZNF" give an empty folder, which unisci reads as the root.
QString jobfiles::CartellaDi(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// An empty PathLavoro makes this a no-op, so it may be called twice. DbLavoro can be null while a
// path is set, as when ConDatabaseChiusi fails to reopen the job. CartellaLavoro is kept, so later
// dialogs still start in that folder.
void ChiudiLavoro(JobFrame& frame) {
    if (PathLavoro.isEmpty()) return;
    if (DbLavoro) DbLavoro->Close();
    DbLavoro.reset();
    PathLavoro.clear();
    frame.setJobPanel(QString());
    frame.setCaption(CaptionLavoro);
}

bool FinestreFiglieAperte(JobFrame& frame) {
    if (!frame.hasChildWindows()) return false;
    platform::MsgBox(MsgFinestreAperte, platform::mb::OKOnly, platform::AppTitle());
    return true;
}

void ApriLavoro(JobFrame& frame) {
    if (FinestreFiglieAperte(frame)) return;
    const QString path = selezionaLavoro(frame, QStringLiteral("Selezionare codice lavoro"));
    // Cancelling leaves the job that was open as it is, because closing happens only in apriFile.
    if (path.isEmpty()) {
        doEvents();
        return;
    }
    apriFile(frame, path);
}

void LeggiRecent(JobFrame& frame, int16_t index) {
    // Drops the three characters "&1 " before the path. This relies on a one-digit item number and
    // on itemCaption giving the path without doubled "&".
    const QString path = frame.itemCaption(index).mid(3);
    // Tested before apriFile, so a vanished file does not cost the user the job now open.
    if (!QFileInfo(path).isFile()) {
        platform::MsgBox(QStringLiteral("Archivio < ") + path + QStringLiteral(" > non trovato"),
                         platform::mb::Critical, platform::AppTitle());
        return;
    }
    apriFile(frame, path);
}

void NuovoLavoro(JobFrame& frame, const QString& title, const QString& filter, int flags) {
    if (FinestreFiglieAperte(frame)) return;
    ConTrappola(Trap::Full, [&] {
        const QString scelto = chiediFile(frame, platform::FileDialogRequest::Mode::Save, title,
                                          filter, flags, &CartellaLavoro);
        if (scelto.isEmpty()) return;
        const QString path = nomeNuovoLavoro(scelto);
        conAttesa(QStringLiteral("Creazione nuovo lavoro ") + path, [&] {
            DbLavoro = dao::Database::CreateDatabase(path, LocaleNuovoLavoro);
            PathLavoro = path;
            try {
                CreaTabelleBase();
            } catch (...) {
                abbandonaNuovoLavoro(frame, path);
                throw;
            }
            frame.setJobPanel(PrefissoPannello + path);
            frame.setCaption(CaptionLavoro + QStringLiteral(" - ") + path);
            frame.AggiornaRecent();
            CartellaLavoro = CartellaDi(path);
        });
    });
}

void DuplicaLavoro(JobFrame& frame) {
    // Duplicating closes the open job, and a copy that fails leaves it closed: never under a
    // window that works on it.
    if (FinestreFiglieAperte(frame)) return;
    ConTrappola(Trap::Full, [&] {
        QString source;
        if (!PathLavoro.isEmpty()) {
            source = PathLavoro;
        } else {
            source = chiediFile(frame, platform::FileDialogRequest::Mode::Open,
                                QStringLiteral("Selezionare Lavoro da Aprire"), FiltroLavori,
                                FlagsEsistente, &CartellaLavoro);
            if (source.isEmpty()) return;
            dao::Database::OpenDatabase(source)->Close();
        }
        QString target = chiediFile(frame, platform::FileDialogRequest::Mode::Save,
                                    QStringLiteral("Selezionare Nuovo Nome del Lavoro"),
                                    FiltroLavori, FlagsNuovo, nullptr);
        if (target.isEmpty()) return;
        if (!target.right(4).contains(QLatin1Char('.'))) target += QStringLiteral(".ZNF");

        if (source == PathLavoro) ChiudiLavoro(frame);
        InizioAttesa();
        MessaggioStato(QStringLiteral("Duplicazione ") + source + QStringLiteral(" su ") + target,
                       true);

        const QString cartellaSorgente = CartellaDi(source);
        const QString cartellaDestinazione = CartellaDi(target);
        const QString baseSorgente =
            nomeFile(source).chopped(qMin<qsizetype>(4, nomeFile(source).size()));
        const QString nomeDestinazione = nomeFile(target);
        const QString baseDestinazione =
            nomeDestinazione.chopped(qMin<qsizetype>(4, nomeDestinazione.size()));

        // Each file keeps its own extension, so the new job is the copy of the source's job file
        // under the extension that file has.
        const auto copia = [&](const QString& nome) {
            const bool estensione = nome.size() >= 4 && nome[nome.size() - 4] == QLatin1Char('.');
            return unisci(cartellaDestinazione,
                          baseDestinazione + (estensione ? nome.right(4) : QString()));
        };
        const QStringList nomi =
            QDir(cartellaSorgente.isEmpty() ? QStringLiteral("/") : cartellaSorgente)
                .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& nome : nomi) {
            if (nome != baseSorgente && !nome.startsWith(baseSorgente + QLatin1Char('.'))) continue;
            copiaFile(unisci(cartellaSorgente, nome), copia(nome));
        }

        rendiLavoroAperto(frame, copia(nomeFile(source)), cartellaDestinazione);
        doEvents();
        frame.AggiornaRecent();
        MessaggioStato(QString(), false);
        FineAttesa();
    });
}

void EliminaLavoro(JobFrame& frame) {
    if (FinestreFiglieAperte(frame)) return;
    ConTrappola(Trap::Full, [&] {
        const QString path =
            selezionaLavoro(frame, QStringLiteral("Selezionare Lavoro da Eliminare"));
        if (path.isEmpty()) return;
        if (path.right(4).toLower() != u".znf") {
            platform::MsgBox(QStringLiteral("Il file selezionato non \u00e8 un database ZENFA"),
                             platform::mb::OKOnly, platform::AppTitle());
            return;
        }
        const QString domanda =
            QStringLiteral("Confermi cancellazione del file ''") + path + QStringLiteral("''?");
        if (platform::MsgBox(domanda, platform::mb::YesNo, platform::AppTitle()) !=
            platform::mb::Yes)
            return;
        // Compares files, not just text, so the open job is recognised under another name too and
        // is closed before deletion.
        if (StessoPercorso(path, PathLavoro)) ChiudiLavoro(frame);
        eliminaFile(path);
    });
}

void CompattaArchivio(JobFrame& frame) {
    ConTrappola(Trap::Full, [&] {
        const QString path = chiediDatabase(
            frame, QStringLiteral("Selezionare Database da Compattare"), FlagsEsistente);
        if (path.isEmpty()) return;
        const QString backup =
            path.chopped(qMin<qsizetype>(4, path.size())) + QStringLiteral(".BAK");
        // A database already named like its backup would be deleted before it is moved.
        if (StessoPercorso(backup, path)) erroreFile(75);
        // A database that is not there leaves the old backup, perhaps the only copy, in place.
        if (!QFileInfo(path).isFile()) erroreFile(53);
        conAttesa(QStringLiteral("Compattamento ") + backup + QStringLiteral(" to ") + path, [&] {
            // The compacted copy is made beside the database first: until it is whole, the
            // database and the earlier backup stay as they are, and an error names the database.
            const QString compattato =
                unisci(CartellaDi(path),
                       QStringLiteral(".") + nomeFile(path) + QStringLiteral(".compatto"));
            if (QFileInfo::exists(compattato)) eliminaFile(compattato);
            dao::Database::CompactDatabase(path, compattato);
            try {
                if (QFileInfo::exists(backup)) eliminaFile(backup);
                rinominaFile(path, backup);
                rinominaFile(compattato, path);
            } catch (...) {
                // The database goes back under its own name, so no job vanishes from where it is
                // kept.
                if (!QFileInfo::exists(path)) QFile::rename(backup, path);
                QFile::remove(compattato);
                throw;
            }
        });
    });
}

void RiparaArchivio(JobFrame& frame) {
    ConTrappola(Trap::Full, [&] {
        const QString path =
            chiediDatabase(frame, QStringLiteral("Selezionare Database da Riparare"), FlagsNuovo);
        if (path.isEmpty()) return;
        conAttesa(QStringLiteral("Riparazione database - ") + path,
                  [&] { dao::Database::RepairDatabase(path); });
    });
}

void ConDatabaseChiusi(JobFrame& frame, void (*operation)(JobFrame&)) {
    // The building window works on the open job and the base database: neither is closed
    // under it.
    if (FinestreFiglieAperte(frame)) return;
    if (!PathLavoro.isEmpty() && DbLavoro) DbLavoro->Close();
    DbLavoro.reset();
    if (DbBase) DbBase->Close();
    DbBase.reset();

    operation(frame);

    ConTrappola(Trap::Full, [] { DbBase = ApriDbBase(CartellaProgramma()); });
    if (!PathLavoro.isEmpty()) {
        ConTrappola(Trap::Full, [&] {
            try {
                DbLavoro = dao::Database::OpenDatabase(PathLavoro);
            } catch (...) {
                ChiudiLavoro(frame);
                throw;
            }
        });
    }
}
