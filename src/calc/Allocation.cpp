/*
 * Divides an amount of money among the units of a job by thousandths and draws the resulting
 * sheet. Ripartisci does all the arithmetic first: it recomputes the job data, picks the
 * thousandths and the members for the chosen basis, and has QuotaImporto turn each member's share
 * into whole cents. StampaRiparto draws only from that finished result, so a refused amount leaves
 * no half-drawn sheet. ImportoRipartibile runs the same calculation and keeps just its verdict.
 * The CalcData passed in is shared state: the calculation writes to it and the drawing reads its
 * columns back.
 */
#include "calc/Allocation.h"

#include "calc/Sheets.h"
#include "calc/Thousandths.h"
#include "common/NumberText.h"
#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/dao/Dao.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"

#include <charconv>
#include <cmath>

using printing::PageEngine;

double CentesimiDigitati(const QString& testo) {
    return Val(TestoNumerico(testo)) * 100;
}

namespace {

// The cents as the decimal figure they stand for: the double taken to 15 significant digits
// (so that 1.15 x 100, held as 114.99999999999999, is 115), as digits x 10^esponente.
struct Decimale {
    // Signed, and 15 digits long unless the value is zero.
    __int128 cifre = 0;
    int esponente = 0;
};

// Formats the value with one digit before the point and 14 after, then reads the characters back
// by position. 115 becomes 1.15000000000000e+02, which gives cifre 115000000000000 and esponente 2
// - 14 = -12. Infinity and NaN have no such form and give nothing.
std::optional<Decimale> DecimaleDi(double valore) {
    if (!std::isfinite(valore)) return std::nullopt;
    char testo[40];
    // The absolute value keeps a minus sign out of the text, which would shift every fixed
    // position read below; the sign is put back at the end.
    const auto fine = std::to_chars(testo, testo + sizeof testo, std::fabs(valore),
                                    std::chars_format::scientific, 14);
    if (fine.ec != std::errc()) return std::nullopt;
    // testo: d.dddddddddddddde[+-]xx
    Decimale d;
    d.cifre = testo[0] - '0';
    for (int k = 2; k <= 15; ++k)
        d.cifre = d.cifre * 10 + (testo[k] - '0');
    int esponente = 0;
    // The exponent has two digits or three (1e-300), so it is read up to the end that to_chars
    // reported.
    for (const char* c = testo + 18; c < fine.ptr; ++c)
        esponente = esponente * 10 + (*c - '0');
    d.esponente = (testo[17] == '-' ? -esponente : esponente) - 14;
    if (valore < 0) d.cifre = -d.cifre;
    return d;
}

}  // namespace

// Thousandths x cents / 1000 worked out exactly on the decimal figures, so that an exact half
// of a cent goes to the even cent and not to whichever side binary rounding left it.
std::optional<int64_t> QuotaImporto(Millesimi millesimi, double centesimi) {
    const auto c = DecimaleDi(centesimi);
    if (!c) return std::nullopt;
    // Tested before the size of the amount, so a unit with zero thousandths gets 0 whatever the
    // amount.
    if (c->cifre == 0 || millesimi.tenThousandths() == 0) return 0;
    // ten-thousandths x 10^-4 x digits x 10^esponente / 1000
    const __int128 prodotto = static_cast<__int128>(millesimi.tenThousandths()) * c->cifre;
    // The 7 is 4 places for the ten-thousandths and 3 for the division by 1000. For 250.5
    // thousandths of 115 cents the product is 2505000 x 115000000000000 and the exponent -12 - 7 =
    // -19: divided by 10^19 it is 28.8075, so 29 cents.
    const int esponente = c->esponente - 7;
    const __int128 massimi = CentesimiMassimi;
    __int128 q = 0;
    // Even the smallest product, one ten-thousandth times 10^14, is here one cent over
    // CentesimiMassimi.
    if (esponente >= 0) {
        // At least 10^14 cents: beyond the largest amount whatever the thousandths.
        return std::nullopt;
    } else if (esponente >= -36) {
        // 10^36 and twice any remainder below it both fit in 128 bits, which the half test needs.
        // A smaller exponent means an amount under 10^-15 cents, and q stays 0.
        __int128 divisore = 1;
        for (int k = 0; k < -esponente; ++k)
            divisore *= 10;
        const bool negativo = prodotto < 0;
        // Rounding the absolute value treats both signs alike: 2.5 goes to 2, 3.5 to 4 and -3.5 to
        // -4.
        const __int128 assoluto = negativo ? -prodotto : prodotto;
        q = assoluto / divisore;
        const __int128 resto = assoluto % divisore;
        if (2 * resto > divisore || (2 * resto == divisore && q % 2 != 0)) ++q;
        if (negativo) q = -q;
    }
    // Checked after the rounding, so a share that only reaches 10^14 by rounding up is refused
    // too.
    if (q > massimi || q < -massimi) return std::nullopt;
    return static_cast<int64_t>(q);
}

