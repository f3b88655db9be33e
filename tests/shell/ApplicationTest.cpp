/*
 * Checks what the application object sets up for the whole program: the handling of exceptions
 * that escape an event handler, Italian texts and formats in Qt's own dialogs and models, and the
 * window icon. main puts an English locale in the environment before it builds the single
 * ZenfaApplication that the tests share. No test sets a language itself, so the Italian they find
 * comes from that object and not from the surroundings.
 */
#include "shell/Application.h"

#include "platform/dao/Dao.h"
#include "platform/qt/QtDialogs.h"
#include "shell/ProgramIcon.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Turns posted events into failures: User throws a database error, User + 1 throws a plain int
// that no handler for std::exception would catch, and User + 2 is merely counted.
class Lanciatore : public QObject {
public:
    int ricevuti = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw dao::DaoError(3021, QStringLiteral("No current record."));
        if (e->type() == QEvent::User + 1) throw 42;
        if (e->type() == QEvent::User + 2) ++ricevuti;
        return QObject::event(e);
    }
};

}  // namespace

TEST(ApplicationTest, AnUntrappedErrorIsShownInTheErrorBoxAndTheProgramGoesOn) {
    // Set up before the events are delivered, so the error boxes are recorded here as messages.
    testing_support::ScriptedDialogs dialogs;
    Lanciatore o;
    QCoreApplication::postEvent(&o, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&o, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QCoreApplication::postEvent(&o, new QEvent(static_cast<QEvent::Type>(QEvent::User + 2)));
    // One call delivers the three events in the order posted. Each exception has to be caught
    // around its own delivery, otherwise it would leave this call and the third event would not be
    // counted.
    QCoreApplication::processEvents();

    // The database error keeps its own text and number, while the int, which carries neither, is
    // reported as an internal error with number 51.
    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{u"The following Error occurred:\r\n\r\nNo current record.\r\nNumber: 3021"_qs,
                     u"The following Error occurred:\r\n\r\nErrore interno\r\nNumber: 51"_qs}));
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(o.ricevuti, 1);
}

TEST(ApplicationTest, QtsOwnDialogsSpeakItalian) {
    QFileDialog dialog;
    platform::FileDialogRequest r;
    r.mode = platform::FileDialogRequest::Mode::Open;
    r.filter = u"Tabelle Millessimi (*.ZNF)|*.znf"_qs;
    platform::ConfigureFileDialog(dialog, r);
    // The label is a child of Qt's widget-based dialog, looked up by its object name.
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(lookIn);
    EXPECT_EQ(lookIn->text(), u"Cerca in:");
    auto* bottoni = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(bottoni);
    EXPECT_EQ(bottoni->button(QDialogButtonBox::Cancel)->text(), u"Annulla");
    // The "&" marks the keyboard shortcut and is part of the button's text.
    EXPECT_EQ(bottoni->button(QDialogButtonBox::Open)->text(), u"&Apri");
    // The message of a typed name that does not exist.
    EXPECT_TRUE(
        QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
            .contains(u"File non trovato"));

    QPrintDialog stampa;
    EXPECT_TRUE(stampa.windowTitle().startsWith(u"Stampa")) << stampa.windowTitle().toStdString();
}

