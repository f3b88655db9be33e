#pragma once

// The job file's schema: building it in a new job, the format test a file passes before it is
// opened, the upgrade of an opened job, and opening the base database at start-up.

#include "platform/dao/Dao.h"

#include <QString>

#include <memory>

// The format marker a job must carry in field 0 of table ZENFA.
constexpr int VersioneFormato = 2009;

// Builds the five tables with their indexes and initial rows in DbLavoro (a new, empty job).
void CreaTabelleBase();
// Gives DbLavoro the table "Variabili" with its initial row when it lacks it.
void ControllaVersione();
// Tests the format marker of the file at `path` without changing the file (a write cut short
// is rolled back first, as any open does); when the file is no job of this format, shows the
// message and sets `path` to "". An error of the store while the file is read (locked,
// unreadable, damaged) reaches the caller with `path` unchanged. The busy pointer shows while
// the file is read.
void ControllaFormato(QString& path);

// Opens Zenfa.mdb of the program folder with the connect string of the base database. The
// password is the setting "Password" of section "Database" in Zenfa.ini of the same folder.
std::unique_ptr<dao::Database> ApriDbBase(const QString& programFolder);
