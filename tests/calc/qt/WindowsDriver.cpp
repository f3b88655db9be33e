// Not a test: opens the thousandths or the allocation window on a job of twenty units in a
// temporary folder, with the program's own dialogs, so that a person can try them.
//   calc_windows_driver millesimi | riparto

#include "calc/qt/AllocationWindow.h"
#include "calc/qt/ThousandthsWindow.h"
#include "common/Settings.h"
#include "jobdb/JobSchema.h"
#include "platform/qt/QtDialogs.h"
#include "shell/QtTranslations.h"

#include "support/TempJob.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

using testing_support::TempJob;
using testing_support::Value;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CaricaTraduzioniQt(app);
    platform::QtDialogs dialogs;
    // The dialogs are installed by address before the first call that might show one. As `dialogs`
    // is a local of main, they are taken out again before it goes out of scope.
    platform::Dialogs::install(&dialogs);
    TempJob job;
    ImpostaCartellaProgramma(job.dir().path());
    QFile::copy(QStringLiteral(ZENFA_DRIVER_PROGRAM_DIR "/Zenfa.mdb"),
                job.dir().file(QStringLiteral("Zenfa.mdb")));
    DbBase = ApriDbBase(job.dir().path());

    job.setGeneral(1, Value(u"Condominio Aurora"));
    job.setGeneral(2, Value(u"Via Roma 12 - Milano"));
    job.setGeneral(3, Value(u"Rilievi eseguiti nel marzo 2011."));
    job.setGeneral(4, Value(QDateTime(QDate(2011, 3, 5), QTime(0, 0))));
    job.setGeneral(5, Value(u"Criteri adottati per il calcolo dei millesimi.\r\n"
                            u"Le consistenze sono state rilevate in loco."));
    job.setTableName(1, Value(u"Ascensore"));
    job.setTableName(2, Value(u"Riscaldamento"));
    job.setStaircases({{u"A"_qs, u"Scala A"_qs, u"50"_qs}, {u"B"_qs, u"Scala B"_qs, u"50"_qs}});
    // The figures are derived from the unit number, so each run shows the same job. Unit 7 is on
    // "Piano 2" in staircase A, as 7 is odd, and its room 3 gets 10 + 21 % 17 = 14, stored as
    // "14.5".
    for (int u = 1; u <= 20; ++u) {
        job.addUnit({u, Value(QStringLiteral("Interno %1").arg(u)),
                     Value(QStringLiteral("Piano %1").arg(u % 5)), Value(u % 2 ? u"A" : u"B"),
                     Value(QString::number(1 + u % 5)), Value(u % 3 ? u"XX" : u" X")});
        for (int p = 1; p <= 4; ++p)
            job.addRoom(u, p, Value(QString::number(10 + (u * p) % 17) + u".5"_qs));
    }

    // An argument other than "riparto", or none, opens the thousandths window.
    const QString scelta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("millesimi");
    if (scelta == QLatin1String("riparto"))
        calc::Riparto::Mostra(nullptr);
    else
        calc::Millesimi::Mostra(nullptr);
    // The global database is closed and released while the job's temporary folder still exists,
    // since `job` is destroyed after main's last statement.
    DbBase->Close();
    DbBase.reset();
    ImpostaCartellaProgramma(QString());
    platform::Dialogs::install(nullptr);
    return 0;
}
