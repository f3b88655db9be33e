/*
 * Turns the consistency of each unit into columns of shares that add up to 1000, for the building,
 * a special table or a staircase. CalcolaTotaliUI has to run first, because the column
 * calculations weigh units by ConsTotaleUI. They collect members, weights and a total and hand
 * them to CalcolaColonna, which rounds the shares and settles the residue. Results stay in
 * CalcData, where MillTabella serves both tables and staircases, so a caller must use one column
 * before computing the next.
 */
#include "calc/Thousandths.h"

#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

const Millesimi Mille = Millesimi::fromTenThousandths(10000000);

// An empty string counts as blank too; only the space character is skipped.
bool Blank(const QString& s) {
    for (QChar c : s)
        if (c != u' ') return false;
    return true;
}

}  // namespace

void CalcolaTotaliUI(CalcData& d) {
    d.DimensionaRisultati();
    for (int i = 1; i <= d.NumUnita; ++i) {
        double totale = 0;
        const std::vector<float>& ct = d.ConsistenzaFinale[i];
        for (int j = 1; j <= d.NumVani[i]; ++j)
            totale += ct[j];
        d.ConsTotaleUI[i] = totale;
    }
}

namespace {

// The share as FormattaRiga prints it with a three-decimal template: the decimal text of 15
// significant digits rounded to three decimals, a half away from zero. A whole column of
// shares goes through here, so it works on the digits directly; a share too wide for the
// template takes the formatter's own way.
std::optional<Millesimi> QuotaDiretta(double x) {
    // The negated comparison turns away NaN as well as large or infinite shares.
    if (!(std::fabs(x) < 9999.0)) return std::nullopt;
    char testo[40];
    // With precision 14 the text has a fixed layout: first digit at 0, 14 more from 2, exponent
    // sign at 17 and exponent digits from 18. The sign of x is put back at the end.
    const auto fine =
        std::to_chars(testo, testo + sizeof testo, std::fabs(x), std::chars_format::scientific, 14);
    if (fine.ec != std::errc()) return std::nullopt;
    // testo: d.dddddddddddddde[+-]xx
    char cifre[15];
    cifre[0] = testo[0];
    std::memcpy(cifre + 1, testo + 2, 14);
    int esponente = 0;
    for (const char* c = testo + 18; c < fine.ptr; ++c)
        esponente = esponente * 10 + (*c - '0');
    if (testo[17] == '-') esponente = -esponente;
    // For 333.333... the exponent is 2, so six digits are kept, 333333; the seventh is a 3 and the
    // share stays 333.333.
    const int tenute = esponente + 1 + 3;  // digits down to the thousandths
    int64_t migliaia = 0;
    // At exactly 0 no digit is kept, yet the first can still round up: 0.0005 has exponent -4 and
    // becomes 0.001. A negative count means a value below 0.0001, which gives 0.
    if (tenute >= 0) {
        for (int k = 0; k < tenute && k < 15; ++k)
            migliaia = migliaia * 10 + (cifre[k] - '0');
        for (int k = 15; k < tenute; ++k)
            migliaia *= 10;
        if (tenute < 15 && cifre[tenute] >= '5') ++migliaia;
    }
    if (x < 0) migliaia = -migliaia;
    return Millesimi::fromTenThousandths(migliaia * 10);
}

// The template with as many places in front as the share needs: a share too wide for its
// column is still computed from its whole figure (the sheet shows it as "*"). Beyond a share
// that a column of thousandths could ever sum, the column's own template stands.
QString ModelloPerQuota(const QString& modello, double x) {
    if (!(std::fabs(x) >= 1.0 && std::fabs(x) < 1e12)) return modello;
    // For 1234567 the logarithm floors to 6, so nine places go in front of the template's own.
    const int cifre = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 3;
    return QString(std::max(0, cifre), u'#') + modello;
}

}  // namespace

