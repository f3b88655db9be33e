#include "shell/Application.h"

#include "common/qt/HandlerTrap.h"
#include "shell/ProgramIcon.h"

#include <QLibraryInfo>
#include <QTranslator>

ZenfaApplication::ZenfaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    CaricaTraduzioniQt(*this);
    setWindowIcon(IconaProgramma());
}

bool ZenfaApplication::notify(QObject* receiver, QEvent* event) {
    return ConsegnaConTrappola([&] { return QApplication::notify(receiver, event); });
}

bool CaricaTraduzioniQt(QCoreApplication& app) {
    auto* traduzioni = new QTranslator(&app);
    if (!traduzioni->load(QStringLiteral("qtbase_it"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduzioni;
        return false;
    }
    return QCoreApplication::installTranslator(traduzioni);
}

bool ConsegnaConTrappola(const std::function<bool()>& deliver) {
    bool handled = false;
    EseguiGestore([&] { handled = deliver(); });
    return handled;
}
