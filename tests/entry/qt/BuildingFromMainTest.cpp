/*
 * Drives the building window through the main window's toolbar and file menu, with scripted
 * dialogs answering the boxes that appear. One test follows a job from creation through an open
 * window to its closing, and the other starts with no job at all. Both judge the outcome by the
 * MDI area's list of subwindows and by the dialogs recorded so far.
 */
#include "shell/ShellFixture.h"

#include "entry/qt/BuildingWindow.h"
#include "platform/qt/KeyedTree.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace testing_shell;

namespace {

TEST_F(ShellTest, ParametriOpensOneBuildingWindowAndJobCommandsRefuseWhileItIsOpen) {
    avvia();
    const QString lavoro = nuovoLavoro(u"Casa.ZNF"_qs);
    ASSERT_FALSE(lavoro.isEmpty());
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    // The second click must find the window already open, so the list below still holds one entry.
    main->Toolbar1_ButtonClick(u"Parametri"_qs);
    const QList<QMdiSubWindow*> finestre = main->mdiArea()->subWindowList();
    ASSERT_EQ(finestre.size(), 1);
    auto* p = qobject_cast<Parametri*>(finestre[0]->widget());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), u"Parametri per millesimi");
    // The new job's first unit and room.
    EXPECT_TRUE(p->Navig()->Nodes().Exists(u"UI:1_V:1"_qs));

    const int prima = dialogs.messages().size();
    main->VoceFile(4)->trigger();  // "&Apri ..."
    main->VoceFile(3)->trigger();  // "&Nuovo ..."
    main->VoceFile(6)->trigger();  // "&Elimina ..."
    // Only the messages added since `prima` are compared, so that earlier boxes cannot hide a
    // missing refusal.
    const QList<QString> dopo = dialogs.messages().mid(prima);
    EXPECT_EQ(dopo, QList<QString>(
                        3, u"Chiudere finestre aperte prima di selezionale un altro lavoro"_qs));
    EXPECT_EQ(PathLavoro, lavoro);

    finestre[0]->close();
    QApplication::processEvents();
    // With its window closed, the job no longer blocks the open command, which now gets as far as
    // the file box.
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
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

}  // namespace
