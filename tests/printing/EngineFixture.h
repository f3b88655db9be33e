#pragma once

#include "printing/PageEngine.h"
#include "support/FakeSurface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& s, std::ostream* os) {
    *os << '"' << QString::fromUtf8(s).replace(u'\t', QStringLiteral("<TAB>")).toStdString() << '"';
}

namespace testing_support {

// An engine on a recording printer, with a preview surface at hand and its page files in a
// folder of its own (TEMP points there while the fixture lives).
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : oldTemp_(qgetenv("TEMP")) {
        qputenv("TEMP", temp.path().toUtf8());
        e.PassoRiga = 200;
        e.PassoColonna = 84;
    }
    ~EngineTest() override {
        if (oldTemp_.isNull())
            qunsetenv("TEMP");
        else
            qputenv("TEMP", oldTemp_);
    }

    // The engine draws on `preview` at `zoom`; its fake measures as the real picture does.
    void inAnteprima(double zoom) {
        preview = std::make_unique<FakeSurface>(zoom);
        e.Zoom = zoom;
        e.DestAnteprima = preview.get();
    }

    static QByteArray contenuto(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDir temp;
    FakeSurface printer;
    std::unique_ptr<FakeSurface> preview;
    printing::PageEngine e{printer};

private:
    QByteArray oldTemp_;
};

}  // namespace testing_support
