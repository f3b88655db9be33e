/*
 * Drives the main window with toolbar keys, File menu entries, keyboard and mouse, and checks how
 * it shares one job with the building window it opens. Each test begins with avvia(), and the
 * tests that need a job create it with nuovoLavoro() before they press "Parametri". A modal window
 * or a menu can hold up the call that opens it, so allaComparsa() or a timer is armed first to
 * answer it from inside. What the program reported is read back from dialogs, cleared or sliced
 * where one command has to be judged alone.
 */
#include "shell/ShellFixture.h"

#include "entry/building/qt/BuildingWindow.h"
#include "jobdb/JobGlobals.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace testing_shell;

namespace {

// The second press of the button has to find the window of the first instead of making another.
// That window then blocks the File entries that would replace or delete the job under it.
TEST_F(ShellTest, ParametriOpensOneBuildingWindowAndJobCommandsRefuseWhileItIsOpen) {
    avvia();
    const QString lavoro = nuovoLavoro(u"Casa.ZNF"_qs);
    ASSERT_FALSE(lavoro.isEmpty());
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    const QList<QMdiSubWindow*> finestre = main->mdiArea()->subWindowList();
    ASSERT_EQ(finestre.size(), 1);
    auto* p = qobject_cast<Parametri*>(finestre[0]->widget());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), u"Parametri per millesimi");
    // The new job's first unit and room.
    EXPECT_TRUE(p->Navig()->Nodes().Exists(u"UI:1_V:1"_qs));

    // The count taken here lets mid(prima) keep just the messages of the three commands: with 2
    // recorded before, the comparison starts at index 2.
    const int prima = dialogs.messages().size();
    main->VoceFile(4)->trigger();  // "&Apri ..."
    main->VoceFile(3)->trigger();  // "&Nuovo ..."
    main->VoceFile(6)->trigger();  // "&Elimina ..."
    const QList<QString> dopo = dialogs.messages().mid(prima);
    EXPECT_EQ(dopo, QList<QString>(
                        3, u"Chiudere finestre aperte prima di selezionale un altro lavoro"_qs));
    EXPECT_EQ(PathLavoro, lavoro);

    finestre[0]->close();
    QApplication::processEvents();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // An empty name is the answer of a cancelled file dialog. The command gets as far as asking,
    // which shows that it is no longer refused.
    dialogs.answerFile(QString());
    main->VoceFile(4)->trigger();
    EXPECT_EQ(mostrati(Kind::File).size(), 2);
}