namespace {

// FormattaImporto of the amount formatted by a template of at least `posizioniIntere` places
// before the point, and more when the amount needs them, so that no digit is lost.
QString Importo(double euro, int posizioniIntere) {
    const QString testo = Str(euro);
    int cifre = 0;
    for (QChar c : testo) {
        if (c == u'.' || c == u',' || c == u'E' || c == u'e') break;
        if (c.isDigit() || c == u'-') ++cifre;
    }
    // One place more than the characters counted before the point, a minus sign included. Seven
    // digits give 8 places, that is seven "#" followed by "0.00".
    const int posizioni = std::max(posizioniIntere, cifre + 1);
    const QString modello = QString(posizioni - 1, u'#') + QStringLiteral("0.00");
    return FormattaImporto(FormattaRiga(modello, testo), 0);
}

void RifiutaImporto() {
    platform::MsgBox(QStringLiteral("Importo troppo grande per il riparto: il massimo è "
                                    "999 999 999 999,99"),
                     platform::mb::OKOnly | platform::mb::Exclamation, platform::AppTitle());
}

// Thousandths beyond 1000 give a unit more than the amount itself: the amount may be within
// the limit while that unit's share is not.
void RifiutaQuota(const QString& unita) {
    platform::MsgBox(QStringLiteral("Quota troppo grande per il riparto: la quota dell'U.I. %1 "
                                    "supera il massimo di 999 999 999 999,99")
                         .arg(unita),
                     platform::mb::OKOnly | platform::mb::Exclamation, platform::AppTitle());
}

// One layout of the sheet. The last heading and importo hold the same column, so that the total
// falls under the amounts.
struct Colonne {
    std::vector<fogli::Testa> teste;
    std::vector<float> mille;  // where the closing line shows 1000.000
    float importo;
};

}  // namespace

QString TestoImporto(int64_t centesimi) {
    return Importo(static_cast<double>(centesimi) / 100, 7);
}

