/*
 * Builds a complete new job in a temporary folder before a test and leaves it open in the globals
 * DbLavoro and PathLavoro, which the tests then share with the job code.
 */
#pragma once

#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace jobdb_test {

inline QString u(const char16_t* s) {
    return QString::fromUtf16(s);
}

// A new job made as the program makes one, open as DbLavoro.
class JobFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file(QStringLiteral("lavoro.ZNF"));
        DbLavoro =
            dao::Database::CreateDatabase(path, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        PathLavoro = path;
        CreaTabelleBase();
    }
    void TearDown() override {
        // Let go of the database while dir still exists: members are destroyed only after
        // TearDown.
        DbLavoro.reset();
        PathLavoro.clear();
    }
    int count(const QString& table) { return DbLavoro->OpenRecordset(table)->RecordCount(); }

    testing_support::TempDir dir;
    QString path;
};

// Zero means f threw no DaoError; other exceptions pass through.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const dao::DaoError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace jobdb_test
