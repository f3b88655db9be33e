/*
 * Opens a private copy of the built Zenfa.mdb through ApriDbBase and checks its coefficient
 * descriptions, its page table and the error for a missing file. SetUp puts the copy and an ini
 * file with a password entry into a temporary folder, so a test may write to the database or
 * delete it without touching the built one.
 */
#include "NewJobFixture.h"

#include <QCoreApplication>
#include <QFile>

using namespace jobdb_test;
namespace err = dao::err;

namespace {

// A program folder holding a copy of the Zenfa.mdb that the build made.
class BaseDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QStringLiteral(ZENFA_TEST_PROGRAM_DIR);
        const QString built = folder + QStringLiteral("/Zenfa.mdb");
        ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
        ASSERT_TRUE(QFile::copy(built, dir.file(QStringLiteral("Zenfa.mdb"))));
        // QFile::copy carries the permissions over, so a read-only original would give a copy that
        // the print-table test could not write to.
        QFile::setPermissions(dir.file(QStringLiteral("Zenfa.mdb")),
                              QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(dir.file(QStringLiteral("Zenfa.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\r\nPassword=segreta\r\n");
    }
    testing_support::TempDir dir;
};

TEST_F(BaseDatabase, HoldsTheCoefficientDescriptions) {
    auto db = ApriDbBase(dir.path());
    auto rs = db->OpenRecordset(QStringLiteral("Coefficenti"), dao::dbOpenSnapshot);
    // RecordCount is only held within bounds here; the walk to Eof below settles the exact number,
    // seven.
    ASSERT_GE(rs->RecordCount(), 7);
    ASSERT_LE(rs->RecordCount(), 11);
    QStringList seen;
    for (int r = 0; !rs->Eof(); ++r, rs->MoveNext()) {
        ASSERT_FALSE(rs->Fields(0).isNull()) << r;
        seen << rs->Fields(0).toString();
    }
    EXPECT_EQ(seen.size(), 7);
    EXPECT_EQ(seen.removeDuplicates(), 0);
}

TEST_F(BaseDatabase, PrintTableTakesOneRowPerPage) {
    auto db = ApriDbBase(dir.path());
    const dao::TableDef def = db->tableDefs().Item(QStringLiteral("Stampa"));
    ASSERT_EQ(def.Fields.size(), 2u);
    EXPECT_EQ(def.Fields[0].Attributes & dao::dbAutoIncrField, dao::dbAutoIncrField);
    EXPECT_EQ(def.Fields[1].Name, QStringLiteral("NumeroPagina"));
    EXPECT_EQ(def.Fields[1].Type, dao::DataType::Integer);
    ASSERT_NE(def.primaryIndex(), nullptr);
    EXPECT_EQ(def.primaryIndex()->Name, QStringLiteral("PrimaryKey"));

    // The second round empties what the first one wrote, so three rows remain and not six.
    for (int preview = 0; preview < 2; ++preview) {
        db->Execute(QStringLiteral("DELETE * FROM STAMPA;"));
        auto rs = db->OpenRecordset(QStringLiteral("Stampa"), dao::dbOpenTable);
        rs->setIndex(QStringLiteral("PrimaryKey"));
        for (int p = 1; p <= 3; ++p) {
            rs->AddNew();
            // Field 0 numbers itself, so only the page number is set.
            rs->SetField(1, p);
            rs->Update();
        }
        rs->Close();
    }
    auto rs = db->OpenRecordset(QStringLiteral("Stampa"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_EQ(rs->RecordCount(), 3);
    for (int p = 1; p <= 3; ++p, rs->MoveNext())
        EXPECT_EQ(rs->Fields(1).toInt(), p);
    rs->MoveFirst();
    EXPECT_EQ(errorOf([&] {
                  rs->AddNew();
                  // Integer is a 16-bit type that ends at 32767, so 40000 cannot be converted.
                  rs->SetField(1, 40000);
                  rs->Update();
              }),
              err::DataTypeConversion);
}

TEST_F(BaseDatabase, MissingFileIsAnError) {
    QFile::remove(dir.file(QStringLiteral("Zenfa.mdb")));
    EXPECT_EQ(errorOf([&] { ApriDbBase(dir.path()); }), err::FileNotFound);
}

}  // namespace
