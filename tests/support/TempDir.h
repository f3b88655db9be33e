#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace testing_support
