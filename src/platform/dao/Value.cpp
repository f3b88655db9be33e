#include "platform/dao/DaoInternal.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace dao {

DaoError::DaoError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

Value::Value(const QString& text) : v_(text) {}
Value::Value(const char16_t* text) : v_(QString::fromUtf16(text)) {}
Value::Value(int v) : v_(static_cast<qint64>(v)) {}
Value::Value(qint64 v) : v_(v) {}
Value::Value(double v) : v_(v) {}
Value::Value(const QDateTime& v) : v_(v) {}

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
        case QMetaType::Bool:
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

namespace {

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// Reads a number text with "." as the decimal point; blanks around it are allowed.
bool parseNumber(const QString& text, double* out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    double d = QLocale::c().toDouble(t, &ok);
    if (ok) *out = d;
    return ok;
}

}  // namespace

QString Value::toString() const {
    if (isNull()) return {};
    switch (v_.typeId()) {
        case QMetaType::QString:
            return v_.toString();
        case QMetaType::LongLong:
            return QString::number(v_.toLongLong());
        case QMetaType::Double:
            return QString::number(v_.toDouble(), 'g', 15);
        case QMetaType::QDateTime: {
            const QDateTime dt = v_.toDateTime();
            if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        default:
            return v_.toString();
    }
}

qint64 Value::toLongLong() const {
    if (isNull()) return 0;
    if (v_.typeId() == QMetaType::LongLong) return v_.toLongLong();
    double d = 0;
    if (v_.typeId() == QMetaType::Double) {
        d = v_.toDouble();
    } else if (v_.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v_.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        if (!parseNumber(v_.toString(), &d)) return 0;
    } else {
        return 0;
    }
    return static_cast<qint64>(std::nearbyint(d));
}

double Value::toDouble() const {
    if (isNull()) return 0;
    if (isNumber(v_)) return v_.toDouble();
    if (v_.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v_.toString(), &d) ? d : 0;
    }
    return 0;
}

QDateTime Value::toDateTime() const {
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime();
    if (v_.typeId() == QMetaType::QString) {
        bool ok = false;
        QDateTime dt = detail::parseDate(v_.toString(), &ok);
        return ok ? dt : QDateTime();
    }
    return {};
}

bool Value::operator==(const Value& o) const {
    if (isNull() || o.isNull()) return isNull() && o.isNull();
    if (isNumber(v_) && isNumber(o.v_)) {
        if (v_.typeId() == QMetaType::LongLong && o.v_.typeId() == QMetaType::LongLong)
            return v_.toLongLong() == o.v_.toLongLong();
        return v_.toDouble() == o.v_.toDouble();
    }
    if (v_.typeId() == QMetaType::QDateTime && o.v_.typeId() == QMetaType::QDateTime)
        return v_.toDateTime() == o.v_.toDateTime();
    return toString() == o.toString();
}

namespace detail {

QString formatDate(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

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
        if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        const QTime tm(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(),
                       m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                       m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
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

Value coerce(const Value& v, const Field& f) {
    if (v.isNull()) return v;
    const QVariant& var = v.variant();
    const bool isText = var.typeId() == QMetaType::QString;
    auto conversionError = []() -> Value {
        raise(err::DataTypeConversion, QStringLiteral("Data type conversion error."));
    };
    switch (f.Type) {
        case DataType::Text:
        case DataType::Memo:
            return Value(v.toString());
        case DataType::Boolean: {
            if (isText) {
                const QString t = var.toString().trimmed();
                if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return Value(-1);
                if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return Value(0);
                double d = 0;
                if (!parseNumber(t, &d)) return conversionError();
                return Value(d != 0 ? -1 : 0);
            }
            if (var.typeId() == QMetaType::QDateTime) return conversionError();
            return Value(v.toDouble() != 0 ? -1 : 0);
        }
        case DataType::Byte:
        case DataType::Integer:
        case DataType::Long: {
            if (var.typeId() == QMetaType::LongLong) return v;
            double d = 0;
            if (var.typeId() == QMetaType::Double) {
                d = var.toDouble();
            } else if (isText) {
                if (!parseNumber(var.toString(), &d)) return conversionError();
            } else {
                return conversionError();
            }
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return conversionError();
            // Whole-number fields round half to even, as Basic's conversions do.
            return Value(static_cast<qint64>(std::nearbyint(d)));
        }
        case DataType::Single:
        case DataType::Double:
        case DataType::Currency: {
            double d = 0;
            if (isNumber(var)) {
                d = var.toDouble();
            } else if (isText) {
                if (!parseNumber(var.toString(), &d)) return conversionError();
            } else {
                return conversionError();
            }
            if (!std::isfinite(d)) return conversionError();
            if (f.Type == DataType::Single) d = static_cast<double>(static_cast<float>(d));
            if (f.Type == DataType::Currency) d = std::nearbyint(d * 10000.0) / 10000.0;
            return Value(d);
        }
        case DataType::Date: {
            if (var.typeId() == QMetaType::QDateTime) {
                if (!var.toDateTime().isValid()) return conversionError();
                return v;
            }
            if (isText) {
                bool ok = false;
                QDateTime dt = parseDate(var.toString(), &ok);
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
