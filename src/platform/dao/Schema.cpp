#include "platform/dao/DaoInternal.h"

#include <QRegularExpression>

namespace dao {

using namespace detail;

// Returns a loose Field; the table is not changed until the caller adds it to Fields. A Text size
// of zero or less becomes 255, while 50 stays 50; other types keep the size as given.
Field TableDef::CreateField(const QString& name, DataType type, int size) const {
    Field f;
    f.Name = name;
    f.Type = type;
    f.Size = type == DataType::Text ? (size > 0 ? size : 255) : size;
    return f;
}

Index TableDef::CreateIndex(const QString& name) const {
    Index i;
    i.Name = name;
    return i;
}

// Linear search that ignores case and gives the first match, or -1. createTableSql uses the result
// as a subscript, so names must have been checked before that.
int TableDef::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// The pointer refers into Indexes, so it goes stale when that vector is changed or the TableDef is
// destroyed.
const Index* TableDef::primaryIndex() const {
    for (const Index& i : Indexes)
        if (i.Primary) return &i;
    return nullptr;
}

namespace detail {

// The declared type name is what typeFromDeclared later reads to recover the field type, so the
// two must agree. FLOAT, for instance, stands for Single here and is read back as Single, not
// Double.
QString declaredType(const Field& f) {
    switch (f.Type) {
        case DataType::Boolean:
            return QStringLiteral("BOOLEAN");
        case DataType::Byte:
            return QStringLiteral("TINYINT");
        case DataType::Integer:
            return QStringLiteral("SMALLINT");
        case DataType::Long:
            return (f.Attributes & dbAutoIncrField) ? QStringLiteral("COUNTER INTEGER")
                                                    : QStringLiteral("INTEGER");
        case DataType::Currency:
            return QStringLiteral("CURRENCY");
        case DataType::Single:
            return QStringLiteral("FLOAT");
        case DataType::Double:
            return QStringLiteral("DOUBLE");
        case DataType::Date:
            return QStringLiteral("DATETIME");
        case DataType::Text:
            return QStringLiteral("VARCHAR(%1)").arg(f.Size > 0 ? f.Size : 255);
        case DataType::Memo:
            return QStringLiteral("LONGTEXT");
    }
    return QStringLiteral("LONGTEXT");
}

// Maps by the first test that fits, so exact names come before the looser substring tests. *size
// stays 0 unless the result is Text.
DataType typeFromDeclared(const QString& declared, int* size) {
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    static const QRegularExpression sized(QStringLiteral(R"re(\(\s*(\d+)\s*\))re"));
    const auto m = sized.match(d);
    // VARCHAR without a length counts as 255. TEXT needs a length to be a Text field: TEXT(50)
    // gives Text of size 50, while bare TEXT falls through to Memo.
    if (d.startsWith(QLatin1String("VARCHAR")) || d.startsWith(QLatin1String("NVARCHAR")) ||
        (d.startsWith(QLatin1String("TEXT")) && m.hasMatch())) {
        *size = m.hasMatch() ? m.captured(1).toInt() : 255;
        return DataType::Text;
    }
    if (d == QLatin1String("LONGTEXT") || d == QLatin1String("MEMO")) return DataType::Memo;
    if (d == QLatin1String("SMALLINT")) return DataType::Integer;
    if (d == QLatin1String("TINYINT")) return DataType::Byte;
    if (d == QLatin1String("BOOLEAN") || d == QLatin1String("BIT")) return DataType::Boolean;
    if (d == QLatin1String("CURRENCY")) return DataType::Currency;
    if (d == QLatin1String("FLOAT")) return DataType::Single;
    if (d == QLatin1String("DATETIME") || d == QLatin1String("DATE")) return DataType::Date;
    // Has to follow the SMALLINT and TINYINT tests, since both names contain INT and would
    // otherwise become Long. It also catches "COUNTER INTEGER" and BIGINT.
    if (d.contains(QLatin1String("INT")) || d == QLatin1String("COUNTER")) return DataType::Long;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")))
        return DataType::Double;
    if (m.hasMatch() && d.contains(QLatin1String("CHAR"))) {
        *size = m.captured(1).toInt();
        return DataType::Text;
    }
    return DataType::Memo;
}

namespace {

// Builds, for a field Price and the rule range, CONSTRAINT "Price:range". raiseCheck splits that
// name to choose the error, and readTableDef searches for the zerolength one, so rule names can't
// be altered here alone.
QString constraintName(const Field& f, const char* rule) {
    return QStringLiteral(" CONSTRAINT ") +
           quoteId(f.Name + QLatin1Char(':') + QLatin1String(rule));
}

// SQLite lets a column hold values of other types than the declared one, hence the typeof test
// besides the limits. For a Byte field 255 passes, while 256 and 2.5 are refused; NULL passes.
QString rangeCheck(const Field& f, qint64 lo, qint64 hi) {
    const QString c = quoteId(f.Name);
    return constraintName(f, "range") +
           QStringLiteral(
               " CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3))")
               .arg(c)
               .arg(lo)
               .arg(hi);
}

// The column's type and the rules the file enforces on every write.
QString columnChecks(const Field& f) {
    const QString c = quoteId(f.Name);
    switch (f.Type) {
        // True is stored as -1, as coerce and Value::fromVariant produce it, so a plain 1 is
        // refused.
        case DataType::Boolean:
            return constraintName(f, "range") +
                   QStringLiteral(" CHECK (%1 IS NULL OR %1 IN (0, -1))").arg(c);
        case DataType::Byte:
            return rangeCheck(f, 0, 255);
        case DataType::Integer:
            return rangeCheck(f, -32768, 32767);
        case DataType::Long:
            return rangeCheck(f, -2147483648LL, 2147483647LL);
        case DataType::Single:
            return constraintName(f, "range") +
                   QStringLiteral(
                       " CHECK (%1 IS NULL OR (typeof(%1) IN ('real', 'integer') AND "
                       "abs(%1) <= 3.402823466e38))")
                       .arg(c);
        case DataType::Double:
        // A column declared CURRENCY has NUMERIC affinity, under which SQLite stores 5.0 as the
        // integer 5. Accepting only 'real' would refuse whole amounts.
        case DataType::Currency:
            return constraintName(f, "range") +
                   QStringLiteral(" CHECK (%1 IS NULL OR typeof(%1) IN ('real', 'integer'))")
                       .arg(c);
        // The pattern is the shape formatDate writes, such as 2024-03-05 14:30:00. A date without
        // its time part is refused.
        case DataType::Date:
            return constraintName(f, "range") +
                   QStringLiteral(
                       " CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND %1 GLOB "
                       "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] "
                       "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'))")
                       .arg(c);
        case DataType::Text:
        case DataType::Memo: {
            // NOCASE also governs indexes on the column, so "Rome" and "rome" collide in a unique
            // index. SQLite folds only ASCII letters here.
            QString s = QStringLiteral(" COLLATE NOCASE");
            s += constraintName(f, "type") +
                 QStringLiteral(" CHECK (%1 IS NULL OR typeof(%1) = 'text')").arg(c);
            if (f.Type == DataType::Text)
                s += constraintName(f, "size") + QStringLiteral(" CHECK (length(%1) <= %2)")
                                                     .arg(c)
                                                     .arg(f.Size > 0 ? f.Size : 255);
            // NULL still passes: NULL <> '' evaluates to NULL, and SQLite fails a CHECK only when
            // the result is false. The size rule relies on the same behaviour.
            if (!f.AllowZeroLength)
                s += constraintName(f, "zerolength") + QStringLiteral(" CHECK (%1 <> '')").arg(c);
            return s;
        }
    }
    return {};
}

}  // namespace

// The first statement creates the table and the later ones its secondary indexes, so they must run
// in list order. Validation is finished before any SQL is built, because the building code uses
// fieldIndex results without testing for -1.
QStringList createTableSql(const TableDef& def) {
    if (def.Name.trimmed().isEmpty()) raise(3125);
    if (def.Fields.empty()) raise(err::NoFieldDefined);
    for (size_t i = 0; i < def.Fields.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (def.Fields[i].Name.compare(def.Fields[j].Name, Qt::CaseInsensitive) == 0)
                raise(err::FieldDefinedTwice);

    const Index* primary = nullptr;
    for (const Index& ix : def.Indexes) {
        if (ix.Fields.isEmpty()) raise(err::NoFieldDefined);
        for (const QString& f : ix.Fields)
            if (def.fieldIndex(f) < 0) raise(err::ItemNotFound);
        if (ix.Primary) {
            if (primary) raise(3283);
            primary = &ix;
        }
    }
    std::vector<bool> inPrimary(def.Fields.size(), false);
    if (primary)
        for (const QString& f : primary->Fields)
            inPrimary[def.fieldIndex(f)] = true;
    // A single auto-numbered Long key is the table's rowid: numbers are never given twice.
    int rowidKey = -1;
    // Only a key of exactly one field qualifies; an auto-numbered field inside a composite key
    // keeps the ordinary "COUNTER INTEGER" type.
    if (primary && primary->Fields.size() == 1) {
        const int k = def.fieldIndex(primary->Fields.front());
        const Field& f = def.Fields[k];
        if (f.Type == DataType::Long && (f.Attributes & dbAutoIncrField)) rowidKey = k;
    }

    QStringList cols;
    for (size_t i = 0; i < def.Fields.size(); ++i) {
        const Field& f = def.Fields[i];
        QString col = quoteId(f.Name) + QLatin1Char(' ');
        if (static_cast<int>(i) == rowidKey) {
            // SQLite accepts AUTOINCREMENT only on a column whose type is exactly INTEGER, so the
            // COUNTER marker can't be used here. readTableDef recognizes such a field by the
            // AUTOINCREMENT word instead.
            col += QStringLiteral("INTEGER NOT NULL CONSTRAINT ") + quoteId(primary->Name) +
                   QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        } else {
            col += declaredType(f);
            // Apart from rowid keys, SQLite allows NULL in primary key columns of ordinary tables,
            // so it has to be forbidden explicitly.
            if (inPrimary[i]) col += QStringLiteral(" NOT NULL");
        }
        col += columnChecks(f);
        cols << col;
    }
    if (primary && rowidKey < 0) {
        QStringList keys;
        for (const QString& f : primary->Fields)
            keys << quoteId(def.Fields[def.fieldIndex(f)].Name);
        cols << QStringLiteral("CONSTRAINT ") + quoteId(primary->Name) +
                    QStringLiteral(" PRIMARY KEY (") + keys.join(QStringLiteral(", ")) +
                    QLatin1Char(')');
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE ") + quoteId(def.Name) + QStringLiteral(" (\n  ") +
               cols.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
    // Index names are unique in the whole file: each carries its table's name.
    for (const Index& ix : def.Indexes) {
        // The primary key is already part of CREATE TABLE.
        if (ix.Primary) continue;
        QStringList keys;
        for (const QString& f : ix.Fields)
            keys << quoteId(def.Fields[def.fieldIndex(f)].Name);
        // The four arguments are substituted in one pass, so a "%1" inside a table or index name
        // is not replaced again. Index ByDate on Orders becomes "Orders:ByDate".
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.Unique ? QStringLiteral("UNIQUE ") : QString(),
                        quoteId(def.Name + QLatin1Char(':') + ix.Name), quoteId(def.Name),
                        keys.join(QStringLiteral(", ")));
    }
    return out;
}

// Count and Item by position both use this order. The underscore is escaped because LIKE treats it
// as a wildcard; unescaped, a user table named sqliteXdata would be hidden too.
QStringList tableNames(sqlite3* db) {
    Statement st(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                    "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList out;
    while (st.step())
        out << readColumn(st.get(), 0, DataType::Text).toString();
    return out;
}

// The table name must be in its stored spelling, since the lookup in sqlite_master and the index
// prefix test are case sensitive. For an unknown table the result has a name but no fields.
TableDef readTableDef(sqlite3* db, const QString& table) {
    TableDef def(table);
    QString sql;
    {
        Statement st(
            db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        bindValue(st.get(), 1, Value(table));
        if (st.step()) sql = readColumn(st.get(), 0, DataType::Memo).toString();
    }
    std::vector<std::pair<int, QString>> pkCols;
    {
        Statement st(
            db, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"));
        bindValue(st.get(), 1, Value(table));
        while (st.step()) {
            Field f;
            f.Name = readColumn(st.get(), 0, DataType::Text).toString();
            const QString declared = readColumn(st.get(), 1, DataType::Text).toString();
            f.Type = typeFromDeclared(declared, &f.Size);
            f.AllowZeroLength =
                isTextual(f.Type) && !sql.contains(quoteId(f.Name + QStringLiteral(":zerolength")));
            const int pk = sqlite3_column_int(st.get(), 3);
            if (declared.toUpper().contains(QLatin1String("COUNTER")) ||
                (pk > 0 && declared.toUpper() == QLatin1String("INTEGER") &&
                 sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)))
                f.Attributes |= dbAutoIncrField;
            // pk is the 1-based place in the key, or 0 outside it. For PRIMARY KEY (B, A) the
            // pairs are (2, A) and (1, B), and sorting them restores the order B, A.
            if (pk > 0) pkCols.emplace_back(pk, f.Name);
            def.Fields.push_back(f);
        }
    }
    if (!pkCols.empty()) {
        std::sort(pkCols.begin(), pkCols.end());
        Index ix;
        // Accepts the name in front of an inline or a table-level PRIMARY KEY. Doubled quotes
        // inside it are matched as pairs and then reduced to one, undoing quoteId; an unnamed key
        // is called PrimaryKey.
        static const QRegularExpression named(
            QStringLiteral(R"re(CONSTRAINT\s+"((?:[^"]|"")*)"\s+PRIMARY\s+KEY)re"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = named.match(sql);
        ix.Name = m.hasMatch() ? m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                               : QStringLiteral("PrimaryKey");
        for (const auto& c : pkCols)
            ix.Fields << c.second;
        ix.Primary = ix.Unique = true;
        def.Indexes.push_back(ix);
    }
    {
        Statement st(
            db, QStringLiteral(
                    "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC"));
        bindValue(st.get(), 1, Value(table));
        while (st.step()) {
            const QString name = readColumn(st.get(), 0, DataType::Text).toString();
            const QString origin = readColumn(st.get(), 2, DataType::Text).toString();
            // The primary index was already built from the column data, which also covers rowid
            // keys that have no entry in this list.
            if (origin == QLatin1String("pk")) continue;
            Index ix;
            const QString prefix = table + QLatin1Char(':');
            // Indexes without the table prefix keep their full SQLite name.
            ix.Name = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
            ix.Unique = sqlite3_column_int(st.get(), 1) != 0;
            Statement cols(db,
                           QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            bindValue(cols.get(), 1, Value(name));
            while (cols.step())
                ix.Fields << readColumn(cols.get(), 0, DataType::Text).toString();
            def.Indexes.push_back(ix);
        }
    }
    return def;
}

}  // namespace detail

int TableDefs::Count() const {
    db_.requireOpen();
    return static_cast<int>(tableNames(db_.db_).size());
}

// Positions start at 0 and follow tableNames.
TableDef TableDefs::Item(int index) const {
    db_.requireOpen();
    const QStringList names = tableNames(db_.db_);
    if (index < 0 || index >= names.size()) raise(err::ItemNotFound);
    return db_.tableDef(names[index]);
}

TableDef TableDefs::Item(const QString& name) const {
    const QString stored = db_.tableName(name);
    if (stored.isEmpty()) raise(err::ItemNotFound);
    return db_.tableDef(stored);
}

// Adds the table and its indexes as a whole or not at all. Read-only state, an existing name and
// an invalid definition are refused before the database is touched.
void TableDefs::Append(const TableDef& def) {
    db_.requireOpen();
    if (db_.readOnly_) raise(err::NotUpdatable);
    if (!db_.tableName(def.Name).isEmpty()) raise(err::TableExists, def.Name);
    const QStringList statements = createTableSql(def);
    sqlite3* db = db_.db_;
    // A savepoint, unlike BEGIN, also works when a transaction is already open.
    sqlite3_exec(db, "SAVEPOINT dao_append", nullptr, nullptr, nullptr);
    try {
        for (const QString& s : statements) {
            Statement st(db, s);
            st.step();
        }
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint on the stack, so RELEASE must
        // follow. The failing Statement has been finalized by then, since unwinding destroys it
        // before the handler runs.
        sqlite3_exec(db, "ROLLBACK TO dao_append; RELEASE dao_append", nullptr, nullptr, nullptr);
        db_.schemaChanged();
        throw;
    }
    sqlite3_exec(db, "RELEASE dao_append", nullptr, nullptr, nullptr);
    db_.schemaChanged();
}

void TableDefs::Refresh() {
    db_.schemaChanged();
}

}  // namespace dao
