#pragma once

// The program-wide values that several windows share.

#include <QString>

// Decimal and thousands separators of the locale, fixed at start-up (see ImpostaSeparatori).
extern QString SepDecimale;
extern QString SepMigliaia;
// The index of the item chosen in the right-click menu as text, "-1" for none.
extern QString SceltaMenu;
