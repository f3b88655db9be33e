/*
 * Tests the main window outside the job file operations: start-up from the settings, menus and
 * toolbar, the recent list, the splash, the status panels and error display. A test writes the
 * settings with scriviIni if it needs them, starts the program with avvia, acts on the window and
 * reads back its widgets and globals. The settings must be written before avvia, because the
 * recent list is filled at start-up. Dropping main and calling avvia again stands for a second run
 * of the program. The recent list lives in menu items 13 to 16, which stand for the keys File1 to
 * File4.
 */
#include "ShellFixture.h"

#include "common/Globals.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "shell/SplashWindow.h"
#include "shell/StatusPanel.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace testing_shell;

namespace {

// The raw settings text. It is needed to see a key that is present but empty, which LeggiIni
// returns as null.
QString testoIni(const QString& path) {
    return QString::fromUtf8(contenuto(path));
}

}  // namespace

TEST_F(ShellTest, StartUpOpensTheBaseAndFillsTheRecentListFromTheSettings) {
    // File2 is empty on purpose. Its item is hidden, while File3 keeps its own place and its
    // number 3 and does not move up: key n belongs to item 12 + n, so File3 is item 15.
    scriviIni("[Main]\r\nFile1=/lavori/A.ZNF\r\nFile2=\r\nFile3=/lavori/C.ZNF\r\n");
    avvia();

    EXPECT_TRUE(splashVisto);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(DbBase);
    EXPECT_TRUE(DbBase->isOpen());
    // The title at start-up differs from the "Zenfa 2009" that the window carries once a job has
    // been opened or closed.
    EXPECT_EQ(main->windowTitle(), u"Zenfa 2011 - v. 5.0.0");
    EXPECT_EQ(main->VoceFile(13)->text(), u"&1 /lavori/A.ZNF");
    EXPECT_FALSE(main->VoceFile(14)->isVisible());
    EXPECT_EQ(main->VoceFile(15)->text(), u"&3 /lavori/C.ZNF");
    EXPECT_FALSE(main->VoceFile(16)->isVisible());
    EXPECT_TRUE(main->VoceFile(12)->isVisible());
    EXPECT_TRUE(PathLavoro.isEmpty());
    EXPECT_TRUE(pannello3().isEmpty());
    // Which separator is used depends on the system's settings, so both are accepted. The two must
    // differ, or a number such as 1.234 could not be read in one way only.
    EXPECT_TRUE(SepDecimale == u"," || SepDecimale == u".");
    EXPECT_NE(SepDecimale, SepMigliaia);
}

TEST_F(ShellTest, WithoutSettingsFileNoRecentItemAndNoSeparator) {
    avvia();
    EXPECT_TRUE(recenti().isEmpty());
    // Item 12 is the line above the recent entries; with no entries it must go too, or two
    // separators would stand together.
    EXPECT_FALSE(main->VoceFile(12)->isVisible());
}

