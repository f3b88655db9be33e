// Golden cases: every folder of golden/ is one job (case.json) with what its documents must
// produce: the page files (pagine/0000.txt onward, the job's path written as <LAVORO>), the text
// files that the run rewrites (a text file that is not in the folder must keep what an earlier
// run left), and the messages shown (messaggi.txt, one a line).
//
// ZENFA_UPDATE_GOLDEN=1 writes what the program produces into the folders instead; every change
// so made must be read and checked by hand before it is committed.

#include "DocumentCase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

using documents_test::DocumentCase;
using documents_test::OldContent;
using documents_test::OutFiles;
using documents_test::ReadBytes;
using documents_test::WriteBytes;

namespace {

QString GoldenDir() {
    return QStringLiteral(ZENFA_GOLDEN_DIR);
}

std::vector<std::string> Cases() {
    std::vector<std::string> out;
    for (const QString& name :
         QDir(GoldenDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(name.toStdString());
    return out;
}

QString PageName(int n) {
    return QStringLiteral("pagine/%1.txt").arg(n, 4, 10, QLatin1Char('0'));
}

// The first line where the two texts differ, with the lines around it.
std::string Difference(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    std::string out = "first difference at line " + std::to_string(n + 1) + "\n";
    for (int k = std::max(0, n - 2); k < n; ++k)
        out += "    " + b[k].toStdString() + "\n";
    out += "  - " + (n < a.size() ? a[n].toStdString() : std::string("<end>")) + "\n";
    out += "  + " + (n < b.size() ? b[n].toStdString() : std::string("<end>")) + "\n";
    return out;
}

bool Updating() {
    return qEnvironmentVariableIntValue("ZENFA_UPDATE_GOLDEN") == 1;
}

void Update(const QString& folder, const DocumentCase& c) {
    QDir(folder + QStringLiteral("/pagine")).removeRecursively();
    for (size_t n = 0; n < c.pages().size(); ++n)
        WriteBytes(folder + u'/' + PageName(int(n)), c.pages()[n]);
    for (const QString& name : OutFiles()) {
        const QByteArray actual = c.outFile(name);
        QFile::remove(folder + u'/' + name);
        if (actual != OldContent()) WriteBytes(folder + u'/' + name, actual);
    }
    QFile::remove(folder + QStringLiteral("/messaggi.txt"));
    if (!c.messages().isEmpty())
        WriteBytes(folder + QStringLiteral("/messaggi.txt"),
                   (QStringList(c.messages()).join(u'\n') + u'\n').toUtf8());
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, DocumentsAreAsExpected) {
    const QString folder = GoldenDir() + u'/' + QString::fromStdString(GetParam());
    DocumentCase c(DocumentCase::Load(folder + QStringLiteral("/case.json")));
    c.Record();
    if (Updating()) {
        Update(folder, c);
        GTEST_SKIP() << "expected files rewritten";
    }

    int expectedPages = 0;
    while (QFile::exists(folder + u'/' + PageName(expectedPages)))
        ++expectedPages;
    EXPECT_EQ(int(c.pages().size()), expectedPages) << "number of pages";
    for (int n = 0; n < expectedPages && n < int(c.pages().size()); ++n) {
        const QByteArray expected = ReadBytes(folder + u'/' + PageName(n));
        EXPECT_TRUE(c.pages()[n] == expected)
            << "page file " << n << ": " << Difference(expected, c.pages()[n]);
    }

    for (const QString& name : OutFiles()) {
        const QString path = folder + u'/' + name;
        const QByteArray expected = QFile::exists(path) ? ReadBytes(path) : OldContent();
        const QByteArray actual = c.outFile(name);
        EXPECT_TRUE(actual == expected)
            << name.toStdString() << ": " << Difference(expected, actual);
    }

    const QByteArray messages = ReadBytes(folder + QStringLiteral("/messaggi.txt"));
    const QStringList expectedMessages =
        QString::fromUtf8(messages).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(QStringList(c.messages()).join(u'\n').toStdString(),
              expectedMessages.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, Golden, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
