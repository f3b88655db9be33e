/*
 * Gives the shared separators and menu choice their starting values.
 */
#include "common/Globals.h"

QString SepDecimale = QStringLiteral(".");
QString SepMigliaia = QStringLiteral(",");
QString SceltaMenu = QStringLiteral("-1");
