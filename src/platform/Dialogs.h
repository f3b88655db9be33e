#pragma once

// Every message box, file dialog, printer dialog and page-range dialog of the program goes
// through this one seam. The windows install the Qt implementation; tests install scripted
// answers, so no test ever waits on a real modal dialog.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// Message-box buttons and icons, and the answers, as the program's numbers for them.
namespace mb {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace mb

// Common-dialog flags that the program sets (values of the common dialog control).
namespace cdl {
constexpr int ReadOnly = 0x1;
constexpr int OverwritePrompt = 0x2;
constexpr int HideReadOnly = 0x4;
constexpr int NoChangeDir = 0x8;
constexpr int PathMustExist = 0x800;
constexpr int FileMustExist = 0x1000;
constexpr int CreatePrompt = 0x2000;
constexpr int NoReadOnlyReturn = 0x8000;
constexpr int Explorer = 0x80000;
constexpr int LongNames = 0x200000;
// Printer dialog
constexpr int PrintSetup = 0x40;
constexpr int PrintPageNums = 0x2;
constexpr int PrintNoSelection = 0x4;
constexpr int PrintHidePrintToFile = 0x100000;
constexpr int CancelErrorNumber = 32755;  // the dialog was cancelled with CancelError set
}  // namespace cdl

// What a file dialog is asked to show: the common dialog's properties in the order the program
// sets them.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString initDir;
    QString fileName;
    int flags = 0;
    QString filter;  // "Description|*.ext|Description|*.ext"
    QString title;
    int filterIndex = 1;
};

// The printer dialog: set-up only, or printing with a page range.
struct PrinterDialogRequest {
    bool setupOnly = true;  // "Imposta stampante ..."
    QString title;          // the caption of a printing dialog; "" for the default
    int flags = 0;
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
};

struct PrinterDialogResult {
    bool accepted = false;
    int fromPage = 0;
    int toPage = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box: returns one of mb::OK .. mb::No.
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // Returns the chosen path, or "" when cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    virtual PrinterDialogResult printerDialog(const PrinterDialogRequest& request) = 0;
    virtual void beep() = 0;

    // The dialogs in force; a scripted set while a test runs.
    static Dialogs& current();
    // Installs `d` (not owned) as the dialogs in force; nullptr restores the default, which
    // answers every question with its default button and shows nothing.
    static void install(Dialogs* d);
};

// Free functions in the program's own words.
int MsgBox(const QString& prompt, int buttons = mb::OKOnly, const QString& title = {});
void Beep();

// The program's title, used as the caption of message boxes.
QString AppTitle();

}  // namespace platform
