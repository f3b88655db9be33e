// The choice of the proportional floor index reaches the staircase figures of the sheets and
// of the allocation.

#include "DocumentCase.h"

#include <gtest/gtest.h>

#include <map>

using documents_test::DocumentCase;

namespace {

// Staircase A: a unit of 60 on floor 1 and two of 20 on floor 2. Its line gives the floor
// column a weight of 100%, so MILL.SCALA is MILL.PIANO.
//   Proportional: floor indexes 1 x 60 / 60 = 1 and 2 x 20 / 40 = 1 twice; shares 333.333
//   each, sum 999.999, the first unit takes the residue: 333.334, 333.333, 333.333.
//   Simple: indexes 60, 40, 40 of 140; shares 428.571, 285.714, 285.714, sum 999.999, the
//   first unit takes the residue: 428.572.
QJsonObject Caso(const QString& documento, bool proporzionale) {
    QJsonArray unita;
    const char* const piani[][3] = {{"U1", "1", "60"}, {"U2", "2", "20"}, {"U3", "2", "20"}};
    for (const auto& p : piani) {
        QJsonObject u;
        u[u"riferimento"] = QString::fromLatin1(p[0]);
        u[u"livello"] = QStringLiteral("L");
        u[u"scala"] = QStringLiteral("A");
        u[u"hpiano"] = QString::fromLatin1(p[1]);
        u[u"vani"] = QJsonArray{QJsonArray{QStringLiteral("Vano"), QString::fromLatin1(p[2])}};
        unita.append(u);
    }
    QJsonObject c;
    c[u"scale"] = QJsonArray{
        QJsonArray{QStringLiteral("A"), QStringLiteral("Scala A"), QStringLiteral("100")}};
    c[u"unita"] = unita;
    c[u"documenti"] = QJsonArray{documento};
    c[u"prospetto"] = QJsonObject{{QStringLiteral("dettaglio"), false},
                                  {QStringLiteral("generali"), false},
                                  {QStringLiteral("tabelle"), false},
                                  {QStringLiteral("scale"), true},
                                  {QStringLiteral("indiceProporzionale"), proporzionale}};
    c[u"riparto"] = QJsonObject{{QStringLiteral("importo"), QStringLiteral("1000")},
                                {QStringLiteral("base"), QStringLiteral("scala")},
                                {QStringLiteral("scala"), QStringLiteral("A")},
                                {QStringLiteral("indiceProporzionale"), proporzionale}};
    return c;
}

struct Attesi {
    bool proporzionale;
    QStringList piano;    // MILL.PIANO of the three units
    QStringList scala;    // MILL.SCALA
    QStringList importi;  // the amounts of 1000 by MILL.SCALA
};

const Attesi casi[] = {
    {true,
     {u"333.334"_qs, u"333.333"_qs, u"333.333"_qs},
     {u"333.334"_qs, u"333.333"_qs, u"333.333"_qs},
     {u"333,33"_qs, u"333,33"_qs, u"333,33"_qs}},
    {false,
     {u"428.572"_qs, u"285.714"_qs, u"285.714"_qs},
     {u"428.572"_qs, u"285.714"_qs, u"285.714"_qs},
     {u"428,57"_qs, u"285,71"_qs, u"285,71"_qs}},
};

// The texts of the first page: (row, column) -> text, blanks at the edges removed.
std::map<std::pair<float, float>, QString> Testi(const QByteArray& pagina) {
    std::map<std::pair<float, float>, QString> out;
    for (const QByteArray& line : pagina.split('\n')) {
        const QStringList f = printing::CampiRecord(QString::fromUtf8(line).remove(u'\r'));
        if (f.size() < 5) continue;
        const int code = printing::LeggiIntero(f[0]);
        if (code != printing::rec::Testo && code != printing::rec::TestoDestra) continue;
        out[{float(printing::LeggiNumero(f[1])), float(printing::LeggiNumero(f[2]))}] =
            f[4].trimmed();
    }
    return out;
}

TEST(FloorIndexChoice, ReachesTheStaircaseSheetAndItsFile) {
    for (const Attesi& a : casi) {
        SCOPED_TRACE(a.proporzionale);
        DocumentCase c(Caso(QStringLiteral("prospetto"), a.proporzionale));
        c.Record();
        const QStringList righe =
            QString::fromLatin1(c.outFile(FileScale())).split(QStringLiteral("\r\n"));
        ASSERT_EQ(righe.size(), 5);  // the code, three units, and nothing after the last CR LF
        ASSERT_FALSE(c.pages().empty());
        const auto testi = Testi(c.pages()[0]);
        for (int u = 0; u < 3; ++u) {
            const QStringList campi = righe[1 + u].split(u'\t');
            ASSERT_EQ(campi.size(), 7);
            EXPECT_EQ(campi[5].trimmed(), a.piano[u]);
            EXPECT_EQ(campi[6].trimmed(), a.scala[u]);
            const float riga = 14.f + u;
            EXPECT_EQ(testi.at({riga, 110.f}), a.piano[u]);
            EXPECT_EQ(testi.at({riga, 125.f}), a.scala[u]);
        }
    }
}

TEST(FloorIndexChoice, ReachesTheAllocationByStaircase) {
    for (const Attesi& a : casi) {
        SCOPED_TRACE(a.proporzionale);
        DocumentCase c(Caso(QStringLiteral("riparto"), a.proporzionale));
        c.Record();
        ASSERT_FALSE(c.pages().empty());
        const auto testi = Testi(c.pages()[0]);
        for (int u = 0; u < 3; ++u) {
            const float riga = 14.f + u;
            EXPECT_EQ(testi.at({riga, 100.f}), a.piano[u]);
            EXPECT_EQ(testi.at({riga, 112.f}), a.scala[u]);
            EXPECT_EQ(testi.at({riga, 127.f}), a.importi[u]);
        }
    }
}

}  // namespace
