/*
 * Checks that registry-style lookups and ApriDocumento are answered from the desktop's MIME
 * associations. The fixture points the XDG variables at a temporary folder holding one
 * application, usually a script that records its arguments. A test sets that application's command
 * line, opens a document and waits for the script's output file, which shows exactly how the
 * arguments were split. Environment changes go through one object that puts them back afterwards.
 */
#include "common/Settings.h"
#include "platform/Registry.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

// Creates missing parent folders and replaces an existing file. ASSERT_TRUE leaves only this
// helper on failure, not the test that called it.
void scrivi(const QString& path, const QByteArray& dati, bool eseguibile = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
    // Close before the script is run: this flushes the data, and Linux refuses to execute a file
    // that is still open for writing.
    f.close();
    if (eseguibile) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Waits for the started program to write down the arguments it was given.
QStringList argomentiRicevuti(const QString& file) {
    QDeadlineTimer limite(10000);
    while (!limite.hasExpired()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray dati = f.readAll();
            // The end mark tells a program started without arguments from one that has not written
            // yet.
            if (dati.endsWith("<end>\n")) {
                QStringList out = QString::fromUtf8(dati).split(u'\n');
                // Splitting "--x\n<end>\n" gives "--x", "<end>" and an empty last piece; the two
                // removals leave just the arguments.
                out.removeLast();
                out.removeLast();
                return out;
            }
        }
        QThread::msleep(20);
    }
    // A marker instead of an empty list, because an empty list is a valid result: started with no
    // arguments.
    return {u"<nothing started>"_qs};
}

// Sets or removes environment variables and restores them when destroyed.
class VariabiliAmbiente {
public:
    void imposta(const char* nome, const QString& valore) {
        // Only the value from before the first change is kept; a second change of the same name
        // must not overwrite it.
        if (!vecchie_.contains(nome)) vecchie_.insert(nome, qgetenv(nome));
        qputenv(nome, valore.toUtf8());
    }
    void togli(const char* nome) {
        if (!vecchie_.contains(nome)) vecchie_.insert(nome, qgetenv(nome));
        qunsetenv(nome);
    }
    ~VariabiliAmbiente() {
        for (auto it = vecchie_.cbegin(); it != vecchie_.cend(); ++it) {
            // A null value means the variable did not exist, so it is removed again and not set to
            // empty.
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    QHash<QByteArray, QByteArray> vecchie_;
};

// A desktop of its own: config and data folders with one application that records its
// arguments, set as the default for plain text.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        env.imposta("XDG_CONFIG_HOME", dir.file(u"config"_qs));
        env.imposta("XDG_CONFIG_DIRS", dir.file(u"etc"_qs));
        env.imposta("XDG_DATA_HOME", dir.file(u"data"_qs));
        // The system folder stays on the path so that the shared MIME definitions can still be
        // found.
        env.imposta("XDG_DATA_DIRS", dir.file(u"share"_qs) + u":/usr/share"_qs);
        // Desktop-specific association lists take precedence over the general one, so the desktop
        // of the person running the tests must not count.
        env.togli("XDG_CURRENT_DESKTOP");
        registratore = dir.file(u"bin/registra"_qs);
        uscita = dir.file(u"args.txt"_qs);
        // Writes one argument per line to a .tmp file and renames it when complete, so the reader
        // does not meet half a list. mv has a full path because one test replaces PATH.
        scrivi(registratore,
               "#!/bin/sh\nout=\"$ZENFA_ARGS_OUT\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
               "\"$out.tmp\"; done\nprintf '<end>\\n' >> \"$out.tmp\"\n/bin/mv \"$out.tmp\" "
               "\"$out\"\n",
               true);
        env.imposta("ZENFA_ARGS_OUT", uscita);
    }
    void applicazione(const QByteArray& exec, const QByteArray& mime = "text/plain") {
        scrivi(dir.file(u"data/applications/zenfa-test.desktop"_qs),
               "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\nMimeType=" + mime +
                   ";\n");
        // The first default names an entry that does not exist; the lookup has to pass over it and
        // take the second.
        scrivi(dir.file(u"config/mimeapps.list"_qs),
               "[Default Applications]\n" + mime + "=missing.desktop;zenfa-test.desktop;\n");
    }
    TempDir dir;
    // Declared after dir, so it is destroyed first and the environment is restored before the
    // folder goes.
    VariabiliAmbiente env;
    QString registratore;
    QString uscita;
};

}  // namespace

