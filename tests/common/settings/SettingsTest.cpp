/*
 * Checks reading and writing of the ini file through LeggiIni and ScriviIni, mostly by comparing
 * the file byte for byte with what is expected. Each test works in its own temporary program
 * folder, from which FileIni builds the path. Reading is lenient about case and blanks and gives a
 * null value for whatever it cannot find; writing changes one key and must leave the other lines
 * alone. The last tests take away access rights and run the calls as another user.
 */
#include "common/Settings.h"
#include "support/AnotherUser.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testing_support::asAnotherUser;
using testing_support::handToAnotherUser;
using testing_support::TempDir;

namespace {

// A file that cannot be opened reads as empty, so an empty result alone does not show that the
// file exists.
QByteArray leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opened without text mode, so the CR and LF bytes reach the disk exactly as the test gives them.
void scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

class Ini : public ::testing::Test {
protected:
    void SetUp() override { ImpostaCartellaProgramma(dir.path()); }
    // A null folder brings back the default, the application's own directory, before the temporary
    // folder is removed.
    void TearDown() override { ImpostaCartellaProgramma(QString()); }
    TempDir dir;
};

}  // namespace

TEST_F(Ini, TheFileIsInTheProgramFolder) {
    EXPECT_EQ(FileIni(), QDir(dir.path()).filePath(u"Zenfa.ini"_qs));
    ImpostaCartellaProgramma(QString());
    EXPECT_EQ(CartellaProgramma(), QCoreApplication::applicationDirPath());
}

TEST_F(Ini, ReadingFollowsTheProfileRules) {
    const QByteArray lungo(300, 'p');
    // Each line tries one rule: blanks around names and values are ignored, quotes are removed but
    // keep the blanks inside them, and an empty value counts as missing. When a section name
    // occurs twice, only the first one is searched, so Other is not found.
    scrivi(FileIni(),
           "; settings\r\n"
           "[Main]\r\n"
           "File1=/home/a/primo.ZNF\r\n"
           "  file2 =   /home/a/secondo.ZNF  \r\n"
           "File3=\r\n"
           "File4=" +
               lungo +
               "\r\n"
               "Quoted=\"  spazi  \"\r\n"
               "Accenti=Unità\r\n"
               "\r\n"
               "[ parametri ]\r\n"
               "TabUI0=1200\r\n"
               "[Main]\r\n"
               "Other=second section with the same name is not read\r\n");
    struct Caso {
        QString sezione, chiave;
        QVariant atteso;
    };
    const Caso casi[] = {
        {u"Main"_qs, u"File1"_qs, u"/home/a/primo.ZNF"_qs},
        {u"MAIN"_qs, u"FILE2"_qs, u"/home/a/secondo.ZNF"_qs},
        {u"Main"_qs, u"File3"_qs, {}},
        {u"Main"_qs, u"File4"_qs, QString(254, u'p')},
        {u"Main"_qs, u"Quoted"_qs, u"  spazi  "_qs},
        {u"Main"_qs, u"Accenti"_qs, u"Unità"_qs},
        {u"Main"_qs, u"File9"_qs, {}},
        {u"Main"_qs, u"Other"_qs, {}},
        {u"Main"_qs, u"; settings"_qs, {}},
        {u"Parametri"_qs, u"tabui0"_qs, u"1200"_qs},
        {u"Parametri"_qs, u"File1"_qs, {}},
        {u"Variabili"_qs, u"Colonna0"_qs, {}},
    };
    for (const auto& c : casi) {
        const QVariant v = LeggiIni(c.sezione, c.chiave, FileIni());
        // A null and an empty value give the same string, so only this comparison tells a missing
        // key from one with empty text.
        EXPECT_EQ(v.isNull(), c.atteso.isNull()) << c.chiave.toStdString();
        EXPECT_EQ(v.toString(), c.atteso.toString()) << c.chiave.toStdString();
    }
}

