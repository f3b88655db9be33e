#pragma once

// Pieces shared by the store's source files: statements, binding, error mapping, the column
// conventions that carry the DAO field types in the file.

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <functional>

namespace dao::detail {

// Raises the store's error `number` with its description, `argomento` standing for the object it
// names (see platform::DescrizioneErrore).
[[noreturn]] void raise(int number, const QString& argomento = {});
// Maps the last error of `db` (result `rc`) to the store's error of that meaning.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& sql = {});

QString quoteId(const QString& name);

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    // true on a row, false when done; raises on an error.
    bool step();
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    QString sql_;
};

// Prepares one statement; a text holding more than one statement is refused.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql);
void bindValue(sqlite3_stmt* st, int index, const Value& v);
void bindAll(sqlite3_stmt* st, const Params& params, int first = 1);
// Column `i` of the current row, read as a DAO value of type `type`.
Value readColumn(sqlite3_stmt* st, int i, DataType type);

// Converts an assigned value into what a field of that definition stores; raises
// DataTypeConversion when it cannot be converted. Sizes, ranges and zero length are left to
// the file's own constraints.
Value coerce(const Value& v, const Field& f);

// The declared column type of a DAO field, and back.
QString declaredType(const Field& f);
DataType typeFromDeclared(const QString& declared, int* size);
// Whether a value of this type is stored as text in its column.
bool isTextual(DataType t);

// CREATE TABLE / CREATE INDEX statements of a definition.
QStringList createTableSql(const TableDef& def);
// Reads a table's definition back from the file.
TableDef readTableDef(sqlite3* db, const QString& table);
QStringList tableNames(sqlite3* db);

// Jet SQL to SQLite; `resolve` gives the stored spelling of a quoted identifier.
QString translate(const QString& jetSql, const std::function<QString(const QString&)>& resolve);

QString formatDate(const QDateTime& dt);
QDateTime parseDate(const QString& text, bool* ok);

}  // namespace dao::detail
