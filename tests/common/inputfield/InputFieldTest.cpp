/*
 * Checks the rules of the input boxes: how a box's tag is read, which keys and pastes it takes,
 * how its text changes on entry and exit, and how dates are completed. The functions under test
 * get the window's rules, the tag and the text as plain values, so no window is needed. Most tests
 * run a table of cases, where the same key is tried with different tags and window rules. A key or
 * paste gives an outcome, the text to insert and whether the data counts as modified. ValidaCampo
 * instead rewrites its text and returns 1 or 0.
 */
#include "common/InputField.h"

#include <gtest/gtest.h>

namespace {

// A fixed day, so that dates completed with the current year or century give the same result
// whenever the tests run.
const QDate Oggi(2025, 6, 15);

// Puts a word instead of a bare number into a failure message. The "?" is reached if the value is
// none of the four outcomes.
const char* nomeEsito(EsitoTasto e) {
    switch (e) {
        case EsitoTasto::Passa:
            return "passes";
        case EsitoTasto::Rifiuta:
            return "refused";
        case EsitoTasto::Scarta:
            return "dropped";
        case EsitoTasto::Avanza:
            return "moves on";
    }
    return "?";
}

}  // namespace

TEST(TagCampo, IsReadByPosition) {
    // The first character is the type and the fourth the check, both raised to upper case; what
    // follows is kept as the values. "told+" therefore gives T, D and "+".
    const TagCampo d = TagCampo::leggi(u"told+"_qs);
    EXPECT_EQ(d.tipo, u'T');
    EXPECT_EQ(d.controllo, u'D');
    EXPECT_EQ(d.valori, u"+"_qs);
    EXPECT_TRUE(d.isData());
    // A tag of three characters has no check, which is a null character rather than a blank.
    const TagCampo a = TagCampo::leggi(u"AOL"_qs);
    EXPECT_TRUE(a.controllo.isNull());
    EXPECT_TRUE(a.isTesto());
    EXPECT_FALSE(a.isMemo());
    EXPECT_TRUE(TagCampo::leggi(u"MOL"_qs).isMemo());
    // A box without a tag counts as numeric but not as an integer, so it refuses letters.
    const TagCampo vuoto = TagCampo::leggi(QString());
    EXPECT_TRUE(vuoto.isNumero());
    EXPECT_FALSE(vuoto.isIntero());
    for (const char* t : {"IOL", "LOL"})
        EXPECT_TRUE(TagCampo::leggi(QString::fromLatin1(t)).isIntero());
    // Every letter here is numeric, even X and O, which have no test of their own kind: a type
    // need not be a known letter to be treated as a number.
    for (const char* t : {"SOL", "DOL", "COL", "EOL", "XOL", "OOL"}) {
        EXPECT_TRUE(TagCampo::leggi(QString::fromLatin1(t)).isNumero()) << t;
        EXPECT_FALSE(TagCampo::leggi(QString::fromLatin1(t)).isIntero()) << t;
    }
    // Kind E is numeric but is left out of this group. The entry and exit tests show the effect:
    // outside the allocation rules its text is not rewritten.
    EXPECT_TRUE(TagCampo::leggi(u"COL"_qs).isNumeroInChiaro());
    EXPECT_FALSE(TagCampo::leggi(u"EOL"_qs).isNumeroInChiaro());
}

// One key press with the box as it stands before the key: `testo` is its content and `cursore` the
// position in it, from 0. `modifica` is whether the key should mark the data as changed.
struct CasoTasto {
    const char* nome;
    RegoleCampo regole;
    QString tag;
    QChar tasto;
    QString testo;
    int cursore;
    EsitoTasto esito;
    bool modifica;
    QChar carattere = {};  // what goes into the box, where it is not the key itself
};

