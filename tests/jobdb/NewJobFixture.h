#pragma once

#include "support/ErrorNumber.h"
#include "support/Utf16.h"
#include "support/TempJob.h"

#include <gtest/gtest.h>

namespace jobdb_test {

using testing_support::u;

using testing_support::errorOf;

// A new job made as the program makes one, open as DbLavoro.
class NewJobFixture : public ::testing::Test {
protected:
    int count(const QString& table) { return DbLavoro->OpenRecordset(table)->RecordCount(); }

    testing_support::TempJob job{testing_support::TempJob::NewJob,
                                    QStringLiteral("lavoro.ZNF")};
    const testing_support::TempDir& dir = job.dir();
    const QString path = job.path();
};

}  // namespace jobdb_test
