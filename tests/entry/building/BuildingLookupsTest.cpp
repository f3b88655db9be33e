/*
 * Checks what LeggiDatiFinestra, CodiciScala and CaricaListe make of a job's data. A case that
 * needs a job makes its own TempJob, writes the rows first and then reads through job.db(), so no
 * case depends on another. The two cases on long staircase tables need no job: they give
 * CodiciScala its text directly, with tabs between cells and a line break after each line.
 */
#include "entry/building/BuildingLookups.h"

#include "support/TempJob.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using testing_support::TempJob;
using testing_support::Value;
using Azione = NomeTabella::Azione;

TEST(BuildingLookups, TableNamesHideShowOrLeaveTheirBoxes) {
    TempJob job;
    // Names count from 1 and tabelle from 0, so name 4 comes back in tabelle[3]. Outer blanks are
    // cut, a name of blanks alone gives Lascia, and a name not set gives Nascondi.
    job.setTableName(1, Value(u"  Scale  "_qs));
    job.setTableName(2, Value(u"   "_qs));
    job.setTableName(4, Value(u"Ascensore"_qs));
    const DatiFinestra d = LeggiDatiFinestra(job.db());
    EXPECT_EQ(d.tabelle[0].azione, Azione::Mostra);
    EXPECT_EQ(d.tabelle[0].testo, u"Scale");
    EXPECT_EQ(d.tabelle[1].azione, Azione::Lascia);
    EXPECT_EQ(d.tabelle[2].azione, Azione::Nascondi);
    EXPECT_EQ(d.tabelle[3].testo, u"Ascensore");
    for (int k = 4; k < 10; ++k)
        EXPECT_EQ(d.tabelle[static_cast<size_t>(k)].azione, Azione::Nascondi) << k;
}

TEST(BuildingLookups, StaircaseCodesSkipEmptyLinesAndKeepDuplicates) {
    TempJob job;
    job.setStaircases({{u"A"_qs, u"Scala A"_qs, u"50"_qs},
                       {u""_qs, u"senza codice"_qs},
                       {u"B"_qs},
                       {u"A"_qs, u"di nuovo"_qs}});
    EXPECT_EQ(LeggiDatiFinestra(job.db()).codiciScala, (QStringList{u"A"_qs, u"B"_qs, u"A"_qs}));
}

TEST(BuildingLookups, AStaircaseTableOfMoreThanAHundredLinesIsReadWhole) {
    QString testo;
    for (int i = 1; i <= 150; ++i)
        testo += QStringLiteral("C%1\tScala\t1\textra\textra\r\n").arg(i);
    const QStringList codici = CodiciScala(testo);
    ASSERT_EQ(codici.size(), 150);
    EXPECT_EQ(codici.back(), u"C150");
}

TEST(BuildingLookups, AStaircaseTableTakesMemoryAsItsTextDoesWhateverItsWidestLine) {
    // 2001 lines, the last with 32000 empty cells: as a grid of every line by the widest one
    // it would hold 64 million cells, some 1.5 GB.
    QString testo;
    for (int i = 1; i <= 2000; ++i)
        testo += QStringLiteral("C%1\tScala\r\n").arg(i);
    testo += QStringLiteral("W") + QString(32000, u'\t') + QStringLiteral("\r\n");
    rusage prima{};
    getrusage(RUSAGE_SELF, &prima);
    const QStringList codici = CodiciScala(testo);
    rusage dopo{};
    getrusage(RUSAGE_SELF, &dopo);
    ASSERT_EQ(codici.size(), 2001);
    EXPECT_EQ(codici.front(), u"C1");
    EXPECT_EQ(codici.back(), u"W");
    // ru_maxrss is the peak of the whole process, in kilobytes on Linux, so the difference is how
    // far the call raised that peak: it must stay under 100 MB. The text is built before the first
    // reading and does not count.
    EXPECT_LT(dopo.ru_maxrss - prima.ru_maxrss, 100 * 1024);
}

TEST(BuildingLookups, LevelsAreDistinctAscendingAndAbsentWithoutUnits) {
    TempJob job;
    EXPECT_FALSE(LeggiDatiFinestra(job.db()).livelli);
    job.addUnit({1, {}, Value(u"terra"_qs)});
    job.addUnit({2, {}, Value(u"1"_qs)});
    job.addUnit({3, {}, Value(u"2"_qs)});
    job.addUnit({4, {}, Value(u"1"_qs)});
    // A unit without a level adds no entry, and the two units at level 1 share one.
    job.addUnit({5});
    EXPECT_EQ(LeggiDatiFinestra(job.db()).livelli, (QStringList{u"1"_qs, u"2"_qs, u"terra"_qs}));
}

TEST(BuildingLookups, LevelsDifferingOnlyInLetterCaseAreOneEntryAccentedOnesToo) {
    TempJob job;
    job.addUnit({1, {}, Value(QString::fromUtf16(u"Àttico"))});
    job.addUnit({2, {}, Value(u"terra"_qs)});
    job.addUnit({3, {}, Value(QString::fromUtf16(u"àttico"))});
    job.addUnit({4, {}, Value(u"Terra"_qs)});
    const std::optional<QStringList> livelli = LeggiDatiFinestra(job.db()).livelli;
    ASSERT_TRUE(livelli);
    ASSERT_EQ(livelli->size(), 2) << livelli->join(u'|').toStdString();
    // Which of the two spellings is kept is left open; the count must be one for each pair.
    EXPECT_EQ(livelli->filter(u"terra"_qs, Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(livelli->filter(QString::fromUtf16(u"àttico"), Qt::CaseInsensitive).size(), 1);
}

TEST(BuildingLookups, TheMissingGeneralDataRowIsAdded) {
    TempJob job;
    job.db().Execute(QStringLiteral("DELETE * FROM [Dati Generali];"));
    // The read itself puts the row back, with 1 in its first field, so this call changes the job.
    const DatiFinestra d = LeggiDatiFinestra(job.db());
    EXPECT_EQ(d.tabelle[0].azione, Azione::Nascondi);
    EXPECT_TRUE(d.codiciScala.isEmpty());
    auto rs = job.db().OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).toInt(), 1);
}

TEST(BuildingLookups, CoefficientListEntriesEndWithTheirFirstEmptyValue) {
    TempJob job;
    // A code goes in brackets before its value, as in "[A] 1.00". The empty third value is kept as
    // the last entry, and 0.80 after it is dropped.
    job.setList(2, {{u"1.00"_qs, u"A"_qs, u"Buono"_qs}, {u"0.90"_qs}, {u""_qs}, {u"0.80"_qs}});
    job.setList(3, Value());
    VociLista scelte;
    // A Null list leaves the entries already held here untouched.
    scelte.Voci[3] = {u"tenuta"_qs};
    CaricaListe(job.db(), scelte);
    EXPECT_EQ(scelte.Voci[2], (std::vector<QString>{u"[A] 1.00"_qs, u"0.90"_qs, u""_qs}));
    EXPECT_EQ(scelte.Voci[3], (std::vector<QString>{u"tenuta"_qs}));
}

}  // namespace
