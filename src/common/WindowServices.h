#pragma once

// The status message, the error box with the error-trap convention, the busy pointer, the file
// dialog and the right-click menu protocol that every window shares.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;

// What the main window offers to the shared procedures; the main window installs itself.
class MainServices {
public:
    virtual ~MainServices() = default;
    // Panel 1 of the status bar, repainted at once.
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
    // Pointer 11 (hourglass) or 0 (default) on the main window.
    virtual void setBusyPointer(bool busy) = 0;
    // The same on another window (a QWidget); by default on the main window.
    virtual void setWindowBusyPointer(QObject* window, bool busy) {
        (void)window;
        setBusyPointer(busy);
    }
    // The six right-click items DxMouse(0..5): caption, visible, enabled.
    virtual void setMenuItem(int index, const QString& caption, bool visible, bool enabled) = 0;
    // Pops MnuDxMouse up at the mouse and returns when it closes; a click on item i calls
    // DxMouse_Click(i) before it returns.
    virtual void popupMenu() = 0;
    // The same at a point of the screen: where the keyboard opened the menu.
    virtual void popupMenuAt(const QPoint& globalPos) {
        (void)globalPos;
        popupMenu();
    }

    // nullptr while no main window exists: the procedures below then show nothing.
    static MainServices* current();
    static void install(MainServices* services);
};

constexpr int NumeroVociMenuDx = 6;

// "" shows "Pronto"; busy appends ", Prego attendere...".
void MessaggioStato(const QString& text, bool busy);
// Beep, then "The following Error occurred:" ... "Number: " n, OK only, the program's title.
void MostraErrore(int number, const QString& description);
// The hourglass on `window` (the main window when nullptr), then pending events run.
void InizioAttesa(QObject* window = nullptr);
void FineAttesa(QObject* window = nullptr);
// mode 0 open, 1 (or 2) save, 5 printer; the chosen path or "" (also when cancelled).
QString SelezionaFile(const QString& title, const QString& filter, int flags,
                      const QString& initialFolder, int16_t mode, const QString& fileName);
// Item 0: caption "", visible, enabled; items 1 to 5: caption "", hidden, enabled.
void AzzeraMenuDx();
// Shows item `index` with `caption`.
void MostraVoceMenuDx(int index, const QString& caption);
// SceltaMenu = "-1", pops the menu up, and returns SceltaMenu as the click left it.
QString ApriMenuDx();
// The same with the menu at `globalPos` (a point of the screen).
QString ApriMenuDx(const QPoint& globalPos);
template <typename T>
void ScambiaValori(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}
// Main.DxMouse_Click
void DxMouse_Click(int16_t index);

// The error-trap convention: runs `body`; a platform::RuntimeError (the store's errors among
// them) or std::exception it raises is handled as the convention says and the function returns
// false. Full: status reset ("Pronto"), default pointer, error box; BoxOnly: the error box alone.
enum class Trap { Full, BoxOnly };
bool ConTrappola(Trap kind, const std::function<void()>& body);