TEST_F(ShellTest, MenuToolbarStatusBarAndHiddenMenuAsDesigned) {
    avvia();
    // The position in the list is the item's index. Empty strings stand for the hidden items 0 to
    // 2 and the separators 7 and 10.
    const QStringList attese = {u""_qs,
                                u""_qs,
                                u""_qs,
                                u"&Nuovo ..."_qs,
                                u"&Apri ..."_qs,
                                u"&Duplica ..."_qs,
                                u"&Elimina ..."_qs,
                                u""_qs,
                                u"Compattamento archivio"_qs,
                                u"Riparazione archivio"_qs,
                                u""_qs,
                                u"Imposta stampante ..."_qs};
    for (int i = 0; i < attese.size(); ++i)
        EXPECT_EQ(main->VoceFile(i)->text(), attese[i]) << i;
    EXPECT_EQ(main->VoceFile(18)->text(), u"Uscita");
    for (int i : {0, 1, 2})
        EXPECT_FALSE(main->VoceFile(i)->isVisible()) << i;
    for (int i : {7, 10, 12, 17})
        EXPECT_TRUE(main->VoceFile(i)->isSeparator()) << i;
    auto* menuFile = main->findChild<QMenu*>(QStringLiteral("MenuFile"));
    ASSERT_TRUE(menuFile);
    // 19 actions are items 0 to 18, hidden ones included, so an index stays valid whatever is
    // visible.
    EXPECT_EQ(menuFile->actions().size(), 19);
    EXPECT_EQ(main->findChild<QAction*>(QStringLiteral("VoceFile_11")), main->VoceFile(11));

    auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    QStringList chiavi, testi;
    for (QAction* a : toolbar->actions()) {
        // The action's data holds the key of the button. The tool button carries the same key as
        // its object name, by which other tests find and click it.
        chiavi << a->data().toString();
        testi << a->text();
        EXPECT_FALSE(a->icon().isNull());
    }
    EXPECT_EQ(chiavi, (QStringList{u"DatiGenerali"_qs, u"Variabili"_qs, u"Parametri"_qs}));
    EXPECT_EQ(testi, (QStringList{u"Dati generali"_qs, u"Variabili"_qs, u"Parametri"_qs}));
    EXPECT_TRUE(main->findChild<QToolButton*>(QStringLiteral("Parametri")));

    EXPECT_TRUE(main->findChild<QStatusBar*>(QStringLiteral("Stato")));
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Panels_1"))->text(), u"Pronto");
    EXPECT_TRUE(main->findChild<QLabel*>(QStringLiteral("Panels_3")));

    // The right-click menu belongs to the window but must not appear as an entry of the menu bar.
    EXPECT_FALSE(main->MnuDxMouse()->menuAction()->isVisible());
    EXPECT_EQ(main->MnuDxMouse()->actions().size(), NumeroVociMenuDx);
}

TEST_F(ShellTest, RightClickMenuReportsTheClickedItemOrNone) {
    avvia();
    AzzeraMenuDx();
    MostraVoceMenuDx(3, QStringLiteral("Elimina"));
    // AzzeraMenuDx leaves item 0 visible and hides item 1. MostraVoceMenuDx then shows one item
    // under the given text.
    EXPECT_TRUE(main->DxMouse(0)->isVisible());
    EXPECT_FALSE(main->DxMouse(1)->isVisible());
    EXPECT_EQ(main->DxMouse(3)->text(), u"Elimina");

    // ApriMenuDx does not return until the menu is closed, so the click has to be queued before
    // the call and runs inside the menu's own event loop. Triggering an action from code does not
    // close the menu, hence the explicit close.
    QTimer::singleShot(0, [this] {
        main->DxMouse(3)->trigger();
        main->MnuDxMouse()->close();
    });
    EXPECT_EQ(ApriMenuDx(), u"3");
    QTimer::singleShot(0, [this] { QTest::keyClick(main->MnuDxMouse(), Qt::Key_Escape); });
    // Escape closes the menu with nothing chosen, and the result is -1 instead of the index of the
    // previous choice, 3.
    EXPECT_EQ(ApriMenuDx(), u"-1");
}

TEST_F(ShellTest, SplashShowsItsLabelsAndClosesOnEscOrWhenItsTimeRunsOut) {
    avvia();
    frmSplash splash(main.get());
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblCompanyProduct"))->text(), u"****");
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblProductName"))->text(),
              platform::AppTitle());
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblPlatform"))->text(),
              u"Piattaforma: Linux");
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), u"Versione 5.0.0");
    EXPECT_FALSE(splash.findChild<QLabel*>(QStringLiteral("lblCopyright"))->text().isEmpty());
    EXPECT_TRUE(
        splash.findChild<QLabel*>(QStringLiteral("lblWarning"))->text().contains(u"riproduzione"));
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 5000);
    // The timer is already running before the splash is shown; the constructor starts it.
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(splash.isModal());

    splash.show();
    // Return and a letter key must leave the splash open, and only then is Escape tried, so the
    // last check can be put down to Escape alone.
    QTest::keyClick(&splash, Qt::Key_Return);
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_TRUE(splash.isVisible());
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_FALSE(splash.isVisible());

    frmSplash scaduto(main.get());
    scaduto.show();
    // Calls the timer's handler directly instead of waiting five seconds. The real wait is covered
    // by the next test.
    scaduto.Timer1_Timer();
    EXPECT_FALSE(scaduto.isVisible());
}

