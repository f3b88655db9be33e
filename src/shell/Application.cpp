#include "shell/Application.h"

#include "common/WindowServices.h"

#include <functional>

ZenfaApplication::ZenfaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZenfaApplication::notify(QObject* receiver, QEvent* event) {
    return ConsegnaConTrappola([&] { return QApplication::notify(receiver, event); });
}

bool ConsegnaConTrappola(const std::function<bool()>& deliver) {
    bool handled = false;
    try {
        ConTrappola(Trap::Full, [&] { handled = deliver(); });
    } catch (...) {
        MessaggioStato(QString(), false);
        if (MainServices* m = MainServices::current()) m->setBusyPointer(false);
        MostraErrore(51, QStringLiteral("Internal error"));
    }
    return handled;
}
