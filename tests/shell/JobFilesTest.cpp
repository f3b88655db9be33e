/*
 * Drives the File menu of the running main window and checks what it does to job files on disk, to
 * the globals PathLavoro, DbLavoro, CartellaLavoro and DbBase, and to the recent list. A test
 * queues dialog answers, triggers a menu item by number (3 new, 4 open, 5 duplicate, 6 delete, 8
 * compact, 9 repair, 14 second recent entry), then compares messages, files and globals. Answers
 * are used in the order queued, so they must be in place before the trigger. Two recorders stand
 * in for the main window's services to log status texts and busy pointer changes.
 */
#include "ShellFixture.h"

#include "jobdb/JobSchema.h"
#include "platform/dao/Dao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>

#include <sqlite3.h>
#include <unistd.h>

using namespace testing_shell;

namespace {

// Compared as the whole message, which separates a file that is no job of this format from a store
// error, whose box starts with other text and ends with a number.
const QString Formato =
    QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio");

// A newly made job has one row in this table, so a result of 1 shows that the database can really
// be read and is not merely flagged as open.
int contaUnita(dao::Database& db) {
    return db.OpenRecordset(QStringLiteral("Unità immobiliari"), dao::dbOpenTable)->RecordCount();
}

}  // namespace

class JobFilesTest : public ShellTest {
protected:
    // The base SetUp must run first: it copies Zenfa.mdb and sets the program folder, which the
    // program needs in place when avvia starts it.
    void SetUp() override {
        ShellTest::SetUp();
        avvia();
    }

    // Checks that the globals, the third panel, the window title and the status text all agree on
    // one job. Paths are compared as text, so a second spelling of the same file does not match.
    void expectAperto(const QString& path) {
        EXPECT_EQ(PathLavoro, path);
        // The fatal check leaves this helper before the null DbLavoro would be dereferenced; the
        // calling test itself goes on.
        ASSERT_TRUE(DbLavoro);
        EXPECT_TRUE(DbLavoro->isOpen());
        EXPECT_EQ(pannello3(), u"Codice lavoro: "_qs + path);
        EXPECT_EQ(main->windowTitle(), u"Zenfa 2009 - "_qs + path);
        EXPECT_EQ(main->statusText(), u"Pronto");
    }

    // The counterpart of expectAperto for a closed job: path and panel empty, database released,
    // and the title back to the bare program name.
    void expectNessunLavoro() {
        EXPECT_TRUE(PathLavoro.isEmpty());
        EXPECT_FALSE(DbLavoro);
        EXPECT_TRUE(pannello3().isEmpty());
        EXPECT_EQ(main->windowTitle(), u"Zenfa 2009");
    }
};