TEST_F(ShellTest, ParametriWithoutAJobAsksForOneAndShowsNothingWhenNoneIsChosen) {
    avvia();
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    EXPECT_EQ(mostrati(Kind::File).size(), 1);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// Runs `azione` on the first modal window or pop-up menu that shows while `causa` runs.
void allaComparsa(const std::function<QWidget*()>& cerca, const std::function<void(QWidget*)>& azione,
                  const std::function<void()>& causa) {
    // The timer is both sender and context of the connection, so deleting it at the end also drops
    // the lambda. The lambda holds copies of cerca and azione and polls every 5 ms from whatever
    // event loop causa starts.
    auto* attesa = new QTimer;
    attesa->setInterval(5);
    QObject::connect(attesa, &QTimer::timeout, attesa, [=] {
        QWidget* w = cerca();
        if (!w) return;
        // Stopped before azione runs, because azione sends keys and may let events through; a
        // running timer could then call it a second time.
        attesa->stop();
        azione(w);
    });
    attesa->start();
    // A modal window keeps causa from returning until azione has closed it. If nothing appears,
    // azione never runs and the caller's result stays empty, which makes its check fail.
    causa();
    QApplication::processEvents();
    delete attesa;
}

// The control of the main window that has the focus, and a key sent to it.
QWidget* controlloAttivo() {
    return QApplication::activeWindow() ? QApplication::activeWindow()->focusWidget() : nullptr;
}
// An empty name stands for no focus, so a lost focus shows as a failed comparison and not as a
// crash.
QString fuoco() {
    QWidget* w = controlloAttivo();
    return w ? w->objectName() : QString();
}
// The offscreen platform gives the focus back to no window when a modal one closes.
void attiva(QWidget& w) {
    // Keys go to the focus control of the active window, so this is needed again after a modal
    // window has closed, before the focus is set.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}
void premi(Qt::Key tasto) {
    if (QWidget* w = controlloAttivo()) QTest::keyClick(w, tasto);
}

Parametri* finestraEdificio(Main& main) {
    const QList<QMdiSubWindow*> finestre = main.mdiArea()->subWindowList();
    return finestre.isEmpty() ? nullptr : qobject_cast<Parametri*>(finestre[0]->widget());
}

TEST_F(ShellTest, ToolbarButtonsOfBothWindowsAreReachedWithTabAndPressedWithSpaceOrEnter) {
    avvia();
    ASSERT_FALSE(nuovoLavoro(u"Casa.ZNF"_qs).isEmpty());
    attiva(*main);
    main->findChild<QToolButton*>(u"DatiGenerali"_qs)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(fuoco(), u"DatiGenerali");
    premi(Qt::Key_Tab);
    EXPECT_EQ(fuoco(), u"Variabili");
    // Enter on "Variabili" opens the coefficient lists.
    QString modale;
    // premi() returns only after Escape has closed the modal window, so its name is read first,
    // while it is still there.
    allaComparsa([] { return QApplication::activeModalWidget(); },
                 [&modale](QWidget* w) {
                     modale = w->objectName();
                     QTest::keyClick(w, Qt::Key_Escape);
                 },
                 [] { premi(Qt::Key_Return); });
    EXPECT_EQ(modale, u"Variabili");
    attiva(*main);
    main->findChild<QToolButton*>(u"Variabili"_qs)->setFocus(Qt::TabFocusReason);
    premi(Qt::Key_Tab);
    ASSERT_EQ(fuoco(), u"Parametri");
    premi(Qt::Key_Space);
    QApplication::processEvents();
    Parametri* p = finestraEdificio(*main);
    ASSERT_TRUE(p);

    // The building window's own buttons lead its tab order, before the tree.
    p->findChild<QToolButton*>(u"Calc"_qs)->setFocus(Qt::TabFocusReason);
    QStringList ordine{fuoco()};
    for (int i = 0; i < 3; ++i) {
        premi(Qt::Key_Tab);
        ordine << fuoco();
    }
    EXPECT_EQ(ordine, (QStringList{u"Calc"_qs, u"Mill"_qs, u"Rip"_qs, u"Navig"_qs}));
    // Key_Enter is the keypad key, Key_Return above the main one. The last lambda takes the key as
    // tasto = tasto because C++17 does not let a lambda capture a structured binding by its plain
    // name.
    for (const auto& [bottone, tasto, atteso] :
         {std::tuple{u"Mill"_qs, Qt::Key_Space, u"Millesimi"_qs},
          std::tuple{u"Rip"_qs, Qt::Key_Enter, u"Riparto"_qs}}) {
        attiva(*main);
        p->findChild<QToolButton*>(bottone)->setFocus(Qt::TabFocusReason);
        // Emptied in each round, so that a window that fails to open cannot pass with the name
        // left by the one before.
        modale.clear();
        allaComparsa([] { return QApplication::activeModalWidget(); },
                     [&modale](QWidget* w) {
                         modale = w->objectName();
                         QTest::keyClick(w, Qt::Key_Escape);
                     },
                     [tasto = tasto] { premi(tasto); });
        EXPECT_EQ(modale, atteso) << bottone.toStdString();
    }
    EXPECT_FALSE(erroreMostrato());
}

TEST_F(ShellTest, TheMainWindowMakesRoomForTheWholeBuildingWindowWithinTheScreen) {
    avvia();
    ASSERT_FALSE(nuovoLavoro(u"Casa.ZNF"_qs).isEmpty());
    const QSize vistaPrima = main->mdiArea()->viewport()->size();
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    QApplication::processEvents();
    QMdiSubWindow* sub = main->mdiArea()->subWindowList().value(0);
    ASSERT_TRUE(sub);
    // The main window's design size could not hold it.
    EXPECT_LT(vistaPrima.height(), sub->minimumSize().height());

    QMdiArea* area = main->mdiArea();
    // Measured against the viewport, the part of the area that frame and scroll bars leave free.
    // The screen check below uses frameGeometry(), which counts title bar and borders too.
    EXPECT_TRUE(QRect(QPoint(0, 0), area->viewport()->size()).contains(sub->geometry()));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(main->screen()->availableGeometry().contains(main->frameGeometry()));
}

// Qt takes a single & in the text of a menu item or check box as the mark of a shortcut letter and
// does not show it, so a name like 'Rossi & Figli' needs the sign doubled. The names go into the
// job before the window opens and reads them.
TEST_F(ShellTest, AnAmpersandInNamesShowsAsWrittenInTheMenuAndTheTableBoxes) {
    avvia();
    ASSERT_FALSE(nuovoLavoro(u"Casa.ZNF"_qs).isEmpty());
    DbLavoro->Execute(
        u"UPDATE [Unità immobiliari] SET [Riferimento] = 'Rossi & Figli';"_qs);
    DbLavoro->Execute(u"UPDATE [Vani] SET [Ambiente] = 'W.C.&Doccia';"_qs);
    DbLavoro->Execute(u"UPDATE [Dati Generali] SET [Tabella 1] = 'Scale & Box';"_qs);
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    QApplication::processEvents();
    Parametri* p = finestraEdificio(*main);
    ASSERT_TRUE(p);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(p->Check1(0));
    EXPECT_EQ(box->text(QAccessible::Name), u"Scale & Box");

    // What each menu shows, read as a screen reader reads it; then an item chosen with the keys.
    const auto menu = [](platform::FlexGrid& g, const QList<Qt::Key>& tasti) {
        QStringList mostrate;
        allaComparsa([] { return QApplication::activePopupWidget(); },
                     [&mostrate, tasti](QWidget* w) {
                         QAccessibleInterface* voci = QAccessible::queryAccessibleInterface(w);
                         const QList<QAction*> azioni = w->actions();
                         // The index runs over hidden actions too, because it also picks the
                         // accessible child; filtering the list first would pair names with the
                         // wrong items.
                         for (int i = 0; i < azioni.size(); ++i)
                             if (azioni[i]->isVisible())
                                 mostrate << voci->child(i)->text(QAccessible::Name);
                         for (Qt::Key k : tasti)
                             QTest::keyClick(w, k);
                     },
                     [&g] { QTest::keyClick(&g, Qt::Key_F10, Qt::ShiftModifier); });
        return mostrate;
    };
    p->UI()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(menu(*p->UI(), {Qt::Key_Escape}),
              (QStringList{u"Aggiungi singola U.I."_qs, u"Elimina U.I. Rossi & Figli"_qs,
                           u"Duplica U.I. Rossi & Figli"_qs}));
    p->tbsOptions()->setCurrentIndex(2);
    QApplication::processEvents();
    p->TabFlex()->setFocus(Qt::TabFocusReason);
    // The arrow keys put the current cell on the one room.
    QTest::keyClick(p->TabFlex(), Qt::Key_Down);
    // The first Down lights the first item, so three of them pass Aggiungi and Elimina and stop on
    // Duplica, which Return runs.
    EXPECT_EQ(menu(*p->TabFlex(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}),
              (QStringList{u"Aggiungi vano"_qs, u"Elimina vano W.C.&Doccia"_qs,
                           u"Duplica vano W.C.&Doccia"_qs}));
    // "Duplica vano W.C.&Doccia" chosen: the job holds the copy, and the grid shows it.
    auto rs = DbLavoro->OpenRecordset(u"SELECT [Ambiente] FROM [Vani] ORDER BY [Chiave];"_qs,
                                      dao::dbOpenSnapshot);
    QStringList ambienti;
    for (; !rs->Eof(); rs->MoveNext())
        ambienti << rs->Fields(0).toString();
    EXPECT_EQ(ambienti, (QStringList{u"W.C.&Doccia"_qs, u"W.C.&Doccia"_qs}));
    EXPECT_EQ(p->TabFlex()->TextMatrix(2, 1), u"W.C.&Doccia");
}

TEST_F(ShellTest, DuplicateCompactionAndRepairAreRefusedWhileTheBuildingWindowIsOpen) {
    avvia();
    const QString lavoro = nuovoLavoro(u"Casa.ZNF"_qs);
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    // chopped(4) takes off the dot and three letters: a path ending in Casa.ZNF gives one ending
    // in Casa.BAK.
    const QString backup = lavoro.chopped(4) + u".BAK"_qs;

    for (int voce : {5, 8, 9}) {
        // Cleared for each entry, so that one message and no file dialog are required of every
        // command by itself.
        dialogs.shown.clear();
        main->VoceFile(voce)->trigger();
        EXPECT_EQ(dialogs.messages(),
                  QStringList{u"Chiudere finestre aperte prima di selezionale un altro lavoro"_qs})
            << voce;
        EXPECT_TRUE(mostrati(Kind::File).isEmpty()) << voce;
        EXPECT_EQ(PathLavoro, lavoro);
        ASSERT_TRUE(DbLavoro);
        EXPECT_TRUE(DbLavoro->isOpen());
        ASSERT_TRUE(DbBase);
        EXPECT_TRUE(DbBase->isOpen());
        EXPECT_FALSE(QFileInfo::exists(backup));
    }

    // With the window closed the compaction runs and the job is open again.
    main->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    dialogs.shown.clear();
    dialogs.answerFile(lavoro);
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The backup is the trace that the compaction ran; an empty message list alone would also fit
    // a command that did nothing.
    EXPECT_TRUE(QFileInfo::exists(backup));
    ASSERT_TRUE(DbLavoro);
    EXPECT_TRUE(DbLavoro->isOpen());
}

TEST_F(ShellTest, ARightClickAddOverAJobThatWasClosedShowsTheStoreErrorAndTheProgramGoesOn) {
    avvia();
    nuovoLavoro(u"Casa.ZNF"_qs);
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    auto* p = qobject_cast<Parametri*>(main->mdiArea()->subWindowList().value(0)->widget());
    ASSERT_TRUE(p);
    platform::FlexGrid& ui = *p->UI();
    // cellRect() gives the place of the current cell, so row and column are set before the point
    // is taken.
    ui.setRow(1);
    ui.setCol(1);
    const QPoint dove = ui.cellRect().center();
    // As a compaction whose job could not be opened again left it: no job at all.
    ChiudiLavoro(*main);
    ASSERT_FALSE(DbLavoro);

    // The real right-click menu: its item "Aggiungi singola U.I." clicked with the mouse.
    bool scelta = false;
    // Armed before the mouse press, to fire once the menu is up. It gets a single try: without a
    // menu scelta stays false and the assertion below ends the test.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text() == u"Aggiungi singola U.I.") {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                scelta = true;
                return;
            }
        // Reached only when the item is absent; closing the menu lets the press that opened it
        // finish.
        menu->close();
    });
    dialogs.shown.clear();
    QTest::mousePress(ui.viewport(), Qt::RightButton, {}, dove);
    QTest::mouseRelease(ui.viewport(), Qt::RightButton, {}, dove);
    QApplication::processEvents();
    ASSERT_TRUE(scelta);
    const QStringList messaggi = dialogs.messages();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].endsWith(u"Number: 3420")) << messaggi[0].toStdString();
    EXPECT_TRUE(p->isVisible());
}


}  // namespace
