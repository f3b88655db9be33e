/*
 * Wraps SQLite statements and turns their failures into DaoError exceptions. Statement compiles
 * its text through prepare, takes parameters through bindValue or bindAll, and is advanced with
 * step, while readColumn converts columns of the current row into Value objects. A failed prepare,
 * bind or step ends in raiseSqlite, which maps result codes and message texts to error numbers and
 * leaves through raise.
 */
#include "platform/ErrorText.h"
#include "platform/dao/DaoInternal.h"

namespace dao::detail {

void raise(int number, const QString& argomento) {
    throw DaoError(number, platform::DescrizioneErrore(number, argomento));
}

// Doubles embedded quotes, so a"b becomes "a""b" and stays a single identifier.
QString quoteId(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

QString fileOf(sqlite3* db) {
    const char* f = db ? sqlite3_db_filename(db, "main") : nullptr;
    return f ? QString::fromUtf8(f) : QString();
}

// A CHECK constraint is named "<field>:<rule>", so the refusal says which rule a value broke.
[[noreturn]] void raiseCheck(const QString& message) {
    const QString prefix = QStringLiteral("CHECK constraint failed: ");
    QString name = message.startsWith(prefix) ? message.mid(prefix.size()) : message;
    // The last colon separates the rule, so a field name may itself contain colons: "a:b:size"
    // gives field a:b and rule size. A name without a usable colon ends as a conversion error,
    // like the range and type rules.
    const int colon = name.lastIndexOf(QLatin1Char(':'));
    const QString field = colon > 0 ? name.left(colon) : QString();
    const QString rule = colon > 0 ? name.mid(colon + 1) : QString();
    if (rule == QLatin1String("size")) raise(err::FieldTooSmall);
    if (rule == QLatin1String("zerolength")) raise(err::ZeroLength, field);
    raise(err::DataTypeConversion);
}

}  // namespace

// Doesn't return: each path ends in raise, which is why the cases have no break. Constraint
// failures are told apart by the extended code first; the remaining errors go by primary code and
// then by message text.
void raiseSqlite(sqlite3* db, int rc, const QString& sql) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    switch (ext) {
        case SQLITE_CONSTRAINT_CHECK:
            raiseCheck(message);
        case SQLITE_CONSTRAINT_NOTNULL:
            raise(err::NullInIndex);
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            raise(err::DuplicateKey);
        default:
            break;
    }
    // The low byte is the primary code, so variants fall together: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_READONLY:
            raise(err::NotUpdatable);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raise(err::Locked);
        case SQLITE_NOTADB:
            raise(err::UnrecognizedFormat, fileOf(db));
        case SQLITE_CORRUPT:
            raise(err::Corrupt, fileOf(db));
        case SQLITE_CANTOPEN:
            raise(err::CannotOpen, fileOf(db));
        case SQLITE_PERM:
        case SQLITE_AUTH:
            raise(err::CannotOpenFile, fileOf(db));
        case SQLITE_IOERR:
        case SQLITE_FULL:
            raise(3043);
        case SQLITE_CONSTRAINT:
            raise(err::Generic);
        default:
            break;
    }
    if (message.startsWith(QLatin1String("no such table: ")))
        raise(err::ObjectNotFound, message.mid(15));
    if (message.startsWith(QLatin1String("no such column: "))) raise(3061, QStringLiteral("1"));
    if (message.contains(QLatin1String("syntax error")) ||
        message.contains(QLatin1String("incomplete input")))
        raise(err::SyntaxError, sql);
    raise(err::Generic);
}

// The caller owns the returned statement and must finalize it.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &st, &tail);
    if (rc != SQLITE_OK) raiseSqlite(db, rc, sql);
    // SQLite reports success with a null statement when the text is empty or holds only comments.
    if (!st) raise(err::SyntaxError, sql);
    // Only one statement is accepted. "SELECT 1; " passes, while "SELECT 1; SELECT 2" is finalized
    // and refused. tail points into utf8, which must therefore stay alive during the loop.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            sqlite3_finalize(st);
            raise(3142);
        }
    }
    return st;
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db), s_(prepare(db, sql)), sql_(sql) {}

Statement::~Statement() {
    sqlite3_finalize(s_);
}

bool Statement::step() {
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The reset ends the failed execution, and SQLite keeps its error on the connection for
    // raiseSqlite to read.
    sqlite3_reset(s_);
    raiseSqlite(db_, rc, sql_);
}

// sqlite3_reset alone would keep the old parameters; clearing them makes each one NULL until it is
// bound again.
void Statement::reset() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

void bindValue(sqlite3_stmt* st, int index, const Value& v) {
    int rc = SQLITE_OK;
    switch (v.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(st, index);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case Value::Kind::Text:
        // Dates are bound in formatDate's form, not the day-first form of toString, to match the
        // column's CHECK pattern.
        case Value::Kind::Date: {
            const QString text =
                v.kind() == Value::Kind::Date ? formatDate(v.toDateTime()) : v.toString();
            const QByteArray utf8 = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this block
            // ends.
            rc = sqlite3_bind_text(st, index, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc == SQLITE_RANGE) raise(3061, QString::number(sqlite3_bind_parameter_count(st)));
    if (rc != SQLITE_OK) raiseSqlite(sqlite3_db_handle(st), rc);
}

// Parameters before first are left for the caller to bind. With 5 placeholders and first = 3,
// exactly 3 values are expected, for slots 3 to 5.
void bindAll(sqlite3_stmt* st, const Params& params, int first) {
    const int expected = sqlite3_bind_parameter_count(st) - (first - 1);
    if (params.size() != expected) raise(3061, QString::number(expected));
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, first + i, params[i]);
}

// The kind follows what is actually stored; type matters only for text in Date columns, and such
// text stays Text if it can't be parsed.
Value readColumn(sqlite3_stmt* st, int i, DataType type) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return Value();
        case SQLITE_INTEGER:
            return Value(static_cast<qint64>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // The byte count is asked for after sqlite3_value_text, so it refers to the UTF-8
            // form.
            QString s = QString::fromUtf8(text, sqlite3_value_bytes(v));
            if (type == DataType::Date) {
                bool ok = false;
                QDateTime dt = parseDate(s, &ok);
                if (ok) return Value(dt);
            }
            return Value(std::move(s));
        }
    }
}

}  // namespace dao::detail
