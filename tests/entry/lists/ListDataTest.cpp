/*
 * Tests the readers and writers behind the lists and the general data, without any window. Each
 * test prepares a temporary job or base database, calls one reader or writer, and then reads the
 * table directly to see what was really stored.
 */
#include "BaseFixture.h"

#include "support/TempJob.h"

#include "common/GridText.h"
#include "entry/lists/CoefficientLists.h"
#include "entry/lists/GeneralData.h"

#include <gtest/gtest.h>

using testing_entry::BaseFixture;
using testing_support::TempJob;

// Only "\r\n" ends a row, and one at the end of the text starts no further row. A lone "\r" or
// "\n" is part of a cell, so "a\rb\nc" is one row.
TEST(DimensioniTesto, CountsTheRowsTheGridReadersMake) {
    const struct {
        const char16_t* testo;
        int righe;
    } casi[] = {
        {u"", 0},       {u" ", 1},         {u"a\tb\tc", 1},      {u"a\tb\tc\r\n", 1},
        {u"a\r\nb", 2}, {u"a\r\n\r\n", 2}, {u"\r\n\r\n\r\n", 3}, {u"a\rb\nc", 1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DimensioniTesto(QString::fromUtf16(c.testo)).first, c.righe)
            << QString::fromUtf16(c.testo).toStdString();
}

// Thirteen rows are stored but only indexes 0 to 10 are read. The Null at index 2 must leave its
// place empty, not move the later descriptions up.
TEST(LeggiDescrizioni, RowsCountFromZeroNullLeavesEmptyRowsPastTheEleventhIgnored) {
    QStringList righe = BaseFixture::righe(13);
    righe[2] = QString();
    BaseFixture base(righe);
    const DescrizioniListe d = LeggiDescrizioni(*DbBase);
    EXPECT_EQ(d[0], u"Lista 0");
    EXPECT_EQ(d[1], u"Lista 1");
    EXPECT_TRUE(d[2].isEmpty());
    EXPECT_EQ(d[3], u"Lista 3");
    EXPECT_EQ(d[10], u"Lista 10");
}

// Reading also writes: the missing row is added to the table, not just made up in the result.
TEST(CampiVariabili, AnEmptyTableGetsTheRowOfSevenBlanks) {
    TempJob job;
    job.db().Execute(QStringLiteral("DELETE * FROM [Variabili]"));
    const CampiVariabili campi = LeggiCampiVariabili(job.db());
    for (const QString& c : campi)
        EXPECT_EQ(c, u" ");
    auto rs = job.db().OpenRecordset(QStringLiteral("Variabili"), dao::dbOpenTable);
    EXPECT_EQ(rs->RecordCount(), 1);
}

// 31 February doesn't exist. The changed name must not be stored either, so the date has to be
// checked before the first write.
TEST(CampiDatiGenerali, AnUnreadableDateWritesNothing) {
    TempJob job;
    job.setGeneral(1, dao::Value(u"Prima"));
    CampiDatiGenerali campi = LeggiCampiDatiGenerali(job.db());
    campi[0] = QStringLiteral("Cambiata");
    campi[CampoData] = QStringLiteral("31/02/2014");
    EXPECT_FALSE(ScriviCampiDatiGenerali(job.db(), campi));
    EXPECT_EQ(LeggiCampiDatiGenerali(job.db())[0], u"Prima");

    campi[CampoData] = QStringLiteral("28/02/2014");
    EXPECT_TRUE(ScriviCampiDatiGenerali(job.db(), campi));
    auto rs = job.db().OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->MoveFirst();
    // Field 0 is the key, so campi[0] is stored in field 1.
    EXPECT_EQ(rs->Fields(1).toString(), u"Cambiata");
    EXPECT_EQ(rs->Fields(4).kind(), dao::Value::Kind::Date);
    EXPECT_EQ(rs->Fields(4).toDateTime().date(), QDate(2014, 2, 28));
}

TEST(CampiDatiGenerali, AnEmptyTableGetsARowWhoseKeyIs1AndTheSaveGoesIntoIt) {
    TempJob job;
    job.db().Execute(QStringLiteral("DELETE * FROM [Dati Generali]"));
    CampiDatiGenerali campi = LeggiCampiDatiGenerali(job.db());
    for (const QString& c : campi)
        EXPECT_TRUE(c.isEmpty());
    campi[0] = QStringLiteral("Condominio");
    EXPECT_TRUE(ScriviCampiDatiGenerali(job.db(), campi));
    auto rs = job.db().OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).toInt(), 1);
    EXPECT_EQ(rs->Fields(1).toString(), u"Condominio");
    // A text left empty is stored as Null, not as "".
    EXPECT_TRUE(rs->Fields(2).isNull());
}
