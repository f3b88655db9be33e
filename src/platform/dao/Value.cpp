/*
 * Holds one database value as null, integer, real, text or date, and converts between these kinds,
 * QVariant and the stored text. Dates share the integer member with whole numbers, so kind_
 * decides how it is read. The conversions on Value fall back to 0, empty text or an invalid date,
 * whereas coerce, which fits a value to a field's type, raises an error. parseDate serves both of
 * them as well as the reading of date columns.
 */
#include "platform/dao/DaoInternal.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace dao {

Value::Value(const char16_t* text) : kind_(Kind::Text), s_(QString::fromUtf16(text)) {}
namespace {
constexpr qint64 kMsPerDay = 86400000;
}

Value::Value(const QDateTime& v) {
    if (!v.isValid()) return;
    kind_ = Kind::Date;
    // Packs day and time into one count of milliseconds, which toDateTime splits again by division
    // and remainder. Midnight on 1 January 1970, Julian day 2440588, becomes 210866803200000. The
    // time zone is not kept.
    i_ = v.date().toJulianDay() * kMsPerDay + v.time().msecsSinceStartOfDay();
}

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
        case QMetaType::Bool:
            // True becomes -1, the value the CHECK on Boolean columns accepts.
            return Value(v.toBool() ? -1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return Value(v.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double:
            return Value(v.toDouble());
        case QMetaType::QDateTime:
            return Value(v.toDateTime());
        case QMetaType::QDate:
            return Value(v.toDate().startOfDay());
        default:
            return Value(v.toString());
    }
}

QVariant Value::variant() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return QVariant(i_);
        case Kind::Real:
            return QVariant(d_);
        case Kind::Text:
            return QVariant(s_);
        case Kind::Date:
            return QVariant(toDateTime());
    }
    return {};
}

namespace {

// Reads a number text with "." as the decimal point; blanks around it are allowed.
bool parseNumber(const QString& text, double* out) {
    // The C locale keeps the result independent of the user's regional settings. On failure *out
    // is left untouched, so callers set it beforehand.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    double d = QLocale::c().toDouble(t, &ok);
    if (ok) *out = d;
    return ok;
}

bool isNumber(Value::Kind k) {
    return k == Value::Kind::Integer || k == Value::Kind::Real;
}

}  // namespace

QString Value::toString() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Text:
            return s_;
        case Kind::Integer:
            return QString::number(i_);
        case Kind::Real:
            // Fifteen digits hide binary rounding noise: 0.1 + 0.2 reads "0.3".
            return QString::number(d_, 'g', 15);
        case Kind::Date: {
            const QDateTime dt = toDateTime();
            // A time of exactly midnight is treated as a pure date and left out. The day-first
            // result can be read back by parseDate.
            if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
    }
    return {};
}

// Fractions round to the nearest whole number, ties to even: 2.5 gives 2 and 3.5 gives 4. Null,
// dates, unreadable text and non-finite numbers give 0.
qint64 Value::toLongLong() const {
    double d = 0;
    switch (kind_) {
        case Kind::Integer:
            return i_;
        case Kind::Real:
            d = d_;
            break;
        case Kind::Text: {
            bool ok = false;
            // Whole numbers are tried first without going through double, which can't represent
            // every integer above 2^53.
            const qint64 n = s_.trimmed().toLongLong(&ok);
            if (ok) return n;
            if (!parseNumber(s_, &d)) return 0;
            break;
        }
        default:
            return 0;
    }
    return std::isfinite(d) ? static_cast<qint64>(std::nearbyint(d)) : 0;
}

double Value::toDouble() const {
    switch (kind_) {
        case Kind::Integer:
            return static_cast<double>(i_);
        case Kind::Real:
            return d_;
        case Kind::Text: {
            double d = 0;
            return parseNumber(s_, &d) ? d : 0;
        }
        default:
            return 0;
    }
}

QDateTime Value::toDateTime() const {
    if (kind_ == Kind::Date)
        return QDateTime(QDate::fromJulianDay(i_ / kMsPerDay),
                         QTime::fromMSecsSinceStartOfDay(static_cast<int>(i_ % kMsPerDay)));
    if (kind_ == Kind::Text) {
        bool ok = false;
        QDateTime dt = detail::parseDate(s_, &ok);
        return ok ? dt : QDateTime();
    }
    return {};
}

