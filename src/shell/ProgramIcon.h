#pragma once

// The program's own icon, a condominium block with a pie of its shares, and the block alone for
// the toolbar. Drawn in code, so the program needs no image files.

#include <QIcon>

class QPainter;

QIcon IconaProgramma();
// The block on a 32 by 32 grid.
void DisegnaEdificio(QPainter& p);
