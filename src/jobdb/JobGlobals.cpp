/*
 * Holds the shared job state and hands out the job database only while a path is set and the
 * connection is open, otherwise throwing error 3420.
 */
#include "jobdb/JobGlobals.h"

#include "platform/ErrorText.h"

std::unique_ptr<dao::Database> DbLavoro;
QString PathLavoro;
QString CartellaLavoro;
std::unique_ptr<dao::Database> DbBase;

dao::Database& LavoroAperto() {
    if (PathLavoro.isEmpty() || !DbLavoro || !DbLavoro->isOpen())
        throw dao::DaoError(dao::err::ObjectClosed,
                            platform::DescrizioneErrore(dao::err::ObjectClosed));
    return *DbLavoro;
}
