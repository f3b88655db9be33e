/*
 * Builds the column tables of four grids, each once on first call, and hands out references that
 * stay valid until the program ends. An entry's place in its table is its grid column, so
 * inserting one shifts those after it.
 */
#include "entry/GridEditColumns.h"

namespace {

ColonnaModifica testo(int maxLength, bool maiuscolo = false) {
    return {AzioneColonna::Editor, QStringLiteral("AOL"), maxLength, false, maiuscolo};
}

ColonnaModifica numero(const char* tag, int maxLength, bool primoTastoNumerico) {
    return {AzioneColonna::Editor, QString::fromLatin1(tag), maxLength, primoTastoNumerico, false};
}

ColonnaModifica azione(AzioneColonna a) {
    return {a, QString(), 0, false, false};
}

}  // namespace

// A column outside the table, negative ones included, gets the shared default entry, which opens
// nothing, so callers need no range check.
const ColonnaModifica& ColonneGriglia::colonna(int col) const {
    static const ColonnaModifica niente;
    return col >= 0 && col < int(colonne.size()) ? colonne[std::size_t(col)] : niente;
}

const ColonneGriglia& ColonneUI() {
    static const ColonneGriglia g = [] {
        ColonneGriglia c;
        c.colonne = {azione(AzioneColonna::Niente), testo(23), testo(20),
                     azione(AzioneColonna::Scelta), numero("SOL", 10, true)};
        // Five entries come before, so the ten flags take columns 5 to 14.
        for (int t = 1; t <= 10; ++t)
            c.colonne.push_back(azione(AzioneColonna::Flag));
        return c;
    }();
    return g;
}

const ColonneGriglia& ColonneTabFlex() {
    static const ColonneGriglia g = [] {
        ColonneGriglia c;
        c.colonne = {azione(AzioneColonna::Niente), testo(15), numero("SOL", 10, true)};
        // The choosers take columns 3 to 8.
        for (int k = 1; k <= 6; ++k)
            c.colonne.push_back(azione(AzioneColonna::Scelta));
        return c;
    }();
    return g;
}

const ColonneGriglia& ColonneVariabili() {
    // The two closing values are rigaInCoda and tastiModificano, in declaration order.
    static const ColonneGriglia g{
        {azione(AzioneColonna::Niente), numero("SOL", 10, true), testo(10), testo(30)}, true, true};
    return g;
}

const ColonneGriglia& ColonneDatiGenerali() {
    static const ColonneGriglia g{
        {azione(AzioneColonna::Niente), testo(4, true), testo(100), numero("DOL", 10, true)},
        true,
        true};
    return g;
}
