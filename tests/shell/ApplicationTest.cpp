#include "shell/Application.h"

#include "platform/dao/Dao.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

class Lanciatore : public QObject {
public:
    int ricevuti = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw dao::DaoError(3021, QStringLiteral("No current record."));
        if (e->type() == QEvent::User + 1) throw 42;
        if (e->type() == QEvent::User + 2) ++ricevuti;
        return QObject::event(e);
    }
};

}  // namespace

TEST(ApplicationTest, AnUntrappedErrorIsShownInTheErrorBoxAndTheProgramGoesOn) {
    testing_support::ScriptedDialogs dialogs;
    Lanciatore o;
    QCoreApplication::postEvent(&o, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&o, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QCoreApplication::postEvent(&o, new QEvent(static_cast<QEvent::Type>(QEvent::User + 2)));
    QCoreApplication::processEvents();

    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{u"The following Error occurred:\r\n\r\nNo current record.\r\nNumber: 3021"_qs,
                     u"The following Error occurred:\r\n\r\nInternal error\r\nNumber: 51"_qs}));
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(o.ricevuti, 1);
}

TEST(ApplicationTest, AnErrorInAClickHandlerIsShownOnce) {
    testing_support::ScriptedDialogs dialogs;
    QPushButton b(QStringLiteral("Prova"));
    int clic = 0;
    QObject::connect(&b, &QPushButton::clicked, &b, [&] {
        if (++clic == 1) throw std::out_of_range("indice");
    });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].endsWith(u"Number: 9"));
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clic, 2);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ZenfaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
