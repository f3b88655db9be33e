/*
 * Checks the page files that a recording leaves in the temp folder and what comes out when they
 * are replayed. InizioAnteprima opens page 0, engine calls then append records, NuovaPagina goes
 * on to the next file and FineStampa ends the recording. RiproduciPagina replays the file numbered
 * NumPagina, and StampaPagine does so for a range on the printer. FilePagina stays set after
 * FineStampa, so it must be put back to 0 before the engine draws or replays again. Numbers are
 * written with the separators held in globals, which tests may change.
 */
#include "EngineFixture.h"

#include "common/Globals.h"
#include "platform/RuntimeError.h"
#include "printing/PageFile.h"

#include <QCoreApplication>
#include <QDir>

using testing_support::EngineTest;

namespace {

using namespace printing;

class PageFileTest : public EngineTest {
protected:
    // The separators are globals and outlive the test, so they go back to point and comma for
    // whichever test runs next.
    ~PageFileTest() override {
        SepDecimale = QStringLiteral(".");
        SepMigliaia = QStringLiteral(",");
    }
    // Writes raw bytes, which allows records the engine itself would not produce. The file closes
    // when f goes out of scope, so a replay that follows sees all of it. A failed ASSERT leaves
    // only this helper, not the calling test.
    void scriviPagina(int indice, const QByteArray& righe) {
        QFile f(NomeFilePagina(indice));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(righe);
    }
    void italiano() {
        SepDecimale = QStringLiteral(",");
        SepMigliaia = QStringLiteral(".");
    }
    // A document of `pagine` pages, each with its number as a text, ended as documents end.
    void registraDocumento(int pagine) {
        InizioAnteprima(e);
        e.ImpostaCarattere(QStringLiteral("Times New Roman"));
        e.ImpostaDimensione(9);
        // The first page needs its state record written explicitly; for later pages NuovaPagina
        // writes it.
        ScriviStatoPagina(e);
        for (int p = 1; p <= pagine; ++p) {
            e.StampaTesto(5, 10, 0, QStringLiteral("pagina %1").arg(p));
            // The call after the last text opens one page too many, holding nothing but its state.
            // FineStampa drops it again.
            NuovaPagina(e);
        }
        FineStampa(e);
        e.FilePagina = 0;
    }
};

TEST_F(PageFileTest, NamesCountFromZeroInFourDigitsInTheTempFolder) {
    EXPECT_EQ(CartellaTemp(), temp.path());
    EXPECT_EQ(NomeFilePagina(0), temp.path() + QStringLiteral("/~VRK0000.Tmp"));
    EXPECT_EQ(NomeFilePagina(12), temp.path() + QStringLiteral("/~VRK0012.Tmp"));
    EXPECT_EQ(NomeFilePagina(9999), temp.path() + QStringLiteral("/~VRK9999.Tmp"));
    // The number is kept to four digits, so page 10000 wraps round to the name of page 0.
    EXPECT_EQ(NomeFilePagina(10000), NomeFilePagina(0));
    // An empty TEMP counts as unset, and the application's own folder takes its place.
    qputenv("TEMP", QByteArray());
    EXPECT_EQ(CartellaTemp(), QCoreApplication::applicationDirPath());
}

TEST_F(PageFileTest, RecordsAreWrittenFieldByFieldInTheWritersLocale) {
    italiano();
    e.PassoRiga = 200;
    e.PassoColonna = 84;
    InizioAnteprima(e);
    e.ImpostaCarattere(QStringLiteral("Times New Roman"));
    e.ImpostaDimensione(9.5);
    e.ImpostaCorsivo(-1);
    // The state record holds both steps, font name and size, then bold, underline and italic. That
    // flag order differs from the style string, where italic comes second, so the -1 for italics
    // stands last.
    ScriviStatoPagina(e);
    // Tabs separate the fields, so one inside a text is stored as the byte 0x1B.
    e.StampaTesto(12.5, -3, 0, QStringLiteral("a\tb"));
    e.StampaTestoStile(1, 2, 3, 10, 1, QStringLiteral("101"), QStringLiteral("x"));
    e.StampaTestoDestra(1, 2, 0, QStringLiteral("y"));
    e.StampaTestoCentrato(1, 2, 0, QStringLiteral("z"));
    // The figure is recorded as the text it was given, without the blanks that surround numeric
    // fields.
    e.StampaNumero(1, 2, QStringLiteral("1234,5"));
    e.DisegnaRiquadro(1, 2, 3, 4, 0.5, 1);
    e.LineaVerticale(1, 2, 3, 1);
    e.StampaImmagine(1, 2, 3, 4, QStringLiteral("/tmp/a b.png"));
    // One third shows how a Single is written: seven digits and no zero before the separator.
    e.StampaTesto(1, 1.0f / 3, 0, QStringLiteral("terzo"));
    FineStampa(e);
    // The literal is split after \x1b because the b that follows would otherwise be read as a
    // further hex digit.
    EXPECT_EQ(contenuto(NomeFilePagina(0)),
              QByteArray(" 10 \tTimes New Roman\r\n"
                         " 11 \t 9,5 \r\n"
                         " 15 \t-1 \r\n"
                         " 0 \t 200 \t 84 \tTimes New Roman\t 9,5 \t 0 \t 0 \t-1 \r\n"
                         " 21 \t 12,5 \t-3 \t 0 \ta\x1b"
                         "b\r\n"
                         " 20 \t 1 \t 2 \t 3 \t 10 \t 1 \t101\tx\r\n"
                         " 22 \t 1 \t 2 \t 0 \ty\r\n"
                         " 23 \t 1 \t 2 \t 0 \tz\r\n"
                         " 24 \t 1 \t 2 \t1234,5\r\n"
                         " 30 \t 1 \t 2 \t 3 \t 4 \t ,5 \t 1 \r\n"
                         " 32 \t 1 \t 2 \t 3 \t 1 \r\n"
                         " 90 \t 1 \t 2 \t 3 \t 4 \t/tmp/a b.png\r\n"
                         " 21 \t 1 \t ,3333333 \t 0 \tterzo\r\n"));
}

TEST_F(PageFileTest, ARecordingAfterTheSeparatorChangedWritesTheNewOne) {
    auto registra = [this] {
        InizioAnteprima(e);
        e.StampaTesto(12.5, 3, 0.5, QStringLiteral("Unità"));
        e.LineaOrizzontale(12.5, 5, 130, 2);
        // Starts a page that will hold only its state and be dropped, so page 0 is the one to
        // compare.
        NuovaPagina(e);
        FineStampa(e);
        e.FilePagina = 0;
        return contenuto(NomeFilePagina(0));
    };
    italiano();
    EXPECT_EQ(registra(), QByteArray(" 21 \t 12,5 \t 3 \t ,5 \tUnit\xc3\xa0\r\n"
                                     " 31 \t 12,5 \t 5 \t 130 \t 2 \r\n"));
    SepDecimale = QStringLiteral(".");
    SepMigliaia = QStringLiteral(",");
    // The same engine writes points now, so the separator is looked up when a record is written
    // and not kept from the first recording. The accented letter takes two bytes, as the text is
    // stored in UTF-8.
    EXPECT_EQ(registra(), QByteArray(" 21 \t 12.5 \t 3 \t .5 \tUnit\xc3\xa0\r\n"
                                     " 31 \t 12.5 \t 5 \t 130 \t 2 \r\n"));
}

TEST_F(PageFileTest, ATwelvePageRecordingHasTwelveFilesEachHeadedByItsPageState) {
    registraDocumento(12);
    // Twelve pages are numbered 0 to 11. The thirteenth, opened by the last NuovaPagina, no longer
    // counts.
    EXPECT_EQ(e.NumPagina, 11);
    const QStringList files = QDir(temp.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 12);
    EXPECT_EQ(files.first(), QStringLiteral("~VRK0000.Tmp"));
    EXPECT_EQ(files.last(), QStringLiteral("~VRK0011.Tmp"));
    const QByteArray stato(" 0 \t 200 \t 84 \tTimes New Roman\t 9 \t 0 \t 0 \t 0 \r\n");
    // Only page 0 has the font records before its state, because the font was set before the state
    // was written.
    EXPECT_TRUE(
        contenuto(NomeFilePagina(0)).startsWith(" 10 \tTimes New Roman\r\n 11 \t 9 \r\n" + stato));
    for (int p = 1; p < 12; ++p)
        EXPECT_EQ(contenuto(NomeFilePagina(p)),
                  stato + " 21 \t 5 \t 10 \t 0 \tpagina " + QByteArray::number(p + 1) + "\r\n");
}

TEST_F(PageFileTest, TheLastPageIsDroppedWhenItHoldsAtMostSixtyBytes) {
    // Record 0 takes 33 bytes besides the font name.
    struct Case {
        int lunghezzaNome;
        bool tenuta;
    } casi[] = {{15, false}, {27, false}, {28, true}};
    // The names give 33 + 15 = 48 and 33 + 27 = 60 bytes, both dropped, and 33 + 28 = 61, the
    // first size that is kept.
    for (const Case& c : casi) {
        InizioAnteprima(e);
        e.StampaTesto(1, 1, 0, QStringLiteral("prima pagina con abbastanza testo per restare"));
        // Setting the remembered font directly controls the length of the state record that
        // NuovaPagina writes, without adding a font record. The one-digit size keeps the other
        // fields at 33 bytes.
        e.CarNome = QString(c.lunghezzaNome, u'N');
        e.CarDimensione = 9;
        NuovaPagina(e);
        FineStampa(e);
        EXPECT_EQ(QFileInfo(NomeFilePagina(1)).exists(), c.tenuta) << c.lunghezzaNome;
        EXPECT_EQ(e.NumPagina, c.tenuta ? 1 : 0);
        EXPECT_TRUE(QFileInfo(NomeFilePagina(0)).exists());
        EXPECT_EQ(e.FilePagina, 1);
    }
    // A recording whose only page is its page state records no page at all.
    InizioAnteprima(e);
    e.CarNome = QStringLiteral("Times New Roman");
    ScriviStatoPagina(e);
    FineStampa(e);
    // Page 0 falls under the same limit, and counting back from it leaves -1, the value for no
    // pages.
    EXPECT_EQ(e.NumPagina, -1);
    EXPECT_FALSE(QFileInfo(NomeFilePagina(0)).exists());
}

TEST_F(PageFileTest, StartingARecordingDeletesOnlyOldPageFiles) {
    // Near misses that must survive: another letter case in the extension, no leading tilde, a
    // further suffix, an unrelated name.
    const QStringList restano = {QStringLiteral("~VRK0001.tmp"), QStringLiteral("VRK0001.Tmp"),
                                 QStringLiteral("~VRK0001.Tmp.bak"), QStringLiteral("note.txt")};
    for (const QString& n : restano)
        QFile(temp.file(n)).open(QIODevice::WriteOnly);
    // These two must go. The second shows that the part after ~VRK need not be digits.
    for (const QString& n : {QStringLiteral("~VRK0007.Tmp"), QStringLiteral("~VRKx.Tmp")})
        QFile(temp.file(n)).open(QIODevice::WriteOnly);
    // A folder whose name fits the pattern must stay, since only files are deleted.
    QDir(temp.path()).mkdir(QStringLiteral("~VRK0009.Tmp"));
    InizioAnteprima(e);
    EXPECT_EQ(e.NumPagina, 0);
    EXPECT_NE(e.FilePagina, 0);
    QStringList attesi = restano;
    attesi << QStringLiteral("~VRK0000.Tmp") << QStringLiteral("~VRK0009.Tmp");
    // entryList sorts by its own rules, so both lists are put in plain string order before they
    // are compared.
    attesi.sort();
    QStringList trovati =
        QDir(temp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    trovati.sort();
    EXPECT_EQ(trovati, attesi);
    // Starting a recording creates page 0 but writes no state into it; that is left to the caller.
    EXPECT_EQ(QFileInfo(NomeFilePagina(0)).size(), 0);
    FineStampa(e);

    CancellaFilePagina();
    trovati = QDir(temp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    trovati.sort();
    attesi.removeAll(QStringLiteral("~VRK0000.Tmp"));
    EXPECT_EQ(trovati, attesi);
}

TEST_F(PageFileTest, ReplayingReadsNumbersWithCommaOrPointAndSkipsWhatItDoesNotKnow) {
    // The unknown code 55, the code that is no number and the empty line must each be passed over
    // without ending the replay. Size 9,5 and row 2.5 mix both separators on one page.
    scriviPagina(0,
                 " 0 \t 200 \t 84 \tArial\t 9,5 \t-1 \t 0 \t 0 \r\n"
                 " 55 \t 1 \t 1 \t 0 \tnon esiste\r\n"
                 "xx\t 1 \t 1 \t 0 \tcodice non numerico\r\n"
                 "\r\n"
                 " 21 \t 2.5 \t 10 \t 0 \tuno\x1b"
                 "due\r\n"
                 " 11 \t 1 2,25\r\n"
                 " 21 \t 3 \t 10 \t 0 \ttre\r\n");
    e.NumPagina = 0;
    RiproduciPagina(e);
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].text, QStringLiteral("uno\tdue"));
    EXPECT_FLOAT_EQ(p[0].x, 840);
    // Row 2.5 times the step of 200 from the state record.
    EXPECT_FLOAT_EQ(p[0].y, 500);
    EXPECT_EQ(p[0].fontName, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(p[0].fontSize, 9.5);
    EXPECT_TRUE(p[0].bold);
    // Blanks inside a number are ignored, so "1 2,25" reads as 12.25.
    EXPECT_FLOAT_EQ(p[1].fontSize, 12.25);
}

TEST_F(PageFileTest, PageStateWithoutFontNameOrSizeKeepsThemButAlwaysSetsTheFlags) {
    e.ImpostaCarattere(QStringLiteral("Courier New"));
    e.ImpostaDimensione(11);
    e.ImpostaGrassetto(-1);
    e.ImpostaCorsivo(-1);
    // The font name is only blanks and the size 0, so Courier New at 11 points stays. The flags
    // have no such neutral value: 0, -1, 0 switches bold and italic off and underline on.
    scriviPagina(0, " 0 \t 240 \t 144 \t  \t 0 \t 0 \t-1 \t 0 \r\n 21 \t 1 \t 1 \t 0 \tx\r\n");
    e.NumPagina = 0;
    RiproduciPagina(e);
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].fontName, QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(p[0].fontSize, 11);
    EXPECT_FALSE(p[0].bold);
    EXPECT_TRUE(p[0].underline);
    EXPECT_FALSE(p[0].italic);
    EXPECT_FLOAT_EQ(e.PassoRiga, 240);
    EXPECT_FLOAT_EQ(e.PassoColonna, 144);
    // Column 1 lies at 144, so the step from the record was in force before the text was placed.
    EXPECT_FLOAT_EQ(p[0].x, 144);
}

TEST_F(PageFileTest, FieldsWithLineBreaksOrTabsStayOneRecordAndReplayTheSame) {
    const QString nome = QStringLiteral("Font\tstrano");
    const QString testo = QStringLiteral("riga uno\r\nriga due\ncon\ttab\r");
    const QString stile = QStringLiteral("1\t1");
    InizioAnteprima(e);
    e.ImpostaCarattere(nome);
    e.StampaTesto(1, 1, 0, testo);
    e.StampaTestoStile(2, 1, 0, 10, 0, stile, testo);
    e.StampaNumero(3, 50, QStringLiteral("12\t34"));
    e.StampaImmagine(4, 1, 2, 2, QStringLiteral("no\nfile.png"));
    FineStampa(e);
    e.FilePagina = 0;
    const QList<QByteArray> righe = contenuto(NomeFilePagina(0)).split('\n');
    ASSERT_EQ(righe.size(), 6);  // five records and the empty rest after the last line end
    // Fields in each record, its code included: font 2, text 5, styled text 8, number 4, picture
    // 6. A tab or line break let through unencoded would change these counts or the number of
    // lines.
    const int campi[] = {2, 5, 8, 4, 6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(righe[i].endsWith('\r'));
        EXPECT_EQ(righe[i].count('\t') + 1, campi[i]) << i;
        // The only carriage return left is the one of the line end; those inside the fields were
        // stored as something else.
        EXPECT_EQ(righe[i].count('\r'), 1) << i;
    }
    printer.clear();
    RiproduciPagina(e);
    const auto p = printer.prints();
    // The picture's file does not exist, so only the text, the styled text and the number are
    // printed.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text, testo);
    EXPECT_EQ(p[0].fontName, nome);
    EXPECT_EQ(p[1].text, testo);
    EXPECT_TRUE(p[1].bold);
    EXPECT_FALSE(p[1].italic);                        // "1\t1": its second character is the Tab
    EXPECT_EQ(p[2].text, QStringLiteral("12 \t34"));  // the Tab counts as a digit
}

TEST_F(PageFileTest, AStyleIsReplayedAsWrittenSoThatALeadingBlankKeepsBoldOff) {
    InizioAnteprima(e);
    // The blank keeps bold off, with italic and underline on. If replay trimmed the field to "11",
    // the text would turn bold and italic and lose its underline.
    e.StampaTestoStile(1, 1, 0, 10, 0, QStringLiteral(" 11"),
                       QStringLiteral("Nota a margine della tabella generale"));
    FineStampa(e);
    e.FilePagina = 0;
    RiproduciPagina(e);
    // The same call is now drawn directly, so the replayed print and the live one can be held to
    // the same result.
    e.StampaTestoStile(1, 1, 0, 10, 0, QStringLiteral(" 11"),
                       QStringLiteral("Nota a margine della tabella generale"));
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 2u);
    for (const auto& c : p)
        EXPECT_TRUE(!c.bold && c.italic && c.underline);
}

