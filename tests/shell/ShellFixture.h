#pragma once

// A program folder of its own (Zenfa.mdb copied from the build, Zenfa.ini as a test writes it), a
// folder for the jobs, scripted dialogs, and the main window started as the program starts it,
// with the splash closed by Esc.

#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace testing_shell {

using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using Kind = ScriptedDialogs::Shown::Kind;

inline void azzeraGlobali() {
    if (DbLavoro) DbLavoro->Close();
    DbLavoro.reset();
    PathLavoro.clear();
    CartellaLavoro.clear();
    if (DbBase) DbBase->Close();
    DbBase.reset();
}

inline QByteArray contenuto(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void scrivi(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        azzeraGlobali();
        const QString cartella = QStringLiteral(ZENFA_TEST_PROGRAM_DIR);
        const QString base = cartella + QStringLiteral("/Zenfa.mdb");
        ASSERT_TRUE(QFile::copy(base, programma.file(QStringLiteral("Zenfa.mdb"))))
            << "the build places Zenfa.mdb in " << base.toStdString();
        ImpostaCartellaProgramma(programma.path());
    }

    void TearDown() override {
        main.reset();
        azzeraGlobali();
        ImpostaCartellaProgramma(QString());
    }

    void scriviIni(const QByteArray& text) {
        scrivi(programma.file(QStringLiteral("Zenfa.ini")), text);
    }

    // Starts the program; `splashVisto` tells whether the splash was up, modal, over the shown
    // main window.
    void avvia() {
        main = std::make_unique<Main>();
        auto* attesa = new QTimer;
        attesa->setInterval(5);
        QObject::connect(attesa, &QTimer::timeout, attesa, [this, attesa] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            attesa->stop();
            attesa->deleteLater();
            splashVisto = w->objectName() == u"frmSplash" && main->isVisible();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        attesa->start();
        main->MDIForm_Load();
    }

    // A new job through File > "&Nuovo ...": the path of the job made.
    QString nuovoLavoro(const QString& name) {
        dialogs.answerFile(lavori.file(name));
        main->VoceFile(3)->trigger();
        return PathLavoro;
    }

    void apri(const QString& path) {
        dialogs.answerFile(path);
        main->VoceFile(4)->trigger();
    }

    QString pannello3() const { return main->pannello(3)->text(); }

    // The recent list as the menu shows it: the paths of the visible items 13 to 16.
    QStringList recenti() const {
        QStringList out;
        for (int i = Main::PrimaVoceRecente; i <= Main::UltimaVoceRecente; ++i)
            if (main->VoceFile(i)->isVisible())
                out << main->itemCaption(static_cast<int16_t>(i)).mid(3);
        return out;
    }

    QList<ScriptedDialogs::Shown> mostrati(Kind kind) const {
        QList<ScriptedDialogs::Shown> out;
        for (const auto& s : dialogs.shown)
            if (s.kind == kind) out << s;
        return out;
    }

    bool erroreMostrato() const {
        for (const QString& m : dialogs.messages())
            if (m.startsWith(u"The following Error occurred:")) return true;
        return false;
    }

    TempDir programma;
    TempDir lavori;
    ScriptedDialogs dialogs;
    std::unique_ptr<Main> main;
    bool splashVisto = false;
};

}  // namespace testing_shell
