#pragma once

// The status message, the error box with the error-trap convention, the busy pointer, the file
// dialog and the right-click menu protocol that every window shares.

#include <QString>

#include <functional>

namespace dao {
class DaoError;
}

// What the main window offers to the shared procedures; the main window installs itself.
class MainServices {
public:
    virtual ~MainServices() = default;
    // Panel 1 of the status bar, repainted at once.
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
    // Pointer 11 (hourglass) or 0 (default) on the main window.
    virtual void setBusyPointer(bool busy) = 0;
    // The six right-click items DxMouse(0..5): caption, visible, enabled.
    virtual void setMenuItem(int index, const QString& caption, bool visible, bool enabled) = 0;
    // Pops MnuDxMouse up at the mouse and returns when it closes.
    virtual void popupMenu() = 0;

    static MainServices* current();
    static void install(MainServices* services);
};

void MessaggioStato(const QString& text, bool busy);
// Beep, then "The following Error occurred:" ... "Number: " n, OK only, the program's title.
void MostraErrore(int number, const QString& description);
void InizioAttesa();
void FineAttesa();
// mode 0 open, 1 save, 5 printer; the chosen path or "".
QString SelezionaFile(const QString& title, const QString& filter, int flags,
                      const QString& initialFolder, int16_t mode, const QString& fileName);
void AzzeraMenuDx();
template <typename T>
void ScambiaValori(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}
// Main.DxMouse_Click
void DxMouse_Click(int16_t index);

// The error-trap convention: runs `body`; any error it raises is handled as the convention says
// (status reset, default pointer, error box) and the function returns false.
enum class Trap { Full, BoxOnly };
bool ConTrappola(Trap kind, const std::function<void()>& body);
