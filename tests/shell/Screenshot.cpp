// Draws the main window as a user sees it after creating two jobs, and again with the File menu
// open: shell_screenshot docs/main-window.png docs/main-window-file-menu.png (under xvfb-run -a).

#include "support/ScriptedDialogs.h"

#include "common/Settings.h"
#include "jobdb/JobGlobals.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    // Comes before the argument check because QApplication removes the options meant for Qt, such
    // as -platform, from argc and argv.
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: shell_screenshot WINDOW.png MENU.png\n");
        return 2;
    }
    // Both folders are deleted on exit; working on a copy leaves the built Zenfa.mdb unchanged.
    QTemporaryDir programma;
    QTemporaryDir lavori(QDir::tempPath() + QStringLiteral("/Lavori-XXXXXX"));
    const QString base =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Zenfa.mdb");
    if (!QFile::copy(base, programma.filePath(QStringLiteral("Zenfa.mdb")))) {
        std::fprintf(stderr, "Zenfa.mdb not found beside the program\n");
        return 1;
    }
    ImpostaCartellaProgramma(programma.path());

    testing_support::ScriptedDialogs dialogs;
    Main main;
    main.move(0, 0);
    // Scheduled before MDIForm_Load, whose modal splash runs the event loop this timer fires in.
    // If no modal window is up by then, nothing is pressed.
    QTimer::singleShot(300, [] {
        if (QWidget* w = QApplication::activeModalWidget()) QTest::keyClick(w, Qt::Key_Escape);
    });
    main.MDIForm_Load();
    for (const char* nome : {"CONDOMINIO VIA ROMA", "PALAZZO VERDI"}) {
        // The answer is queued first, since the menu item asks for the file while trigger() runs.
        dialogs.answerFile(lavori.filePath(QString::fromLatin1(nome)));
        main.VoceFile(3)->trigger();
    }
    QTest::qWait(200);
    // Grabs the screen area rather than the widget, so the window frame and an open menu are in
    // the picture.
    const auto foto = [&main] {
        const QRect area = main.frameGeometry();
        return main.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    };
    const QPixmap finestra = foto();
    auto* menu = main.findChild<QMenu*>(QStringLiteral("MenuFile"));
    // popup() returns at once, unlike exec(), so the picture can be taken with the menu open.
    menu->popup(main.mapToGlobal(main.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    QTest::qWait(500);
    const QPixmap conMenu = foto();
    menu->close();
    main.close();
    // A failed save ends the run with 1, and a picture after it is not written.
    for (const auto& [picture, name] :
         {std::pair{finestra, argv[1]}, std::pair{conMenu, argv[2]}}) {
        if (!picture.save(QString::fromLocal8Bit(name))) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
