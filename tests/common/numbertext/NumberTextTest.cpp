/*
 * Checks the reading and writing of numbers as text: Val and Str, the functions that tidy typed
 * numbers, the line templates of FormattaRiga and FormattaCifra, the amounts and the separators
 * taken from the locale. The separators are the globals SepDecimale and SepMigliaia, so tests that
 * depend on them set them through a guard that puts the old ones back. ScriptedDialogs records the
 * boxes and beeps, which shows whether a failure was reported. Two tests compare thousands of
 * generated numbers with a second way of getting the result, from_chars for Val and FormattaRiga
 * for FormattaCifra.
 */
#include "common/Globals.h"
#include "common/NumberText.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using testing_support::ScriptedDialogs;

namespace {

QString blanks(int n) {
    return QString(n, u' ');
}

struct Separatori {
    QString decimale;
    QString migliaia;
};

// Sets the global separators for the length of a scope. The old values are restored in the
// destructor, so they come back even when a failed ASSERT leaves the test early.
class ConSeparatori {
public:
    // The old values are saved in the initialiser list, which runs before the body overwrites the
    // globals.
    explicit ConSeparatori(const Separatori& s) : dec_(SepDecimale), mig_(SepMigliaia) {
        SepDecimale = s.decimale;
        SepMigliaia = s.migliaia;
    }
    ~ConSeparatori() {
        SepDecimale = dec_;
        SepMigliaia = mig_;
    }

private:
    QString dec_, mig_;
};

// The names pair the decimal separator with the thousands separator; the second set is the first
// one swapped, so a function that mixes them up gives a different text.
const Separatori Italiani{QStringLiteral(","), QStringLiteral(".")};
const Separatori Inglesi{QStringLiteral("."), QStringLiteral(",")};

}  // namespace

// ---------------------------------------------------------------- Val

struct CasoVal {
    QString testo;
    double atteso;
};