TEST(DecidiTasto, KeysAreFilteredByFieldTypeAndWindow) {
    // The rules differ by window. A digit typed under DatiGenerali marks the data as modified,
    // while the cases for the other windows expect no mark for the keys they let through.
    const auto gen = RegoleCampo::DatiGenerali();
    const auto rip = RegoleCampo::Riparto();
    const auto mil = RegoleCampo::Millesimi();
    const auto edi = RegoleCampo::DettaglioEdificio();
    // With `true` the building box takes no text: letters and Backspace are dropped, yet Enter
    // still moves on so that the user can leave it.
    const auto edi2 = RegoleCampo::DettaglioEdificio(true);
    const auto ed = RegoleCampo::EditorGriglia();
    const QChar invio(TastoInvio), bs(TastoBackspace);
    using E = EsitoTasto;
    // A point or comma is refused when the text already holds either, wherever the cursor is,
    // while a minus passes anywhere once. Kind E under the allocation rules also limits decimals
    // by position: in "100.25" a digit passes at 3, before the point, and is refused at 4, 5 and
    // 6; in "100.2" it passes at 5, as there is still one decimal to fill. That kind keeps a typed
    // comma, where the other decimal kinds turn it into a point. Backspace passes without marking
    // a change.
    const CasoTasto casi[] = {
        {"S second point, all selected", gen, u"SOL"_qs, u'.', u"12.5"_qs, 0, E::Rifiuta, false},
        {"S minus anywhere once", gen, u"SOL"_qs, u'-', u"12.5"_qs, 4, E::Passa, true},
        {"S second minus", gen, u"SOL"_qs, u'-', u"-12.5"_qs, 5, E::Rifiuta, false},
        {"S letter", gen, u"SOL"_qs, u'a', u""_qs, 0, E::Rifiuta, false},
        {"S comma is the point", gen, u"DOL"_qs, u',', u"1"_qs, 1, E::Passa, true, u'.'},
        {"S comma after a point", gen, u"SOL"_qs, u',', u"1.5"_qs, 3, E::Rifiuta, false},
        {"S point after a stored comma", gen, u"SOL"_qs, u'.', u"1,5"_qs, 3, E::Rifiuta, false},
        {"I comma", mil, u"IOL"_qs, u',', u"12"_qs, 2, E::Rifiuta, false},
        {"S digit", gen, u"DOL"_qs, u'7', u"1"_qs, 1, E::Passa, true},
        {"I point", mil, u"IOL"_qs, u'.', u"12"_qs, 2, E::Rifiuta, false},
        {"L point", mil, u"LOL"_qs, u'.', u""_qs, 0, E::Rifiuta, false},
        {"I minus once", mil, u"IOL"_qs, u'-', u"12"_qs, 0, E::Passa, false},
        {"I minus twice", mil, u"IOL"_qs, u'-', u"-12"_qs, 0, E::Rifiuta, false},
        {"empty Tag is numeric", mil, u""_qs, u'x', u""_qs, 0, E::Rifiuta, false},
        {"T letter", gen, u"TOLD+"_qs, u'a', u""_qs, 0, E::Rifiuta, false},
        {"T minus", gen, u"TOLD+"_qs, u'-', u""_qs, 0, E::Rifiuta, false},
        {"T slash again", gen, u"TOLD+"_qs, u'/', u"12//"_qs, 4, E::Passa, true},
        {"T digit", gen, u"TOLD+"_qs, u'3', u""_qs, 0, E::Passa, true},
        {"T arabic digit", gen, u"TOLD+"_qs, QChar(0x0663), u""_qs, 0, E::Rifiuta, false},
        {"A accented letter", gen, u"AOL"_qs, QChar(0xE0), u""_qs, 0, E::Passa, true},
        {"M accented letter", gen, u"MOL"_qs, QChar(0xE8), u""_qs, 0, E::Passa, true},
        {"A control key", gen, u"AOL"_qs, QChar(22), u""_qs, 0, E::Passa, true},
        {"S control key", gen, u"SOL"_qs, QChar(22), u""_qs, 0, E::Rifiuta, false},
        {"Enter moves on", gen, u"AOL"_qs, invio, u"x"_qs, 1, E::Avanza, false},
        {"Enter in memo", gen, u"MOL"_qs, invio, u"x"_qs, 1, E::Passa, true},
        {"Enter in date box", gen, u"TOLD+"_qs, invio, u"1"_qs, 1, E::Avanza, false},
        {"Backspace marks nothing", gen, u"SOL"_qs, bs, u"12"_qs, 2, E::Passa, false},
        {"Backspace in date box", gen, u"TOLD+"_qs, bs, u"1"_qs, 1, E::Passa, false},
        {"building box: no marking", edi, u"AOL"_qs, u'z', u""_qs, 0, E::Passa, false},
        {"building box 2 takes nothing", edi2, u"AOL"_qs, u'z', u""_qs, 0, E::Scarta, false},
        {"building box 2 Backspace", edi2, u"AOL"_qs, bs, u"a"_qs, 1, E::Scarta, false},
        {"building box 2 Enter", edi2, u"AOL"_qs, invio, u""_qs, 0, E::Avanza, false},
        {"grid editor Enter", ed, u"DOL"_qs, invio, u"1"_qs, 1, E::Scarta, false},
        {"grid editor point", ed, u"DOL"_qs, u'.', u"1"_qs, 1, E::Passa, false},
        {"grid editor second point", ed, u"DOL"_qs, u'.', u"1.5"_qs, 3, E::Rifiuta, false},
        // the amount box holding 100.25
        {"amount: digit at the end", rip, u"EOL"_qs, u'1', u"100.25"_qs, 6, E::Rifiuta, false},
        {"amount: between decimals", rip, u"EOL"_qs, u'1', u"100.25"_qs, 5, E::Rifiuta, false},
        {"amount: after the point", rip, u"EOL"_qs, u'1', u"100.25"_qs, 4, E::Rifiuta, false},
        {"amount: before the point", rip, u"EOL"_qs, u'1', u"100.25"_qs, 3, E::Passa, false},
        {"amount: at the start", rip, u"EOL"_qs, u'-', u"100.25"_qs, 0, E::Passa, false},
        {"amount: one decimal", rip, u"EOL"_qs, u'1', u"100.2"_qs, 5, E::Passa, false},
        {"amount: Backspace at the end", rip, u"EOL"_qs, bs, u"100.25"_qs, 6, E::Passa, false},
        {"amount: decimal comma", rip, u"EOL"_qs, u',', u"1000"_qs, 4, E::Passa, false},
        {"amount: third decimal after a comma", rip, u"EOL"_qs, u'1', u"100,25"_qs, 6, E::Rifiuta,
         false},
        {"amount: comma after a point", rip, u"EOL"_qs, u',', u"100.2"_qs, 5, E::Rifiuta, false},
        {"amount: point after a comma", rip, u"EOL"_qs, u'.', u"100,2"_qs, 5, E::Rifiuta, false},
        {"amount keeps its comma", rip, u"EOL"_qs, u',', u"12"_qs, 2, E::Passa, false, u','},
        {"comma elsewhere is the point", rip, u"SOL"_qs, u',', u"1"_qs, 1, E::Passa, false, u'.'},
        {"grid editor comma", ed, u"DOL"_qs, u',', u"1"_qs, 1, E::Passa, false, u'.'},
        {"building H piano comma", edi, u"SOL"_qs, u',', u"3"_qs, 1, E::Passa, false, u'.'},
        {"text keeps its comma", gen, u"AOL"_qs, u',', u""_qs, 0, E::Passa, true, u','},
        {"amount rule only in kind E", rip, u"SOL"_qs, u'1', u"100.25"_qs, 6, E::Passa, false},
        {"kind E elsewhere", gen, u"EOL"_qs, u'1', u"100.25"_qs, 6, E::Passa, true},
    };
    for (const auto& c : casi) {
        const auto d = DecidiTasto(c.regole, c.tag, c.tasto, c.testo, c.cursore);
        EXPECT_EQ(d.esito, c.esito) << c.nome << ": " << nomeEsito(d.esito);
        EXPECT_EQ(d.modifica, c.modifica) << c.nome;
        // The character matters only for a key that passes. Where the case names none, the key
        // itself is expected.
        if (c.esito == E::Passa)
            EXPECT_EQ(d.carattere, c.carattere.isNull() ? c.tasto : c.carattere) << c.nome;
    }
}

