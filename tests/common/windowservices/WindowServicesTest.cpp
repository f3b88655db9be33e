/*
 * Checks the free functions that stand between the program and its main window: status text, busy
 * pointer, right-click menu, error trap, file chooser and Italian error texts. A fake main window
 * registers itself through MainServices while it lives, and ScriptedDialogs records the boxes
 * shown and supplies the answers. A test therefore creates these objects first, calls the
 * functions, then reads what the objects recorded. SceltaMenu is a global that outlives a test,
 * unlike the fakes.
 */
#include "common/Globals.h"
#include "common/NumberText.h"
#include "common/WindowServices.h"
#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"
#include "platform/dao/Dao.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using testing_support::ScriptedDialogs;

namespace {

// What the main window would show: the status panel, the pointer, the six menu items.
class FintaFinestraPrincipale final : public MainServices {
public:
    // One menu item as the last setMenuItem call left it.
    struct Voce {
        QString caption;
        bool visible = false;
        bool enabled = false;
    };
    // Registration lasts as long as the object. The destructor installs nullptr rather than the
    // previous window, so two of these must not overlap: after the inner one ended, the outer one
    // would no longer be reached.
    FintaFinestraPrincipale() { MainServices::install(this); }
    ~FintaFinestraPrincipale() override { MainServices::install(nullptr); }

    void setStatusText(const QString& text) override { stato = text; }
    QString statusText() const override { return stato; }
    void setBusyPointer(bool busy) override { occupato = busy; }
    // Writes the same flag as setBusyPointer; the recorded window is what tells the two calls
    // apart.
    void setWindowBusyPointer(QObject* window, bool busy) override {
        finestra = window;
        occupato = busy;
    }
    void setMenuItem(int index, const QString& caption, bool visible, bool enabled) override {
        // Indexes the array directly, so callers must keep the index between 0 and
        // NumeroVociMenuDx - 1.
        voci[index] = {caption, visible, enabled};
    }
    // Runs the scripted click before returning, so a choice is already made when the caller gets
    // control back. An empty clic plays a menu closed without a choice.
    void popupMenu() override {
        ++aperture;
        if (clic) clic();
    }

    // A text that differs from the "Pronto" of a reset, so a test can tell an untouched status
    // from a reset one.
    QString stato = u"iniziale"_qs;
    bool occupato = false;
    QObject* finestra = nullptr;
    // The reverse of a cleared menu: item 0 hidden, items 1 to 5 visible, each one disabled and
    // captioned. An item that AzzeraMenuDx skipped would keep these values and fail its test.
    Voce voci[NumeroVociMenuDx] = {{u"x"_qs, false, false}, {u"x"_qs, true, false},
                                   {u"x"_qs, true, false},  {u"x"_qs, true, false},
                                   {u"x"_qs, true, false},  {u"x"_qs, true, false}};
    int aperture = 0;
    std::function<void()> clic;
};

const QString Crlf = u"\r\n"_qs;

}  // namespace

TEST(MessaggioStato, ShowsTheTextInTheFirstPanel) {
    FintaFinestraPrincipale main;
    // The "Prego attendere" ending needs both a text and the busy flag: an empty text gives
    // "Pronto" even when busy, and a text without the flag appears bare.
    const struct {
        QString testo;
        bool occupato;
        QString mostrato;
    } casi[] = {
        {u""_qs, false, u"Pronto"_qs},
        {u""_qs, true, u"Pronto"_qs},
        {u"Stampa prospetto dei calcoli"_qs, true,
         u"Stampa prospetto dei calcoli, Prego attendere..."_qs},
        {u"Codice lavoro"_qs, false, u"Codice lavoro"_qs},
    };
    for (const auto& c : casi) {
        MessaggioStato(c.testo, c.occupato);
        EXPECT_EQ(main.stato, c.mostrato);
    }
}