Millesimi QuotaMillesimi(double peso, double totale, const QString& modello) {
    // The total must not be 0; CalcolaColonna returns before calling here in that case.
    const double x = peso / totale * 1000.0;
    if (const auto quota = QuotaDiretta(x)) return *quota;
    return Millesimi::fromDouble(Val(FormattaRiga(ModelloPerQuota(modello, x), Str(x))));
}

void CalcolaColonna(const CalcData& d, const std::vector<char>& membri,
                    const std::vector<double>& pesi, double totale, const QString& modello,
                    std::vector<Millesimi>& colonna) {
    if (colonna.size() < static_cast<size_t>(d.NumUnita) + 1) colonna.resize(d.NumUnita + 1);
    // Cleared before the test on the total, so that no share of an earlier table or staircase
    // survives.
    for (int i = 1; i <= d.NumUnita; ++i)
        colonna[i] = Millesimi();
    if (totale == 0) return;

    Millesimi somma;
    Millesimi massima;
    int tenuta = 0;
    for (int i = 1; i <= d.NumUnita; ++i) {
        if (!membri[i]) continue;
        const Millesimi quota = QuotaMillesimi(pesi[i], totale, modello);
        colonna[i] = quota;
        somma += quota;
        // The strict comparison keeps the first of equal shares. Starting from 0, only a positive
        // share can be chosen; with none, tenuta stays 0 and the residue is not assigned.
        if (quota > massima) {
            massima = quota;
            tenuta = i;
        }
    }
    // Three equal units get 333.333 each, 999.999 in all, so the first becomes 333.334. The
    // difference can be negative: six equal units sum to 1000.002 and the first drops from 166.667
    // to 166.665.
    if (somma != Mille && tenuta != 0) colonna[tenuta] += Mille - somma;
}

void CalcolaMillGenerali(CalcData& d) {
    // This call has to preserve ConsTotaleUI, which is read right after it.
    d.DimensionaRisultati();
    const std::vector<char> tutte(d.NumUnita + 1, 1);
    double totale = 0;
    for (int i = 1; i <= d.NumUnita; ++i)
        totale += d.ConsTotaleUI[i];
    CalcolaColonna(d, tutte, d.ConsTotaleUI, totale, ModelloMillGenerali(), d.MillGenerali);
}

bool MembroTabella(const CalcData& d, int i, int t) {
    return d.FlagTabella[i][t] == u'X';
}

void CalcolaMillTabella(CalcData& d, int t) {
    d.DimensionaRisultati();
    std::vector<char> membri(d.NumUnita + 1, 0);
    double totale = 0;
    for (int i = 1; i <= d.NumUnita; ++i) {
        if (!MembroTabella(d, i, t)) continue;
        membri[i] = 1;
        totale += d.ConsTotaleUI[i];
    }
    CalcolaColonna(d, membri, d.ConsTotaleUI, totale, ModelloMillColonna(), d.MillTabella);
}

QStringList ElencoScale(const CalcData& d) {
    QStringList scale;
    for (int i = 1; i <= d.NumUnita; ++i) {
        const QString& s = d.ScalaUnita[i];
        // Codes that differ only in letter case are separate staircases here and in MembroScala,
        // though TrovaRigaScala finds the same line for both.
        if (!Blank(s) && !scale.contains(s)) scale.append(s);
    }
    return scale;
}

bool MembroScala(const CalcData& d, int i, const QString& s) {
    return d.ScalaUnita[i] == s;
}

const RigaScala* TrovaRigaScala(const RigheScale& righe, const QString& s) {
    const QString codice = s.toUpper();
    for (const RigaScala& riga : righe)
        if (riga.Codice.toUpper() == codice) return &riga;
    return nullptr;
}

float PesoPiano(const RigheScale& righe, const QString& s) {
    const RigaScala* riga = TrovaRigaScala(righe, s);
    if (!riga) return 0.5f;
    const float w = Singolo(Val(TestoNumerico(riga->Percentuale)) / 100.0);
    return w == 0 ? 0.5f : w;
}