namespace {

// The basis of an allocation with each unit's amount, worked out before anything is drawn.
struct Ripartizione {
    SceltaRiparto::Base base = SceltaRiparto::Base::Nessuna;
    RigheScale righe;
    // Not rounded: the shares are computed from this figure and the closing line prints it.
    double centesimi = 0;
    QString titolo;
    float larghezzaTitolo = 120;
    // Points at a vector inside the CalcData given to Ripartisci, so that object must outlive this
    // one and not be recomputed before the drawing.
    const std::vector<Millesimi>* quote = nullptr;
    // Like importi, indexed from 1 as the units are; entry 0 is unused.
    std::vector<char> membri;
    std::vector<int64_t> importi;
};

// Nothing, after the refusal's message, when an amount cannot be shown exactly.
std::optional<Ripartizione> Ripartisci(CalcData& d, PageEngine& e, dao::Database& db,
                                       const SceltaRiparto& scelta) {
    Ripartizione r;
    r.righe = fogli::LeggiRigheScale(e, db);

    CalcolaTotaliUI(d);
    CalcolaMillGenerali(d);
    r.centesimi = CentesimiDigitati(scelta.importo);

    r.base = scelta.base;
    // The list index counts from 0 and the tables from 1. An index of -1 gives t = 0, which falls
    // back to no basis instead of reading outside the tables.
    const int t = scelta.indiceTabella + 1;
    if (r.base == SceltaRiparto::Base::Tabella && (t < 1 || t > d.NumTabelle))
        r.base = SceltaRiparto::Base::Nessuna;
    r.quote = &d.MillGenerali;
    // Everyone is a member until a table or a staircase says otherwise; the general thousandths
    // leave it so.
    r.membri.assign(d.NumUnita + 1, 1);
    switch (r.base) {
        case SceltaRiparto::Base::Generali:
            r.titolo = QStringLiteral("DETERMINAZIONE MILLESIMI GENERALI");
            r.larghezzaTitolo = 0;
            break;
        case SceltaRiparto::Base::Tabella:
            CalcolaMillTabella(d, t);
            r.titolo = QStringLiteral("  DETERMINAZIONE MILLESIMI ") + d.NomeTabella[t];
            r.quote = &d.MillTabella;
            for (int i = 1; i <= d.NumUnita; ++i)
                r.membri[i] = MembroTabella(d, i, t);
            break;
        case SceltaRiparto::Base::Scala:
            AzzeraScale(d);
            CalcolaScala(d, scelta.scala, scelta.indiceProporzionale, r.righe);
            r.titolo = fogli::TitoloScala(r.righe, scelta.scala);
            r.quote = &d.MillScala;
            for (int i = 1; i <= d.NumUnita; ++i)
                r.membri[i] = MembroScala(d, i, scelta.scala);
            break;
        case SceltaRiparto::Base::Nessuna:
            break;
    }

    r.importi.assign(d.NumUnita + 1, 0);
    if (r.base != SceltaRiparto::Base::Nessuna) {
        // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
        if (!(std::fabs(r.centesimi) <= static_cast<double>(CentesimiMassimi))) {
            RifiutaImporto();
            return std::nullopt;
        }
        for (int i = 1; i <= d.NumUnita; ++i) {
            // A non-member keeps the amount 0, and its thousandths cannot cause a refusal.
            if (!r.membri[i]) continue;
            const auto q = QuotaImporto((*r.quote)[i], r.centesimi);
            // With 1500 thousandths, a unit's share of the largest amount is one and a half times
            // the limit. The first such unit ends the calculation and is named in the message.
            if (!q) {
                RifiutaQuota(d.RiferimentoUnita[i]);
                return std::nullopt;
            }
            r.importi[i] = *q;
        }
    }
    return r;
}

}  // namespace

bool ImportoRipartibile(CalcData& d, PageEngine& e, dao::Database& db,
                        const SceltaRiparto& scelta) {
    // Recomputes the data in d as the printing does. With no basis chosen nothing is refused, so
    // this is true although StampaRiparto then returns false.
    return Ripartisci(d, e, db, scelta).has_value();
}