TEST(SplitCommandLine, FollowsTheQuotingRulesOfDesktopEntries) {
    // Inside double quotes a backslash makes the next quote, backslash or dollar sign literal. A
    // quoted nothing still counts as an argument, and a semicolon has no special meaning: "x;rm"
    // stays one word.
    const std::pair<QString, QStringList> casi[] = {
        {u"prog %1"_qs, {u"prog"_qs, u"%1"_qs}},
        {u"  \"/opt/my app/run\"   --x \"%1\" "_qs, {u"/opt/my app/run"_qs, u"--x"_qs, u"%1"_qs}},
        {u"a \"q\\\"uote\" \"b\\\\s\" \"\\$HOME\""_qs,
         {u"a"_qs, u"q\"uote"_qs, u"b\\s"_qs, u"$HOME"_qs}},
        {u"a \"\""_qs, {u"a"_qs, u""_qs}},
        {u"x;rm -rf ~"_qs, {u"x;rm"_qs, u"-rf"_qs, u"~"_qs}},
        {u""_qs, {}},
    };
    for (const auto& [in, out] : casi)
        EXPECT_EQ(platform::registry::splitCommandLine(in), out);
}

TEST_F(Desktop, TheAssociationComesFromTheMimeDatabase) {
    applicazione("/usr/bin/editor --open=%U %i %c");
    QVariant classe;
    LeggiChiaveHKCR(u".txt"_qs, QString(), classe);
    EXPECT_EQ(classe.toString(), u"zenfa-test.desktop"_qs);
    QVariant comando;
    LeggiChiaveHKCR(u"zenfa-test.desktop\\shell\\open\\command"_qs, QString(), comando);
    // %U turns into %1, while %i and %c are dropped; the two blanks at the end are those that
    // stood before them.
    EXPECT_EQ(comando.toString(), u"/usr/bin/editor --open=%1  "_qs);

    // A lookup that finds nothing must leave the caller's variable alone, so one value goes
    // through four such lookups and is checked once.
    QVariant invariato(u"before"_qs);
    LeggiChiaveHKCR(u".zzqqxx-unknown"_qs, QString(), invariato);
    LeggiChiaveHKCR(QString(), QString(), invariato);
    LeggiChiaveHKCR(u"nothing.desktop\\shell\\open\\command"_qs, QString(), invariato);
    LeggiChiaveHKCR(u".txt"_qs, u"NotDefault"_qs, invariato);
    EXPECT_EQ(invariato.toString(), u"before"_qs);

    const auto chiusa = platform::registry::openClassesRoot(u".zzqqxx-unknown"_qs);
    QVariant v;
    // The value reader reports failure by a nonzero result, here for a key that could not be
    // found.
    EXPECT_NE(LeggiValoreRegistro(chiusa, QString(), v), 0);
    EXPECT_EQ(LeggiValoreRegistro(platform::registry::openClassesRoot(u".txt"_qs), QString(), v),
              0);
    EXPECT_EQ(v.toString(), u"zenfa-test.desktop"_qs);
}

TEST_F(Desktop, TheFileNameArrivesAsOneArgument) {
    applicazione(registratore.toUtf8() + " --file=%f %SystemRoot%/x");
    env.imposta("SystemRoot", u"/sysroot"_qs);
    // The name holds quotes, shell syntax, %1 and a variable that is set. It must arrive letter
    // for letter, while the same %SystemRoot% in the command line itself is expanded to
    // "/sysroot". The file is not created.
    const QString nome = dir.file(u"a b\"; touch pwned; $(touch pwned2) %1 %SystemRoot%.txt"_qs);
    ApriDocumento(nome);
    EXPECT_EQ(argomentiRicevuti(uscita), (QStringList{u"--file="_qs + nome, u"/sysroot/x"_qs}));
    // If a shell had read the command, its touch commands would have left these files.
    EXPECT_FALSE(QFile::exists(u"pwned"_qs));
    EXPECT_FALSE(QFile::exists(dir.file(u"pwned"_qs)));
    EXPECT_FALSE(QFile::exists(u"pwned2"_qs));
}