TEST(MessaggioStato, WithoutAMainWindowNothingHappens) {
    // No fake window is created here, so the calls below run with none registered. The dialogs are
    // there to catch an error box that one of them might raise.
    ScriptedDialogs dialogs;
    MessaggioStato(u"x"_qs, true);
    InizioAttesa();
    FineAttesa();
    AzzeraMenuDx();
    // Starts from an old choice, so the "-1" below proves that ApriMenuDx does not hand back what
    // was left in the global.
    SceltaMenu = u"2"_qs;
    EXPECT_EQ(ApriMenuDx(), u"-1"_qs);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(MostraErrore, BeepsThenShowsTheErrorBox) {
    ScriptedDialogs dialogs;
    MostraErrore(3044, u"Percorso non valido."_qs);
    // Stops the test on a wrong count, because the two entries are indexed next.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Beep);
    const auto& box = dialogs.shown[1];
    EXPECT_EQ(box.kind, ScriptedDialogs::Shown::Kind::MsgBox);
    EXPECT_EQ(box.text, u"The following Error occurred:"_qs + Crlf + Crlf +
                            u"Percorso non valido."_qs + Crlf + u"Number: 3044"_qs);
    EXPECT_EQ(box.buttons, platform::mb::OKOnly);
    EXPECT_EQ(box.title, platform::AppTitle());
}

// Store and platform errors keep their own number and text, while standard C++ exceptions are
// given one: 7 for bad_alloc, 9 for out_of_range, 51 for the rest. The what() text, "disk on
// fire", does not reach the box.
TEST(ConTrappola, EveryKindOfErrorFollowsTheErrorTrapConvention) {
    const struct {
        const char* nome;
        std::function<void()> corpo;
        QString numero;
        QString descrizione;
    } casi[] = {
        {"store", [] { throw dao::DaoError(3024, u"Impossibile trovare il file."_qs); }, u"3024"_qs,
         u"Impossibile trovare il file."_qs},
        {"platform", [] { throw platform::RuntimeError(53, u"File not found"_qs); }, u"53"_qs,
         u"File not found"_qs},
        {"memory", [] { throw std::bad_alloc(); }, u"7"_qs, u"Memoria esaurita"_qs},
        {"range", [] { throw std::out_of_range("x"); }, u"9"_qs,
         u"Indice non compreso nell'intervallo"_qs},
        {"other", [] { throw std::runtime_error("disk on fire"); }, u"51"_qs, u"Errore interno"_qs},
    };
    for (const auto& c : casi) {
        // Fresh objects for each case, so the message count starts from zero and no status text
        // carries over.
        FintaFinestraPrincipale main;
        ScriptedDialogs dialogs;
        // Switched on beforehand so that the trap has something to clear; the flag is false by
        // default and would prove nothing.
        main.occupato = true;
        EXPECT_FALSE(ConTrappola(Trap::Full, c.corpo)) << c.nome;
        EXPECT_EQ(main.stato, u"Pronto"_qs) << c.nome;
        EXPECT_FALSE(main.occupato) << c.nome;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.nome;
        // Compares the end of the message, where the description and number stand; the heading is
        // covered by the MostraErrore test.
        EXPECT_TRUE(
            dialogs.messages()[0].endsWith(c.descrizione + Crlf + u"Number: "_qs + c.numero))
            << c.nome;

        // The same error under BoxOnly must leave the status and pointer as they are. The dialogs
        // object is shared with the Full run, so the count goes from 1 to 2.
        main.stato = u"busy, Prego attendere..."_qs;
        main.occupato = true;
        EXPECT_FALSE(ConTrappola(Trap::BoxOnly, c.corpo)) << c.nome;
        EXPECT_EQ(main.stato, u"busy, Prego attendere..."_qs) << c.nome;
        EXPECT_TRUE(main.occupato) << c.nome;
        EXPECT_EQ(dialogs.messages().size(), 2) << c.nome;
    }
}

TEST(ConTrappola, WithoutAnErrorTouchesNothing) {
    FintaFinestraPrincipale main;
    ScriptedDialogs dialogs;
    int passi = 0;
    // Success is reported as true after a single run of the body, and even Trap::Full then leaves
    // the status alone instead of writing "Pronto".
    EXPECT_TRUE(ConTrappola(Trap::Full, [&] { ++passi; }));
    EXPECT_EQ(passi, 1);
    EXPECT_EQ(main.stato, u"iniziale"_qs);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(SelezionaFile, OpenSaveAndPrinterDialogs) {
    FintaFinestraPrincipale main;
    ScriptedDialogs dialogs;
    const QString filtro = u"Lavori (*.ZNF)|*.ZNF"_qs;
    const int flags = platform::cdl::FileMustExist | platform::cdl::HideReadOnly;

    // The answer has to be queued before the call, since SelezionaFile returns the chosen path
    // directly. The third and fourth calls below have none queued.
    dialogs.answerFile(u"/lavori/a.ZNF"_qs);
    EXPECT_EQ(
        SelezionaFile(u"Selezionare codice lavoro"_qs, filtro, flags, u"/lavori"_qs, 0, QString()),
        u"/lavori/a.ZNF"_qs);
    dialogs.answerFile(u"/lavori/b.ZNF"_qs);
    EXPECT_EQ(
        SelezionaFile(u"Nuovo"_qs, filtro, platform::cdl::OverwritePrompt, u"/l"_qs, 1, u"b"_qs),
        u"/lavori/b.ZNF"_qs);
    // Mode 5 leads to the printer set-up, which yields no file name, hence the empty result. Modes
    // 0 and 1 are the open and save dialogs.
    EXPECT_EQ(SelezionaFile(u"Stampante"_qs, QString(), platform::cdl::PrintSetup, QString(), 5,
                            QString()),
              QString());
    // cancelled: "" even when a name was proposed
    EXPECT_EQ(SelezionaFile(u"Nuovo"_qs, filtro, 0, u"/l"_qs, 1, u"proposto.ZNF"_qs), QString());

    // Entries follow the order of the calls, the cancelled one included.
    ASSERT_EQ(dialogs.shown.size(), 4);
    const auto& apri = dialogs.shown[0].file;
    EXPECT_EQ(apri.mode, platform::FileDialogRequest::Mode::Open);
    EXPECT_EQ(apri.title, u"Selezionare codice lavoro"_qs);
    EXPECT_EQ(apri.filter, filtro);
    EXPECT_EQ(apri.flags, flags);
    EXPECT_EQ(apri.initDir, u"/lavori"_qs);
    EXPECT_EQ(apri.fileName, QString());
    // SelezionaFile is given no filter index; the request carries 1, the first filter.
    EXPECT_EQ(apri.filterIndex, 1);
    EXPECT_EQ(dialogs.shown[1].file.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(dialogs.shown[1].file.fileName, u"b"_qs);
    EXPECT_EQ(dialogs.shown[2].kind, ScriptedDialogs::Shown::Kind::Printer);
    EXPECT_TRUE(dialogs.shown[2].printer.setupOnly);
    EXPECT_EQ(dialogs.shown[2].printer.flags, platform::cdl::PrintSetup);
    // Cancelling is not an error: the trap would have replaced this text with "Pronto".
    EXPECT_EQ(main.stato, u"iniziale"_qs);
}

TEST(SelezionaFile, AnUnknownModeFollowsTheErrorTrap) {
    FintaFinestraPrincipale main;
    ScriptedDialogs dialogs;
    main.occupato = true;
    // Mode 9 raises error 380, which is trapped inside SelezionaFile: the caller sees an empty
    // string, not an exception and not the proposed name "x".
    EXPECT_EQ(SelezionaFile(u"t"_qs, QString(), 0, QString(), 9, u"x"_qs), QString());
    EXPECT_EQ(main.stato, u"Pronto"_qs);
    EXPECT_FALSE(main.occupato);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].endsWith(u"Number: 380"_qs));
}

TEST(InizioAttesa, ShowsTheHourglassOverTheWindowUntilFineAttesa) {
    FintaFinestraPrincipale main;
    QObject finestra;
    InizioAttesa(&finestra);
    EXPECT_TRUE(main.occupato);
    EXPECT_EQ(main.finestra, &finestra);
    FineAttesa(&finestra);
    EXPECT_FALSE(main.occupato);
    // With no argument the window passed on is null, which must replace the one recorded by the
    // calls above.
    InizioAttesa();
    EXPECT_EQ(main.finestra, nullptr);
}

TEST(MenuDx, ClearingLeavesOnlyTheFirstItemVisible) {
    FintaFinestraPrincipale main;
    AzzeraMenuDx();
    for (int i = 0; i < NumeroVociMenuDx; ++i) {
        EXPECT_EQ(main.voci[i].caption, QString()) << i;
        EXPECT_EQ(main.voci[i].visible, i == 0) << i;
        EXPECT_TRUE(main.voci[i].enabled) << i;
    }
}

TEST(MenuDx, TheChosenItemIsReportedThroughSceltaMenu) {
    FintaFinestraPrincipale main;
    AzzeraMenuDx();
    MostraVoceMenuDx(0, u"Aggiungi unità"_qs);
    MostraVoceMenuDx(1, u"Elimina unità da 2 a 5"_qs);
    // Index 6 is one past the last item. The call has to be dropped before it reaches setMenuItem,
    // which does no range check of its own.
    MostraVoceMenuDx(6, u"does not exist"_qs);
    EXPECT_EQ(main.voci[1].caption, u"Elimina unità da 2 a 5"_qs);
    EXPECT_TRUE(main.voci[1].visible);
    EXPECT_FALSE(main.voci[2].visible);

    // The click arrives while popupMenu is still running. DxMouse_Click(1) writes "1" to
    // SceltaMenu, and ApriMenuDx returns it once the menu has closed.
    main.clic = [] { DxMouse_Click(1); };
    EXPECT_EQ(ApriMenuDx(), u"1"_qs);
    EXPECT_EQ(SceltaMenu, u"1"_qs);
    // Without a click, the "1" of the previous opening must not come back; the result is "-1".
    main.clic = nullptr;
    EXPECT_EQ(ApriMenuDx(), u"-1"_qs) << "closed without a click";
    EXPECT_EQ(SceltaMenu, u"-1"_qs);
    EXPECT_EQ(main.aperture, 2);
    // The handler writes the global by itself, with no menu open.
    DxMouse_Click(5);
    EXPECT_EQ(SceltaMenu, u"5"_qs);
    // Puts the global back to "no choice", so that later tests do not start from "5".
    SceltaMenu = u"-1"_qs;
}

TEST(ScambiaValori, PutsTheFirstAndLastRowInOrder) {
    int prima = 9, ultima = 3;
    // ScambiaValori swaps unconditionally, as the strings below show; the ordering comes from this
    // condition. Here 9 and 3 become 3 and 9.
    if (prima > ultima) ScambiaValori(prima, ultima);
    EXPECT_EQ(prima, 3);
    EXPECT_EQ(ultima, 9);
    QString a = u"a"_qs, b = u"b"_qs;
    ScambiaValori(a, b);
    EXPECT_EQ(a, u"b"_qs);
    EXPECT_EQ(b, u"a"_qs);
}

// ---------------------------------------------------------------- Italian descriptions

// What the runtime and the store report reads in Italian, with the number the program has always
// given: the table itself, and errors that the store and the runtime raise on real files, as
// the error box shows them.
TEST(DescrizioneErrore, TheRuntimeAndTheStoreDescribeTheirErrorsInItalian) {
    // The second argument to DescrizioneErrore is the file name to quote. Texts with a place for
    // it, such as 3024, include it; others, such as 53, ignore it.
    const std::pair<int, QString> tabella[] = {
        {53, u"Impossibile trovare il file"_qs},
        {6, u"Overflow"_qs},
        {9, u"Indice non compreso nell'intervallo"_qs},
        {13, u"Tipo non corrispondente"_qs},
        {75, u"Errore di accesso al percorso/file"_qs},
        {76, u"Impossibile trovare il percorso"_qs},
        {3204, u"Database già esistente."_qs},
        {3024, u"Impossibile trovare il file 'a.ZNF'."_qs},
        {3045, u"Impossibile utilizzare 'a.ZNF'. Il file è già in uso."_qs},
        {3218, u"Impossibile aggiornare. Attualmente bloccato."_qs},
        {3343, u"Formato di database 'a.ZNF' non riconosciuto."_qs},
        {3420, u"Oggetto non valido o non più impostato."_qs},
        {3421, u"Errore di conversione del tipo di dati."_qs},
    };
    for (const auto& [numero, testo] : tabella)
        EXPECT_EQ(platform::DescrizioneErrore(numero, u"a.ZNF"_qs), testo) << numero;
    // Just the opening words are compared for these; the full text of 3044 is checked below with a
    // real folder.
    const std::pair<int, QString> inizi[] = {
        {3022, u"Le modifiche richieste alla tabella non sono state apportate"_qs},
        {3044, u"'a.ZNF' non è un percorso valido."_qs},
        {3049, u"Impossibile aprire il database 'a.ZNF'."_qs},
        {3051, u"Il motore di database non è in grado di aprire il file 'a.ZNF'."_qs},
        {3163, u"Il campo è troppo piccolo per accettare la quantità di dati"_qs},
    };
    for (const auto& [numero, inizio] : inizi)
        EXPECT_TRUE(platform::DescrizioneErrore(numero, u"a.ZNF"_qs).startsWith(inizio)) << numero;

    testing_support::TempDir dir;
    const QString manca = dir.file(u"manca.ZNF"_qs);
    const QString vuoto = dir.file(u"vuoto.ZNF"_qs);
    {
        // The QFile closes at the end of this block, leaving a file of zero bytes on disk for the
        // "empty file" case.
        QFile f(vuoto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString lavoro = dir.file(u"lavoro.ZNF"_qs);
    // The handle is not kept, so the cases below open the job anew. The primary key is what makes
    // the second identical insert fail.
    dao::Database::CreateDatabase(lavoro, QString())
        ->Execute(u"CREATE TABLE T (K INTEGER PRIMARY KEY)"_qs);
    // The bodies run later, inside ConTrappola, and read the paths by reference. Order matters:
    // the failed attempt to create lavoro again must leave table T in place for the duplicate key
    // case. In the last case, 40000 exceeds 32767, the top of a 16-bit integer.
    const struct {
        const char* nome;
        std::function<void()> corpo;
        QString descrizione;
        int numero;
    } casi[] = {
        {"missing job", [&] { dao::Database::OpenDatabase(manca); },
         u"Impossibile trovare il file '"_qs + manca + u"'."_qs, 3024},
        {"new job over an existing one", [&] { dao::Database::CreateDatabase(lavoro, QString()); },
         u"Database già esistente."_qs, 3204},
        {"empty file", [&] { dao::Database::OpenDatabase(vuoto); },
         u"Formato di database '"_qs + vuoto + u"' non riconosciuto."_qs, 3343},
        {"a folder", [&] { dao::Database::OpenDatabase(dir.path()); },
         u"'"_qs + dir.path() +
             u"' non è un percorso valido. Verificare che il nome del percorso sia stato "
             u"digitato correttamente e di essere connessi al server in cui risiede il file."_qs,
         3044},
        {"duplicate key",
         [&] {
             auto db = dao::Database::OpenDatabase(lavoro);
             db->Execute(u"INSERT INTO T (K) VALUES (1)"_qs);
             // The first insert succeeds; this one repeats key 1 and raises 3022.
             db->Execute(u"INSERT INTO T (K) VALUES (1)"_qs);
         },
         platform::DescrizioneErrore(3022), 3022},
        {"overflow", [] { CInt(40000); }, u"Overflow"_qs, 6},
    };
    for (const auto& c : casi) {
        ScriptedDialogs dialogs;
        // No main window exists in this test, so BoxOnly is enough: the message box is what is
        // being compared.
        EXPECT_FALSE(ConTrappola(Trap::BoxOnly, c.corpo)) << c.nome;
        // Comparing the whole list also proves that exactly one box appeared.
        EXPECT_EQ(dialogs.messages(),
                  QStringList{u"The following Error occurred:"_qs + Crlf + Crlf + c.descrizione +
                              Crlf + u"Number: "_qs + QString::number(c.numero)})
            << c.nome;
        EXPECT_EQ(dialogs.beeps, 1) << c.nome;
    }
}
