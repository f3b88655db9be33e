#pragma once

// A small job open as DbLavoro, its calculation arrays, an engine on a recording printer, the
// page files and the ".out" files in a folder of the test's own, and scripted dialogs.

#include "calc/CalcData.h"
#include "common/Settings.h"
#include "printing/PageEngine.h"

#include "support/FakeSurface.h"
#include "support/TempJob.h"
#include "support/PreviewSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QTest>

namespace testing_calc {

using testing_support::FakeSurface;
using testing_support::TempJob;
using testing_support::Value;

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        ImpostaCartellaProgramma(temp.path());
        job.setGeneral(1, Value(u"Condominio Aurora"));
        job.setGeneral(2, Value(u"Via Roma 12"));
        job.setGeneral(4, Value(QDateTime(QDate(2011, 3, 5), QTime(0, 0))));
        job.setGeneral(5, Value(u"Criteri adottati per il calcolo."));
    }
    ~WindowTest() override { ImpostaCartellaProgramma(QString()); }

    // Units "Interno 1" .. "Interno n" of one room of 25 each.
    void unita(int n) {
        for (int u = 1; u <= n; ++u) {
            job.addUnit({u, Value(QStringLiteral("Interno %1").arg(u)), Value(u"Primo")});
            job.addRoom(u, 1, Value(u"25"));
        }
    }

    // The text of every page file while the preview is up.
    QStringList pagineRegistrate() const {
        QStringList out;
        for (const QString& f : testing_support::PageFiles(temp.path()))
            out << testing_support::FileText(temp.file(f));
        return out;
    }

    QStringList stampati() const {
        QStringList out;
        for (const auto& c : printer.prints())
            out << c.text;
        return out;
    }

    template <typename W>
    static void clicca(W& w, const char* nome) {
        auto* b = w.template findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        // On the indicator: a check box stretched wider than its text takes no click beyond it.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    }

    testing_support::TempDir temp;
    testing_support::TempFolder tempEnv{temp.path()};
    TempJob job;
    CalcData dati;
    FakeSurface printer;
    printing::PageEngine e{printer};
    testing_support::ScriptedDialogs dialogs;
};

}  // namespace testing_calc