TEST_F(Desktop, AQuotedPlaceholderIsReplacedOnce) {
    applicazione("\"" + registratore.toUtf8() + "\" \"%f\" --after \"x y\"");
    const QString nome = dir.file(u"con \"virgolette\".txt"_qs);
    ApriDocumento(nome);
    // The quotes within the name do not split it again, and the argument after the placeholder
    // keeps its blank.
    EXPECT_EQ(argomentiRicevuti(uscita), (QStringList{nome, u"--after"_qs, u"x y"_qs}));
}

TEST_F(Desktop, WithoutAPlaceholderTheFileIsAppended) {
    applicazione("\"" + registratore.toUtf8() + "\" --new-window");
    const QString nome = dir.file(u"nota finale.txt"_qs);
    ApriDocumento(nome);
    EXPECT_EQ(argomentiRicevuti(uscita), (QStringList{u"--new-window"_qs, nome}));
}

TEST_F(Desktop, WithoutAnAssociationNothingHappens) {
    applicazione(registratore.toUtf8() + " %f");
    // The last case has its dot in the folder name only; taking that for the extension would start
    // the text application set up above.
    const QString casi[] = {u"senza-punto"_qs, u"file.zzqqxx-unknown"_qs, u""_qs,
                            u"dir.txt/senza"_qs};
    for (const QString& c : casi)
        EXPECT_NO_THROW(ApriDocumento(c)) << c.toStdString();
    // Gives a program started by mistake time to write its file before its absence is checked.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(uscita));
}

TEST_F(Desktop, TheCalculatorIsTheDesktops) {
    // With only this folder on PATH, calculators installed on the machine cannot be picked.
    env.imposta("PATH", dir.file(u"bin"_qs));
    QFile::copy(registratore, dir.file(u"bin/galculator"_qs));
    // Read permission is needed besides execute, since sh has to open the script.
    QFile(dir.file(u"bin/galculator"_qs)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QFile::copy(registratore, dir.file(u"bin/xcalc"_qs));
    QFile(dir.file(u"bin/xcalc"_qs)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(platform::registry::programForWindowsName(u"CALC.EXE"_qs),
              dir.file(u"bin/galculator"_qs));
    // The variable is a colon-separated list; GNOME counts although it comes second.
    env.imposta("XDG_CURRENT_DESKTOP", u"ubuntu:GNOME"_qs);
    EXPECT_EQ(platform::registry::calculatorCandidates().front(), u"gnome-calculator"_qs);
    env.imposta("XDG_CURRENT_DESKTOP", u"KDE"_qs);
    EXPECT_EQ(platform::registry::calculatorCandidates().front(), u"kcalc"_qs);
    EXPECT_EQ(platform::registry::calculatorCandidates().size(), 7);

    QString calc = u"calc.exe"_qs;
    ApriDocumento(calc);
    // An empty list proves that a copy ran and that the program name was not passed on as an
    // argument.
    EXPECT_EQ(argomentiRicevuti(uscita), QStringList());
}

TEST_F(Desktop, WithoutACalculatorTheErrorIsFileNotFound) {
    // This folder is never created, so no candidate can be found.
    env.imposta("PATH", dir.file(u"vuota"_qs));
    try {
        ApriDocumento(u"calc.exe"_qs);
        // FAIL returns from the test without throwing, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), u"Impossibile trovare il file"_qs);
    }
    EXPECT_THROW(ApriDocumento(u"/somewhere/other.exe"_qs), platform::RuntimeError);
}