bool StampaRiparto(CalcData& d, PageEngine& e, dao::Database& db, const SceltaRiparto& scelta) {
    MessaggioStato(QStringLiteral("Stampa riparto importo"), true);
    const std::optional<Ripartizione> r = Ripartisci(d, e, db, scelta);
    if (!r) return false;
    const SceltaRiparto::Base base = r->base;
    const double centesimi = r->centesimi;
    const QString& titolo = r->titolo;
    const float larghezzaTitolo = r->larghezzaTitolo;
    const std::vector<Millesimi>* quote = r->quote;
    const std::vector<char>& membri = r->membri;
    const std::vector<int64_t>& importi = r->importi;

    fogli::DimensioniPagina(e);
    e.ImpostaCarattere(QStringLiteral("Times New Roman"));
    e.ImpostaDimensione(9);
    e.PassoColonna = 84;
    e.PassoRiga = 240;
    printing::ScriviStatoPagina(e);
    // Comes after the page setup, so a call without a basis still changes the engine's font and
    // steps.
    if (base == SceltaRiparto::Base::Nessuna) return false;

    const bool perScala = base == SceltaRiparto::Base::Scala;
    const Colonne colonne = perScala ? Colonne{{{8, false, QStringLiteral("RIFERIMENTO")},
                                                {35, false, QStringLiteral("LIVELLO")},
                                                {65, true, QStringLiteral("CONS.VIRT.")},
                                                {77, true, QStringLiteral("M.PROP.")},
                                                {88, true, QStringLiteral("IND.H.P.")},
                                                {100, true, QStringLiteral("M.PIANO")},
                                                {112, true, QStringLiteral("M.SCALA")},
                                                {127, true, QStringLiteral("IMPORTO")}},
                                               {77, 100, 112},
                                               127}
                                     : Colonne{{{10, false, QStringLiteral("RIFERIMENTO")},
                                                {40, false, QStringLiteral("LIVELLO")},
                                                {80, true, QStringLiteral("CONS.TOT.")},
                                                {100, true, QStringLiteral("MILLESIMI")},
                                                {120, true, QStringLiteral("IMPORTO")}},
                                               {100},
                                               120};
    const QString quattro = QStringLiteral("####0.0000");
    const QString tre = ModelloMillColonna();
    const QString nomeLavoro = db.Name();

    float riga = 0;
    int pagina = 0;
    for (int i = 1; i <= d.NumUnita; ++i) {
        // A page holds 45 units: units 1, 46 and 91 each begin one, after the page before has been
        // closed with its rule.
        if (i % 45 == 1) {
            if (i != 1) {
                PageEngine::Incrementa(riga, 1);
                fogli::Filetto(e, riga);
                printing::NuovaPagina(e);
            }
            ++pagina;
            riga = 2;
            fogli::IntestazionePagina(e, riga, d, nomeLavoro, pagina);
            fogli::TestaTabella(e, riga, titolo, larghezzaTitolo, colonne.teste);
        }
        PageEngine::Incrementa(riga, 1);
        const auto& c = colonne.teste;
        e.StampaTesto(riga, c[0].colonna, 0, d.RiferimentoUnita[i]);
        e.StampaTesto(riga, c[1].colonna, 0, d.LivelloUnita[i]);
        if (!membri[i]) {
            // Every figure is dashed; a staircase leaves the amount of a non-member empty.
            const size_t tratteggiate = perScala ? 5 : 3;
            // For a staircase this covers columns 2 to 6 and stops before the amount at 7;
            // otherwise it covers 2 to 4, amount included.
            for (size_t k = 2; k < 2 + tratteggiate; ++k)
                e.StampaTestoDestra(riga, c[k].colonna, 0, fogli::Trattini());
            continue;
        }
        const QString importo = TestoImporto(importi[i]);
        // The column numbers below repeat those of the headings in colonne, so the two must be
        // changed together.
        if (perScala) {
            // A floor height of 0 dashes only the two floor columns; the staircase thousandths and
            // the amount are still printed.
            const bool conPiano = d.HPiano[i] != 0;
            e.StampaTestoDestra(riga, 65, 0, fogli::Cifra(quattro, d.ConsTotaleUI[i]));
            e.StampaTestoDestra(riga, 77, 0, fogli::Cifra(tre, d.MillTabella[i]));
            e.StampaTestoDestra(riga, 88, 0,
                                conPiano ? fogli::Cifra(quattro, d.HPiano[i]) : fogli::Trattini());
            e.StampaTestoDestra(riga, 100, 0,
                                conPiano ? fogli::Cifra(tre, d.MillPiano[i]) : fogli::Trattini());
            e.StampaTestoDestra(riga, 112, 0, fogli::Cifra(tre, d.MillScala[i]));
            e.StampaTestoDestra(riga, 127, 0, importo);
        } else {
            e.StampaTestoDestra(riga, 80, 0, fogli::Cifra(quattro, d.ConsTotaleUI[i]));
            e.StampaTestoDestra(riga, 100, 0, fogli::Cifra(tre, (*quote)[i]));
            e.StampaTestoDestra(riga, 120, 0, importo);
        }
    }

    PageEngine::Incrementa(riga, 1);
    fogli::Filetto(e, riga);
    PageEngine::Incrementa(riga, 1);
    // A fixed text, not a sum of the thousandths above.
    for (float c : colonne.mille)
        e.StampaTestoDestra(riga, c, 0, QStringLiteral("1000.000"));
    // The amount as typed, not the sum of the shares, which are rounded one by one: three units of
    // 333.3333 thousandths get 33 cents each of 1,00, 99 in all.
    e.StampaTestoDestra(riga, colonne.importo, 0, Importo(centesimi / 100, 9));
    printing::NuovaPagina(e);
    return true;
}

bool StampaRiparto(const SceltaRiparto& scelta) {
    return StampaRiparto(Module1, printing::ProgramEngine(), LavoroAperto(), scelta);
}