TEST_F(ShellTest, SplashClosesItselfAfterFiveSeconds) {
    avvia();
    QElapsedTimer t;
    // The clock starts before the splash is built, since the splash's timer starts in its
    // constructor. The limits leave 100 ms below the five seconds for timer precision and three
    // seconds above for a slow machine.
    t.start();
    frmSplash splash(main.get());
    splash.exec();
    EXPECT_GE(t.elapsed(), 4900);
    EXPECT_LT(t.elapsed(), 8000);
}

// Panel 3 holds the job that AggiornaRecent puts first.
struct CasoRecenti {
    const char* nome;
    // The list as the settings give it, at most four entries, first one on top.
    QStringList prima;
    QString aperto;
    QStringList dopo;
};

TEST_F(ShellTest, RecentListMovesTheOpenedJobToTheTop) {
    const QString A = u"/l/A.ZNF"_qs, B = u"/l/B.ZNF"_qs, C = u"/l/C.ZNF"_qs, D = u"/l/D.ZNF"_qs;
    // In the first case C moves from third place to the top: A and B each go down one and D keeps
    // its place. A new name pushes all entries down, so with four entries the last falls out, and
    // with two the list grows to three.
    const CasoRecenti casi[] = {
        {"an entry already listed", {A, B, C, D}, C, {C, A, B, D}},
        {"a new entry drops the last", {A, B, C, D}, u"/l/E.ZNF"_qs, {u"/l/E.ZNF"_qs, A, B, C}},
        {"a name in other letter case is another job",
         {A, B, C, D},
         u"/l/a.znf"_qs,
         {u"/l/a.znf"_qs, A, B, C}},
        {"two entries and a new one", {A, B}, u"/l/N.ZNF"_qs, {u"/l/N.ZNF"_qs, A, B}},
        {"the first entry again", {A, B, C}, A, {A, B, C}},
        {"an empty list", {}, A, {A}},
    };
    for (const auto& caso : casi) {
        QByteArray ini = "[Main]\r\n";
        // Keys count from 1, the list from 0: the first entry is written as File1.
        for (int n = 0; n < caso.prima.size(); ++n)
            ini += "File" + QByteArray::number(n + 1) + "=" + caso.prima[n].toUtf8() + "\r\n";
        scriviIni(ini);
        avvia();
        // AggiornaRecent takes the path from panel 3, after its prefix, so setting the panel is
        // enough. The paths need not exist on disk.
        main->setJobPanel(jobfiles::PrefissoPannello + caso.aperto);
        main->AggiornaRecent();
        EXPECT_EQ(recenti(), caso.dopo) << caso.nome;
        EXPECT_TRUE(main->VoceFile(12)->isVisible()) << caso.nome;
        // The window goes before the next settings are written, so that each case starts with a
        // list of its own.
        main.reset();
    }
}

TEST_F(ShellTest, ExitWritesTheVisibleItemsAndEmptyKeysForHiddenOnes) {
    scriviIni("[Main]\r\nFile1=/l/A.ZNF\r\nFile2=/l/B.ZNF\r\nFile3=/l/C.ZNF\r\n");
    avvia();
    main->setJobPanel(jobfiles::PrefissoPannello + u"/l/B.ZNF"_qs);
    // B moves above A, so the saved order must differ from the one in the settings file. An exit
    // that wrote nothing would fail the checks below.
    main->AggiornaRecent();
    // A child window unloads together with the main window.
    struct Figlia : QWidget {
        bool chiusa = false;
        void closeEvent(QCloseEvent* e) override {
            // Accepts the close and records it; a child that ignored the event could keep the main
            // window open.
            chiusa = true;
            e->accept();
        }
    };
    auto* figlia = new Figlia;
    main->mdiArea()->addSubWindow(figlia)->show();
    main->VoceFile(18)->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(figlia->chiusa);

    const QString ini = programma.file(QStringLiteral("Zenfa.ini"));
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, ini).toString(), u"/l/B.ZNF");
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File2"_qs, ini).toString(), u"/l/A.ZNF");
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File3"_qs, ini).toString(), u"/l/C.ZNF");
    // The unused fourth place is written as a key without a value. Were the key left out of the
    // writing, an entry from an earlier run could stay in the file and come back at the next
    // start.
    EXPECT_TRUE(testoIni(ini).contains(u"File4="));
    EXPECT_TRUE(LeggiIni(u"Main"_qs, u"File4"_qs, ini).isNull());

    main.reset();
    avvia();
    EXPECT_EQ(recenti(), (QStringList{u"/l/B.ZNF"_qs, u"/l/A.ZNF"_qs, u"/l/C.ZNF"_qs}));
    EXPECT_FALSE(main->VoceFile(16)->isVisible());
}