TEST_F(Ini, WritingCreatesTheFileSectionAndKey) {
    ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"/j/a.ZNF"_qs);
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Main]\nFile1=/j/a.ZNF\n"));
    ScriviIni(u"Main"_qs, u"File2"_qs, FileIni(), u"/j/b.ZNF"_qs);
    ScriviIni(u"Parametri"_qs, u"TabUI0"_qs, FileIni(), u"1500"_qs);
    // Section and key are matched without regard to case. The header keeps its spelling, while the
    // key line is replaced whole and takes the new one, file1.
    ScriviIni(u"MAIN"_qs, u"file1"_qs, FileIni(), u"/j/c.ZNF"_qs);
    EXPECT_EQ(leggi(FileIni()),
              QByteArray("[Main]\nfile1=/j/c.ZNF\nFile2=/j/b.ZNF\n[Parametri]\nTabUI0=1500\n"));
    EXPECT_EQ(LeggiIni(u"main"_qs, u"FILE1"_qs, FileIni()).toString(), u"/j/c.ZNF"_qs);

    // Writing a null value makes the key read as missing afterwards.
    ScriviIni(u"Main"_qs, u"File2"_qs, FileIni(), QString());
    EXPECT_TRUE(LeggiIni(u"Main"_qs, u"File2"_qs, FileIni()).isNull());

    const QString lungo(300, u'x');
    ScriviIni(u"Main"_qs, u"File3"_qs, FileIni(), lungo);
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File3"_qs, FileIni()).toString(), lungo.left(254));
    // Hidden files are listed too, so a temporary file left behind by a write would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Zenfa.ini"_qs});
}

TEST_F(Ini, WritingKeepsEveryOtherLine) {
    // The bytes \xff and \xfe are not valid UTF-8: a write that decoded and encoded the whole file
    // again would change them. The last line has no ending, which matters once a section is
    // appended.
    const QByteArray prima =
        "; kept comment\r\n"
        "junk line without equals\r\n"
        "[Main]\r\n"
        "File1 = old\r\n"
        "  weird = spacing  \r\n"
        "\xff\xfe binary \x01\x02=?\r\n"
        "\r\n"
        "[Other]\r\n"
        "File1=not this one\r\n"
        "last line without ending";
    scrivi(FileIni(), prima);
    ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"new"_qs);
    QByteArray atteso = prima;
    // Only the key's own line is rewritten, without the blanks around "="; its CRLF stays, and so
    // does File1 under Other.
    atteso.replace("File1 = old", "File1=new");
    EXPECT_EQ(leggi(FileIni()), atteso);

    ScriviIni(u"Main"_qs, u"File2"_qs, FileIni(), u"added"_qs);
    // A new key goes after the section's last line that is not blank, so the empty line still
    // separates it from the next header.
    atteso.replace("=?\r\n\r\n[Other]", "=?\r\nFile2=added\r\n\r\n[Other]");
    EXPECT_EQ(leggi(FileIni()), atteso);

    ScriviIni(u"Nuova"_qs, u"K"_qs, FileIni(), u"v"_qs);
    // The unfinished last line is ended first, or the header would be glued to it. New lines take
    // the CRLF the file already uses.
    atteso += "\r\n[Nuova]\r\nK=v\r\n";
    EXPECT_EQ(leggi(FileIni()), atteso);
    EXPECT_EQ(LeggiIni(u"Other"_qs, u"File1"_qs, FileIni()).toString(), u"not this one"_qs);
}

TEST_F(Ini, AValueWithALineBreakAddsNoKeys) {
    ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"/j/a.ZNF"_qs);
    // The break would turn the rest of the value into a File2 line. The write stores an empty
    // value instead, so the old path is gone as well.
    ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"/j/x\nFile2=/evil"_qs);
    EXPECT_TRUE(LeggiIni(u"Main"_qs, u"File1"_qs, FileIni()).isNull());
    EXPECT_TRUE(LeggiIni(u"Main"_qs, u"File2"_qs, FileIni()).isNull());
    // A line break in the section or key name makes the write do nothing: the file below still has
    // the one section and the one key.
    ScriviIni(u"Main]\n[X"_qs, u"K"_qs, FileIni(), u"v"_qs);
    ScriviIni(u"Main"_qs, u"K=1\nJ"_qs, FileIni(), u"v"_qs);
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Main]\nFile1=\n"));
}

