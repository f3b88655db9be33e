/*
 * Wires the application, the dialog service and the main window together, runs the start-up
 * sequence, then hands control to the event loop.
 */
#include "platform/qt/QtDialogs.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv) {
    ZenfaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zenfa"));
    QCoreApplication::setApplicationVersion(VersioneProgramma());
    platform::QtDialogs dialogs;
    platform::Dialogs::install(&dialogs);

    Main main;
    ConsegnaConTrappola([&] {
        main.MDIForm_Load();
        return true;
    });
    const int rc = QApplication::exec();
    // The installed pointer refers to a local object, so it is withdrawn before that object is
    // destroyed.
    platform::Dialogs::install(nullptr);
    return rc;
}
