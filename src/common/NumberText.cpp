/*
 * Turns text into numbers and numbers into text of fixed width. Reading goes through LeggiVal,
 * which gathers digits and a power of ten, and convertiCifre, which makes the double. FormattaRiga
 * fills a template: it reads each value through NormalizzaNumero, TestoNumerico and Val, and
 * formattaNumero rounds and places it. FormattaCifra is a shorter way to the same result for plain
 * templates, so a change to rounding, sign or width belongs in both. SepDecimale and SepMigliaia,
 * set by ImpostaSeparatori, are the state the normalisers share.
 */
#include "common/NumberText.h"

#include "common/Globals.h"
#include "common/WindowServices.h"
#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// Bounds the values FormattaRiga accepts and also the fields it fills: a template that asks for a
// 31st value fails even when fewer were given.
constexpr int MaxValori = 30;
// FormattaRiga shows these two errors in a box and returns an empty text, where Singolo, CInt and
// CLng throw.
constexpr int ErrIndice = 9;
constexpr int ErrOverflow = 6;

// LeggiVal skips these between digits too, so "1 234" reads as 1234. A carriage return is not
// among them and ends the number.
bool isSpazioVal(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// QChar::isDigit would also accept the digits of other scripts, for which subtracting '0' gives no
// digit value.
bool isCifra(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digits beyond these cannot change a double; dropping them keeps the conversion bounded.
constexpr int MaxCifreSignificative = 800;

// Up to 15 digits and a power of ten up to 22 are exact doubles, so one multiplication or
// division rounds once, to the same double as the full conversion.
constexpr double PotenzeEsatte[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value is `cifre` as a whole number times ten to `esponente`. LeggiVal stores no leading
// zeros, so the length of `cifre` tells the magnitude.
double convertiCifre(const std::string& cifre, long long esponente, bool negativo) {
    if (cifre.empty()) return 0.0;
    if (cifre.size() <= 15 && esponente >= -22 && esponente <= 22) {
        double m = 0;
        for (char c : cifre)
            m = m * 10 + (c - '0');
        const double v =
            esponente < 0 ? m / PotenzeEsatte[-esponente] : m * PotenzeEsatte[esponente];
        return negativo ? -v : v;
    }
    // The value lies from 10^(ordine-1) up to, but below, 10^ordine: "5" with exponent -2 has
    // ordine -1, and 0.05 is between 0.01 and 0.1. Beyond the two limits the result is known
    // without converting, as doubles end near 1.8e308 and 4.9e-324.
    const long long ordine = static_cast<long long>(cifre.size()) + esponente;
    if (ordine > 310)
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (ordine < -400) return 0.0;
    std::string testo = cifre + 'e' + std::to_string(esponente);
    double v = 0.0;
    auto r = std::from_chars(testo.data(), testo.data() + testo.size(), v);
    // from_chars leaves `v` unchanged here and reports too large and too small alike; the sign of
    // `ordine` tells them apart.
    if (r.ec == std::errc::result_out_of_range)
        v = ordine > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negativo ? -v : v;
}

// The digits of |v| rounded to `decimali` places, a half away from zero, reading v as its
// decimal text of 15 significant digits: the returned string is round(|v| * 10^decimali).
QString cifreArrotondate(double v, int decimali) {
    // The double nearest 2.675 lies slightly below it, so rounding the binary value to two places
    // would give 2.67. From the text, the digits are 267500000000000, three are kept, the next is
    // 5 and the result is "268". `v` must be finite, as the text is cut at fixed positions.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    QString cifre = e.left(1) + e.mid(2, 14);
    const int esp = e.mid(e.indexOf(u'e') + 1).toInt();
    if (cifre.count(u'0') == cifre.size()) return QStringLiteral("0");
    // The digits that stay: esp + 1 integer ones and the decimals. With none kept the first digit
    // still rounds, so 0.5 to no decimals gives "1"; a negative count means even that digit is too
    // small, as for 0.05.
    const int tenute = esp + 1 + decimali;
    if (tenute >= cifre.size()) return cifre + QString(tenute - cifre.size(), u'0');
    if (tenute < 0) return QStringLiteral("0");
    const bool suPiu = cifre.at(tenute) >= u'5';
    QString r = cifre.left(tenute);
    if (suPiu) {
        int i = r.size() - 1;
        while (i >= 0 && r.at(i) == u'9') {
            r[i] = u'0';
            --i;
        }
        // The kept digits were all 9, or none was kept, so the carry becomes a new first digit:
        // 9.99 to one decimal turns "99" into "100".
        if (i < 0)
            r.prepend(u'1');
        else
            r[i] = QChar(r.at(i).unicode() + 1);
    }
    return r.isEmpty() ? QStringLiteral("0") : r;
}

bool isSegnaposto(QChar c) {
    return c == u'0' || c == u'#';
}

// The platform's number formatting for the patterns of the report lines: "#" and "0"
// placeholders, one "." as decimal point, any other character a literal.
QString formattaNumero(double v, const QString& pattern) {
    const int punto = pattern.indexOf(u'.');
    const QString parteIntera = punto < 0 ? pattern : pattern.left(punto);
    const QString parteDecimale = punto < 0 ? QString() : pattern.mid(punto + 1);
    int decimali = 0;
    for (QChar c : parteDecimale)
        if (isSegnaposto(c)) ++decimali;

    QString n = cifreArrotondate(v, decimali);
    // The cut below needs at least one integer digit: 0.05 to two decimals comes as "5" and
    // becomes "005", split into "0" and "05".
    if (n.size() <= decimali) n.prepend(QString(decimali + 1 - n.size(), u'0'));
    QString intere = n.left(n.size() - decimali);
    const QString frazione = n.right(decimali);
    int primaCifra = 0;
    while (primaCifra < intere.size() && intere.at(primaCifra) == u'0')
        ++primaCifra;
    intere = intere.mid(primaCifra);
    // A figure that rounds to zero loses its minus: -0.001 in "0.00" gives "0.00".
    const bool zero = intere.isEmpty() && frazione.count(u'0') == frazione.size();

    // Integer part: placeholders are filled from the right; digits left over go where the
    // leftmost placeholder stands.
    int sinistra = -1;
    for (int i = 0; i < parteIntera.size(); ++i)
        if (isSegnaposto(parteIntera.at(i))) {
            sinistra = i;
            break;
        }
    QString outIntera;
    int resto = intere.size();
    // Literals keep their place while the digits pass around them: 1234 in "##-##" gives "12-34".
    for (int i = parteIntera.size() - 1; i >= 0; --i) {
        const QChar c = parteIntera.at(i);
        if (!isSegnaposto(c)) {
            outIntera.prepend(c);
            continue;
        }
        if (i == sinistra) {
            if (resto > 0)
                outIntera.prepend(intere.left(resto));
            else if (c == u'0')
                outIntera.prepend(u'0');
            resto = 0;
        } else if (resto > 0) {
            outIntera.prepend(intere.at(--resto));
        } else if (c == u'0') {
            outIntera.prepend(u'0');
        }
    }
    if (sinistra < 0 && resto > 0) outIntera.prepend(intere.left(resto));

    QString outDecimale;
    if (punto >= 0) {
        // Optional "#" decimals drop their trailing zeros.
        int mostrate = decimali;
        {
            // Walks back from the last placeholder and stops at a "0" or at a digit other than
            // zero: 2.5 in "0.0##" gives "2.5". The point stays even with no decimals left, so 2
            // in "0.##" gives "2.".
            int k = decimali;
            for (int i = parteDecimale.size() - 1; i >= 0 && k > 0; --i) {
                const QChar c = parteDecimale.at(i);
                if (!isSegnaposto(c)) continue;
                if (c == u'#' && frazione.at(k - 1) == u'0') {
                    mostrate = k - 1;
                    --k;
                } else {
                    break;
                }
            }
        }
        int k = 0;
        for (QChar c : parteDecimale) {
            if (!isSegnaposto(c)) {
                outDecimale += c;
            } else {
                if (k < mostrate) outDecimale += frazione.at(k);
                ++k;
            }
        }
        outDecimale.prepend(u'.');
    }
    QString out = outIntera + outDecimale;
    if (v < 0 && !zero) out.prepend(u'-');
    return out;
}

// Once "#" or "0" has opened a field these keep it going, so a sign between placeholders does not
// split it and the whole run takes one value.
bool isCarattereNumerico(QChar c) {
    return c == u'-' || c == u'+' || c == u'0' || c == u'.' || c == u'#';
}

// A figure right-aligned in its field of `w` places; one that needs more places fills the field
// with "*", since a figure that lost its leading digits would read as another figure.
QString CampoNumerico(const QString& formattato, int w) {
    if (formattato.size() > w) return QString(w, u'*');
    return QString(w - formattato.size(), u' ') + formattato;
}

// Blanks on the left must stay, since they align the figures of a line.
QString rTrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString testoStr(double v, int significative) {
    if (std::isnan(v) || std::isinf(v))
        return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QStringLiteral("1E+999");
    // Settled here because the digit loop for whole numbers would write nothing for zero.
    if (v == 0.0) return QStringLiteral(" 0");
    char testo[64];
    int n = 0;
    testo[n++] = v < 0 ? '-' : ' ';
    // Whole numbers of fewer digits than the significant ones are their digits: the common case
    // of rows, columns and counts, spelt without the detour through the exponent form.
    if (std::fabs(v) < 1e6 && v == std::trunc(v)) {
        char cifre[8];
        int k = 0;
        for (auto intero = static_cast<qint64>(std::fabs(v)); intero > 0; intero /= 10)
            cifre[k++] = static_cast<char>('0' + intero % 10);
        while (k > 0)
            testo[n++] = cifre[--k];
        return QString::fromLatin1(testo, n);
    }
    // "d.ddddde+XX": the significant digits and the power of ten of the first.
    const QString e = QString::number(std::fabs(v), 'e', significative - 1);
    char cifre[24] = {};
    int quante = 0;
    qsizetype i = 0;
    for (; i < e.size() && e.at(i) != u'e'; ++i)
        if (e.at(i) != u'.' && quante < 24) cifre[quante++] = static_cast<char>(e.at(i).unicode());
    int esp = 0;
    bool espNegativo = false;
    for (++i; i < e.size(); ++i) {
        const QChar c = e.at(i);
        if (c == u'-')
            espNegativo = true;
        else if (c.isDigit())
            esp = esp * 10 + (c.unicode() - u'0');
    }
    if (espNegativo) esp = -esp;
    // At least one digit stays. 1200000 is left with "12" and esp 6, and the layout for esp >= 0
    // puts the zeros back.
    while (quante > 1 && cifre[quante - 1] == '0')
        --quante;
    // Three layouts by the power of ten. With 15 significant digits, 1e15 turns scientific; 12.5
    // has esp 1 and gets its point after two digits; .00025 has esp -4 and gets three zeros after
    // the point.
    if (esp >= significative || esp < -4) {
        testo[n++] = cifre[0];
        if (quante > 1) {
            testo[n++] = '.';
            for (int k = 1; k < quante; ++k)
                testo[n++] = cifre[k];
        }
        testo[n++] = 'E';
        testo[n++] = esp < 0 ? '-' : '+';
        const int a = std::abs(esp);
        if (a >= 100) testo[n++] = static_cast<char>('0' + a / 100);
        testo[n++] = static_cast<char>('0' + a / 10 % 10);
        testo[n++] = static_cast<char>('0' + a % 10);
    } else if (esp >= 0) {
        for (int k = 0; k < std::max(quante, esp + 1); ++k) {
            if (k == esp + 1) testo[n++] = '.';
            testo[n++] = k < quante ? cifre[k] : '0';
        }
    } else {
        testo[n++] = '.';
        for (int k = 0; k < -esp - 1; ++k)
            testo[n++] = '0';
        for (int k = 0; k < quante; ++k)
            testo[n++] = cifre[k];
    }
    return QString::fromLatin1(testo, n);
}

// Works with "." throughout and puts in `puntoDecimale` at the end. A text that Val reads as zero
// gives an empty result, but 0.001 is not zero and shows two zero decimals. An amount too wide for
// the template comes back as its row of "*".
QString importo(const QString& text, QChar puntoDecimale) {
    QString s = text + u' ';
    const int virgola = s.indexOf(u',');
    if (virgola >= 0) s[virgola] = u'.';
    if (Val(s) == 0.0) return {};
    s = FormattaRiga(QStringLiteral("############0.00"), s);
    if (s.startsWith(u'*')) return s;
    const int punto = s.indexOf(u'.');
    QString intera = punto < 0 ? s : s.left(punto);
    const QString decimale = punto < 0 ? QString() : s.mid(punto);
    intera.remove(u' ');
    // The sign is set apart before grouping, or it would count as a digit and -123456 would become
    // "- 123 456".
    QString segno;
    if (intera.startsWith(u'-')) {
        segno = QStringLiteral("-");
        intera.remove(0, 1);
    }
    QString gruppi;
    // Groups of three from the right: "567", then "234 567", then "1 234 567".
    for (int i = intera.size(); i > 0; i -= 3) {
        const int da = std::max(0, i - 3);
        if (!gruppi.isEmpty()) gruppi.prepend(u' ');
        gruppi.prepend(intera.mid(da, i - da));
    }
    QString r = segno + gruppi + decimale;
    if (r.startsWith(u'.')) r.prepend(u'0');
    const int p = r.indexOf(u'.');
    if (p >= 0) r[p] = puntoDecimale;
    return r;
}

}  // namespace

namespace {

// Only ASCII characters take part in a number, so a text reads alike as UTF-16 code units and
// as UTF-8 bytes: any other unit or byte ends the number.
template <typename Testo>
double LeggiVal(const Testo& text, qsizetype n) {
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return QChar(static_cast<char16_t>(text[k])); };
    auto salta = [&] {
        while (i < n && isSpazioVal(at(i)))
            ++i;
    };
    salta();
    bool negativo = false;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        negativo = at(i) == u'-';
        ++i;
    }
    // The number is held as digits without leading zeros and a power of ten. In "0.05" the first
    // zero vanishes, the one after the point only lowers `esponente` to -1, and the 5 is stored
    // and lowers it to -2: 5 x 10^-2.
    std::string cifre;
    long long esponente = 0;
    bool punto = false;
    bool qualcheCifra = false;
    for (;;) {
        salta();
        if (i >= n) break;
        const QChar c = at(i);
        if (isCifra(c)) {
            qualcheCifra = true;
            const bool zeroIniziale = cifre.empty() && c == u'0';
            // Once the store is full, a digit before the point still makes the number ten times
            // larger and so raises the power; one after the point changes nothing.
            const bool cePosto = static_cast<int>(cifre.size()) < MaxCifreSignificative;
            if (!punto) {
                if (!zeroIniziale) {
                    if (cePosto)
                        cifre.push_back(static_cast<char>(c.unicode()));
                    else
                        ++esponente;
                }
            } else if (cePosto) {
                if (!zeroIniziale) cifre.push_back(static_cast<char>(c.unicode()));
                --esponente;
            }
            ++i;
        } else if (c == u'.' && !punto) {
            punto = true;
            ++i;
        } else {
            break;
        }
    }
    // An exponent counts only after a digit, so "E5" gives 0, and "D" serves like "E". Without
    // digits behind the letter the power stays as it is: "5E" gives 5.
    if (i < n && qualcheCifra) {
        const QChar c = at(i);
        if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
            ++i;
            salta();
            bool espNegativo = false;
            if (i < n && (at(i) == u'+' || at(i) == u'-')) {
                espNegativo = at(i) == u'-';
                ++i;
            }
            long long e = 0;
            for (;;) {
                salta();
                if (i >= n || !isCifra(at(i))) break;
                // `e` stops growing at seven digits, which keeps it from overflowing; further
                // digits are still consumed.
                if (e < 1000000) e = e * 10 + (at(i).unicode() - u'0');
                ++i;
            }
            esponente += espNegativo ? -e : e;
        }
    }
    return convertiCifre(cifre, esponente, negativo);
}

}  // namespace

