#pragma once

// Column widths of the entry windows' grids (the list windows' and the building window's), kept in
// twips in the settings file.

#include <QString>

#include <optional>

constexpr int LarghezzaMinimaColonna = 50;

// The width saved under `sezione`, key `chiave` followed by the column number; none when the key is
// absent, empty or not a whole number of twips at least 0 (the grids take no negative width).
std::optional<int> LeggiLarghezzaColonna(const QString& sezione, const QString& chiave,
                                         int colonna);
// Saves the width, or the minimum when it is narrower.
void ScriviLarghezzaColonna(const QString& sezione, const QString& chiave, int colonna,
                            int larghezza);