TEST_F(PageFileTest, FiguresBeyondTheirTypesRangeStopTheReplayWithOverflow) {
    struct Case {
        const char* what;
        const char* record;
    } cases[] = {
        {"record code beyond 16 bits", " 66300 \t 1 \r\n"},
        {"negative record code beyond 16 bits", "-40000 \t 1 \r\n"},
        {"flag beyond 16 bits", " 12 \t 40000 \r\n"},
        {"shadow flag beyond 16 bits", " 30 \t 1 \t 1 \t 2 \t 2 \t 1 \t 32768 \r\n"},
        {"colour beyond a Long", " 14 \t 1e10 \t 0 \r\n"},
        {"pen width beyond a Long", " 31 \t 1 \t 1 \t 5 \t 3e9 \r\n"},
        {"row beyond a Single", " 21 \t 1e39 \t 1 \t 0 \tx\r\n"},
        {"size that no double holds", " 11 \t 1e400 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printer.clear();
        // A good record goes first, to show that the replay works line by line and reaches the bad
        // one.
        scriviPagina(0, QByteArray(" 21 \t 1 \t 1 \t 0 \tprima\r\n") + c.record);
        e.NumPagina = 0;
        try {
            RiproduciPagina(e);
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& err) {
            // 6 is the runtime error number for overflow.
            EXPECT_EQ(err.number(), 6);
        }
        // What came before the bad record was replayed.
        ASSERT_EQ(printer.prints().size(), 1u);
        EXPECT_EQ(printer.prints()[0].text, QStringLiteral("prima"));
    }

    // The ends of each range replay.
    printer.clear();
    // 32767 is the largest flag and 2147483647 the largest colour that must still be accepted.
    scriviPagina(0,
                 " 12 \t 32767 \r\n 14 \t 0 \t 2147483647 \r\n 31 \t 1 \t 1 \t 5 \t 3 \r\n"
                 " 21 \t 1 \t 1 \t 0 \tx\r\n");
    RiproduciPagina(e);
    ASSERT_EQ(printer.prints().size(), 1u);
    EXPECT_TRUE(printer.prints()[0].bold);
    EXPECT_EQ(printer.foreColor(), 2147483647);
}

TEST_F(PageFileTest, ReplayingAMissingPageIsAnError) {
    // No recording was made, so the temp folder has no file for page 3.
    e.NumPagina = 3;
    EXPECT_ANY_THROW(RiproduciPagina(e));
}

TEST_F(PageFileTest, PrintingAPageRangeReplaysItsFilesWithANewPageAfterEach) {
    registraDocumento(4);
    ASSERT_EQ(e.NumPagina, 3);
    e.Zoom = 0.5;
    printer.clear();
    // The range counts from 1 and includes both ends, so pages 2 and 3 are the files numbered 1
    // and 2.
    StampaPagine(e, 2, 3);
    // The zoom is cleared so that the replay goes to the printer and not to the preview.
    EXPECT_EQ(e.Zoom, 0);
    EXPECT_EQ(e.FilePagina, 0);
    // Replaying picks its file through NumPagina, yet afterwards it again names the last recorded
    // page.
    EXPECT_EQ(e.NumPagina, 3);
    QStringList ops;
    for (const auto& c : printer.calls)
        if (c.op == QLatin1String("print"))
            ops << c.text;
        else if (c.op == QLatin1String("newPage") || c.op == QLatin1String("endDoc"))
            ops << c.op;
    EXPECT_EQ(ops, (QStringList{QStringLiteral("pagina 2"), QStringLiteral("newPage"),
                                QStringLiteral("pagina 3"), QStringLiteral("newPage"),
                                QStringLiteral("endDoc")}));

    printer.clear();
    // A range that ends before it starts replays no page but still ends the print job.
    StampaPagine(e, 3, 2);
    ASSERT_EQ(printer.calls.size(), 1u);
    EXPECT_EQ(printer.calls[0].op, QStringLiteral("endDoc"));
}

TEST_F(PageFileTest, OutsideARecordingPageControlGoesToThePrinter) {
    // Without a recording this writes no file and makes no printer call, which is why only two
    // calls are counted below.
    ScriviStatoPagina(e);
    NuovaPagina(e);
    FineStampa(e);
    ASSERT_EQ(printer.calls.size(), 2u);
    EXPECT_EQ(printer.calls[0].op, QStringLiteral("newPage"));
    EXPECT_EQ(printer.calls[1].op, QStringLiteral("endDoc"));
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

TEST_F(PageFileTest, ANewPageFileThatCannotBeCreatedIsAnError) {
    // TEMP names a folder that does not exist. Opening a file for writing does not create folders,
    // so page 0 cannot be made and the start of the recording must fail.
    qputenv("TEMP", temp.file(QStringLiteral("manca")).toUtf8());
    EXPECT_ANY_THROW(InizioAnteprima(e));
}

}  // namespace