TEST_F(Ini, ALastLineEndingInABareCrMeansTheSameBeforeAndAfterAWrite) {
    // A key: its value is read without the CR, and stays so once a line follows it.
    scrivi(FileIni(), "[Main]\nFile1=/j/a.ZNF\r");
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, FileIni()).toString(), u"/j/a.ZNF"_qs);
    ScriviIni(u"Parametri"_qs, u"TabUI0"_qs, FileIni(), u"1200"_qs);
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, FileIni()).toString(), u"/j/a.ZNF"_qs);
    EXPECT_EQ(LeggiIni(u"Parametri"_qs, u"TabUI0"_qs, FileIni()).toString(), u"1200"_qs);
    // The lone CR is completed to CRLF by adding just the LF, so the value gains no character; the
    // lines added after it end in LF like the first one.
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Main]\nFile1=/j/a.ZNF\r\n[Parametri]\nTabUI0=1200\n"));

    // A section header: the key written into it is the one read back, and the keys of the
    // section before keep their values.
    scrivi(FileIni(), "[Altro]\nFile1=/j/b.ZNF\n[Main\r");
    ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"/j/c.ZNF"_qs);
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, FileIni()).toString(), u"/j/c.ZNF"_qs);
    EXPECT_EQ(LeggiIni(u"Altro"_qs, u"File1"_qs, FileIni()).toString(), u"/j/b.ZNF"_qs);
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Altro]\nFile1=/j/b.ZNF\n[Main\r\nFile1=/j/c.ZNF\n"));
}

TEST_F(Ini, BadFilesDoNoHarm) {
    const QString cartella = dir.file(u"cartella.ini"_qs);
    QDir().mkpath(cartella);
    const QString garbage = dir.file(u"garbage.ini"_qs);
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    scrivi(garbage, bytes);
    const QString mancante = dir.file(u"manca/del/tutto/Zenfa.ini"_qs);
    const QString vuoto = dir.file(u"vuoto.ini"_qs);
    scrivi(vuoto, {});

    struct Caso {
        const char* nome;
        QString file;
    };
    const Caso casi[] = {
        {"directory", cartella},      {"binary garbage", garbage},
        {"missing folder", mancante}, {"empty file", vuoto},
        {"empty name", QString()},    {"process memory", u"/proc/self/mem"_qs},
    };
    for (const auto& c : casi) {
        EXPECT_TRUE(LeggiIni(u"Main"_qs, u"File1"_qs, c.file).isNull()) << c.nome;
        // For each of these names the write has to return quietly; what it left on disk is checked
        // after the loop for the directory, the missing folder and the garbage.
        ScriviIni(u"Main"_qs, u"File1"_qs, c.file, u"x"_qs);
    }
    EXPECT_TRUE(QFileInfo(cartella).isDir());
    // A write does not create the folders missing from its path.
    EXPECT_FALSE(QFileInfo::exists(mancante));
    // garbage stays byte for byte, the new section follows it
    const QByteArray dopo = leggi(garbage);
    EXPECT_TRUE(dopo.startsWith(bytes));
    EXPECT_EQ(LeggiIni(u"Main"_qs, u"File1"_qs, garbage).toString(), u"x"_qs);
}

TEST_F(Ini, AnUnreadableFileReadsAsMissingAndIsNotRewritten) {
    scrivi(FileIni(), "[Main]\nFile1=a\n");
    // Permission bits do not hold back root, so the files are handed to another user and the calls
    // run as that user.
    ASSERT_TRUE(handToAnotherUser(dir.path()) && handToAnotherUser(FileIni()));
    ASSERT_EQ(chmod(QFile::encodeName(FileIni()).constData(), 0), 0);
    const int result = asAnotherUser([] {
        // The outcome comes back as the return value: 1 means that the unreadable file still gave
        // a value.
        if (!LeggiIni(u"Main"_qs, u"File1"_qs, FileIni()).isNull()) return 1;
        ScriviIni(u"Main"_qs, u"File2"_qs, FileIni(), u"b"_qs);
        return 0;
    });
    // Access is given back before the checks, since leggi would otherwise read an unopenable file
    // as empty. Had the write taken the file for a missing one, File1=a would be gone.
    chmod(QFile::encodeName(FileIni()).constData(), 0600);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Main]\nFile1=a\n"));
}

TEST_F(Ini, AWriteIntoAReadOnlyFolderLeavesTheFileAsItWas) {
    scrivi(FileIni(), "[Main]\nFile1=a\n");
    ASSERT_TRUE(handToAnotherUser(dir.path()) && handToAnotherUser(FileIni()));
    // Mode 0500 lets the user enter and list the folder but not create, rename or delete anything
    // in it; the file's own mode is not touched.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const int result = asAnotherUser([] {
        ScriviIni(u"Main"_qs, u"File1"_qs, FileIni(), u"b"_qs);
        return 0;
    });
    // Write access must return before the fixture ends, so that the temporary folder can be
    // emptied.
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(leggi(FileIni()), QByteArray("[Main]\nFile1=a\n"));
}