TEST_F(ShellTest, ToolbarWithoutJobAsksForOneAndDoesNothingWhenCancelled) {
    avvia();
    // Each button needs an open job, so it first asks for one. Cancelling has to end the action:
    // no job is opened and no child window appears.
    for (const char* key : {"DatiGenerali", "Variabili", "Parametri"}) {
        dialogs.shown.clear();
        main->findChild<QToolButton*>(QString::fromLatin1(key))->click();
        const auto files = mostrati(Kind::File);
        ASSERT_EQ(files.size(), 1) << key;
        EXPECT_EQ(files[0].file.title, u"Selezionare codice lavoro");
        EXPECT_TRUE(PathLavoro.isEmpty());
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    }
}

TEST_F(ShellTest, ToolbarWithoutJobOpensTheChosenJob) {
    avvia();
    const QString path = nuovoLavoro(u"CASA"_qs);
    // Creating the job left it open, so the program is started afresh to reach the state in which
    // the button asks.
    main.reset();
    azzeraGlobali();
    avvia();
    dialogs.answerFile(path);
    main->findChild<QToolButton*>(QStringLiteral("Parametri"))->click();
    EXPECT_EQ(PathLavoro, path);
    EXPECT_EQ(main->windowTitle(), u"Zenfa 2009 - "_qs + path);
}

TEST_F(ShellTest, RecentItemWhileChildWindowOpenIsRefused) {
    avvia();
    const QString path = nuovoLavoro(u"CASA"_qs);
    const QString altro = nuovoLavoro(u"ALTRO"_qs);
    auto* figlia = main->mdiArea()->addSubWindow(new QWidget);
    figlia->show();
    dialogs.shown.clear();
    // Item 14 is CASA, as ALTRO was opened last. The refusal must come before ALTRO is closed,
    // because the child window may still be working on it.
    main->VoceFile(14)->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{jobfiles::MsgFinestreAperte});
    EXPECT_EQ(PathLavoro, altro);

    // New, open and delete can also take the open job away. They are refused before their file
    // dialog appears, so the user is not asked for a name in vain.
    for (int item : {3, 4, 6}) {
        dialogs.shown.clear();
        main->VoceFile(item)->trigger();
        EXPECT_EQ(dialogs.messages(), QStringList{jobfiles::MsgFinestreAperte}) << item;
        EXPECT_TRUE(mostrati(Kind::File).isEmpty()) << item;
        EXPECT_EQ(PathLavoro, altro);
    }
    // Deleting the subwindow takes it out of the MDI area. The same menu item now works, which
    // shows that the child window was the only obstacle.
    delete figlia;
    main->VoceFile(14)->trigger();
    EXPECT_EQ(PathLavoro, path);
}

TEST_F(ShellTest, PrinterSetUpShowsThePrinterDialogForSetUp) {
    avvia();
    main->VoceFile(11)->trigger();
    const auto printers = mostrati(Kind::Printer);
    ASSERT_EQ(printers.size(), 1);
    // The dialog is asked for set-up only, and the flags sent with the request are also left in
    // CMD1.
    EXPECT_TRUE(printers[0].printer.setupOnly);
    EXPECT_EQ(printers[0].printer.flags, 0x10005C);
    EXPECT_EQ(main->CMD1().flags, 0x10005C);
}

