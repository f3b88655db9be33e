/*
 * Drives the main window's toolbar and File menu to check how the building window and the job
 * commands limit each other: one such window at a time, job commands refused while it is open and
 * accepted once it is closed. The scripted dialogs record messages and file dialogs, so their
 * lists tell which path a command took. The last test takes the job away under an open window and
 * expects a message instead of a crash.
 */
#include "shell/ShellFixture.h"

#include "entry/qt/BuildingWindow.h"
#include "platform/qt/KeyedTree.h"

#include "platform/qt/FlexGrid.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

using namespace testing_shell;

namespace {

TEST_F(ShellTest, ParametriOpensOneBuildingWindowAndJobCommandsRefuseWhileItIsOpen) {
    avvia();
    const QString lavoro = nuovoLavoro(u"Casa.ZNF"_qs);
    ASSERT_FALSE(lavoro.isEmpty());
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    // The second click must not add a window, hence the single entry expected below.
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    const QList<QMdiSubWindow*> finestre = main->mdiArea()->subWindowList();
    ASSERT_EQ(finestre.size(), 1);
    auto* p = qobject_cast<Parametri*>(finestre[0]->widget());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), u"Parametri per millesimi");
    // The new job's first unit and room.
    EXPECT_TRUE(p->Navig()->Nodes().Exists(u"UI:1_V:1"_qs));

    // Marks where the list stands, so that only the messages of the three commands are compared.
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
    dialogs.answerFile(QString());
    main->VoceFile(4)->trigger();
    // One dialog comes from the trigger above and one from making the job, so the refused commands
    // opened none.
    EXPECT_EQ(mostrati(Kind::File).size(), 2);
}

TEST_F(ShellTest, ParametriWithoutAJobAsksForOneAndShowsNothingWhenNoneIsChosen) {
    avvia();
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    EXPECT_EQ(mostrati(Kind::File).size(), 1);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, CompactionAndRepairAreRefusedWhileTheBuildingWindowIsOpen) {
    avvia();
    const QString lavoro = nuovoLavoro(u"Casa.ZNF"_qs);
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    // Dropping the four characters of ".ZNF" turns "Casa.ZNF" into "Casa.BAK".
    const QString backup = lavoro.chopped(4) + u".BAK"_qs;

    for (int voce : {8, 9}) {
        // Emptied on each pass, so the list holds just the message of this command.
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
        // No backup means that the refusal came before the job's file was worked on.
        EXPECT_FALSE(QFileInfo::exists(backup));
    }

    // With the window closed the compaction runs and the job is open again.
    main->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    dialogs.shown.clear();
    dialogs.answerFile(lavoro);
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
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
    // cellRect speaks of the current cell, so row and column are set before it is read.
    ui.setRow(1);
    ui.setCol(1);
    const QPoint dove = ui.cellRect().center();
    // As a compaction whose job could not be opened again left it: no job at all.
    ChiudiLavoro(*main);
    ASSERT_FALSE(DbLavoro);

    // The real right-click menu: its item "Aggiungi singola U.I." clicked with the mouse.
    bool scelta = false;
    // The popup menu runs its own event loop inside the mouse press below, so the choice is queued
    // beforehand and runs while the menu is up.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text() == u"Aggiungi singola U.I.") {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                scelta = true;
                return;
            }
        // Without the wanted item the menu is closed, so the test goes on to fail at the check of
        // `scelta` and does not hang in the popup.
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
