#pragma once

// The program's own icon: a condominium block with a pie of its shares. Drawn in code, like the
// toolbar's pictures, so the program needs no image files.

#include <QIcon>

QIcon IconaProgramma();