TEST(EntraCampo, NumbersShowPlainOnEntryAndAmountsGroupedOnExit) {
    const auto gen = RegoleCampo::DatiGenerali();
    const auto rip = RegoleCampo::Riparto();
    const auto mil = RegoleCampo::Millesimi();
    // On entry the blanks go and the comma becomes a point, so the user edits " 1 234,5" as
    // "1234.5".
    EXPECT_EQ(EntraCampo(gen, u"SOL"_qs, u" 1 234,5"_qs).testo, u"1234.5"_qs);
    EXPECT_TRUE(EntraCampo(gen, u"SOL"_qs, u"1"_qs).selezionaTutto);
    // The same kind E is left as it is under one window's rules and made plain under the other's,
    // so the tag alone does not decide.
    EXPECT_EQ(EntraCampo(gen, u"EOL"_qs, u"1 234,5"_qs).testo, u"1 234,5"_qs);
    EXPECT_EQ(EntraCampo(rip, u"EOL"_qs, u"1 234.50"_qs).testo, u"1234.50"_qs);
    EXPECT_EQ(EntraCampo(gen, u"AOL"_qs, u"a ,b"_qs).testo, u"a ,b"_qs);
    // A number is selected whole on entry so that typing replaces it; a memo is not, or one key
    // would wipe a long text.
    EXPECT_FALSE(EntraCampo(gen, u"MOL"_qs, u"memo"_qs).selezionaTutto);

    EXPECT_EQ(EsciCampo(gen, u"DOL"_qs, u"1,5 "_qs, u"1,5 "_qs).testo, u"1.5"_qs);
    // The change is judged on the texts as passed in, before tidying. "1,5 " comes out as "1.5",
    // yet the box is not marked, because the user changed nothing.
    EXPECT_FALSE(EsciCampo(gen, u"DOL"_qs, u"1,5 "_qs, u"1,5 "_qs).modifica);
    EXPECT_TRUE(EsciCampo(gen, u"AOL"_qs, u"nuovo"_qs, u"vecchio"_qs).modifica);
    // Under the allocation rules leaving a kind S box groups the thousands and writes two
    // decimals. Kind E in the next check comes out as it went in.
    EXPECT_EQ(EsciCampo(rip, u"SOL"_qs, u"1234.5"_qs, {}).testo, u"1 234.50"_qs);
    EXPECT_EQ(EsciCampo(rip, u"EOL"_qs, u"1234.5"_qs, {}).testo, u"1234.5"_qs);
    EXPECT_FALSE(EsciCampo(rip, u"SOL"_qs, u"1"_qs, u"2"_qs).modifica);
    // An integer box leaves the comma alone, just as it refuses one when typed.
    EXPECT_EQ(EsciCampo(mil, u"IOL"_qs, u"1,5"_qs, {}).testo, u"1,5"_qs);
}

