/*
 * Routes status text, busy pointer and right-click menu through one installed MainServices object;
 * while none is installed those calls change nothing on screen. ConTrappola turns exceptions into
 * numbered errors that gestisci shows, and SelezionaFile runs its dialogs inside that trap. The
 * menu functions share SceltaMenu: ApriMenuDx resets it, DxMouse_Click overwrites it while the
 * popup is open, and ApriMenuDx returns what is left there.
 */
#include "common/WindowServices.h"

#include "common/Globals.h"
#include "platform/Dialogs.h"
#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>

#include <exception>
#include <new>
#include <stdexcept>

namespace {

// Not owned: install() only replaces the pointer, so whoever installed an object must install
// another or nullptr before destroying it.
MainServices* installed = nullptr;

// Handlers of queued events can run inside this call, so state may have changed by the time it
// returns.
void processaEventi() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

struct Errore {
    int number;
    QString description;
};

void gestisci(Trap kind, const Errore& e) {
    // The reset comes before the box, so the window no longer looks busy while the message is
    // shown.
    if (kind == Trap::Full) {
        MessaggioStato(QString(), false);
        if (installed) installed->setBusyPointer(false);
    }
    MostraErrore(e.number, e.description);
}

}  // namespace

MainServices* MainServices::current() {
    return installed;
}

void MainServices::install(MainServices* services) {
    installed = services;
}

void MessaggioStato(const QString& text, bool busy) {
    if (!installed) return;
    // An empty text wins over `busy`: the result is plain "Pronto", with no waiting suffix.
    if (text.isEmpty())
        installed->setStatusText(QStringLiteral("Pronto"));
    else if (busy)
        installed->setStatusText(text + QStringLiteral(", Prego attendere..."));
    else
        installed->setStatusText(text);
}

void MostraErrore(int number, const QString& description) {
    const QString crlf = QStringLiteral("\r\n");
    const QString testo = QStringLiteral("The following Error occurred:") + crlf + crlf +
                          description + crlf + QStringLiteral("Number: ") + QString::number(number);
    platform::Beep();
    platform::MsgBox(testo, platform::mb::OKOnly, platform::AppTitle());
}

void InizioAttesa(QObject* window) {
    if (installed) installed->setWindowBusyPointer(window, true);
    processaEventi();
}

void FineAttesa(QObject* window) {
    if (installed) installed->setWindowBusyPointer(window, false);
    processaEventi();
}

QString SelezionaFile(const QString& title, const QString& filter, int flags,
                      const QString& initialFolder, int16_t mode, const QString& fileName) {
    QString risultato;
    ConTrappola(Trap::Full, [&] {
        auto& dialogs = platform::Dialogs::current();
        if (mode == 0 || mode == 1 || mode == 2) {
            platform::FileDialogRequest r;
            r.mode = mode == 0 ? platform::FileDialogRequest::Mode::Open
                               : platform::FileDialogRequest::Mode::Save;
            r.initDir = initialFolder;
            r.fileName = fileName;
            r.flags = flags;
            r.filter = filter;
            r.title = title;
            r.filterIndex = 1;
            const QString scelto = dialogs.fileDialog(r);
            processaEventi();
            // Set last: if the dialog or a pending event raises an error, the trap reports it and
            // the caller still gets an empty string.
            risultato = scelto;
        } else if (mode == 5) {
            platform::PrinterDialogRequest r;
            r.setupOnly = true;
            r.flags = flags;
            dialogs.printerDialog(r);
            processaEventi();
        } else {
            // Thrown inside the trap, so a mode such as 3 shows error 380 instead of reaching the
            // caller.
            throw std::invalid_argument("Invalid property value");
        }
    });
    return risultato;
}

void AzzeraMenuDx() {
    if (!installed) return;
    for (int i = 0; i < NumeroVociMenuDx; ++i)
        installed->setMenuItem(i, QString(), i == 0, true);
}

void MostraVoceMenuDx(int index, const QString& caption) {
    if (installed && index >= 0 && index < NumeroVociMenuDx)
        installed->setMenuItem(index, caption, true, true);
}

QString ApriMenuDx() {
    // Preset so that closing the menu without a click gives "-1" and not the previous choice; a
    // click on item 2 leaves "2".
    SceltaMenu = QStringLiteral("-1");
    if (installed) installed->popupMenu();
    return SceltaMenu;
}

QString ApriMenuDx(const QPoint& globalPos) {
    SceltaMenu = QStringLiteral("-1");
    if (installed) installed->popupMenuAt(globalPos);
    return SceltaMenu;
}

void DxMouse_Click(int16_t index) {
    SceltaMenu = QString::number(index);
}

// The catch for std::exception must stay after the standard types derived from it, or they would
// all be reported as 51. An exception matching no clause leaves this function, and EseguiGestore
// picks it up.
bool ConTrappola(Trap kind, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const platform::RuntimeError& e) {
        gestisci(kind, {e.number(), e.description()});
    } catch (const std::bad_alloc&) {
        gestisci(kind, {7, platform::DescrizioneErrore(7)});
    } catch (const std::invalid_argument&) {
        gestisci(kind, {380, platform::DescrizioneErrore(380)});
    } catch (const std::out_of_range&) {
        gestisci(kind, {9, platform::DescrizioneErrore(9)});
    } catch (const std::overflow_error&) {
        gestisci(kind, {6, platform::DescrizioneErrore(6)});
    } catch (const std::exception&) {
        gestisci(kind, {51, platform::DescrizioneErrore(51)});
    }
    return false;
}