double Val(const QString& text) {
    return LeggiVal(text.utf16(), text.size());
}

double Val(QByteArrayView utf8) {
    return LeggiVal(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

namespace {

[[noreturn]] void Overflow() {
    throw platform::RuntimeError(6);
}

}  // namespace

float Singolo(double value) {
    constexpr double limite = 0x1.ffffffp127;  // the first magnitude that rounds to infinity
    // Written as a negation so that NaN, for which every such comparison is false, also raises
    // Overflow.
    if (!(std::fabs(value) < limite)) Overflow();
    return static_cast<float>(value);
}

int16_t CInt(double value) {
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, 32767.5 goes to the
    // even 32768 and raises Overflow. The check must precede the cast, which is undefined outside
    // the type's range. nearbyint sends halves to the even number under the default rounding mode.
    const double intero = std::nearbyint(value);
    if (!(intero >= INT16_MIN && intero <= INT16_MAX)) Overflow();
    return static_cast<int16_t>(intero);
}

int32_t CLng(double value) {
    const double intero = std::nearbyint(value);
    // Both limits are exact as doubles, so no value slips past the comparison by rounding.
    if (!(intero >= INT32_MIN && intero <= INT32_MAX)) Overflow();
    return static_cast<int32_t>(intero);
}

// Prepares a text for Val, which knows only "." as decimal point: "1 234,5" becomes "1234.5". Only
// the first comma is changed.
QString TestoNumerico(const QString& text) {
    QString s = text + u' ';
    const int virgola = s.indexOf(u',');
    if (virgola >= 0) s[virgola] = u'.';
    s.remove(u' ');
    return s;
}

// Takes the first thousands separator for a decimal one, so with "," as SepDecimale and "." as
// SepMigliaia both "12.5" and "12,5" give "12,5", and ",5" gives "0,5". The emptiness tests matter
// because an empty text is found at position 0.
QString NormalizzaNumero(const QString& text) {
    QString s = text + u' ';
    const int p = s.indexOf(SepMigliaia);
    if (p >= 0 && !SepMigliaia.isEmpty()) s.replace(p, SepMigliaia.size(), SepDecimale);
    s.remove(u' ');
    if (!SepDecimale.isEmpty() && s.startsWith(SepDecimale)) s.prepend(u'0');
    return s;
}

// Works in place and, unlike NormalizzaNumero, puts no zero before a leading separator.
void NormalizzaDecimale(QString& text) {
    const int p = text.indexOf(SepMigliaia);
    if (p >= 0 && !SepMigliaia.isEmpty()) text.replace(p, SepMigliaia.size(), SepDecimale);
    text.remove(u' ');
}

void TogliSpazi(QString& text) {
    text.remove(u' ');
}

// Walks the template once from the left, each field taking the next value. A field is a run opened
// by "#" or "0", a stretch between two backslashes, or a "!" for one character. On an error the
// part already laid out is dropped.
QString FormattaRiga(const QString& templ, const QString& values) {
    if (templ.isEmpty()) return {};
    const QStringList valori = values.split(u'\t');
    if (valori.size() > MaxValori) {
        MostraErrore(ErrIndice, platform::DescrizioneErrore(ErrIndice));
        return {};
    }
    // The added blank closes a field that ends the template; rTrim takes it off again.
    const QString t = templ + u' ';
    const int lunghezza = t.size();
    int campo = 0;
    auto prossimo = [&]() -> std::optional<QString> {
        if (campo >= MaxValori) return std::nullopt;
        // Fields beyond the given values get an empty text, which a numeric field reads as 0 and a
        // text field shows as blanks.
        const QString v = campo < valori.size() ? valori.at(campo) : QString();
        ++campo;
        return v;
    };
    auto erroreCampi = [] {
        MostraErrore(ErrIndice, platform::DescrizioneErrore(ErrIndice));
        return QString();
    };

    QString out;
    out.reserve(lunghezza);
    int i = 0;
    while (i < lunghezza) {
        const QChar c = t.at(i);
        if (c == u'#' || c == u'0') {
            int fine = i + 1;
            while (fine < lunghezza && isCarattereNumerico(t.at(fine)))
                ++fine;
            const int w = fine - i;
            const auto v = prossimo();
            if (!v) return erroreCampi();
            const double numero = Val(TestoNumerico(NormalizzaNumero(*v)));
            if (!std::isfinite(numero)) {
                MostraErrore(ErrOverflow, platform::DescrizioneErrore(ErrOverflow));
                return {};
            }
            // The minus needs a place in the field too: -123 in "##0" takes four and gives "***".
            out += CampoNumerico(formattaNumero(numero, t.mid(i, w)), w);
            // The character after a field is copied and stepped over, so it is a literal even if
            // it would open a field elsewhere.
            if (fine < lunghezza) out += t.at(fine);
            i = fine + 1;
        } else if (c == u'\\') {
            // The width counts both backslashes, so two blanks between them make a field of four;
            // longer text is cut on the right. Without a closing backslash the field runs to the
            // end.
            int chiusa = t.indexOf(u'\\', i + 1);
            if (chiusa < 0) chiusa = lunghezza - 1;
            const int w = chiusa - i + 1;
            const auto v = prossimo();
            if (!v) return erroreCampi();
            out += (*v + QString(w, u' ')).left(w);
            if (chiusa + 1 < lunghezza) out += t.at(chiusa + 1);
            i = chiusa + 2;
        } else if (c == u'!') {
            const auto v = prossimo();
            if (!v) return erroreCampi();
            // The added blank gives an empty value a character to take.
            out += (*v + u' ').at(0);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return rTrim(out);
}

namespace {

// "#...#0" or "#...#0.0...0": the number of "#" in front of the "0" and the decimals.
bool ModelloSemplice(const QString& templ, int& decimali) {
    const qsizetype n = templ.size();
    qsizetype i = 0;
    while (i < n && templ.at(i) == u'#')
        ++i;
    if (i >= n || templ.at(i) != u'0') return false;
    ++i;
    decimali = 0;
    if (i == n) return true;
    if (templ.at(i) != u'.') return false;
    for (++i; i < n; ++i, ++decimali)
        if (templ.at(i) != u'0') return false;
    // A point without decimals is left to the general walk, which prints that point.
    return decimali > 0;
}

}  // namespace

QString FormattaCifra(const QString& templ, const QString& numero) {
    int decimali = 0;
    // The separators play no part on the short way, since Str writes "." whatever the locale.
    if (!ModelloSemplice(templ, decimali) || decimali > 20) return FormattaRiga(templ, numero);
    // The Str form: a blank or "-", digits with at most one ".", nothing else.
    const qsizetype n = numero.size();
    if (n < 2 || (numero.at(0) != u' ' && numero.at(0) != u'-')) return FormattaRiga(templ, numero);
    const bool negativo = numero.at(0) == u'-';
    // At most 40 digits, 20 decimals and one carry make 61 characters, or 64 with sign, zero and
    // point; raising either limit means enlarging the three buffers.
    char cifre[64];
    int quante = 0, intere = -1;
    for (qsizetype i = 1; i < n; ++i) {
        const QChar c = numero.at(i);
        if (c == u'.' && intere < 0) {
            intere = quante;
        } else if (c >= u'0' && c <= u'9' && quante < 40) {
            cifre[quante++] = static_cast<char>(c.unicode());
        } else {
            return FormattaRiga(templ, numero);
        }
    }
    if (quante == 0) return FormattaRiga(templ, numero);
    if (intere < 0) intere = quante;
    // The walk rounds the number to 15 significant digits first; a text of more takes it.
    int significative = quante;
    // Leading zeros do not count: " .00025" has five digits but two significant ones.
    for (int i = 0; i < quante && cifre[i] == '0'; ++i)
        --significative;
    if (significative > 15) return FormattaRiga(templ, numero);
    // The digits of round(|number| x 10^decimali), a half away from zero.
    const int tenute = intere + decimali;
    char tondo[64];
    int lunghezza = 0;
    for (int i = 0; i < tenute; ++i)
        tondo[lunghezza++] = i < quante ? cifre[i] : '0';
    if (tenute < quante && cifre[tenute] >= '5') {
        // " 9.995" in "##0.00" keeps "999"; the carry turns it into "000" and the 1 in front makes
        // "1000", printed as " 10.00".
        int i = lunghezza - 1;
        while (i >= 0 && tondo[i] == '9')
            tondo[i--] = '0';
        if (i >= 0) {
            ++tondo[i];
        } else {
            std::memmove(tondo + 1, tondo, static_cast<size_t>(lunghezza));
            tondo[0] = '1';
            ++lunghezza;
        }
    }
    // Integer digits without leading zeros ("0" when none), then the decimals.
    const int primaDecimale = lunghezza - decimali;
    int inizio = 0;
    while (inizio < primaDecimale && tondo[inizio] == '0')
        ++inizio;
    // Stays true only if no digit differs from zero; the minus is then left out, as in
    // formattaNumero.
    bool zero = inizio == primaDecimale;
    for (int i = primaDecimale; i < lunghezza && zero; ++i)
        zero = tondo[i] == '0';
    char testo[72];
    int scritti = 0;
    if (negativo && !zero) testo[scritti++] = '-';
    if (inizio == primaDecimale) testo[scritti++] = '0';
    for (int i = inizio; i < primaDecimale; ++i)
        testo[scritti++] = tondo[i];
    if (decimali > 0) {
        testo[scritti++] = '.';
        for (int i = primaDecimale; i < lunghezza; ++i)
            testo[scritti++] = tondo[i];
    }
    // Right-aligned in the template's width; a longer figure fills it with "*".
    const qsizetype larghezza = templ.size();
    if (scritti > larghezza) return QString(larghezza, u'*');
    if (scritti == larghezza) return QString::fromLatin1(testo, scritti);
    QString out(larghezza, u' ');
    QChar* dove = out.data() + (larghezza - scritti);
    for (int i = 0; i < scritti; ++i)
        dove[i] = QLatin1Char(testo[i]);
    return out;
}

QString FormattaImporto(const QString& text, int16_t) {
    return importo(text, u',');
}

// With "." kept, Val reads the result back whole, since it skips the blanks between groups: "1
// 234.50" gives 1234.5.
QString FormattaImportoCampo(const QString& text, int16_t) {
    return importo(text, u'.');
}

// Seven digits hide the tail that widening exposes: 0.1f is about 0.100000001490116 as a double
// and still gives " .1".
QString Str(float value) {
    return testoStr(static_cast<double>(value), 7);
}

// Fifteen digits absorb small binary errors: 0.1 + 0.2 gives " .3".
QString Str(double value) {
    return testoStr(value, 15);
}

QString Str(Millesimi value) {
    const int64_t conto = value.tenThousandths();
    // Negating the smallest int64_t would overflow, so one is added before the negation and one
    // after it, in unsigned arithmetic.
    const uint64_t assoluto =
        conto < 0 ? static_cast<uint64_t>(-(conto + 1)) + 1u : static_cast<uint64_t>(conto);
    const QString intera = QString::number(assoluto / 10000u);
    // The padding keeps the zeros after the point: a count of 10050 gives 1 and "0050", cut to
    // "005", hence " 1.005". A count of -5 gives "-.0005".
    QString frazione = QStringLiteral("%1").arg(assoluto % 10000u, 4, 10, QLatin1Char('0'));
    while (frazione.endsWith(u'0'))
        frazione.chop(1);
    QString corpo;
    if (frazione.isEmpty())
        corpo = intera;
    else
        corpo = (intera == QStringLiteral("0") ? QString() : intera) + u'.' + frazione;
    return (conto < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + corpo;
}

QString Str(int64_t value) {
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

void ImpostaSeparatori() {
    const QString testo = QLocale::system().toString(1.5);
    // Anything but a comma in second place counts as a point. The separators are set as a pair and
    // so always differ.
    if (testo.size() > 1 && testo.at(1) == u',') {
        SepDecimale = QStringLiteral(",");
        SepMigliaia = QStringLiteral(".");
    } else {
        SepDecimale = QStringLiteral(".");
        SepMigliaia = QStringLiteral(",");
    }
}
