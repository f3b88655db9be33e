#pragma once

#include "support/ErrorNumber.h"
#include "support/JobFixture.h"

#include <gtest/gtest.h>

namespace jobdb_test {

inline QString u(const char16_t* s) {
    return QString::fromUtf16(s);
}

using testing_support::errorOf;

// A new job made as the program makes one, open as DbLavoro.
class JobFixture : public ::testing::Test {
protected:
    int count(const QString& table) { return DbLavoro->OpenRecordset(table)->RecordCount(); }

    testing_support::JobFixture job{testing_support::JobFixture::NewJob,
                                    QStringLiteral("lavoro.ZNF")};
    const testing_support::TempDir& dir = job.dir();
    const QString path = job.path();
};

}  // namespace jobdb_test