TEST_F(ShellTest, ARecentItemShowsItsPathExactlyWithOnlyItsNumberAsAccelerator) {
    const QString rossi = u"/l/Rossi & Figli.ZNF"_qs;
    scriviIni("[Main]\r\nFile1=" + rossi.toUtf8() + "\r\n");
    avvia();
    // "&&" is how a menu item shows one "&".
    EXPECT_EQ(main->VoceFile(13)->text(), u"&1 /l/Rossi && Figli.ZNF");
    EXPECT_EQ(QKeySequence::mnemonic(main->VoceFile(13)->text()),
              QKeySequence(Qt::ALT | Qt::Key_1));
    // itemCaption returns the text with a single ampersand, so a path can be taken from it
    // unchanged, while the action's own text carries the doubled one.
    EXPECT_EQ(main->itemCaption(13), u"&1 "_qs + rossi);

    main->setJobPanel(jobfiles::PrefissoPannello + u"/l/B&B.ZNF"_qs);
    main->AggiornaRecent();
    EXPECT_EQ(main->VoceFile(13)->text(), u"&1 /l/B&&B.ZNF");
    EXPECT_EQ(main->VoceFile(14)->text(), u"&2 /l/Rossi && Figli.ZNF");
    EXPECT_EQ(recenti(), (QStringList{u"/l/B&B.ZNF"_qs, rossi}));
    // Finding this entry again means comparing paths with single ampersands. A comparison with the
    // doubled menu text would miss it and list the job twice.
    main->setJobPanel(jobfiles::PrefissoPannello + rossi);
    main->AggiornaRecent();
    EXPECT_EQ(recenti(), (QStringList{rossi, u"/l/B&B.ZNF"_qs}));

    main->close();
    const QString ini = programma.file(QStringLiteral("Zenfa.ini"));
    // The settings file, too, must get the plain path. If the doubled form were saved, it would be
    // doubled again at the next start and no longer name the file.
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, ini).toString(), rossi);
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File2"_qs, ini).toString(), u"/l/B&B.ZNF");
}

TEST_F(ShellTest, ARightClickOnTheMenuBarOrToolbarOffersNoMenuThatHidesTheToolbar) {
    avvia();
    auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    // By default a QMainWindow answers a right click here with a menu of its toolbars, from which
    // a toolbar can be switched off.
    for (QWidget* w : {static_cast<QWidget*>(toolbar), static_cast<QWidget*>(main->menuBar())}) {
        QString offerto;
        // A menu that did pop up is noted and closed, so the test goes on.
        QTimer::singleShot(50, [&offerto] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (QAction* a : popup->actions())
                    offerto += a->text() + u' ';
                popup->close();
            }
        });
        // Five pixels from the right edge, half way down.
        const QPoint dove(w->width() - 5, w->height() / 2);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, dove, w->mapToGlobal(dove));
        QApplication::sendEvent(w, &clic);
        // Twice the timer's 50 ms, so the check has run before its result is read and before
        // offerto, captured by reference, goes out of scope.
        QTest::qWait(100);
        EXPECT_TRUE(offerto.isEmpty())
            << w->objectName().toStdString() << ": " << offerto.toStdString();
    }
    EXPECT_TRUE(toolbar->isVisible());
}