TEST(ValidaCampo, CompletesDates) {
    struct Caso {
        QString tag, testo;
        int esito;
        QString dopo;
    };
    const QString data = u"TOLD+"_qs;
    // Slashes go in by position, at the third and sixth place if something else stands there.
    // "12032014" becomes "12/03/2014", but "1/3/2014" has its 3 in third place and becomes
    // "1//3//2014", which is refused. The day is then checked against the calendar: 29/02 passes
    // in 2024 and not in 2023. A refused text keeps the slashes it was given. Without a year,
    // "1203" takes the one of the day passed in, 2025. Empty or blank text is accepted unchanged.
    const Caso casi[] = {
        {data, u"12032014"_qs, 1, u"12/03/2014"_qs},
        {data, u"120314"_qs, 1, u"12/03/2014"_qs},
        {data, u"1203"_qs, 1, u"12/03/2025"_qs},
        {data, u"12/03/2014"_qs, 1, u"12/03/2014"_qs},
        {data, u"1/3/2014"_qs, 0, u"1//3//2014"_qs},
        {data, u"31022014"_qs, 0, u"31/02/2014"_qs},
        {data, u"29022024"_qs, 1, u"29/02/2024"_qs},
        {data, u"29022023"_qs, 0, u"29/02/2023"_qs},
        {data, u"00012014"_qs, 0, u"00/01/2014"_qs},
        {data, u"12132014"_qs, 0, u"12/13/2014"_qs},
        {data, u"12"_qs, 0, u"12"_qs},
        {data, u"12/03/"_qs, 0, u"12/03/"_qs},
        {data, u"12/03/2014/1"_qs, 0, u"12/03/2014/1"_qs},
        {data, u"120320145"_qs, 0, u"12/03/20145"_qs},
        {data, u"12.03.2014"_qs, 0, u"12/.0/3.2014"_qs},
        {data, u"ab"_qs, 0, u"ab"_qs},
        {data, u""_qs, 1, u""_qs},
        {data, u"   "_qs, 1, u"   "_qs},
        // two-digit years: the hundred years ending twenty years after today (2025)
        {data, u"010145"_qs, 1, u"01/01/2045"_qs},
        {data, u"010146"_qs, 1, u"01/01/1946"_qs},
        {data, u"010198"_qs, 1, u"01/01/1998"_qs},
        {data, u"010100"_qs, 1, u"01/01/2000"_qs},
        {data, u"01/01/5"_qs, 1, u"01/01/2005"_qs},
        {data, u"01/01/0099"_qs, 0, u"01/01/0099"_qs},
        {data, u"01/01/1850"_qs, 1, u"01/01/1850"_qs},
        // no date check: nothing tested, nothing changed
        {u"TOL"_qs, u"31022014"_qs, 1, u"31022014"_qs},
        {u"AOL"_qs, u"anything"_qs, 1, u"anything"_qs},
        {u"SOLR123"_qs, u"999"_qs, 1, u"999"_qs},
        {u""_qs, u"x"_qs, 1, u"x"_qs},
        {u"tOLd"_qs, u"0101"_qs, 1, u"01/01/2025"_qs},
    };
    for (const auto& c : casi) {
        // ValidaCampo writes into its argument, so each case works on a copy that can be compared
        // afterwards.
        QString t = c.testo;
        EXPECT_EQ(ValidaCampo(c.tag, t, Oggi), c.esito)
            << c.tag.toStdString() << " " << c.testo.toStdString();
        EXPECT_EQ(t, c.dopo) << c.testo.toStdString();
    }
}