TEST(Val, ReadsTheNumberAtTheStartOfTheText) {
    // Blanks, Tabs and LF are skipped even inside a number, so " 1 2 3" is 123, but a CR or
    // another control character ends it. The comma is no decimal sign here: "1,5" gives 1. D works
    // as an exponent letter like E, and an exponent without digits is ignored, so "1e+" is 1. A
    // second point ends the number, and text that starts with no number gives 0.
    const CasoVal casi[] = {
        {u"12.5"_qs, 12.5},    {u" 1 2 3"_qs, 123},
        {u"\t-\n 4"_qs, -4},   {u"1,5"_qs, 1},
        {u"-3.14"_qs, -3.14},  {u"+7"_qs, 7},
        {u".5"_qs, 0.5},       {u"-.25"_qs, -0.25},
        {u"1e3"_qs, 1000},     {u"1D2"_qs, 100},
        {u"2.5E-2"_qs, 0.025}, {u"1 e - 2"_qs, 0.01},
        {u"1E"_qs, 1},         {u"1e+"_qs, 1},
        {u"1.2.3"_qs, 1.2},    {u"1.234.5"_qs, 1.234},
        {u"12abc"_qs, 12},     {u"abc"_qs, 0},
        {u""_qs, 0},           {u"."_qs, 0},
        {u"-"_qs, 0},          {u"e5"_qs, 0},
        {u"1\r2"_qs, 1},       {u"\u00015"_qs, 0},
        {u"7\u0000 8"_qs, 7},  {u"0.000000000000000000001"_qs, 1e-21},
        {u"00012"_qs, 12},     {u"1e-400"_qs, 0},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(Val(c.testo), c.atteso) << c.testo.toStdString();
}

TEST(Val, NeverFailsOnExtremeTexts) {
    // A number too large becomes infinity rather than an error. FormattaRiga later turns that
    // infinity into its overflow box.
    EXPECT_EQ(Val(u"1E400"_qs), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(u"-1e400"_qs), -std::numeric_limits<double>::infinity());
    // The exponent itself has far too many digits for an integer, so it has to be limited while it
    // is read.
    EXPECT_EQ(Val(u"1e99999999999999999999999"_qs), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(u"1e-99999999999999999999999"_qs), 0.0);
    EXPECT_EQ(Val(QString(200000, u'9')), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(Val(u"0."_qs + QString(5000, u'0') + u"1"_qs), 0.0);
    EXPECT_DOUBLE_EQ(Val(u"1."_qs + QString(100000, u'0') + u"5"_qs), 1.0);
    // The digits alone are about 3 * 10^300 and the exponent takes all of it back. Digits and
    // exponent must be weighed together for the result to be 3.
    EXPECT_DOUBLE_EQ(Val(u"3"_qs + QString(300, u'0') + u"e-300"_qs), 3.0);
    QString controlli;
    for (char16_t c = 0; c < 32; ++c)
        controlli += QChar(c);
    EXPECT_EQ(Val(controlli), 0.0);
    // A long run of blanks in front is skipped in full before the number is read.
    EXPECT_EQ(Val(QString(100000, u' ') + u"42"_qs), 42.0);
}

TEST(Val, GivesTheSameDoubleAsAnExactConversion) {
    // Mantissas and exponents on both sides of the short way for few digits and small powers.
    std::mt19937_64 caso(20240501);
    for (int n = 0; n < 20000; ++n) {
        // From 1 to 18 digits, which goes past the 15 to 17 that a double can hold, so the
        // rounding is tested as well.
        const int cifre = 1 + static_cast<int>(caso() % 18);
        std::string testo;
        for (int c = 0; c < cifre; ++c)
            testo += static_cast<char>('0' + caso() % 10);
        // About half the texts get a point, at any place including both ends, and about two thirds
        // an exponent from -25 to 25.
        if (caso() % 2) testo.insert(caso() % (testo.size() + 1), 1, '.');
        if (caso() % 3) testo += 'e' + std::to_string(static_cast<int>(caso() % 51) - 25);
        double atteso = 0;
        std::from_chars(testo.data(), testo.data() + testo.size(), atteso);
        const double letto = Val(QString::fromStdString(testo));
        // Comparing the bytes asks for the same double to the last bit and also tells 0 from -0,
        // which == would not.
        ASSERT_EQ(std::memcmp(&atteso, &letto, sizeof atteso), 0)
            << testo << ": " << letto << " != " << atteso;
        const double negativo = Val(QString::fromStdString('-' + testo));
        // The negative number is compared by value, so for a zero its sign is not checked here.
        ASSERT_EQ(negativo, -atteso) << testo;
    }
}

TEST(Val, OnUtf8BytesReadsWhatItReadsOnTheText) {
    // The byte version must skip and stop where the text version does. Characters that take
    // several bytes end a number or prevent one, just as they do in the text, even when they look
    // like a digit, a minus or a blank.
    const QString testi[] = {
        u"12.5"_qs,
        u" \t\n-1 2.5 "_qs,
        u"+7"_qs,
        u"-.25"_qs,
        u"1D2"_qs,
        u"1d-2"_qs,
        u"2.5E+3"_qs,
        u"1 e - 2"_qs,
        u"1E"_qs,
        u"1,5"_qs,
        u"1.2.3"_qs,
        u"5.25"_qs,
        u"0.1"_qs,
        u"0.802"_qs,
        u"3.4028235e38"_qs,
        u"1E400"_qs,
        u"-1e400"_qs,
        u"1e-400"_qs,
        u"1e99999999999999999999999"_qs,
        QString(400, u'9'),
        u"0."_qs + QString(900, u'0') + u"7"_qs,
        u"12à5"_qs,
        u"à12"_qs,
        u"4€"_qs,
        u"−3"_qs,  // a minus sign that is not "-"
        u"\u00a012"_qs,
        u"１２"_qs,  // full-width digits are no digits
        u"7\U0001F600 8"_qs,
        u"1\r2"_qs,
        u"7\u0000 8"_qs,
        u""_qs,
        QString(),
        u"[V12]"_qs,
        u"abc"_qs,
    };
    for (const QString& t : testi) {
        const QByteArray utf8 = t.toUtf8();
        const double attesa = Val(t);
        const double letta = Val(QByteArrayView(utf8));
        // The check is bit by bit, so a byte version that rounds differently from the text version
        // fails even if the difference does not show when printed.
        EXPECT_EQ(std::memcmp(&attesa, &letta, sizeof attesa), 0)
            << utf8.toStdString() << ": " << letta << " != " << attesa;
    }
    // Bytes that are no UTF-8 read as the replacement characters they decode to.
    for (const char* bytes : {"1\xff"
                              "2",
                              "\xc0\xb1", "3\xe2\x82",
                              "\x80"
                              "5",
                              "-\xc3"
                              "4"}) {
        // The literals above are split after a hex escape because the escape would otherwise take
        // in the digit that follows. The view ends at the terminating null.
        const QByteArrayView b(bytes);
        EXPECT_EQ(Val(b), Val(QString::fromUtf8(b))) << bytes;
    }
}

// ---------------------------------------------------------------- normalisers

TEST(TestoNumerico, TheFirstCommaBecomesAPointAndBlanksGo) {
    // Blanks go and only the first comma becomes a point, so "1,2,3" gives "1.2,3". A Tab is no
    // blank here and stays.
    const std::pair<QString, QString> casi[] = {
        {u" 1 234,5 "_qs, u"1234.5"_qs}, {u""_qs, u""_qs},         {u"1,2,3"_qs, u"1.2,3"_qs},
        {u"1.234,5"_qs, u"1.234.5"_qs},  {u"12.5"_qs, u"12.5"_qs}, {u"\t1"_qs, u"\t1"_qs},
    };
    for (const auto& [in, out] : casi)
        EXPECT_EQ(TestoNumerico(in), out) << in.toStdString();
    // A thousands point is not recognised. "1.234,5" turns into "1.234.5", and Val stops at the
    // second point with 1.234.
    EXPECT_DOUBLE_EQ(Val(TestoNumerico(u"1.234,5"_qs)), 1.234);
}

TEST(NormalizzaNumero, InTheFormOfTheLocale) {
    {
        // The first point or comma becomes the locale's decimal sign and later ones stay:
        // "1.234.5" gives "1,234.5". A number that starts with the sign gets a 0 in front, while
        // empty text stays empty.
        ConSeparatori s(Italiani);
        EXPECT_EQ(NormalizzaNumero(u".5"_qs), u"0,5"_qs);
        EXPECT_EQ(NormalizzaNumero(u"1.5"_qs), u"1,5"_qs);
        EXPECT_EQ(NormalizzaNumero(u" 2 "_qs), u"2"_qs);
        EXPECT_EQ(NormalizzaNumero(u"1.234.5"_qs), u"1,234.5"_qs);
        EXPECT_EQ(NormalizzaNumero(u""_qs), u""_qs);
    }
    {
        ConSeparatori s(Inglesi);
        EXPECT_EQ(NormalizzaNumero(u",5"_qs), u"0.5"_qs);
        EXPECT_EQ(NormalizzaNumero(u"1,5"_qs), u"1.5"_qs);
        EXPECT_EQ(NormalizzaNumero(u".5"_qs), u"0.5"_qs);
    }
}

TEST(NormalizzaDecimale, InPlaceWithoutALeadingZero) {
    // NormalizzaDecimale changes its argument and adds no leading zero, so " .5 " becomes ",5"
    // where NormalizzaNumero would give "0,5".
    ConSeparatori s(Italiani);
    QString t = u" .5 "_qs;
    NormalizzaDecimale(t);
    EXPECT_EQ(t, u",5"_qs);
    t = u"1.2.3"_qs;
    NormalizzaDecimale(t);
    EXPECT_EQ(t, u"1,2.3"_qs);
    t = u" 1 2 "_qs;
    TogliSpazi(t);
    EXPECT_EQ(t, u"12"_qs);
}

TEST(NumberNormalizers, LongTextsAndControlCharactersDoNoHarm) {
    ConSeparatori s(Italiani);
    // The 100000 blanks go. The 100000 points and the two control characters stay, which makes
    // 100002, and the leading zero that NormalizzaNumero adds makes 100003.
    const QString lungo = QString(100000, u' ') + QString(100000, u'.') + QChar(0) + QChar(7);
    const QString n = NormalizzaNumero(lungo);
    EXPECT_EQ(n.size(), 100003);
    EXPECT_TRUE(n.startsWith(u"0,."_qs));
    EXPECT_EQ(TestoNumerico(lungo).size(), 100002);
    QString t = lungo;
    NormalizzaDecimale(t);
    EXPECT_EQ(t.size(), 100002);
}

// ---------------------------------------------------------------- FormattaRiga

struct CasoRiga {
    QString modello;
    // The values stand in one text separated by Tabs and fill the template's fields from left to
    // right.
    QString valori;
    QString atteso;
};

// Runs the same cases under both sets of separators. The expected texts do not change between
// them, so a template's decimal sign has to be a point whatever the locale.
class FormattaRigaWithEitherSeparators : public ::testing::TestWithParam<Separatori> {};

TEST_P(FormattaRigaWithEitherSeparators, ExamplesAndEdges) {
    ConSeparatori s(GetParam());
    ScriptedDialogs dialogs;
    // A numeric field is as wide as its template and is filled from the left with blanks:
    // "####0.000" has 9 places, so 12.3456 becomes three blanks and "12.346". A text field counts
    // both of its backslashes, so one with 8 blanks between them is 10 wide and pads "Rossi" with
    // 5 blanks. "!" takes the first character of its value. Values may use a comma or a point as
    // decimal sign. A negative number that rounds to zero loses its sign, and "##" shows 0 as
    // blanks.
    const CasoRiga casi[] = {
        {u"####0.000"_qs, u"12.3456"_qs, blanks(3) + u"12.346"_qs},
        {u"####0.000"_qs, u"12,3456"_qs, blanks(3) + u"12.346"_qs},
        {u"####0.00"_qs, u""_qs, blanks(4) + u"0.00"_qs},
        {u"######0.00"_qs, u" 1234.5"_qs, blanks(3) + u"1234.50"_qs},
        {u"####0.00"_qs, u"-3.14159"_qs, blanks(3) + u"-3.14"_qs},
        {u"##"_qs, u"7"_qs, u" 7"_qs},
        {u"\\        \\;##0.00;!;#0"_qs, u"Rossi\t7.256\tsi\t12"_qs, u"Rossi     ;  7.26;s;12"_qs},
        {u" -  \\                  \\"_qs, u"Cucina"_qs, u" -  Cucina"_qs},
        {u"####0.000"_qs, u"1.234,5"_qs, blanks(4) + u"1.234"_qs},
        {u"####0.000"_qs, u"1,234.5"_qs, blanks(4) + u"1.234"_qs},
        {u"####0.0000"_qs, u"1000"_qs, u" 1000.0000"_qs},
        {u"#####0.00"_qs, u"abc"_qs, blanks(5) + u"0.00"_qs},
        {u"########0.00"_qs, u"-0.004"_qs, blanks(8) + u"0.00"_qs},
        // rounding on the 15-digit decimal text, a half away from zero
        {u"#0.000"_qs, u"1.0005"_qs, u" 1.001"_qs},
        {u"#0.00"_qs, u"0.125"_qs, u" 0.13"_qs},
        {u"#0.00"_qs, u"-0.125"_qs, u"-0.13"_qs},
        {u"#0.00"_qs, u"2.675"_qs, u" 2.68"_qs},
        {u"#0.00"_qs, u"9.995"_qs, u"10.00"_qs},
        {u"####0.000"_qs, u"333.33333333333331"_qs, u"  333.333"_qs},
        {u"####0.000"_qs, u"0.0005"_qs, u"    0.001"_qs},
        {u"####0.000"_qs, u"0.00049"_qs, u"    0.000"_qs},
        {u"#####0.000"_qs, u"1E-20"_qs, u"     0.000"_qs},
        {u"##"_qs, u"0"_qs, u""_qs},
        {u"##"_qs, u"-5"_qs, u"-5"_qs},
        // the character after a field is a literal, even "\", "#", "0" or "!"
        {u"#0\\ab\\"_qs, u"5\txy"_qs, u" 5\\abxy"_qs},
        {u"\\  \\0!"_qs, u"abcd\t9"_qs, u"abcd09"_qs},
        {u"!!x"_qs, u"\tq"_qs, u" qx"_qs},
        // fields without values: 0, blanks, a blank
        {u"#0.0|\\    \\|!|##0"_qs, u"1"_qs, u" 1.0|      | |  0"_qs},
        // a text field that is never closed runs to the end
        {u"ab\\cd"_qs, u"0123456789"_qs, u"ab0123"_qs},
        {u"plain text"_qs, u""_qs, u"plain text"_qs},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaRiga(c.modello, c.valori), c.atteso)
            << c.modello.toStdString() << " | " << c.valori.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ItalianAndEnglish, FormattaRigaWithEitherSeparators,
                         ::testing::Values(Italiani, Inglesi));

TEST(FormattaRiga, AnEmptyTemplateGivesAnEmptyText) {
    ScriptedDialogs dialogs;
    EXPECT_EQ(FormattaRiga(QString(), u"1\t2\t3"_qs), QString());
    // Forty Tabs make 41 values, more than a template may be given. The empty template returns
    // before they are counted, so no error box appears.
    EXPECT_EQ(FormattaRiga(QString(), QString(40, u'\t')), QString());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(FormattaRiga, ThirtyValuesFillThirtyFields) {
    ScriptedDialogs dialogs;
    QStringList valori;
    QString modello;
    QString atteso;
    // Thirty is the highest number of values and fields that works; the error cases below use 31
    // of each.
    for (int i = 1; i <= 30; ++i) {
        valori << QString::number(i);
        modello += u"##0|"_qs;
        atteso += QString::number(i).rightJustified(3, u' ') + u'|';
    }
    EXPECT_EQ(FormattaRiga(modello, valori.join(u'\t')), atteso);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

struct CasoErrore {
    const char* nome;
    QString modello;
    QString valori;
    // The end of the message, which is where the error's number stands.
    QString numero;
};

TEST(FormattaRiga, ErrorsShowTheErrorBoxAndGiveAnEmptyText) {
    QString trentunoCampi;
    for (int i = 0; i < 31; ++i)
        trentunoCampi += u"0 "_qs;
    // Thirty Tabs make 31 values, which is too many even for a template with one field. Likewise
    // 31 fields are too many even with one value, whatever their kind. Both give error 9. A value
    // that Val reads as infinite gives error 6, also when it is negative or comes from a long run
    // of digits.
    const CasoErrore casi[] = {
        {"31 values", u"##0"_qs, QString(30, u'\t'), u"Number: 9"_qs},
        {"31 fields", trentunoCampi, u"1"_qs, u"Number: 9"_qs},
        {"31 one-character fields", QString(31, u'!'), QString(), u"Number: 9"_qs},
        {"overflow", u"####0.00"_qs, u"1E400"_qs, u"Number: 6"_qs},
        {"negative overflow", u"x \\  \\ #0"_qs, u"ab\t-9e999"_qs, u"Number: 6"_qs},
        {"huge digit run", u"#0"_qs, QString(5000, u'9'), u"Number: 6"_qs},
    };
    for (const auto& c : casi) {
        // A new recorder for each case, so the counts of messages and beeps start from zero.
        ScriptedDialogs dialogs;
        EXPECT_EQ(FormattaRiga(c.modello, c.valori), QString()) << c.nome;
        // The test stops here if there is no message, since front() on an empty list is undefined.
        ASSERT_EQ(dialogs.messages().size(), 1) << c.nome;
        const QString m = dialogs.messages().front();
        EXPECT_TRUE(m.startsWith(u"The following Error occurred:\r\n\r\n"_qs)) << c.nome;
        EXPECT_TRUE(m.endsWith(u"\r\n"_qs + c.numero)) << c.nome << m.toStdString();
        EXPECT_EQ(dialogs.beeps, 1) << c.nome;
        // The beep must come before the box: the box waits for the user, so a later beep would
        // sound after it is closed.
        EXPECT_EQ(dialogs.shown.front().kind, ScriptedDialogs::Shown::Kind::Beep) << c.nome;
    }
}

// A figure that needs more places than its field never shows as another figure: the field
// keeps its width and is filled with "*"; a figure that just fits is laid out as ever.
TEST(FormattaRiga, AFigureWiderThanItsFieldFillsItWithStars) {
    ScriptedDialogs dialogs;
    for (const auto& sep : {Italiani, Inglesi}) {
        ConSeparatori s(sep);
        // The width is compared after rounding and includes the sign. "####0.00" has 8 places:
        // -9999.99 takes all 8, while -10000.00 would need 9 and gives 8 stars. Only the field
        // that is too narrow is starred, so the columns after it stay aligned.
        const CasoRiga casi[] = {
            {u"####0.00"_qs, u"123456"_qs, u"********"_qs},
            {u"####0.00"_qs, u"99999.99"_qs, u"99999.99"_qs},
            {u"####0.00"_qs, u"99999.995"_qs, u"********"_qs},  // rounds up to 100000.00
            {u"####0.00"_qs, u"-9999.99"_qs, u"-9999.99"_qs},
            {u"####0.00"_qs, u"-10000"_qs, u"********"_qs},     // the sign needs a place too
            {u"####0.00"_qs, u"9999999999"_qs, u"********"_qs},
            {u"#0.000"_qs, u"123.4567"_qs, u"******"_qs},
            {u"#0.000"_qs, u"123,4567"_qs, u"******"_qs},
            {u"##"_qs, u"1234"_qs, u"**"_qs},
            {u"#####0.00"_qs, u"1E300"_qs, u"*********"_qs},
            // the fields around it and the literals keep their places
            {u"##;\\  \\;##0.0"_qs, u"123\tab\t7"_qs, u"**;ab  ;  7.0"_qs},
            {u"A##0.0B"_qs, u"1000"_qs, u"A*****B"_qs},
        };
        for (const auto& c : casi) {
            EXPECT_EQ(FormattaRiga(c.modello, c.valori), c.atteso)
                << c.modello.toStdString() << " | " << c.valori.toStdString();
            // FormattaCifra takes a single figure in the form Str writes, so cases with several
            // values are left out and the typed text goes through Val and Str first.
            if (c.valori.count(u'\t') == 0)
                EXPECT_EQ(FormattaCifra(c.modello, Str(Val(TestoNumerico(c.valori)))),
                          FormattaRiga(c.modello, c.valori))
                    << c.modello.toStdString() << " | " << c.valori.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// ---------------------------------------------------------------- amounts

TEST(FormattaImporto, GroupsOfThreeAndTwoDecimals) {
    ScriptedDialogs dialogs;
    for (const auto& sep : {Italiani, Inglesi}) {
        ConSeparatori s(sep);
        // Amounts have a comma and blanks between thousands under both sets of separators. An
        // exact 0 and unreadable text give empty text, but 0.004 is not zero and shows as "0,00".
        // Rounding comes before grouping, so 999.995 becomes "1 000,00". The largest amount that
        // fits has 13 digits before the decimals, 16 places before the blanks are added, and one
        // digit more gives 16 stars.
        const std::pair<QString, QString> casi[] = {
            {u"1234.5"_qs, u"1 234,50"_qs},
            {u"1234567.891"_qs, u"1 234 567,89"_qs},
            {u"-123456"_qs, u"-123 456,00"_qs},
            {u"12,5"_qs, u"12,50"_qs},
            {u"0.004"_qs, u"0,00"_qs},
            {u"0"_qs, u""_qs},
            {u""_qs, u""_qs},
            {u"abc"_qs, u""_qs},
            {u"-1234"_qs, u"-1 234,00"_qs},
            {u"999.995"_qs, u"1 000,00"_qs},
            {u"-0.5"_qs, u"-0,50"_qs},
            {u"123"_qs, u"123,00"_qs},
            {u"1234567890123"_qs, u"1 234 567 890 123,00"_qs},
            {u"9999999999999.99"_qs, u"9 999 999 999 999,99"_qs},
            {u"10000000000000"_qs, QString(16, u'*')},
        };
        for (const auto& [in, out] : casi)
            EXPECT_EQ(FormattaImporto(in), out) << in.toStdString();
        // The version for input boxes groups in the same way but writes a point.
        EXPECT_EQ(FormattaImportoCampo(u"1234.5"_qs), u"1 234.50"_qs);
        EXPECT_EQ(FormattaImportoCampo(u"-0,5"_qs), u"-0.50"_qs);
        EXPECT_EQ(FormattaImportoCampo(u"0"_qs), u""_qs);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(FormattaImporto, AnOverflowShowsTheErrorBox) {
    ScriptedDialogs dialogs;
    // An infinite amount goes through the same error box as a template field and gives empty text.
    EXPECT_EQ(FormattaImporto(u"1E400"_qs), QString());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// ---------------------------------------------------------------- Str

TEST(Str, WritesNumbersInTheProgramsFixedForm) {
    // The first place is for the sign and is blank for zero and above, and no 0 stands before the
    // point. A float is written with 7 significant digits and a double with 15, so 12345678 as a
    // float becomes " 1.234568E+07" and 0.1 + 0.2 shows as " .3". Numbers that need more places
    // take an exponent. Millesimi counts ten-thousandths, so 125000 is " 12.5". The smallest
    // int64_t is included because its positive value does not fit the type.
    const std::pair<QString, QString> casi[] = {
        {Str(1.5f), u" 1.5"_qs},
        {Str(0.1f), u" .1"_qs},
        {Str(static_cast<float>(1.0 / 3.0)), u" .3333333"_qs},
        {Str(1234567.0f), u" 1234567"_qs},
        {Str(12345678.0f), u" 1.234568E+07"_qs},
        {Str(-2.25f), u"-2.25"_qs},
        {Str(0.0f), u" 0"_qs},
        {Str(1.0 / 3.0), u" .333333333333333"_qs},
        {Str(1000.0 / 3.0), u" 333.333333333333"_qs},
        {Str(2.0 / 3.0), u" .666666666666667"_qs},
        {Str(123456789012345.0), u" 123456789012345"_qs},
        {Str(1e15), u" 1E+15"_qs},
        {Str(-1.5e200), u"-1.5E+200"_qs},
        {Str(0.0001), u" .0001"_qs},
        {Str(0.00001), u" 1E-05"_qs},
        {Str(0.1 + 0.2), u" .3"_qs},
        {Str(-2.5), u"-2.5"_qs},
        {Str(0.0), u" 0"_qs},
        {Str(Millesimi::fromTenThousandths(125000)), u" 12.5"_qs},
        {Str(Millesimi::fromTenThousandths(2500)), u" .25"_qs},
        {Str(Millesimi::fromTenThousandths(-1)), u"-.0001"_qs},
        {Str(Millesimi::fromTenThousandths(10000000)), u" 1000"_qs},
        {Str(Millesimi::fromTenThousandths(0)), u" 0"_qs},
        {Str(Millesimi::fromTenThousandths(std::numeric_limits<int64_t>::min())),
         u"-922337203685477.5808"_qs},
        {Str(5), u" 5"_qs},
        {Str(-5), u"-5"_qs},
        {Str(int64_t{0}), u" 0"_qs},
    };
    for (const auto& [got, want] : casi)
        EXPECT_EQ(got, want);
}

TEST(Str, NonFiniteNumbersReadBackAsAnOverflow) {
    ScriptedDialogs dialogs;
    // The text Str writes for infinity must still read as infinity, so that the overflow is
    // reported later instead of turning into an ordinary figure.
    EXPECT_EQ(Val(Str(std::numeric_limits<double>::infinity())),
              std::numeric_limits<double>::infinity());
    // For a number that is not a number just the outcome is fixed: empty text and one error box.
    EXPECT_EQ(FormattaRiga(u"##0.000"_qs, Str(std::nan(""))), QString());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST(Str, PassedToFormattaRigaAsTheSheetsDo) {
    for (const auto& sep : {Italiani, Inglesi}) {
        ConSeparatori s(sep);
        // The blank that Str puts in front does not count towards the field's width, and both
        // forms with a point or an exponent are read under either set of separators.
        EXPECT_EQ(FormattaRiga(u"####0.000"_qs, Str(1000.0 / 3.0)), u"  333.333"_qs);
        EXPECT_EQ(FormattaRiga(u"####0.000"_qs, Str(0.0005)), u"    0.001"_qs);
        EXPECT_EQ(FormattaRiga(u"#0.000"_qs, Str(0.00001)), u" 0.000"_qs);
        EXPECT_EQ(FormattaRiga(u"####0.0000"_qs, Str(Millesimi::fromTenThousandths(-12345))),
                  u"   -1.2345"_qs);
        EXPECT_EQ(FormattaRiga(u"##"_qs, Str(3)), u" 3"_qs);
    }
}

// ---------------------------------------------------------------- FormattaCifra

TEST(FormattaCifra, RoundsAHalfAwayFromZeroAndFillsTheFieldOfAWideFigureWithStars) {
    ScriptedDialogs dialogs;
    // The figures come as Str writes them, without a 0 before the point. A half is rounded away
    // from zero before the width is compared: 999.5 in "##0" becomes 1000 and gives three stars,
    // while 999.4 still fits as "999". In "#0.0#" the last sign widens the field to 5 places but
    // adds no decimal.
    const CasoRiga casi[] = {
        {u"#0.00"_qs, u" .125"_qs, u" 0.13"_qs},
        {u"#0.00"_qs, u"-.125"_qs, u"-0.13"_qs},
        {u"#0.00"_qs, u" 9.995"_qs, u"10.00"_qs},
        {u"####0.00"_qs, u" .005"_qs, u"    0.01"_qs},
        {u"####0.000"_qs, u"-.0004"_qs, u"    0.000"_qs},
        {u"####0.00"_qs, u"-1234567"_qs, u"********"_qs},
        {u"####0.00"_qs, u" 12345.678"_qs, u"12345.68"_qs},
        {u"####0.0000"_qs, u" 1000"_qs, u" 1000.0000"_qs},
        {u"####0.000"_qs, u" 333.3333"_qs, u"  333.333"_qs},
        {u"0"_qs, u" 2.5"_qs, u"3"_qs},
        {u"##0"_qs, u" 999.5"_qs, u"***"_qs},
        {u"##0"_qs, u" 999.4"_qs, u"999"_qs},
        // other templates and texts take the general walk
        {u"#0.000"_qs, u" 1E-05"_qs, u" 0.000"_qs},
        {u"##"_qs, u" 7"_qs, u" 7"_qs},
        {u"#0.0#"_qs, u" 1.5"_qs, u"  1.5"_qs},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaCifra(c.modello, c.valori), c.atteso)
            << c.modello.toStdString() << " | " << c.valori.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(FormattaCifra, LaysOutEveryFigureAsTheTemplateWalkDoes) {
    ScriptedDialogs dialogs;
    // A fixed seed again, so a difference found once is found on every run.
    std::mt19937 gen(20111);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // Powers from -6 to 9 give figures that round to zero as well as figures too wide for the
    // fields, so blanks, lost signs and stars all come up.
    std::uniform_int_distribution<int> scala(-6, 9);
    const QString modelli[] = {u"####0.00"_qs,  u"#0.000"_qs, u"#####0.00"_qs, u"####0.0000"_qs,
                               u"####0.000"_qs, u"0"_qs,      u"#0.0"_qs};
    for (const auto& sep : {Italiani, Inglesi}) {
        ConSeparatori s(sep);
        for (int n = 0; n < 20000; ++n) {
            const double v = mantissa(gen) * std::pow(10.0, scala(gen));
            // The same value is written as a float, as a double and as Millesimi, since each form
            // has its own number of digits. Times 10000 the value stays below 10^13 in size and
            // fits an int64_t.
            const QString testi[] = {
                Str(static_cast<float>(v)), Str(v),
                Str(Millesimi::fromTenThousandths(static_cast<int64_t>(v * 1e4)))};
            for (const QString& modello : modelli)
                for (const QString& testo : testi)
                    ASSERT_EQ(FormattaCifra(modello, testo), FormattaRiga(modello, testo))
                        << modello.toStdString() << " | " << testo.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// ---------------------------------------------------------------- separators from the locale

// Qt reads the system locale from the environment once per process, so each locale is checked
// in a child run of this same test program.
// Each locale is set before the program starts, so each case runs this test again in a child
// process of its own, which finds the separators it expects in its environment.
TEST(ImpostaSeparatori, TakesTheSeparatorsOfTheSystemLocale) {
    // The variable tells the two roles apart. If it is set, this is a child run: it checks the
    // separators and returns before the part that starts children, or the processes would go on
    // without end.
    const QByteArray attesoDalPadre = qgetenv("ZENFA_SEPARATORI_ATTESI");
    if (!attesoDalPadre.isEmpty()) {
        ImpostaSeparatori();
        // The two separators are compared as one text, the decimal sign first, so ",." means comma
        // and point.
        EXPECT_EQ((SepDecimale + SepMigliaia).toUtf8(), attesoDalPadre);
        return;
    }
    const std::pair<const char*, const char*> casi[] = {
        {"it_IT.UTF-8", ",."}, {"de_DE.UTF-8", ",."}, {"en_US.UTF-8", ".,"}, {"C", ".,"}};
    for (const auto& [locale, atteso] : casi) {
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides the other locale variables, so whatever the parent's environment holds
        // does not affect the child.
        env.insert(u"LC_ALL"_qs, QString::fromLatin1(locale));
        env.insert(u"ZENFA_SEPARATORI_ATTESI"_qs, QString::fromLatin1(atteso));
        figlio.setProcessEnvironment(env);
        // The filter keeps the child to this one test, so that the others are not repeated for
        // each locale.
        figlio.start(QCoreApplication::applicationFilePath(),
                     {u"--gtest_filter=ImpostaSeparatori.TakesTheSeparatorsOfTheSystemLocale"_qs});
        // Waits up to 60 seconds. If the child does not finish, the test stops here, as its exit
        // code and output would mean nothing.
        ASSERT_TRUE(figlio.waitForFinished(60000)) << locale;
        const QByteArray uscita = figlio.readAllStandardOutput();
        EXPECT_EQ(figlio.exitCode(), 0) << locale << uscita.toStdString();
        // A filter that matches no test can also end with exit code 0, so the output must say that
        // one test passed. If this test is renamed, the filter has to change with it.
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << locale << uscita.toStdString();
    }
}
