#include "jobdb/JobGlobals.h"

std::unique_ptr<dao::Database> DbLavoro;
QString PathLavoro;
QString CartellaLavoro;
std::unique_ptr<dao::Database> DbBase;

dao::Database& LavoroAperto() {
    if (PathLavoro.isEmpty() || !DbLavoro || !DbLavoro->isOpen())
        throw dao::DaoError(dao::err::ObjectClosed,
                            QStringLiteral("Object invalid or no longer set."));
    return *DbLavoro;
}