TEST_F(JobFilesTest, NewJobIsCreatedOpenedAndListed) {
    // Set beforehand so that the folder handed to the dialog can be checked below through initDir.
    CartellaLavoro = lavori.path();
    // The typed extension is dropped, not kept in front of the new one: casa.abc becomes casa.ZNF.
    const QString path = nuovoLavoro(u"casa.abc"_qs);
    EXPECT_EQ(path, lavori.file(u"casa.ZNF"_qs));
    expectAperto(path);
    EXPECT_EQ(CartellaLavoro, lavori.path());
    EXPECT_EQ(recenti(), QStringList{path});
    EXPECT_EQ(contaUnita(*DbLavoro), 1);

    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Indicare codice lavoro");
    EXPECT_EQ(files[0].file.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(files[0].file.flags, 0xC);
    EXPECT_EQ(files[0].file.filter, u"Tabelle Millessimi (*.ZNF)|*.znf");
    EXPECT_EQ(files[0].file.initDir, lavori.path());
    EXPECT_TRUE(files[0].file.fileName.isEmpty());

    // The path goes in as a modifiable copy, and a job just made must come back with its path
    // unaltered.
    QString controllo = path;
    ControllaFormato(controllo);
    EXPECT_EQ(controllo, path);
}

// The folder name holds a dot as well. Cutting the whole path at its first dot would turn
// Lavori.2014/casa into Lavori.ZNF, in the wrong folder.
TEST_F(JobFilesTest, NewJobNameIsCutAtTheFirstDotOfTheFileNameOnly) {
    ASSERT_TRUE(QDir(lavori.path()).mkdir(u"Lavori.2014"_qs));
    EXPECT_EQ(nuovoLavoro(u"Lavori.2014/casa"_qs), lavori.file(u"Lavori.2014/casa.ZNF"_qs));
    // The working folder follows the folder of the job made, not the one the dialog started in.
    EXPECT_EQ(CartellaLavoro, lavori.file(u"Lavori.2014"_qs));
}

// The failure must come before the open job is given up: PRIMO stays open and remains the sole
// recent entry.
TEST_F(JobFilesTest, NewJobOverAnExistingFileOverwritesNothing) {
    const QString primo = nuovoLavoro(u"PRIMO"_qs);
    scrivi(lavori.file(u"CASA.ZNF"_qs), "dati dell'utente");
    // Forgets the dialogs of the first creation, so that the error found below belongs to the
    // second attempt.
    dialogs.shown.clear();
    nuovoLavoro(u"CASA"_qs);
    EXPECT_TRUE(erroreMostrato());
    EXPECT_EQ(contenuto(lavori.file(u"CASA.ZNF"_qs)), "dati dell'utente");
    expectAperto(primo);
    EXPECT_EQ(recenti(), QStringList{primo});
}

// With no answer queued, a scripted file dialog counts as cancelled. The listed items all begin
// with a file dialog, and none may show a message or close the open job after a cancel.
TEST_F(JobFilesTest, CancelledDialogsChangeNothing) {
    const QString path = nuovoLavoro(u"CASA"_qs);
    for (int item : {3, 4, 5, 6, 8, 9}) {
        dialogs.shown.clear();
        main->VoceFile(item)->trigger();
        EXPECT_FALSE(mostrati(Kind::File).isEmpty()) << item;
        EXPECT_TRUE(dialogs.messages().isEmpty()) << item;
        expectAperto(path);
    }
    // The base database is checked too, since compaction can close and reopen it.
    EXPECT_TRUE(DbBase && DbBase->isOpen());
}

TEST_F(JobFilesTest, OpenAJobFromTheDialog) {
    const QString a = nuovoLavoro(u"A"_qs);
    const QString b = nuovoLavoro(u"B"_qs);
    dialogs.shown.clear();
    apri(a);
    expectAperto(a);
    // The list held b, a before the opening; reopening a moves it to the front without adding a
    // second entry.
    EXPECT_EQ(recenti(), (QStringList{a, b}));
    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Selezionare codice lavoro");
    // This dialog is expected in Save mode, while the source dialog of a duplication and the
    // compaction dialog use Open.
    EXPECT_EQ(files[0].file.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(files[0].file.flags, 0x100C);
    // Creating the jobs has set CartellaLavoro, yet the open dialog is expected to get no starting
    // folder.
    EXPECT_TRUE(files[0].file.initDir.isEmpty());
}

TEST_F(JobFilesTest, OpeningAJobWithoutCoefficientListsGivesItThem) {
    const QString path = nuovoLavoro(u"VECCHIO"_qs);
    // Dropping the table through the open connection imitates a job without the lists. Opening the
    // same path again must then add the table with its one row, so opening a job can write to its
    // file.
    DbLavoro->Execute(u"DROP TABLE [Variabili]"_qs);
    apri(lavori.file(u"VECCHIO.ZNF"_qs));
    expectAperto(path);
    auto rs = DbLavoro->OpenRecordset(u"Variabili"_qs, dao::dbOpenTable);
    EXPECT_EQ(rs->RecordCount(), 1);
}

// The ampersand in the name matters because menu texts use it to mark a shortcut letter; the path
// taken from the entry must still be the exact file name.
TEST_F(JobFilesTest, ReopenFromTheRecentList) {
    const QString a = nuovoLavoro(u"Rossi & Figli"_qs);
    const QString b = nuovoLavoro(u"B"_qs);
    // Items 13 to 16 hold the recent jobs, newest first. B was made last and sits at 13, so 14 is
    // the first job.
    main->VoceFile(14)->trigger();
    expectAperto(a);
    EXPECT_EQ(recenti(), (QStringList{a, b}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A missing file gets its own message instead of the general error box, and the job that was open
// must survive the attempt.
TEST_F(JobFilesTest, RecentEntryWhoseFileWasRemovedLeavesTheOpenJobOpen) {
    const QString a = nuovoLavoro(u"A"_qs);
    const QString b = nuovoLavoro(u"B"_qs);
    ASSERT_TRUE(QFile::remove(a));
    dialogs.shown.clear();
    main->VoceFile(14)->trigger();
    // A fatal check, because the next line takes the first message box by index.
    ASSERT_EQ(dialogs.messages(), QStringList{u"Archivio < "_qs + a + u" > non trovato"_qs});
    EXPECT_EQ(mostrati(Kind::MsgBox)[0].buttons, platform::mb::Critical);
    expectAperto(b);
}

// Duplication copies the files that share the job's base name, whatever their extension, gives
// them the new base name and opens the copy.
TEST_F(JobFilesTest, DuplicateTheOpenJobWithItsFilesOfTheSameName) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    scrivi(lavori.file(u"CASA.BAK"_qs), "copia precedente");
    // CASA2 merely starts with CASA; a match on the prefix instead of the whole base name would
    // bring it along as well.
    scrivi(lavori.file(u"CASA2.ZNF"_qs), "altro lavoro");
    ASSERT_TRUE(QDir(lavori.path()).mkdir(u"B"_qs));
    dialogs.shown.clear();
    // The answer has no extension; the copies take theirs from the source files, giving NUOVO.ZNF
    // and NUOVO.BAK.
    dialogs.answerFile(lavori.file(u"B/NUOVO"_qs));
    main->VoceFile(5)->trigger();

    const QString nuovo = lavori.file(u"B/NUOVO.ZNF"_qs);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(QDir(lavori.file(u"B"_qs)).entryList(QDir::Files),
              (QStringList{u"NUOVO.BAK"_qs, u"NUOVO.ZNF"_qs}));
    EXPECT_EQ(contenuto(lavori.file(u"B/NUOVO.BAK"_qs)), "copia precedente");
    // The bytes are equal even after the copy has been opened, so opening a complete job leaves
    // its file as it is.
    EXPECT_EQ(contenuto(nuovo), contenuto(casa));
    expectAperto(nuovo);
    EXPECT_EQ(CartellaLavoro, lavori.file(u"B"_qs));
    EXPECT_EQ(recenti(), (QStringList{nuovo, casa}));

    const auto files = mostrati(Kind::File);
    // One dialog is enough here, because the open job is the source and just the new name is asked
    // for.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Selezionare Nuovo Nome del Lavoro");
    EXPECT_EQ(files[0].file.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(files[0].file.flags, 0xC);
}

// The copy keeps the source's extension as written, so the program must open NUOVO.znf. Where
// letter case counts in file names, a fixed .ZNF would name a file that does not exist.
TEST_F(JobFilesTest, DuplicateOfAJobWithALowerCaseExtensionOpensTheCopyItMade) {
    const QString fatto = nuovoLavoro(u"CASA"_qs);
    // The window goes before the globals, as in TearDown. Closing the database this way lets the
    // file be renamed with no connection open on it.
    main.reset();
    azzeraGlobali();
    const QString casa = lavori.file(u"casa.znf"_qs);
    ASSERT_TRUE(QFile::rename(fatto, casa));
    scrivi(lavori.file(u"casa.bak"_qs), "copia precedente");
    avvia();
    apri(casa);
    expectAperto(casa);
    dialogs.shown.clear();
    dialogs.answerFile(lavori.file(u"NUOVO"_qs));
    main->VoceFile(5)->trigger();

    const QString nuovo = lavori.file(u"NUOVO.znf"_qs);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    expectAperto(nuovo);
    EXPECT_EQ(contaUnita(*DbLavoro), 1);
    QStringList files = QDir(lavori.path()).entryList(QDir::Files);
    // A case-sensitive sort puts capitals before small letters, which fixes the order for the
    // comparison whatever order the listing came in.
    files.sort(Qt::CaseSensitive);
    EXPECT_EQ(files,
              (QStringList{u"NUOVO.bak"_qs, u"NUOVO.znf"_qs, u"casa.bak"_qs, u"casa.znf"_qs}));
    EXPECT_EQ(recenti(), (QStringList{nuovo, casa}));
}

TEST_F(JobFilesTest, DuplicateWithoutOpenJobAsksForTheSource) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    main.reset();
    azzeraGlobali();
    avvia();
    dialogs.shown.clear();
    // The globals were cleared for the restart, so the folder expected in the first dialog has to
    // be set again.
    CartellaLavoro = lavori.path();
    dialogs.answerFile(casa);
    // The second answer is the new name. NUOVO.AB loses its last four characters and becomes NUOV,
    // where the rule for new jobs would give NUOVO; a name without a dot, as in the tests above,
    // stays whole.
    dialogs.answerFile(lavori.file(u"NUOVO.AB"_qs));
    main->VoceFile(5)->trigger();
    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].file.title, u"Selezionare Lavoro da Aprire");
    EXPECT_EQ(files[0].file.mode, platform::FileDialogRequest::Mode::Open);
    EXPECT_EQ(files[0].file.flags, 0x100C);
    EXPECT_EQ(files[0].file.initDir, lavori.path());
    // The base is the name without its last four characters, whatever they hold.
    expectAperto(lavori.file(u"NUOV.ZNF"_qs));
    EXPECT_TRUE(QFileInfo::exists(casa));
}

// Covers two failures: a source that is no database, and a copy whose target is the source itself.
// In both the status text must return to its resting value.
TEST_F(JobFilesTest, DuplicateFailuresEndInTheErrorBoxAndLeaveFilesAsTheyWere) {
    scrivi(lavori.file(u"FINTO.ZNF"_qs), "non un archivio");
    dialogs.answerFile(lavori.file(u"FINTO.ZNF"_qs));
    main->VoceFile(5)->trigger();
    EXPECT_TRUE(erroreMostrato());
    // The source is refused before the new name is asked for, so the second dialog never appears.
    EXPECT_EQ(mostrati(Kind::File).size(), 1);
    EXPECT_EQ(QDir(lavori.path()).entryList(QDir::Files), QStringList{u"FINTO.ZNF"_qs});
    EXPECT_EQ(main->statusText(), u"Pronto");

    const QString casa = nuovoLavoro(u"CASA"_qs);
    scrivi(lavori.file(u"CASA.BAK"_qs), "copia precedente");
    const QByteArray prima = contenuto(casa);
    dialogs.shown.clear();
    // The chosen name leads back to CASA.ZNF and CASA.BAK. The refusal has to come before a target
    // is opened for writing, or the job and its backup would be emptied.
    dialogs.answerFile(casa);
    main->VoceFile(5)->trigger();
    EXPECT_TRUE(erroreMostrato()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(contenuto(casa), prima);
    EXPECT_EQ(contenuto(lavori.file(u"CASA.BAK"_qs)), "copia precedente");
    EXPECT_EQ(main->statusText(), u"Pronto");
    // The wait cursor must also be taken down on the error path.
    EXPECT_TRUE(main->cursor().shape() != Qt::WaitCursor);
}

// Deletion removes the chosen file alone: the backup of the same name stays, and so does the
// different job that is open.
TEST_F(JobFilesTest, DeleteAJobLeavesItsOtherFiles) {
    const QString x = nuovoLavoro(u"X"_qs);
    const QString y = nuovoLavoro(u"Y"_qs);
    scrivi(lavori.file(u"X.BAK"_qs), "copia");
    dialogs.shown.clear();
    dialogs.answerFile(x);
    dialogs.answerMsgBox(platform::mb::Yes);
    main->VoceFile(6)->trigger();
    ASSERT_EQ(dialogs.messages(),
              QStringList{u"Confermi cancellazione del file ''"_qs + x + u"''?"_qs});
    EXPECT_EQ(mostrati(Kind::MsgBox)[0].buttons, platform::mb::YesNo);
    EXPECT_FALSE(QFileInfo::exists(x));
    EXPECT_TRUE(QFileInfo::exists(lavori.file(u"X.BAK"_qs)));
    expectAperto(y);
    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Selezionare Lavoro da Eliminare");
    EXPECT_EQ(files[0].file.flags, 0x100C);
}

TEST_F(JobFilesTest, DeleteRefusesOtherFilesAndAsksFirst) {
    const QString y = nuovoLavoro(u"Y"_qs);
    scrivi(lavori.file(u"Y.BAK"_qs), "copia");
    dialogs.shown.clear();
    dialogs.answerFile(lavori.file(u"Y.BAK"_qs));
    main->VoceFile(6)->trigger();
    // Comparing the whole list also proves that no confirmation was asked for a file of the wrong
    // kind.
    EXPECT_EQ(dialogs.messages(), QStringList{u"Il file selezionato non è un database ZENFA"_qs});
    EXPECT_TRUE(QFileInfo::exists(lavori.file(u"Y.BAK"_qs)));

    dialogs.answerFile(y);
    // Answering No must leave both the file and the open connection untouched, so the job may not
    // be closed before the answer is known.
    dialogs.answerMsgBox(platform::mb::No);
    main->VoceFile(6)->trigger();
    EXPECT_TRUE(QFileInfo::exists(y));
    expectAperto(y);
}

// Once the file is gone, no global, panel or title may still refer to it.
TEST_F(JobFilesTest, DeletingTheOpenJobClosesItFirst) {
    const QString y = nuovoLavoro(u"Y"_qs);
    dialogs.answerFile(y);
    dialogs.answerMsgBox(platform::mb::Yes);
    main->VoceFile(6)->trigger();
    expectNessunLavoro();
    EXPECT_FALSE(QFileInfo::exists(y));

    // The open job named another way is still the open job.
    nuovoLavoro(u"Z"_qs);
    // The added /./ leads to the same file, but its text differs from PathLavoro, so a plain
    // comparison of strings would miss that the job is open.
    const QString altroNome = lavori.path() + u"/./Z.ZNF"_qs;
    dialogs.answerFile(altroNome);
    dialogs.answerMsgBox(platform::mb::Yes);
    main->VoceFile(6)->trigger();
    expectNessunLavoro();
    EXPECT_FALSE(QFileInfo::exists(lavori.file(u"Z.ZNF"_qs)));
}

TEST_F(JobFilesTest, JobsWhoseNamesDifferInLetterCaseOnlyAreTwoJobs) {
    const QString minuscolo = nuovoLavoro(u"casa"_qs);
    // Needs a file system that tells letter case apart; elsewhere this second creation would meet
    // the existing file.
    const QString maiuscolo = nuovoLavoro(u"CASA"_qs);
    ASSERT_NE(minuscolo, maiuscolo);
    EXPECT_EQ(recenti(), (QStringList{maiuscolo, minuscolo}));
    main->VoceFile(14)->trigger();
    expectAperto(minuscolo);
    EXPECT_EQ(recenti(), (QStringList{minuscolo, maiuscolo}));
    // One file named another way is one entry.
    const QString altroNome = lavori.path() + u"/./casa.ZNF"_qs;
    apri(altroNome);
    expectAperto(altroNome);
    // The newest spelling replaces the older one and moves to the front, so the list still has two
    // entries.
    EXPECT_EQ(recenti(), (QStringList{altroNome, maiuscolo}));

    // Goes back to the plain spelling before the other job is deleted. A comparison that ignored
    // case would take CASA for the open casa and close it.
    apri(minuscolo);
    dialogs.answerFile(maiuscolo);
    dialogs.answerMsgBox(platform::mb::Yes);
    main->VoceFile(6)->trigger();
    EXPECT_FALSE(QFileInfo::exists(maiuscolo));
    expectAperto(minuscolo);
    EXPECT_EQ(contaUnita(*DbLavoro), 1);
}

TEST_F(JobFilesTest, CompactionWhileTheJobIsOpenReopensTheSameJob) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    // An older backup stands in the way on purpose; a successful compaction must replace it with
    // the bytes the job had before.
    scrivi(lavori.file(u"CASA.BAK"_qs), "vecchia copia");
    // Taken before compaction, because afterwards these bytes are expected under the .BAK name,
    // while CASA.ZNF is the compacted file.
    const QByteArray prima = contenuto(casa);
    dialogs.shown.clear();
    dialogs.answerFile(casa);
    main->VoceFile(8)->trigger();

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    expectAperto(casa);
    EXPECT_EQ(contaUnita(*DbLavoro), 1);
    EXPECT_EQ(contenuto(lavori.file(u"CASA.BAK"_qs)), prima);
    EXPECT_TRUE(DbBase && DbBase->isOpen());
    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Selezionare Database da Compattare");
    EXPECT_EQ(files[0].file.mode, platform::FileDialogRequest::Mode::Open);
    EXPECT_EQ(files[0].file.flags, 0x100C);
    // The second filter lets a user choose an .mdb file, such as the base database, which a later
    // test compacts.
    EXPECT_EQ(files[0].file.filter,
              u"Tabelle Millessimi (*.ZNF)|*.znf|Database Access (*.MDB)|*.mdb");
    EXPECT_EQ(files[0].file.initDir, lavori.path());
}

// The status messages and pointers an operation shows, passed on to the main window.
struct Registro final : MainServices {
    Main& main;
    QStringList testi;
    QList<bool> attese;
    // From here on the program's service calls arrive at this recorder. The destructor puts the
    // main window back, so a recorder must be destroyed before the window is.
    explicit Registro(Main& m) : main(m) { MainServices::install(this); }
    ~Registro() override { MainServices::install(&main); }
    void setStatusText(const QString& t) override {
        testi << t;
        main.setStatusText(t);
    }
    QString statusText() const override { return main.statusText(); }
    void setBusyPointer(bool b) override {
        attese << b;
        main.setBusyPointer(b);
    }
    void setMenuItem(int i, const QString& c, bool v, bool e) override {
        main.setMenuItem(i, c, v, e);
    }
    void popupMenu() override { main.popupMenu(); }
};

// Expects exactly two status texts, the operation's own and then the resting one, and one pair of
// pointer changes, on and then off.
TEST_F(JobFilesTest, EachOperationShowsItsStatusTextWhileItWorks) {
    const QString casa = lavori.file(u"CASA.ZNF"_qs);
    const QString nuovo = lavori.file(u"NUOVO.ZNF"_qs);
    const QString bak = lavori.file(u"CASA.BAK"_qs);
    const QString attendere = u", Prego attendere..."_qs;
    struct Caso {
        int voce;
        QStringList risposte;
        QStringList testi;
    };
    // The order of the rows matters: the first creates CASA.ZNF, which the others use. Compaction
    // names the backup as its source and the job as its target.
    const Caso casi[] = {
        {3, {lavori.file(u"CASA.X"_qs)}, {u"Creazione nuovo lavoro "_qs + casa + attendere}},
        {5,
         {lavori.file(u"NUOVO"_qs)},
         {u"Duplicazione "_qs + casa + u" su "_qs + nuovo + attendere}},
        {8, {casa}, {u"Compattamento "_qs + bak + u" to "_qs + casa + attendere}},
        {9, {casa}, {u"Riparazione database - "_qs + casa + attendere}},
    };
    for (const auto& caso : casi) {
        // The first row makes the file and so cannot open it. The later rows reopen it because
        // duplication leaves the copy open. This comes before the recorder, which would otherwise
        // log the opening too.
        if (caso.voce != 3) apri(casa);
        Registro registro(*main);
        for (const QString& r : caso.risposte)
            dialogs.answerFile(r);
        main->VoceFile(caso.voce)->trigger();
        EXPECT_EQ(registro.testi, caso.testi + QStringList{u"Pronto"_qs}) << caso.voce;
        EXPECT_EQ(registro.attese, (QList<bool>{true, false})) << caso.voce;
        EXPECT_EQ(main->statusText(), u"Pronto");
    }
}

// When the busy pointer was set and cleared, in milliseconds from the start.
struct Clessidra final : MainServices {
    Main& main;
    QElapsedTimer orologio;
    QList<QPair<bool, qint64>> attese;
    explicit Clessidra(Main& m) : main(m) {
        // The clock starts before the recorder is installed, so no change can be stamped by a
        // timer that is not running.
        orologio.start();
        MainServices::install(this);
    }
    ~Clessidra() override { MainServices::install(&main); }
    void setStatusText(const QString& t) override { main.setStatusText(t); }
    QString statusText() const override { return main.statusText(); }
    void setBusyPointer(bool b) override {
        // The time is taken before the call is passed on, which keeps the window's own work out of
        // the stamp.
        attese.append({b, orologio.elapsed()});
        main.setBusyPointer(b);
    }
    void setMenuItem(int i, const QString& c, bool v, bool e) override {
        main.setMenuItem(i, c, v, e);
    }
    void popupMenu() override { main.popupMenu(); }
};

// Tries one file after another that cannot be opened as a job, always starting with a good job
// open. The right message must appear once, the earlier job ends up closed, and the refused file
// keeps its bytes and stays off the top of the recent list.
TEST_F(JobFilesTest, FilesThatAreNoJobAreRefusedAndStoreErrorsShownAndFilesLeftAsTheyWere) {
    const QString aperto = nuovoLavoro(u"APERTO"_qs);
    const QString versione = nuovoLavoro(u"V2010"_qs);
    // A newly made job is the open one, so this changes the marker of V2010, which is then a sound
    // database with the wrong version.
    DbLavoro->Execute(u"UPDATE [ZENFA] SET [Versione] = '2010'"_qs);
    const QString bloccato = nuovoLavoro(u"BLOCCATO"_qs);
    const QString tagliato = nuovoLavoro(u"TAGLIATO"_qs);
    const QString danneggiato = nuovoLavoro(u"DANNEGGIATO"_qs);
    // Opening another job releases the last one made, so the files can be damaged without a
    // connection on them.
    apri(aperto);
    {
        const QByteArray sano = contenuto(tagliato);
        // The first half keeps the start of the file, so it still looks like a database but lacks
        // later pages and must be reported as corrupt, not as a foreign format.
        scrivi(tagliato, sano.left(sano.size() / 2));
        QByteArray rotto = sano;
        // Bytes 4096 to 8191 are replaced by as many others, so the length stays right and the
        // damage shows when the page is read.
        rotto.replace(4096, 4096, QByteArray(4096, '\xff'));  // the page of the marker
        scrivi(danneggiato, rotto);
    }
    scrivi(lavori.file(u"vuoto.znf"_qs), "");
    scrivi(lavori.file(u"testo.znf"_qs), "non sono un archivio\r\n");
    {
        // A valid database without any of a job's tables: it opens well and must still be refused
        // for its format.
        auto db = dao::Database::CreateDatabase(lavori.file(u"senza.znf"_qs),
                                                u";LANGID=0x0409;CP=1252;COUNTRY=0"_qs);
        db->Close();
    }
    sqlite3* blocco = nullptr;
    ASSERT_EQ(sqlite3_open(bloccato.toUtf8().constData(), &blocco), SQLITE_OK);
    // A second connection holds an exclusive lock, with its change uncommitted, until the rollback
    // after the loop. The program therefore finds the file in use, and the job itself ends up
    // unchanged.
    ASSERT_EQ(sqlite3_exec(blocco, "BEGIN EXCLUSIVE; UPDATE ZENFA SET Utente = 'x';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    struct Caso {
        QString path;
        int errore;  // 0: the file is no job of this format
    };
    QList<Caso> casi = {
        {lavori.file(u"vuoto.znf"_qs), 0}, {lavori.file(u"testo.znf"_qs), 0},
        {lavori.file(u"senza.znf"_qs), 0}, {versione, 0},
        {bloccato, dao::err::FileInUse},   {tagliato, dao::err::Corrupt},
        {danneggiato, dao::err::Corrupt},  {lavori.path(), dao::err::CannotOpen},
    };
    // Root may read and write any file, so these are cases only for other users.
    if (geteuid() != 0) {
        const QString solaLettura = nuovoLavoro(u"SOLALETTURA"_qs);
        // The rights are withdrawn after creation, since making the job needs to write the file.
        QFile::setPermissions(solaLettura, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString illeggibile = nuovoLavoro(u"ILLEGGIBILE"_qs);
        QFile::setPermissions(illeggibile, QFile::WriteOwner);
        casi << Caso{solaLettura, dao::err::CannotOpenFile}
             << Caso{illeggibile, dao::err::CannotOpenFile};
    }
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.path.toStdString());
        // Reopened for each case, because the refusal before it left no job open.
        apri(aperto);
        expectAperto(aperto);
        // For a path that cannot be opened for reading, such as the folder in the list, contenuto
        // returns an empty array both times.
        const QByteArray prima = contenuto(caso.path);
        dialogs.shown.clear();
        // Created after the good job was opened, so its log starts with the attempt being tested.
        Clessidra clessidra(*main);
        apri(caso.path);
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString messaggio = dialogs.messages()[0];
        if (caso.errore == 0) {
            EXPECT_EQ(messaggio, Formato);
        } else {
            EXPECT_TRUE(messaggio.startsWith(u"The following Error occurred:\r\n\r\n"))
                << messaggio.toStdString();
            EXPECT_TRUE(messaggio.endsWith(u"\r\nNumber: "_qs + QString::number(caso.errore)))
                << messaggio.toStdString();
        }
        expectNessunLavoro();
        EXPECT_EQ(contenuto(caso.path), prima);
        EXPECT_EQ(recenti().first(), aperto);
        ASSERT_FALSE(clessidra.attese.isEmpty());
        // Whatever the failure, the last change must have switched the busy pointer off.
        EXPECT_FALSE(clessidra.attese.last().first);
        if (caso.path == bloccato) {
            // The hourglass is up for the whole wait for the other copy's lock, which is
            // waited for once.
            ASSERT_TRUE(clessidra.attese.first().first);
            const qint64 attesa = clessidra.attese[1].second - clessidra.attese[0].second;
            // One wait of about three seconds fits the range. Two waits of at least 2900 ms would
            // take 5800 ms or more and break the upper limit.
            EXPECT_GE(attesa, 2900);
            EXPECT_LT(attesa, 5000);
        }
    }
    sqlite3_exec(blocco, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(blocco);
}

// The program holds this database open itself, so it must let go of it for the compaction and
// connect again; reading a table shows that the new connection works.
TEST_F(JobFilesTest, CompactionOfTheBaseDatabaseReopensIt) {
    const QString base = programma.file(u"Zenfa.mdb"_qs);
    dialogs.answerFile(base);
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(programma.file(u"Zenfa.BAK"_qs)));
    ASSERT_TRUE(DbBase);
    EXPECT_GT(DbBase->OpenRecordset(u"Coefficenti"_qs, dao::dbOpenSnapshot)->RecordCount(), 0);
}

TEST_F(JobFilesTest, FailedCompactionPutsTheFileBackUnderItsName) {
    const QString finto = lavori.file(u"FINTO.ZNF"_qs);
    scrivi(finto, "non un archivio");
    dialogs.answerFile(finto);
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(erroreMostrato());
    EXPECT_EQ(contenuto(finto), "non un archivio");
    // No backup may remain, which shows that the original is back under its own name and was not
    // just copied there.
    EXPECT_FALSE(QFileInfo::exists(lavori.file(u"FINTO.BAK"_qs)));
    EXPECT_EQ(main->statusText(), u"Pronto");
    EXPECT_TRUE(DbBase && DbBase->isOpen());

    // A database that is not there leaves the backup of its name alone.
    const QString sola = lavori.file(u"SOLA.BAK"_qs);
    // The backup is the sole copy here. Clearing the way for a new backup before checking that the
    // database exists would lose it.
    scrivi(sola, "unica copia");
    dialogs.shown.clear();
    dialogs.answerFile(lavori.file(u"SOLA.ZNF"_qs));
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(erroreMostrato());
    EXPECT_EQ(contenuto(sola), "unica copia");
    EXPECT_FALSE(QFileInfo::exists(lavori.file(u"SOLA.ZNF"_qs)));

    // A database named like its own backup is not deleted to make room for it.
    const QString casa = nuovoLavoro(u"CASA"_qs);
    const QString bak = lavori.file(u"CASA.BAK"_qs);
    ASSERT_TRUE(QFile::copy(casa, bak));
    dialogs.shown.clear();
    // The backup name derived from CASA.BAK is CASA.BAK itself, so removing an old backup first
    // would delete the very file to be compacted.
    dialogs.answerFile(bak);
    main->VoceFile(8)->trigger();
    EXPECT_TRUE(erroreMostrato());
    EXPECT_EQ(contenuto(bak), contenuto(casa));
    expectAperto(casa);
}

// The first compaction leaves a real backup; the second fails on a lock and must keep that backup,
// name the chosen job in its message and leave no extra file behind.
TEST_F(JobFilesTest, ACompactionThatFailsKeepsTheEarlierBackupAndNamesTheJobChosen) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    const QString bak = lavori.file(u"CASA.BAK"_qs);
    dialogs.answerFile(casa);
    main->VoceFile(8)->trigger();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QByteArray backup = contenuto(bak);
    ASSERT_FALSE(backup.isEmpty());
    // Another job is opened so that the program no longer holds CASA and the outside lock can be
    // taken.
    const QString altro = nuovoLavoro(u"ALTRO"_qs);
    // Hidden files are listed too, so a temporary file left behind by the failure would show up in
    // the later comparison.
    const QStringList file = QDir(lavori.path()).entryList(QDir::Files | QDir::Hidden);

    sqlite3* blocco = nullptr;
    ASSERT_EQ(sqlite3_open(casa.toUtf8().constData(), &blocco), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocco, "BEGIN EXCLUSIVE; UPDATE ZENFA SET Utente = 'x';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    dialogs.shown.clear();
    dialogs.answerFile(casa);
    main->VoceFile(8)->trigger();
    // The lock is released before the checks, because the job is opened again below to count its
    // rows.
    sqlite3_exec(blocco, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(blocco);

    const QStringList messaggi = dialogs.messages();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].contains(casa)) << messaggi[0].toStdString();
    EXPECT_FALSE(messaggi[0].contains(u".BAK")) << messaggi[0].toStdString();
    EXPECT_EQ(contenuto(bak), backup);
    EXPECT_EQ(QDir(lavori.path()).entryList(QDir::Files | QDir::Hidden), file);
    auto db = dao::Database::OpenDatabase(casa);
    EXPECT_EQ(contaUnita(*db), 1);
    db->Close();
    expectAperto(altro);
}

TEST_F(JobFilesTest, RepairAJobAndANameThatDoesNotExist) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    dialogs.shown.clear();
    dialogs.answerFile(casa);
    main->VoceFile(9)->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    expectAperto(casa);
    EXPECT_EQ(contaUnita(*DbLavoro), 1);
    const auto files = mostrati(Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, u"Selezionare Database da Riparare");
    EXPECT_EQ(files[0].file.flags, 0xC);

    // Repairing a missing file must fail without creating an empty database under that name, and
    // the job open before must be open again afterwards.
    dialogs.answerFile(lavori.file(u"MANCA.ZNF"_qs));
    main->VoceFile(9)->trigger();
    EXPECT_TRUE(erroreMostrato());
    EXPECT_FALSE(QFileInfo::exists(lavori.file(u"MANCA.ZNF"_qs)));
    expectAperto(casa);
    EXPECT_TRUE(DbBase && DbBase->isOpen());
}

