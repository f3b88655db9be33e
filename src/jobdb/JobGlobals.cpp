/*
 * Defines the shared database handles and job paths, null or empty until assigned.
 */
#include "jobdb/JobGlobals.h"

std::unique_ptr<dao::Database> DbLavoro;
QString PathLavoro;
QString CartellaLavoro;
std::unique_ptr<dao::Database> DbBase;
