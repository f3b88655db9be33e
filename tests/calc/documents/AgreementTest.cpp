// The text files hold, to the last digit, the figures that the same run's sheets show.

#include "DocumentCase.h"

#include <gtest/gtest.h>

#include <map>

using documents_test::DocumentCase;

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// global one, where QString lives. The quotes make padding blanks visible in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// What the text files hold for a text of the sheets: one byte per character; the sample job
// uses no character between 0x80 and 0x9F of code page 1252, so the others are ISO 8859-1 and
// anything beyond is "?".
QString InCp1252(const QString& s) {
    QString out = s;
    // Works in place on UTF-16 units, so the length never changes: "è" (U+00E8) stays, while the
    // euro sign (U+20AC) becomes "?".
    for (QChar& c : out)
        if (c.unicode() >= 0x80 && (c.unicode() < 0xA0 || c.unicode() > 0xFF)) c = u'?';
    return out;
}

// The texts of one sheet row: column -> text.
using Riga = std::map<float, QString>;

struct Pagina {
    QString titolo;  // row 9, column 8: the sheet's title ("" on the unit-detail sheet)
    // Set from the heading in row 8, column 18, because this sheet has no title to be recognised
    // by.
    bool dettaglio = false;
    std::map<float, Riga> righe;
};

std::vector<Pagina> Pagine(const DocumentCase& c) {
    std::vector<Pagina> out;
    for (const QByteArray& file : c.pages()) {
        Pagina p;
        for (const QByteArray& line : file.split('\n')) {
            const QStringList f = printing::CampiRecord(QString::fromUtf8(line).remove(u'\r'));
            // The text is the fifth field, so shorter records cannot be read as texts.
            if (f.size() < 5) continue;
            const int code = printing::LeggiIntero(f[0]);
            if (code != printing::rec::Testo && code != printing::rec::TestoDestra) continue;
            const float riga = float(printing::LeggiNumero(f[1]));
            const float colonna = float(printing::LeggiNumero(f[2]));
            // Character 27 takes the place of a tab inside a record's text; it is turned back
            // here.
            const QString testo = QString(f[4]).replace(QChar(27), u'\t');
            p.righe[riga][colonna] = InCp1252(testo);
        }
        // Indexing with [] adds an empty text at row 9, column 8, and likewise at row 8, column 18
        // below, when the page has none. The tests therefore start from later rows and check
        // columns with count.
        p.titolo = p.righe[9][8];
        p.dettaglio = p.righe[8][18].startsWith(u"= CONSISTENZA REALE");
        out.push_back(p);
    }
    return out;
}

// Splitting after the final CR LF leaves one empty piece, which is checked and dropped. Decoding
// as Latin-1 matches the texts that InCp1252 prepares.
QStringList Righe(const QByteArray& file) {
    QStringList out = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(out.last().isEmpty()) << "every line ends with CR LF";
    out.removeLast();
    return out;
}

class Agreement : public ::testing::Test {
protected:
    void SetUp() override {
        c = std::make_unique<DocumentCase>(DocumentCase::Load(
            QStringLiteral(ZENFA_GOLDEN_DIR "/prospetto_completo_compatto/case.json")));
        // The pages exist only after Record has run, so Pagine has to follow it.
        c->Record();
        pagine = Pagine(*c);
    }
    std::unique_ptr<DocumentCase> c;
    std::vector<Pagina> pagine;
};

