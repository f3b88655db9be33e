#pragma once

// Qt's own texts (file and printer dialogs, standard buttons, its warnings) in Italian, whatever
// the system's language.

class QCoreApplication;

// Installs Qt's Italian catalog on `app`, and before it the few texts that the catalog of this
// Qt version lacks; false when the catalog is not installed.
bool CaricaTraduzioniQt(QCoreApplication& app);
