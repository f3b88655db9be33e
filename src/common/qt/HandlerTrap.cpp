/*
 * Wraps ConTrappola in a final catch, so an exception of a type it does not handle becomes error
 * 51 and a false result.
 */
#include "common/qt/HandlerTrap.h"

#include "common/WindowServices.h"
#include "platform/ErrorText.h"

#include <QString>

bool EseguiGestore(const std::function<void()>& body, Trap kind) {
    try {
        return ConTrappola(kind, body);
    } catch (...) {
        MessaggioStato(QString(), false);
        if (MainServices* m = MainServices::current()) m->setBusyPointer(false);
        MostraErrore(51, platform::DescrizioneErrore(51));
        return false;
    }
}
