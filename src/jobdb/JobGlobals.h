#pragma once

// The open job and the base database, shared by every window.

#include "platform/dao/Dao.h"

#include <QString>

#include <memory>

// The open job; PathLavoro == "" means no job is open.
extern std::unique_ptr<dao::Database> DbLavoro;
extern QString PathLavoro;
// Folder of the open or last job.
extern QString CartellaLavoro;
// The base database Zenfa.mdb of the program folder.
extern std::unique_ptr<dao::Database> DbBase;