TEST_F(JobFilesTest, AJobThatCannotBeReopenedAfterRepairIsClosed) {
    const QString casa = nuovoLavoro(u"CASA"_qs);
    const QString altro = lavori.file(u"ALTRO.ZNF"_qs);
    scrivi(altro, "x");
    // The repair dialog is answered with another file; meanwhile the open job disappears.
    struct Rimuovi : platform::Dialogs {
        ScriptedDialogs& base;
        QString daRimuovere, risposta;
        Rimuovi(ScriptedDialogs& b, QString r, QString a)
            : base(b), daRimuovere(std::move(r)), risposta(std::move(a)) {}
        int msgBox(const QString& p, int b, const QString& t) override {
            return base.msgBox(p, b, t);
        }
        // The file vanishes while the dialog is up, when the job is still open. The program can
        // notice it when it tries to open the job again after the repair.
        QString fileDialog(const platform::FileDialogRequest&) override {
            QFile::remove(daRimuovere);
            return risposta;
        }
        platform::PrinterDialogResult printerDialog(
            const platform::PrinterDialogRequest& r) override {
            return base.printerDialog(r);
        }
        void beep() override { base.beep(); }
    } rimuovi(dialogs, casa, altro);
    platform::Dialogs::install(&rimuovi);
    main->VoceFile(9)->trigger();
    // The scripted dialogs must be back before the local replacement is destroyed at the end of
    // the test.
    platform::Dialogs::install(&dialogs);
    EXPECT_TRUE(erroreMostrato());
    // With its file gone the job cannot come back, so the path and title must be cleared along
    // with the connection.
    expectNessunLavoro();
}