// Unlike in SQL, two nulls are equal. Mixed kinds outside the numeric ones are compared as text,
// so integer 5 equals "5" but not "05", and a date equals text only in the day-first form of
// toString.
bool Value::operator==(const Value& o) const {
    if (isNull() || o.isNull()) return isNull() && o.isNull();
    if (kind_ == Kind::Integer && o.kind_ == Kind::Integer) return i_ == o.i_;
    if (isNumber(kind_) && isNumber(o.kind_)) return toDouble() == o.toDouble();
    if (kind_ == Kind::Date && o.kind_ == Kind::Date) return i_ == o.i_;
    return toString() == o.toString();
}

namespace detail {

// Fractions of a second are dropped, as the stored form has none.
QString formatDate(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Tries the ISO forms first, then day-first dates. *ok is set on every path and must not be null.
QDateTime parseDate(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    static const QStringList isoForms = {QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                         QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                         QStringLiteral("yyyy-MM-dd")};
    for (const QString& f : isoForms) {
        QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid()) {
            *ok = true;
            return dt;
        }
    }
    // Day, month, year as the program's users write dates.
    static const QRegularExpression dmy(QStringLiteral(
        R"re(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)re"));
    const auto m = dmy.match(t);
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years below 30 belong to the 2000s, the others to the 1900s: "5/3/24" is 5
        // March 2024 and "5/3/30" is 5 March 1930.
        if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        const QTime tm(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(),
                       m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                       m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        // The pattern checks digits only, so dates such as 31/2/2024 are turned down here.
        if (d.isValid() && tm.isValid()) {
            *ok = true;
            return QDateTime(d, tm);
        }
    }
    *ok = false;
    return {};
}

bool isTextual(DataType t) {
    return t == DataType::Text || t == DataType::Memo;
}

// Converts by field type and passes null through. Ranges and text lengths are not tested here: 300
// for a Byte field comes back unchanged, and the CHECK written by columnChecks is what refuses it.
Value coerce(const Value& v, const Field& f) {
    using K = Value::Kind;
    if (v.isNull()) return v;
    const K k = v.kind();
    // Declared to return Value so it can stand in a return statement, although raise always
    // throws.
    auto conversionError = []() -> Value { raise(err::DataTypeConversion); };
    // Accepts numeric kinds and readable text; a date is not a number here, so it can't be put
    // into numeric or Boolean fields.
    auto number = [&](double* d) {
        if (isNumber(k)) {
            *d = v.toDouble();
            return true;
        }
        return k == K::Text && parseNumber(v.toString(), d);
    };
    switch (f.Type) {
        case DataType::Text:
        case DataType::Memo:
            return k == K::Text ? v : Value(v.toString());
        case DataType::Boolean: {
            // The words True and False are tried before the numeric route, where any nonzero
            // number means true: "2" gives -1.
            if (k == K::Text) {
                const QString t = v.toString().trimmed();
                if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return Value(-1);
                if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return Value(0);
            }
            double d = 0;
            if (!number(&d)) return conversionError();
            return Value(d != 0 ? -1 : 0);
        }
        case DataType::Byte:
        case DataType::Integer:
        case DataType::Long: {
            if (k == K::Integer) return v;
            double d = 0;
            // The limit lies just below 2^63, about 9.22e18, so the cast to qint64 can't overflow.
            if (!number(&d) || !std::isfinite(d) || std::fabs(d) > 9.2e18) return conversionError();
            // Whole-number fields round half to even.
            return Value(static_cast<qint64>(std::nearbyint(d)));
        }
        case DataType::Single:
        case DataType::Double:
        case DataType::Currency: {
            double d = 0;
            if (!number(&d) || !std::isfinite(d)) return conversionError();
            // Going through float gives the value the precision the field has, so 0.1 becomes
            // about 0.10000000149.
            if (f.Type == DataType::Single) d = static_cast<double>(static_cast<float>(d));
            // Currency keeps four decimals: 1.23456 is scaled to 12345.6, rounded to 12346 and
            // returned as 1.2346.
            if (f.Type == DataType::Currency) d = std::nearbyint(d * 10000.0) / 10000.0;
            return Value(d);
        }
        case DataType::Date: {
            if (k == K::Date) return v;
            if (k == K::Text) {
                bool ok = false;
                QDateTime dt = parseDate(v.toString(), &ok);
                if (!ok) return conversionError();
                return Value(dt);
            }
            return conversionError();
        }
    }
    return v;
}

}  // namespace detail
}  // namespace dao