// CalcolaScala writes IndiceHP for its own members only, so indices accumulate over a run; without
// this step a unit outside every staircase computed could keep an old one.
void AzzeraScale(CalcData& d) {
    d.DimensionaRisultati();
    for (int i = 1; i <= d.NumUnita; ++i) {
        d.IndiceHP[i] = 0;
        d.MillTabella[i] = Millesimi();
        d.MillPiano[i] = Millesimi();
        d.MillScala[i] = Millesimi();
    }
}

namespace {

// Each floor of the staircase shares its own floor height among its units in proportion to
// their consistency; floors are told apart by exact equality of H piano.
void IndiciProporzionali(CalcData& d, const std::vector<char>& membri) {
    std::vector<std::pair<float, double>> piani;  // H piano, total consistency of the floor
    auto piano = [&piani](float h) -> std::pair<float, double>* {
        for (auto& p : piani)
            if (p.first == h) return &p;
        return nullptr;
    };
    for (int i = 1; i <= d.NumUnita; ++i) {
        if (!membri[i]) continue;
        // The pointer leads into the vector, so it must not be kept across emplace_back, which may
        // move the elements.
        if (auto* p = piano(d.HPiano[i]))
            p->second += d.ConsTotaleUI[i];
        else
            piani.emplace_back(d.HPiano[i], d.ConsTotaleUI[i]);
    }
    // Needs the complete floor totals of the first pass. At height 3 with consistencies 40 and 60,
    // the indices are 3 x 40 / 100 = 1.2 and 1.8.
    for (int i = 1; i <= d.NumUnita; ++i) {
        if (!membri[i]) continue;
        const auto* p = piano(d.HPiano[i]);
        const double tf = p ? p->second : 0;
        d.IndiceHP[i] =
            tf == 0 ? 0.0f : Singolo(static_cast<double>(d.HPiano[i]) * d.ConsTotaleUI[i] / tf);
    }
}

}  // namespace

void CalcolaScala(CalcData& d, const QString& s, bool proporzionale, const RigheScale& righe) {
    d.DimensionaRisultati();
    const int n = d.NumUnita;
    std::vector<char> membri(n + 1, 0);
    double t = 0;
    for (int i = 1; i <= n; ++i) {
        if (!MembroScala(d, i, s)) continue;
        membri[i] = 1;
        t += d.ConsTotaleUI[i];
    }

    if (proporzionale) {
        IndiciProporzionali(d, membri);
    } else {
        for (int i = 1; i <= n; ++i)
            if (membri[i])
                d.IndiceHP[i] = Singolo(static_cast<double>(d.HPiano[i]) * d.ConsTotaleUI[i]);
    }
    std::vector<double> indici(n + 1, 0.0);
    double tp = 0;
    for (int i = 1; i <= n; ++i) {
        if (!membri[i]) continue;
        // The weights come from the stored single-precision index, so MillPiano agrees with the
        // IndiceHP kept in the data.
        indici[i] = d.IndiceHP[i];
        tp += indici[i];
    }

    CalcolaColonna(d, membri, d.ConsTotaleUI, t, ModelloMillColonna(), d.MillTabella);
    CalcolaColonna(d, membri, indici, tp, ModelloMillColonna(), d.MillPiano);

    const float w = PesoPiano(righe, s);
    const float v = static_cast<float>(1.0 - static_cast<double>(w));
    // With w = 0.3, a unit with 400 by consistency and 250 by floor gets 400 x 0.7 + 250 x 0.3 =
    // 355.
    std::vector<double> miscela(n + 1, 0.0);
    double t2 = 0;
    for (int i = 1; i <= n; ++i) {
        if (membri[i])
            miscela[i] = d.MillTabella[i].toDouble() * static_cast<double>(v) +
                         d.MillPiano[i].toDouble() * static_cast<double>(w);
        t2 += miscela[i];
    }
    // Sharing the blend out again restores a sum of 1000 even when one column is all zeros: if
    // every floor index is 0, shares of 600 and 400 at w = 0.5 blend to 300 and 200, and their
    // total of 500 brings them back to 600 and 400.
    CalcolaColonna(d, membri, miscela, t2, ModelloMillColonna(), d.MillScala);
}
