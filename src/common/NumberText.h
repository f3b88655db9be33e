#pragma once

// Number text: reading numbers from text, the normalisers of typed numbers, the report-line
// formatter and the amount formatters.

#include "common/Millesimi.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Reads the number that the leading part of `text` spells ("." is the only decimal point).
// Never fails: text without a number gives 0, a number too large for a double gives an
// infinite value.
double Val(const QString& text);
// The same for the UTF-8 bytes of a text: Val(utf8) == Val(QString::fromUtf8(utf8)).
double Val(QByteArrayView utf8);
// Conversions of a figure to a Single, an Integer (16-bit) and a Long (32-bit), the whole
// numbers with halves to the even one. A figure beyond the type's range, or not finite, has
// nothing to convert to: it raises Overflow (platform::RuntimeError 6) instead of giving an
// infinite or undefined figure.
float Singolo(double value);
int16_t CInt(double value);
int32_t CLng(double value);
QString TestoNumerico(const QString& text);
QString NormalizzaNumero(const QString& text);
void NormalizzaDecimale(QString& text);
void TogliSpazi(QString& text);
// Fills `templ` with up to 30 values separated by Tab; "" (after the error box) on error.
// A figure wider than its numeric field fills the field with "*".
QString FormattaRiga(const QString& templ, const QString& values);
// FormattaRiga(templ, numero) for one number in the Str form: the figures of the sheets, whose
// templates are a run of "#" ending in "0" with an optional "." and "0" decimals, are laid out
// without the general walk through the template; any other template or text takes that walk.
QString FormattaCifra(const QString& templ, const QString& numero);
QString FormattaImporto(const QString& text, int16_t kind = 0);
QString FormattaImportoCampo(const QString& text, int16_t kind = 0);

// The platform's Str: a leading blank for a value that is not negative (or "-"), "." as decimal
// point, no leading zero before it (" .5"), no thousands separator; beyond the significant
// digits the form is scientific (" 1E+15", " 1E-05"). A value that is not finite gives a text
// that reads back as an overflow, so that FormattaRiga reports it.
QString Str(float value);      // at most 7 significant digits
QString Str(double value);     // at most 15 significant digits
QString Str(Millesimi value);  // exact, up to four decimals
QString Str(int64_t value);
inline QString Str(int value) {
    return Str(static_cast<int64_t>(value));
}

// Sets SepDecimale and SepMigliaia from the system locale (the text of 3/2).
void ImpostaSeparatori();
