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
// The open job, for every window and procedure that works on it; the store's error 3420 when
// no job is open or it was closed (a compaction that could not open it again).
dao::Database& LavoroAperto();
// The base database Zenfa.mdb of the program folder.
extern std::unique_ptr<dao::Database> DbBase;
