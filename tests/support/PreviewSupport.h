#pragma once

// For tests of windows that open the preview modally: TEMP pointed at a folder of the test's
// own while it runs, the page files found there, and a step run on the preview once it is up.

#include "printing/qt/PreviewWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(const QString& folder) : old_(qgetenv("TEMP")) {
        qputenv("TEMP", folder.toUtf8());
    }
    ~TempFolder() {
        if (old_.isNull())
            qunsetenv("TEMP");
        else
            qputenv("TEMP", old_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    QByteArray old_;
};

inline QStringList PageFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("~VRK*.Tmp")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

inline QString FileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline printing::frmPreview* OpenPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<printing::frmPreview*>(w); p && p->isVisible()) return p;
    return nullptr;
}

// Runs `step` on the preview as soon as a modal one is up, then closes it if the step left it
// open. `seen` tells afterwards whether it came up at all.
class WhenPreviewOpens {
public:
    explicit WhenPreviewOpens(std::function<void(printing::frmPreview&)> step)
        : step_(std::move(step)), timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(5);
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { poll(); });
        timer_->start();
    }
    bool seen = false;

private:
    void poll() {
        if (++polls_ > 4000) timer_->stop();
        printing::frmPreview* p = OpenPreview();
        if (!p || !QApplication::activeModalWidget()) return;
        timer_->stop();
        seen = true;
        step_(*p);
        if (OpenPreview() == p) p->reject();
    }

    std::function<void(printing::frmPreview&)> step_;
    std::unique_ptr<QTimer> timer_;
    int polls_ = 0;
};

}  // namespace testing_support