TEST(ValidaCampo, LongTextsAndControlCharactersDoNoHarm) {
    // A very long run of digits, and then a null and a bell inside a date, must end in a plain
    // refusal. What becomes of the text is not tested here.
    QString lungo(100000, u'1');
    EXPECT_EQ(ValidaCampo(u"TOLD+"_qs, lungo, Oggi), 0);
    QString controlli = u"1\u0000/0\u0007/2014"_qs;
    EXPECT_EQ(ValidaCampo(u"TOLD+"_qs, controlli, Oggi), 0);
}

// A paste is the keys it holds, typed one by one; a number or a date is taken whole or not at all.
TEST(DecidiIncolla, APastedTextIsFilteredAsIfTyped) {
    const auto gen = RegoleCampo::DatiGenerali();
    const auto rip = RegoleCampo::Riparto();
    const auto mil = RegoleCampo::Millesimi();
    const auto ed = RegoleCampo::EditorGriglia();
    const auto edi2 = RegoleCampo::DettaglioEdificio(true);
    using E = EsitoTasto;
    // `inizio` and `fine` bound the selection in `testo` and are equal when nothing is selected.
    // `massimo` is the most characters the box holds, with 0 for no limit, as the memo case shows.
    struct Caso {
        const char* nome;
        RegoleCampo regole;
        QString tag, incollato, testo;
        int inizio, fine, massimo;
        bool unaRiga;
        E esito;
        QString inserito;
    };
    // The first key is judged with the selected text still there, the later ones after it is gone.
    // So ".5" over a fully selected "1.2" is refused, while "2.5" over its ".2" passes: the 2
    // replaces the selection and the point then finds none. A number too long for its box is
    // refused, but plain text is cut: "xy" in a box of 5 leaves room for "abc", and a fully
    // selected "xyz" in a box of 4 for "abcd". In a one-line box a Tab, a CR and an LF each become
    // one blank.
    const Caso casi[] = {
        {"letters after a number", ed, u"SOL"_qs, u"abc"_qs, u"4.50"_qs, 4, 4, 10, true, E::Rifiuta, {}},
        {"digits around letters", rip, u"EOL"_qs, u"12abc9"_qs, u""_qs, 0, 0, 12, true, E::Rifiuta, {}},
        {"decimal comma", ed, u"SOL"_qs, u"14,5"_qs, u""_qs, 0, 0, 10, true, E::Passa, u"14.5"_qs},
        {"cell copied with its line end", ed, u"SOL"_qs, u" 14,5\r\n"_qs, u""_qs, 0, 0, 10, true,
         E::Passa, u"14.5"_qs},
        {"only blanks", ed, u"SOL"_qs, u"  "_qs, u"1"_qs, 1, 1, 10, true, E::Rifiuta, {}},
        {"second point", ed, u"SOL"_qs, u"5.5"_qs, u"1.2"_qs, 3, 3, 10, true, E::Rifiuta, {}},
        {"point over the selected point", ed, u"SOL"_qs, u".5"_qs, u"1.2"_qs, 0, 3, 10, true,
         E::Rifiuta, {}},
        {"selection replaced", ed, u"SOL"_qs, u"2.5"_qs, u"1.2"_qs, 1, 3, 10, true, E::Passa,
         u"2.5"_qs},
        {"thousands and decimals", ed, u"DOL"_qs, u"1.234,5"_qs, u""_qs, 0, 0, 10, true, E::Rifiuta,
         {}},
        {"comma in an integer", mil, u"IOL"_qs, u"1,5"_qs, u""_qs, 0, 0, 3, true, E::Rifiuta, {}},
        {"number longer than the box", ed, u"SOL"_qs, u"12345678901"_qs, u""_qs, 0, 0, 10, true,
         E::Rifiuta, {}},
        {"amount third decimal", rip, u"EOL"_qs, u"12,345"_qs, u""_qs, 0, 0, 12, true, E::Rifiuta,
         {}},
        {"amount keeps its comma", rip, u"EOL"_qs, u"12,34"_qs, u""_qs, 0, 0, 12, true, E::Passa,
         u"12,34"_qs},
        {"date", gen, u"TOLD+"_qs, u"12/03/2014"_qs, u""_qs, 0, 0, 10, true, E::Passa,
         u"12/03/2014"_qs},
        {"date with points", gen, u"TOLD+"_qs, u"12.03.2014"_qs, u""_qs, 0, 0, 10, true, E::Rifiuta,
         {}},
        {"tab and line breaks in a one-line text", gen, u"AOL"_qs, u"a\tb\r\nc"_qs, u""_qs, 0, 0, 50,
         true, E::Passa, u"a b  c"_qs},
        {"a memo keeps them", gen, u"MOL"_qs, u"a\tb\nc"_qs, u""_qs, 0, 0, 0, false, E::Passa,
         u"a\tb\nc"_qs},
        {"text cut to the limit", ed, u"AOL"_qs, u"abcdef"_qs, u"xy"_qs, 1, 1, 5, true, E::Passa,
         u"abc"_qs},
        {"text over a selection", ed, u"AOL"_qs, u"abcdef"_qs, u"xyz"_qs, 0, 3, 4, true, E::Passa,
         u"abcd"_qs},
        {"no room left", ed, u"AOL"_qs, u"abc"_qs, u"toolongtext"_qs, 11, 11, 4, true, E::Passa,
         u""_qs},
        {"box that takes no key", edi2, u"AOL"_qs, u"Z"_qs, u""_qs, 0, 0, 4, true, E::Scarta, {}},
    };
    for (const auto& c : casi) {
        const DecisioneIncolla d = DecidiIncolla(c.regole, c.tag, c.incollato, c.testo, c.inizio,
                                                 c.fine, c.massimo, c.unaRiga);
        EXPECT_EQ(d.esito, c.esito) << c.nome << ": " << nomeEsito(d.esito);
        // The text to insert is compared only for a paste that passes; a refused or dropped one
        // has nothing to insert.
        if (c.esito == E::Passa) EXPECT_EQ(d.testo, c.inserito) << c.nome;
    }
    // Whether a paste marks the data as modified depends on the window's rules, as it does for a
    // typed key.
    EXPECT_TRUE(DecidiIncolla(gen, u"AOL"_qs, u"x"_qs, {}, 0, 0, 50, true).modifica);
    EXPECT_FALSE(DecidiIncolla(ed, u"AOL"_qs, u"x"_qs, {}, 0, 0, 50, true).modifica);
}
