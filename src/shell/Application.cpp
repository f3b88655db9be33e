/*
 * Passes Qt's event deliveries through EseguiGestore; if a delivery throws and EseguiGestore
 * absorbs the exception, the event is reported as not handled, because the result starts false.
 */
#include "shell/Application.h"

#include "common/qt/HandlerTrap.h"
#include "shell/ProgramIcon.h"
#include "shell/QtTranslations.h"

ZenfaApplication::ZenfaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    CaricaTraduzioniQt(*this);
    setWindowIcon(IconaProgramma());
}

bool ZenfaApplication::notify(QObject* receiver, QEvent* event) {
    return ConsegnaConTrappola([&] { return QApplication::notify(receiver, event); });
}

bool ConsegnaConTrappola(const std::function<bool()>& deliver) {
    bool handled = false;
    EseguiGestore([&] { handled = deliver(); });
    return handled;
}