TEST_F(Agreement, ConsistenzaHoldsTheRoomLinesOfTheDetailSheet) {
    QStringList mostrate;
    // Kept outside the page loop, so rooms that continue on a new page still belong to the last
    // unit heading seen.
    QString riferimento;
    for (const Pagina& p : pagine) {
        if (!p.dettaglio) continue;
        for (const auto& [n, riga] : p.righe) {
            if (n < 16) continue;
            if (riga.count(8) && riga.at(8).startsWith(u"Riferimento - ")) {
                // 14 is the length of "Riferimento - ", which leaves the bare reference.
                riferimento = riga.at(8).mid(14);
            } else if (riga.count(12)) {
                // Columns 12 and 13 of the sheet form one field in the file; with the reference
                // and the ten columns below, a line has twelve fields.
                QStringList campi{riferimento, riga.at(12) + riga.at(13)};
                for (float col : {40, 48, 56, 63, 70, 77, 84, 93, 101, 110})
                    campi << riga.at(col);
                mostrate << campi.join(u'\t');
            }
        }
    }
    // Without this check an empty sheet and an empty file would count as agreement.
    ASSERT_FALSE(mostrate.isEmpty());
    EXPECT_EQ(Righe(c->outFile(FileConsistenza())), mostrate);
}

TEST_F(Agreement, CalcoloHoldsTheRowsOfTheGeneralSheet) {
    QStringList mostrate;
    for (const Pagina& p : pagine) {
        if (p.titolo != u"DETERMINAZIONE MILLESIMI GENERALI") continue;
        // Rows above 14 belong to the page head; a row without a text in column 10 is not a unit
        // line.
        for (const auto& [n, riga] : p.righe)
            if (n >= 14 && riga.count(10))
                mostrate << QStringList{riga.at(10), riga.at(50), riga.at(90), riga.at(110)}.join(
                    u'\t');
    }
    ASSERT_FALSE(mostrate.isEmpty());
    EXPECT_EQ(Righe(c->outFile(FileCalcolo())), mostrate);
}

TEST_F(Agreement, ScaleHoldsTheMemberRowsOfEachStaircaseSheet) {
    const QStringList file = Righe(c->outFile(FileScale()));
    // Position in the file, carried across all sheets because the staircases follow one another
    // there in sheet order.
    int k = 0;
    int fogli = 0;
    QString titoloPrecedente;
    for (const Pagina& p : pagine) {
        // Only the staircase sheets have a column at 125, named on their head row.
        const bool scala = p.righe.count(12) && p.righe.at(12).count(125);
        // A staircase may span several pages with the same title, and its code is written once.
        // The comparison has to come before titoloPrecedente is updated; a page of another kind
        // resets that title.
        const bool nuovoFoglio = scala && p.titolo != titoloPrecedente;
        titoloPrecedente = scala ? p.titolo : QString();
        if (!scala) continue;
        if (nuovoFoglio) {
            ++fogli;
            ASSERT_LT(k, file.size());
            EXPECT_EQ(file[k].size(), 1) << "the staircase's code alone";
            ++k;
        }
        for (const auto& [n, riga] : p.righe) {
            // Dashes in column 65 mark a unit outside this staircase: the sheet lists it, but the
            // file has no line for it.
            if (n < 14 || !riga.count(8) || riga.at(65) == fogli::Trattini()) continue;
            ASSERT_LT(k, file.size());
            const QStringList campi = file[k++].split(u'\t');
            ASSERT_EQ(campi.size(), 7);
            EXPECT_EQ(campi[0], riga.at(8));
            EXPECT_EQ(campi[1], riga.at(35));
            EXPECT_EQ(campi[2], riga.at(65));
            EXPECT_EQ(campi[3], riga.at(80));
            EXPECT_EQ(campi[6], riga.at(125));
            if (riga.at(95) == fogli::Trattini()) {
                // H piano 0: the sheet shows dashes where the file holds the zeros.
                EXPECT_EQ(campi[4], QStringLiteral("    0.0000"));
                EXPECT_EQ(campi[5], QStringLiteral("    0.000"));
            } else {
                EXPECT_EQ(campi[4], riga.at(95));
                EXPECT_EQ(campi[5], riga.at(110));
            }
        }
    }
    // At least two staircases are needed for the change from one to the next to be tested.
    EXPECT_GE(fogli, 2);
    // Every line of the file must have been matched, so surplus lines fail too.
    EXPECT_EQ(k, file.size());
}

}  // namespace