TEST(ApplicationTest, TheFileDialogsTypeColumnAndThePrintersPropertiesSpeakItalianToo) {
    testing_support::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lavori")));
    QFileSystemModel modello;
    modello.setRootPath(dir.path());
    // Looks the index up afresh on each call, because the model fills in its rows over time.
    // Column 2 holds the type.
    const auto tipo = [&](const QString& nome) {
        const QModelIndex i = modello.index(dir.file(nome));
        return modello.data(i.siblingAtColumn(2)).toString();
    };
    // The model reads the folder in the background. qWait keeps the event loop running so the
    // results can arrive, for at most 200 x 10 ms, about two seconds.
    for (int attesa = 0; attesa < 200 && tipo(u"Lavori"_qs).isEmpty(); ++attesa)
        QTest::qWait(10);
    EXPECT_EQ(tipo(u"Lavori"_qs), u"Cartella");

    QPrinter printer;
    QPrintDialog stampa(&printer);
    stampa.show();
    auto* proprieta = stampa.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_TRUE(proprieta);
    ASSERT_TRUE(proprieta->isEnabled());
    QStringList schede;
    // Armed before the click below, which blocks while the properties dialog is open; closing that
    // dialog from here is what lets the click return.
    QTimer::singleShot(50, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // With no modal dialog the list stays empty, and the check after the click reports it.
        if (!w) return;
        for (auto* tabs : w->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                schede << tabs->tabText(i);
        w->close();
    });
    proprieta->click();
    // Without this, an empty list would pass the loop below, which only looks for English titles
    // that must be absent.
    EXPECT_FALSE(schede.isEmpty());
    for (const QString& s : {u"Page"_qs, u"Advanced"_qs, u"Job Options"_qs})
        EXPECT_FALSE(schede.contains(s)) << schede.join(u", ").toStdString();

    // The choices of the print dialog itself: page range, two-sided printing.
    QStringList intervalli;
    for (auto* r : stampa.findChildren<QRadioButton*>())
        intervalli << r->text();
    for (auto* g : stampa.findChildren<QGroupBox*>())
        intervalli << g->title();
    for (const QString& inglese : {u"Pages"_qs, u"Off"_qs, u"Long side binding"_qs,
                                   u"Short side binding"_qs, u"Double Sided Printing"_qs})
        EXPECT_FALSE(intervalli.contains(inglese)) << intervalli.join(u", ").toStdString();
    // The checks above only rule English out; this one proves that the texts were really collected
    // and translated.
    EXPECT_TRUE(intervalli.contains(u"Pagine"_qs)) << intervalli.join(u", ").toStdString();
}

// The test program starts in an English environment (see main): the dialogs are Italian all
// the same, with their dates and sizes.
TEST(ApplicationTest, TheLocaleIsItalianWhateverTheEnvironment) {
    // The default locale and the system locale are separate in Qt, and both have to be Italian in
    // spite of the environment.
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(QLocale::system().language(), QLocale::Italian);
    EXPECT_EQ(QLocale::system().territory(), QLocale::Italy);

    testing_support::TempDir dir;
    QFile f(dir.file(u"Lavoro.ZNF"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.close();
    // Day and month differ, so "02/01/27" can only be the day-first order.
    const QDateTime quando(QDate(2027, 1, 2), QTime(10, 30));
    // setFileTime needs an open file. The content was written and closed beforehand, so no later
    // write moves the modification time again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    f.close();

    QFileSystemModel modello;
    modello.setRootPath(dir.path());
    const QModelIndex i = modello.index(dir.file(u"Lavoro.ZNF"_qs));
    // Waits on the date column, up to about two seconds, until the background read has filled the
    // row.
    for (int attesa = 0; attesa < 200 && modello.data(i.siblingAtColumn(3)).toString().isEmpty();
         ++attesa)
        QTest::qWait(10);
    EXPECT_EQ(modello.headerData(1, Qt::Horizontal).toString(), u"Dimensione");
    // 2048 bytes are exactly 2 KiB, and the comma shows the Italian decimal separator.
    EXPECT_EQ(modello.data(i.siblingAtColumn(1)).toString(), u"2,00 KiB");
    EXPECT_EQ(modello.data(i.siblingAtColumn(3)).toString(), u"02/01/27 10:30");
}

TEST(ApplicationTest, EveryWindowShowsTheProgramsIcon) {
    const QIcon icona = QApplication::windowIcon();
    ASSERT_FALSE(icona.isNull());
    for (int lato : {16, 32, 48})
        EXPECT_TRUE(icona.availableSizes().contains(QSize(lato, lato))) << lato;
    // Neither window is given an icon here, so both must fall back on the application's.
    QWidget finestra;
    QDialog dialogo(&finestra);
    // QIcon has no equality operator, so the 32-pixel renderings are compared as images.
    for (QWidget* w : {&finestra, static_cast<QWidget*>(&dialogo)})
        EXPECT_EQ(w->windowIcon().pixmap(32).toImage(), IconaProgramma().pixmap(32).toImage());
}

int main(int argc, char** argv) {
    // A platform already chosen in the environment is kept; otherwise the tests run without a
    // display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // An English environment, which the program does not follow.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // The variables are set, overwriting any earlier value, before the application is built, since
    // Qt takes its system locale from them.
    setenv("LANG", "en_US.UTF-8", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ZenfaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
