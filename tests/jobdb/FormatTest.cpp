#include "JobFixture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace jobdb_test;

namespace {

const QString kMessage =
    QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio");

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database with one marker-like table `table` whose field 0 holds `versione` (no row when
// `withRow` is false).
void makeMarker(const QString& path, const QString& table, const dao::Value& versione,
                bool withRow = true) {
    auto db = dao::Database::CreateDatabase(path, QString());
    dao::TableDef t = db->CreateTableDef(table);
    dao::Field v = t.CreateField(QStringLiteral("Versione"), dao::DataType::Text, 50);
    v.AllowZeroLength = true;
    t.AppendField(v);
    t.AppendField(t.CreateField(QStringLiteral("Utente"), dao::DataType::Text, 50));
    db->tableDefs().Append(t);
    if (withRow) {
        auto rs = db->OpenRecordset(table);
        rs->AddNew();
        rs->SetField(0, versione);
        rs->Update();
    }
}

TEST(ControllaFormato, NewJobPasses) {
    testing_support::TempDir dir;
    QString path = dir.file(QStringLiteral("ok.ZNF"));
    DbLavoro = dao::Database::CreateDatabase(path, QString());
    CreaTabelleBase();
    DbLavoro.reset();
    const QByteArray before = contentOf(path);
    testing_support::ScriptedDialogs dialogs;
    const QString chosen = path;
    ControllaFormato(path);
    EXPECT_EQ(path, chosen);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(contentOf(path), before);
}

TEST(ControllaFormato, RefusesEveryOtherFile) {
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        std::function<QString()> make;
    };
    int n = 0;
    auto file = [&] { return dir.file(QStringLiteral("f%1.ZNF").arg(++n)); };
    const Case cases[] = {
        {"marker 2010",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("2010"));
             return p;
         }},
        {"marker 2008",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("2008"));
             return p;
         }},
        {"marker Null",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), dao::Value());
             return p;
         }},
        {"marker not a number",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("duemilanove"));
             return p;
         }},
        {"marker beyond the range of a Single",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("1e39"));
             return p;
         }},
        {"marker empty text",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QString(QLatin1String("")));
             return p;
         }},
        {"marker table without rows",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), {}, false);
             return p;
         }},
        {"marker table in another letter case",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("Zenfa"), QStringLiteral("2009"));
             return p;
         }},
        {"no marker table",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("Altro"), QStringLiteral("2009"));
             return p;
         }},
        {"empty file",
         [&] {
             QString p = file();
             writeFile(p, {});
             return p;
         }},
        {"not a database",
         [&] {
             QString p = file();
             writeFile(p, QByteArray("SQLite format 2\0 but not really", 31).repeated(40));
             return p;
         }},
        {"a folder", [&] { return dir.path(); }},
        {"missing file", [&] { return dir.file(QStringLiteral("missing.ZNF")); }},
        {"a pipe",
         [&] {
             QString p = file();
             ::mkfifo(p.toUtf8().constData(), 0600);
             return p;
         }},
        {"a file that cannot be read",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("2009"));
             ::chmod(p.toUtf8().constData(), 0);
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString made = c.make();
        if (std::string(c.what) == "a file that cannot be read" &&
            ::access(made.toUtf8().constData(), R_OK) == 0)
            continue;  // run as root: every file can be read
        const bool regular = QFileInfo(made).isFile();
        const QByteArray before = regular ? contentOf(made) : QByteArray();
        testing_support::ScriptedDialogs dialogs;
        QString path = made;
        ControllaFormato(path);
        EXPECT_EQ(path, QString());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, kMessage);
        EXPECT_EQ(dialogs.shown[0].buttons, platform::mb::OKOnly);
        EXPECT_EQ(dialogs.shown[0].title, platform::AppTitle());
        if (regular) {
            EXPECT_EQ(contentOf(made), before);
        }
    }
}

}  // namespace
