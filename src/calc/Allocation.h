#pragma once

// The allocation sheet of the allocation window (StampaRiparto): an amount divided among the
// units by the general thousandths, by one special table or by one staircase.

#include "calc/CalcData.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}
namespace printing {
class PageEngine;
}

// What StampaRiparto reads from the allocation window; the defaults are the window's.
struct SceltaRiparto {
    enum class Base { Nessuna, Generali, Tabella, Scala };
    QString importo;                  // Dati(0): the amount as typed
    Base base = Base::Generali;       // TabSel(0) .. TabSel(2)
    int indiceTabella = 0;            // Tabella.ListIndex: the table is indiceTabella + 1
    QString scala;                    // Scala.Text
    bool indiceProporzionale = true;  // Sezione(3) "Calc. indice proporz. alla consist."
};

// Amounts are whole cents. Every figure of the sheet is shown whole, however many digits it
// has; an amount beyond this many cents (one unit's or the total) is refused.
constexpr int64_t CentesimiMassimi = 99999999999999;  // 999 999 999 999,99

// The amount of the text typed in the window, in cents, in double precision and not rounded.
double CentesimiDigitati(const QString& testo);
// A unit's amount in whole cents: thousandths x cents / 1000, a half going to the even number.
// Nothing when it exceeds CentesimiMassimi.
std::optional<int64_t> QuotaImporto(Millesimi millesimi, double centesimi);
// An amount of whole cents as the sheet shows it: blanks between the thousands, "," before the
// cents, "" for 0.
QString TestoImporto(int64_t centesimi);

// Recomputes what the basis needs into `dati` and draws the sheet; ends with NuovaPagina and
// does not end the document. An amount that cannot be shown exactly is refused with a message
// before anything is drawn; the result is then false (also when no basis is chosen).
bool StampaRiparto(CalcData& dati, printing::PageEngine& e, dao::Database& db,
                   const SceltaRiparto& scelta);
// The program's own: Module1, the program's engine, DbLavoro.
bool StampaRiparto(const SceltaRiparto& scelta);
// The refusal of StampaRiparto made beforehand, message included, so that a caller can stop
// before it draws anything else; false when the amount would be refused.
bool ImportoRipartibile(CalcData& dati, printing::PageEngine& e, dao::Database& db,
                        const SceltaRiparto& scelta);
