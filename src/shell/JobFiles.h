#pragma once

// The job-file operations of the main window: new, open, reopen from the recent list, duplicate,
// delete, compact and repair, and the two shared steps that close a job and make a file the open
// job. They work on the globals DbLavoro, PathLavoro, CartellaLavoro and DbBase and reach the
// window only through JobFrame, so they run in tests without it.

#include "platform/Dialogs.h"

#include <QString>

#include <cstdint>

// What the job operations need of the main window.
class JobFrame {
public:
    virtual ~JobFrame() = default;
    // Panel 3 of the status bar: "Codice lavoro: " and the path, or "".
    virtual void setJobPanel(const QString& text) = 0;
    virtual QString jobPanel() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString caption() const = 0;
    // True while a child window (the building window) is open inside the main window.
    virtual bool hasChildWindows() const = 0;
    // The caption of File menu item `index` (the recent jobs are items 13 to 16).
    virtual QString itemCaption(int16_t index) const = 0;
    // Puts the job of panel 3 at the top of the recent list.
    virtual void AggiornaRecent() = 0;
    // The properties of the main window's common dialog CMD1 that persist between uses.
    virtual platform::FileDialogRequest& CMD1() = 0;
};

namespace jobfiles {

inline const QString FiltroLavori = QStringLiteral("Tabelle Millessimi (*.ZNF)|*.znf");
inline const QString FiltroDatabase =
    QStringLiteral("Tabelle Millessimi (*.ZNF)|*.znf|Database Access (*.MDB)|*.mdb");
inline const QString CaptionLavoro = QStringLiteral("Zenfa 2009");
inline const QString PrefissoPannello = QStringLiteral("Codice lavoro: ");
inline const QString MsgFinestreAperte =
    QStringLiteral("Chiudere finestre aperte prima di selezionale un altro lavoro");
constexpr int FlagsEsistente = 0x100C;
constexpr int FlagsNuovo = 0xC;

// Whether two paths name one file as the file system sees it: the same text, or two names of one
// existing file. "casa.ZNF" and "CASA.ZNF" are two jobs where letter case makes two names.
bool StessoPercorso(const QString& a, const QString& b);

// The folder of a path: without its file name and the final "/".
QString CartellaDi(const QString& path);

}  // namespace jobfiles

// Closing the open job, when one is open.
void ChiudiLavoro(JobFrame& frame);
// The child-window test: true (after its message) when a child window is open.
bool FinestreFiglieAperte(JobFrame& frame);

void ApriLavoro(JobFrame& frame);
void LeggiRecent(JobFrame& frame, int16_t index);
void NuovoLavoro(JobFrame& frame, const QString& title, const QString& filter, int flags);
void DuplicaLavoro(JobFrame& frame);
void EliminaLavoro(JobFrame& frame);
void CompattaArchivio(JobFrame& frame);
void RiparaArchivio(JobFrame& frame);

// Items 8 and 9 of the File menu: the open job and the base database are closed around `operation`
// and reopened after it, whatever it did. Refused (the child-window test) while a child window
// is open.
void ConDatabaseChiusi(JobFrame& frame, void (*operation)(JobFrame&));
