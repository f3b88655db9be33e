#include "shell/Application.h"

#include "common/qt/HandlerTrap.h"
#include "shell/ProgramIcon.h"
#include "shell/QtTranslations.h"

#include <QLocale>

namespace {

// Dates, sizes and numbers in Qt's dialogs follow the system locale, which Qt reads from the
// environment when the application starts: the program speaks Italian whatever the environment
// says. The C library follows it too, so no number is read or written with it.
int& InLocaleItaliano(int& argc) {
    qputenv("LC_ALL", "it_IT.UTF-8");
    return argc;
}

}  // namespace

ZenfaApplication::ZenfaApplication(int& argc, char** argv)
    : QApplication(InLocaleItaliano(argc), argv) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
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