TEST_F(ShellTest, TheBusyTextShowsToItsEndAtTheWindowsNormalSize) {
    avvia();
    const QSize normale = main->size();
    main->setJobPanel(jobfiles::PrefissoPannello + u"/home/utente/Lavori/CASA.ZNF"_qs);
    // With true as second argument MessaggioStato adds ", Prego attendere..." to the text and sets
    // the busy state.
    MessaggioStato(u"Compattamento /home/utente/Lavori/CASA.BAK to /home/utente/Lavori/CASA.ZNF"_qs,
                   true);
    QApplication::processEvents();
    // A label normally asks for room for its whole text. This long one must be shortened inside
    // the panel and must not widen the window.
    ASSERT_EQ(main->size(), normale);
    auto* pannello1 = qobject_cast<const PannelloStato*>(main->pannello(1));
    ASSERT_TRUE(pannello1);
    // The text as painted, which may lack letters in the middle. Start and end have to survive,
    // since they name the operation and the file.
    const QString mostrato = pannello1->testoMostrato();
    EXPECT_TRUE(mostrato.startsWith(u"Compattamento /home/")) << mostrato.toStdString();
    EXPECT_TRUE(mostrato.endsWith(u"CASA.ZNF, Prego attendere...")) << mostrato.toStdString();
    // Panel 1 is given the room its text asks for before it gives up letters, and its full
    // height.
    EXPECT_GE(pannello1->width(), main->width() / 2);
    EXPECT_GE(pannello1->height(), pannello1->sizeHint().height());
    // The job's panel keeps the rest, never less than an inch.
    EXPECT_GE(main->pannello(3)->width(), platform::TwipsToPixelsX(1440));

    MessaggioStato(u"Creazione nuovo lavoro /home/utente/Lavori/CASA.ZNF"_qs, true);
    QApplication::processEvents();
    // This text is shorter and must appear without any letters left out, though the same panel has
    // just shown a shortened one.
    EXPECT_EQ(pannello1->testoMostrato(),
              u"Creazione nuovo lavoro /home/utente/Lavori/CASA.ZNF, Prego attendere..."_qs);
    EXPECT_EQ(main->statusText(), pannello1->testoMostrato());
}

TEST_F(ShellTest, TheSplashHasNoTitleBarAndStandsInTheMiddleOfTheScreen) {
    avvia();
    frmSplash splash(main.get());
    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    for (Qt::WindowType barra :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags.testFlag(barra)) << barra;
    EXPECT_TRUE(splash.windowTitle().isEmpty());

    // Away from where a dialog would stand over its parent.
    main->move(0, 0);
    splash.show();
    QApplication::processEvents();
    const QPoint centro = main->screen()->availableGeometry().center();
    // Two pixels, summed over both axes, allow for the rounding of a centre when a width or height
    // is even.
    EXPECT_LE((splash.frameGeometry().center() - centro).manhattanLength(), 2)
        << splash.frameGeometry().center().x() << "," << splash.frameGeometry().center().y();
    splash.Timer1_Timer();
}

namespace {

// Dialogs whose printer set-up fails with an error that nothing on its way traps.
class StampanteGuasta final : public platform::Dialogs {
public:
    QStringList messaggi;
    // Notes the text and answers OK at once, so showing the error does not hold up the test.
    int msgBox(const QString& prompt, int, const QString&) override {
        messaggi << prompt;
        return platform::mb::OK;
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    platform::PrinterDialogResult printerDialog(const platform::PrinterDialogRequest&) override {
        // Thrown from inside the menu handler's call, so it comes back through the handler before
        // it can reach Qt's event delivery.
        throw platform::RuntimeError(482, QStringLiteral("Printer error"));
    }
    void beep() override {}
};

}  // namespace

TEST_F(ShellTest, AnErrorOfAMenuHandlerIsShownByTheHandlerItself) {
    avvia();
    StampanteGuasta guasta;
    platform::Dialogs::install(&guasta);
    // Puts the window into its busy state first; the last check then shows that the error path
    // brings back "Pronto" and does not merely find it there.
    MessaggioStato(u"Stampa"_qs, true);
    // The test's application has no catch of its own: an error that reached it would end the run.
    main->VoceFile(11)->trigger();
    // guasta is a local object, so the fixture's dialogs are installed again before it is
    // destroyed.
    platform::Dialogs::install(&dialogs);
    // The error must be shown exactly once, with description and number in the common layout:
    // "Printer error" and 482 from the exception.
    EXPECT_EQ(guasta.messaggi,
              QStringList{u"The following Error occurred:\r\n\r\nPrinter error\r\nNumber: 482"_qs});
    EXPECT_EQ(main->statusText(), u"Pronto");
}
