#pragma once

// Calculation arrays filled directly, for tests of the rules that need no job file.

#include "calc/CalcData.h"

#include <QString>

#include <initializer_list>
#include <ostream>

// So that test failures print thousandths readably.
inline void PrintTo(const Millesimi& m, std::ostream* os) {
    *os << m.toDouble();
}

namespace calc_test {

class CalcBuilder {
public:
    // A unit with one room of C.T. `consistenza`; character k of `flag` is its flag of table k.
    CalcBuilder& unit(double consistenza, const QString& scala = {}, float hPiano = 0,
                      const QString& flag = {}) {
        const int i = d.AggiungiUnita();
        d.NumeroUnita[i] = static_cast<int16_t>(i);
        d.RiferimentoUnita[i] = QStringLiteral("U%1").arg(i);
        d.ScalaUnita[i] = scala;
        d.HPiano[i] = hPiano;
        for (int k = 1; k <= MaxTabelle && k <= flag.size(); ++k)
            d.FlagTabella[i][k] = flag[k - 1];
        room(i, static_cast<float>(consistenza));
        return *this;
    }
    CalcBuilder& units(std::initializer_list<double> consistenze) {
        for (double c : consistenze)
            unit(c);
        return *this;
    }
    CalcBuilder& room(int i, float ct) {
        const int j = d.AggiungiVano(i);
        d.ConsistenzaFinale[i][j] = ct;
        return *this;
    }
    CalcBuilder& tables(int n) {
        d.NumTabelle = static_cast<int16_t>(n);
        for (int k = 1; k <= n; ++k)
            d.PosizioneTabella[k] = static_cast<int16_t>(k);
        return *this;
    }

    CalcData d;
};

// Thousandths written as the sheets show them, e.g. M("333.334").
inline Millesimi M(double value) {
    return Millesimi::fromDouble(value);
}

}  // namespace calc_test
