/*
 * Exercises the Qt dialog layer and the twips conversions under GoogleTest. Dialog configuration
 * and filter parsing are checked directly, without opening anything. Calls that block in a modal
 * loop are answered by timers: a test arms a callback first, then makes the blocking call, and the
 * callback runs inside that call's event loop. What it sees travels out through captured locals,
 * which are asserted once the call returns. The printer tests share the program-wide printer and
 * its PDF path, so they set the path before opening a dialog.
 */
#include "platform/Twips.h"
#include "platform/print/Printer.h"
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Acts on the modal dialog as soon as it is up, so no test waits on it.
void quandoAperto(std::function<void(QWidget*)> act) {
    // On the heap and without a parent, because the function returns before the dialog exists. The
    // timer lives until it meets a modal widget, so each call has to be followed by one that opens
    // a dialog.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // Polled every 5 ms, since the modal widget appears only after the caller has entered its
        // blocking call.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before acting: the action may run an event loop of its own, where another
            // tick would call it a second time. The deletion is deferred because the timer is
            // still emitting the signal that runs this lambda.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Matches the whole label, including any "&" in it, and gives null when no button carries that
// text.
QPushButton* bottone(QWidget* box, const QString& text) {
    for (auto* b : box->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

TEST(QtDialogsTest, MessageBoxButtonsDefaultAndIconFollowTheBasicValue) {
    struct Caso {
        int buttons;
        QStringList testi;
        QString predefinito;
        QMessageBox::Icon icona;
        QString esc;  // "" when Esc does nothing
    };
    // Each row combines a button set with an optional default and icon. With YesNoCancel,
    // DefaultButton2 and Exclamation, the second button "No" is the default, the icon is Warning
    // and Esc means "Annulla". YesNo has no cancel button, so Esc falls to "No"; AbortRetryIgnore
    // leaves Esc without a button.
    const Caso casi[] = {
        {mb::OKOnly, {u"OK"_qs}, u"OK"_qs, QMessageBox::NoIcon, u"OK"_qs},
        {mb::OKCancel | mb::Information,
         {u"OK"_qs, u"Annulla"_qs},
         u"OK"_qs,
         QMessageBox::Information,
         u"Annulla"_qs},
        {mb::AbortRetryIgnore | mb::DefaultButton3,
         {u"Interrompi"_qs, u"Riprova"_qs, u"Ignora"_qs},
         u"Ignora"_qs,
         QMessageBox::NoIcon,
         u""_qs},
        {mb::YesNoCancel | mb::DefaultButton2 | mb::Exclamation,
         {u"Sì"_qs, u"No"_qs, u"Annulla"_qs},
         u"No"_qs,
         QMessageBox::Warning,
         u"Annulla"_qs},
        {mb::YesNo | mb::Question, {u"Sì"_qs, u"No"_qs}, u"Sì"_qs, QMessageBox::Question, u"No"_qs},
        {mb::RetryCancel | mb::Critical,
         {u"Riprova"_qs, u"Annulla"_qs},
         u"Riprova"_qs,
         QMessageBox::Critical,
         u"Annulla"_qs},
    };
    for (const auto& c : casi) {
        QMessageBox box;
        // The text holds a CR LF and angle brackets: the box must show a single LF and keep "<
        // /a/b >" literally, which rich text could swallow as a tag.
        ConfigureMessageBox(box, u"Riga uno\r\nArchivio < /a/b > non trovato"_qs, c.buttons,
                            u"Zenfa"_qs);
        QStringList testi;
        for (auto* b : box.buttons())
            testi << b->text();
        // Both lists are sorted because the order of the buttons is not under test, only which
        // labels are present.
        testi.sort();
        QStringList attesi = c.testi;
        attesi.sort();
        EXPECT_EQ(testi, attesi) << c.buttons;
        EXPECT_EQ(box.defaultButton()->text(), c.predefinito) << c.buttons;
        EXPECT_EQ(box.icon(), c.icona) << c.buttons;
        // A missing escape button becomes a null QString, which compares equal to the empty string
        // in the table.
        EXPECT_EQ(box.escapeButton() ? box.escapeButton()->text() : QString(), c.esc) << c.buttons;
        EXPECT_EQ(box.text(), u"Riga uno\nArchivio < /a/b > non trovato");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.windowTitle(), u"Zenfa");
    }
}

// Covers the way back from the box to the mb value, by click and by keyboard.
TEST(QtDialogsTest, MsgBoxAnswersWithTheClickedButton) {
    QtDialogs d;
    quandoAperto([](QWidget* box) { bottone(box, u"No"_qs)->click(); });
    EXPECT_EQ(d.msgBox(u"Confermi?"_qs, mb::YesNoCancel, u"Zenfa"_qs), mb::No);
    quandoAperto([](QWidget* box) { bottone(box, u"Riprova"_qs)->click(); });
    EXPECT_EQ(d.msgBox(u"?"_qs, mb::AbortRetryIgnore, u"Zenfa"_qs), mb::Retry);
    // Esc on a Yes/No box must answer No, in line with the escape button expected in the table
    // above.
    quandoAperto([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(d.msgBox(u"Confermi?"_qs, mb::YesNo, u"Zenfa"_qs), mb::No);
    // Return presses the default button, here the second of the two, hence No.
    quandoAperto([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(d.msgBox(u"Confermi?"_qs, mb::YesNo | mb::DefaultButton2, u"Zenfa"_qs), mb::No);
}

TEST(QtDialogsTest, NameFiltersKeepTheDescriptionsThatShowTheirPattern) {
    // The pattern after the bar differs in case from the one in the description, yet it is not
    // appended a second time.
    EXPECT_EQ(QtNameFilters(u"Tabelle Millessimi (*.ZNF)|*.znf|Database Access (*.MDB)|*.mdb"_qs),
              (QStringList{u"Tabelle Millessimi (*.ZNF)"_qs, u"Database Access (*.MDB)"_qs}));
    // This description shows no pattern, so the pattern is added in parentheses, with the
    // semicolon turned into the space that Qt expects between patterns.
    EXPECT_EQ(QtNameFilters(u"Testo|*.txt;*.out"_qs), QStringList{u"Testo (*.txt *.out)"_qs});
    EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
}

TEST(QtDialogsTest, FileDialogHonoursModeFlagsFilterAndFolder) {
    testing_support::TempDir dir;
    struct Caso {
        FileDialogRequest::Mode mode;
        int flags;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode file;
        bool confirmOverwrite;
    };
    // Rows with 0x1000 in the flags expect ExistingFile whether saving or opening, and rows
    // without it expect AnyFile. The row with 0x2 is the one that keeps the overwrite question.
    const Caso casi[] = {
        {FileDialogRequest::Mode::Save, 0x100C, QFileDialog::AcceptSave, QFileDialog::ExistingFile,
         false},
        {FileDialogRequest::Mode::Save, 0xC, QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
        {FileDialogRequest::Mode::Open, 0x100C, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         false},
        {FileDialogRequest::Mode::Open, 0xC, QFileDialog::AcceptOpen, QFileDialog::AnyFile, false},
        {FileDialogRequest::Mode::Save, 0x2, QFileDialog::AcceptSave, QFileDialog::AnyFile, true},
    };
    for (const auto& c : casi) {
        FileDialogRequest r;
        r.mode = c.mode;
        r.flags = c.flags;
        r.initDir = dir.path();
        r.filter = u"Tabelle Millessimi (*.ZNF)|*.znf|Database Access (*.MDB)|*.mdb"_qs;
        r.title = u"Selezionare Database da Compattare"_qs;
        QFileDialog dialog;
        ConfigureFileDialog(dialog, r);
        EXPECT_EQ(dialog.acceptMode(), c.accept) << c.flags;
        EXPECT_EQ(dialog.fileMode(), c.file) << c.flags;
        // Qt's option is a negative one, so it must be set exactly when no confirmation is wanted.
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !c.confirmOverwrite)
            << c.flags;
        EXPECT_EQ(dialog.windowTitle(), r.title);
        EXPECT_EQ(dialog.directory().absolutePath(), dir.path());
        // The two description and pattern pairs become two filters, and the first one starts out
        // selected.
        EXPECT_EQ(dialog.nameFilters().size(), 2);
        EXPECT_EQ(dialog.selectedNameFilter(), u"Tabelle Millessimi (*.ZNF)");
    }
}

TEST(QtDialogsTest, FileDialogGivesTheTypedPathOrNothingWhenCancelled) {
    testing_support::TempDir dir;
    QtDialogs d;
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.flags = 0xC;
    r.initDir = dir.path();
    r.filter = u"Tabelle Millessimi (*.ZNF)|*.znf"_qs;
    r.title = u"Indicare codice lavoro"_qs;
    // The object name belongs to the line edit in Qt's widget-based file dialog. A failed ASSERT
    // in here leaves the lambda, not the test around it.
    quandoAperto([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        // A bare name is typed: the answer must be that name inside initDir, with no extension
        // added from the filter.
        edit->setText(QStringLiteral("casa"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(d.fileDialog(r), dir.file(u"casa"_qs));
    quandoAperto([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_TRUE(d.fileDialog(r).isEmpty());
}

// Acts on a box that comes up over `dialog` while it is open.
void quandoSopra(QWidget* dialog, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Becomes null if the dialog is destroyed while the timer still polls, so the lambda never
    // compares with a dangling pointer.
    QPointer<QWidget> sotto(dialog);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, sotto, act] {
        QWidget* w = QApplication::activeModalWidget();
        // As long as the dialog itself is the active modal widget, nothing has come up over it
        // yet, so polling goes on.
        if (sotto && w == sotto) return;
        timer->stop();
        timer->deleteLater();
        // When the dialog has closed without showing a box, the timer ends without acting. The
        // check on the dialog also keeps the next dialog to open from being taken for a box over
        // this one.
        if (sotto && w) act(w);
    });
    timer->start();
}

// Qt's file dialog reads quotes in its line edit as marks around several names, so a name that
// contains quotes needs handling of its own.
TEST(QtDialogsTest, ATypedNameWithQuotesIsOneFileName) {
    testing_support::TempDir dir;
    {
        // The inner scope closes the file, leaving it empty but present on disk before any dialog
        // looks for it.
        QFile esistente(dir.file(u"Casa \"Bianca\".ZNF"_qs));
        ASSERT_TRUE(esistente.open(QIODevice::WriteOnly));
    }
    using Mode = FileDialogRequest::Mode;
    struct Caso {
        Mode mode;
        int flags;
        QString digitato;
        QString atteso;  // "" when the dialog refuses the name and stays open
    };
    const QString bianca = dir.file(u"Casa \"Bianca\".ZNF"_qs);
    // With 0x1000 in the flags the name must exist: "Bianca" is accepted, typed bare or as a full
    // path, and "Verde" is refused. Without it, the new name "Rossi" passes.
    const Caso casi[] = {
        {Mode::Save, 0xC, u"Casa \"Rossi\""_qs, dir.file(u"Casa \"Rossi\""_qs)},
        {Mode::Save, 0x100C, bianca, bianca},
        {Mode::Save, 0x100C, u"Casa \"Bianca\".ZNF"_qs, bianca},
        {Mode::Save, 0x100C, u"Casa \"Verde\".ZNF"_qs, QString()},
        {Mode::Open, 0x100C, bianca, bianca},
        {Mode::Open, 0xC, u"Casa \"Bianca\".ZNF"_qs, bianca},
        {Mode::Open, 0x100C, u"Casa \"Verde\".ZNF"_qs, QString()},
    };
    QtDialogs d;
    for (const auto& c : casi) {
        FileDialogRequest r;
        r.mode = c.mode;
        r.flags = c.flags;
        r.initDir = dir.path();
        r.filter = u"Tabelle Millessimi (*.ZNF)|*.znf"_qs;
        QString avviso;
        bool rimastoAperto = false;
        // The captures by reference hold because this runs inside the fileDialog call below, while
        // the locals of this iteration are alive.
        quandoAperto([&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            edit->setText(c.digitato);
            auto* bottoni = w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_TRUE(bottoni);
            QPushButton* accetta = bottoni->button(c.mode == Mode::Open ? QDialogButtonBox::Open
                                                                        : QDialogButtonBox::Save);
            ASSERT_TRUE(accetta);
            // The name is judged when it is confirmed, never before.
            EXPECT_TRUE(accetta->isEnabled()) << c.digitato.toStdString();
            // Armed before the click, because a refused name opens the warning in a nested modal
            // loop and the click does not return until that box is closed.
            quandoSopra(w, [&, w](QWidget* box) {
                avviso = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                box->close();
                // The zero delay lets the warning's loop unwind first, so visibility is read after
                // the dialog has dealt with the refusal. Escape then cancels the dialog and lets
                // fileDialog return an empty path.
                QTimer::singleShot(0, w, [&, w] {
                    rimastoAperto = w->isVisible();
                    QTest::keyClick(w, Qt::Key_Escape);
                });
            });
            QTest::mouseClick(accetta, Qt::LeftButton);
            // A dialog that took no notice of the click is closed, so the test goes on.
            QTimer::singleShot(1000, w, [w] { w->close(); });
        });
        EXPECT_EQ(d.fileDialog(r), c.atteso)
            << c.digitato.toStdString() << (c.mode == Mode::Open ? " (open)" : " (save)");
        // An empty expected path marks a refused name: the warning must open with the name exactly
        // as typed, quotes included, and the dialog must have stayed up. An accepted name must
        // raise no warning at all.
        if (c.atteso.isEmpty()) {
            EXPECT_TRUE(avviso.startsWith(c.digitato + u"\n"_qs)) << avviso.toStdString();
            EXPECT_TRUE(rimastoAperto);
        } else {
            EXPECT_TRUE(avviso.isEmpty()) << avviso.toStdString();
        }
    }
}

TEST(TwipsTest, TwipsAndPixelsAtTheScreensLogicalResolution) {
    // A twip is 1/1440 inch, so pixels are twips x dpi / 1440, and 1440 twips at 96 dpi give 96.
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(15, 96), 1);
    // Rounding is to the nearest pixel: 7 x 96 / 1440 is 0.47 and gives 0, while 8 x 96 / 1440 is
    // 0.53 and gives 1.
    EXPECT_EQ(TwipsToPixels(7, 96), 0);
    EXPECT_EQ(TwipsToPixels(8, 96), 1);
    EXPECT_EQ(TwipsToPixels(11010, 96), 734);
    EXPECT_EQ(TwipsToPixels(1440, 120), 120);
    EXPECT_EQ(PixelsToTwips(1, 96), 15);
    EXPECT_EQ(PixelsToTwips(734, 96), 11010);
    EXPECT_EQ(PixelsToTwips(1, 120), 12);

    // From here on the real screen's resolution is used, so the expected values are computed from
    // it instead of written out.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_DOUBLE_EQ(LogicalDpiY(), dpi);
    EXPECT_DOUBLE_EQ(TwipsPerPixelY(), 1440 / dpi);
    EXPECT_EQ(TwipsToPixelsY(1440), qRound(dpi));
    // The way back starts from the rounded pixel count. At 96 dpi, 4200 twips are exactly 280
    // pixels and return as 4200; at other resolutions the result may differ from 4200, so it is
    // derived from the pixels.
    EXPECT_EQ(PixelsToTwipsX(TwipsToPixelsX(4200)),
              qRound(TwipsToPixelsX(4200) * 1440 / LogicalDpiX()));
}

TEST(QtDialogsTest, PrinterSetUpWithoutSystemPrinterShowsThePdfFileAndTakesANewOne) {
    // The PDF path matters only when printing goes to a file, which depends on the machine running
    // the test.
    if (!PrinterIsPdfFile()) GTEST_SKIP() << "a system printer is installed";
    testing_support::TempDir dir;
    SetPrinterPdfPath(dir.file(u"Zenfa.pdf"_qs));
    QtDialogs d;
    QString mostrato;
    quandoAperto([&](QWidget* w) {
        auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(file);
        // Read before the field is overwritten, to prove that the dialog opened on the path set
        // above.
        mostrato = file->text();
        file->setText(dir.file(u"Tabelle.pdf"_qs));
        QPushButton* ok = bottone(w, u"OK"_qs);
        ASSERT_TRUE(ok);
        ok->click();
    });
    PrinterDialogRequest r;
    r.setupOnly = true;
    r.flags = 0x10005C;
    EXPECT_TRUE(d.printerDialog(r).accepted);
    EXPECT_EQ(mostrato, dir.file(u"Zenfa.pdf"_qs));
    // Accepting the setup must store the typed file as the program's own PDF path.
    EXPECT_EQ(PrinterPdfPath(), dir.file(u"Tabelle.pdf"_qs));
}

// A PDF file gets one copy in order: the dialog printing into one offers no copies, collation
// or reverse order, even once its options are shown.
TEST(QtDialogsTest, PrintingIntoAPdfFileOffersNoCopiesNorTheirOrder) {
    if (!PrinterIsPdfFile()) GTEST_SKIP() << "a system printer is installed";
    testing_support::TempDir dir;
    SetPrinterPdfPath(dir.file(u"Zenfa.pdf"_qs));
    // Starts from three copies, so the final count of 1 shows that the dialog really brought it
    // down.
    ProgramPrinter().setCopyCount(3);
    QtDialogs d;
    struct Visto {
        bool trovati = false;
        // These start as true, the opposite of what is expected, so a callback that never ran
        // cannot pass for hidden controls.
        bool copie = true, fascicola = true, inverso = true;
        int numero = 0;
    } visto;
    quandoAperto([&](QWidget* w) {
        auto* copie = w->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* fascicola = w->findChild<QCheckBox*>(QStringLiteral("collate"));
        auto* inverso = w->findChild<QCheckBox*>(QStringLiteral("reverse"));
        visto.trovati = copie && fascicola && inverso;
        // The button ending in ">>" unfolds the options. Without this step the controls could
        // count as hidden merely because their panel is folded.
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text().endsWith(u">>")) b->click();
        QApplication::processEvents();
        if (visto.trovati) {
            // isVisibleTo asks whether the control would show along with the dialog, looking only
            // at what is hidden between the two.
            visto.copie = copie->isVisibleTo(w);
            visto.fascicola = fascicola->isVisibleTo(w);
            visto.inverso = inverso->isVisibleTo(w);
            visto.numero = copie->value();
        }
        // Accepts directly instead of looking for an OK button; the cast relies on the modal
        // widget being a QDialog.
        static_cast<QDialog*>(w)->accept();
    });
    PrinterDialogRequest r;
    r.setupOnly = false;
    r.minPage = r.fromPage = 1;
    r.maxPage = r.toPage = 2;
    EXPECT_TRUE(d.printerDialog(r).accepted);
    ASSERT_TRUE(visto.trovati);
    EXPECT_FALSE(visto.copie);
    EXPECT_FALSE(visto.fascicola);
    EXPECT_FALSE(visto.inverso);
    EXPECT_EQ(visto.numero, 1);
    EXPECT_EQ(ProgramPrinter().copyCount(), 1);
}

// Without the page-numbers flag the range dialog opens on all pages, the range boxes holding the
// pages it was given; the range typed by the user is what it answers.
TEST(QtDialogsTest, PageRangeDialogOpensOnAllPagesAndAnswersTheTypedRange) {
    testing_support::TempDir dir;
    if (PrinterIsPdfFile()) SetPrinterPdfPath(dir.file(u"Zenfa.pdf"_qs));
    QtDialogs d;
    PrinterDialogRequest r;
    r.setupOnly = false;
    r.title = u"Opzioni di stampa"_qs;
    r.flags = 0x1C0004;
    r.minPage = 1;
    r.maxPage = 12;
    r.fromPage = 1;
    r.toPage = 12;
    struct Aperto {
        QString titolo;
        bool tutte = false;
        int da = 0, a = 0;
    } aperto;
    // Shared by both openings and overwrites the same record, so the first opening is asserted
    // before the second dialog runs.
    auto leggi = [&aperto](QWidget* w) {
        aperto.titolo = w->windowTitle();
        auto* tutte = w->findChild<QRadioButton*>(QStringLiteral("printAll"));
        auto* da = w->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* a = w->findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(tutte && da && a);
        aperto.tutte = tutte->isChecked();
        aperto.da = da->value();
        aperto.a = a->value();
    };
    quandoAperto([&](QWidget* w) {
        leggi(w);
        // The range has to be selected as well as typed, since the dialog opened on all pages.
        w->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
        w->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
        w->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const PrinterDialogResult scelto = d.printerDialog(r);
    EXPECT_EQ(aperto.titolo, u"Opzioni di stampa"_qs);
    EXPECT_TRUE(aperto.tutte);
    EXPECT_EQ(aperto.da, 1);
    EXPECT_EQ(aperto.a, 12);
    ASSERT_TRUE(scelto.accepted);
    EXPECT_EQ(scelto.fromPage, 2);
    EXPECT_EQ(scelto.toPage, 3);

    quandoAperto([&](QWidget* w) {
        leggi(w);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Adding 0x2 makes the dialog open on the range. This time nothing is typed, so pages 4 to 5
    // must come back just as they went in.
    r.flags |= 0x2;
    r.fromPage = 4;
    r.toPage = 5;
    const PrinterDialogResult intervallo = d.printerDialog(r);
    EXPECT_FALSE(aperto.tutte) << "the page-numbers flag opens on the range";
    EXPECT_EQ(aperto.da, 4);
    EXPECT_EQ(aperto.a, 5);
    EXPECT_EQ(intervallo.fromPage, 4);
    EXPECT_EQ(intervallo.toPage, 5);
}
