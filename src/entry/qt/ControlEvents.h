#pragma once

// The focus, double-click, Esc and close events of plain Qt widgets as handlers: a control that Qt
// gives no such signal reports them here. A focus that leaves for a pop-up (a drop-down list's
// own list, a context menu) and comes back from it counts as neither lost nor got, whatever
// reason the window system gives for it. Every
// handler runs through the window's error trap.

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

class EventiControllo final : public QObject {
public:
    struct Gestori {
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
        std::function<void()> dblClick;
        std::function<void()> escRilasciato;  // KeyUp with 27
        std::function<void()> chiusura;       // the window is asked to close
    };

    explicit EventiControllo(QObject* parent = nullptr) : QObject(parent) {}
    void segui(QWidget* controllo, Gestori gestori);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Voce {
        QObject* controllo;
        Gestori gestori;
    };
    std::vector<Voce> voci_;
};
