#include "platform/dao/DaoInternal.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace dao {

using namespace detail;

namespace {

constexpr int kBusyTimeoutMs = 3000;

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128; });
}

// LCase and UCase: every letter changes case, accented ones too (SQLite's
// own lower and upper change ASCII letters only).
template <bool upper>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Null in gives Null out, so a Null field does not turn into an empty string.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text call comes first because it converts the value to UTF-16; the byte count then
    // refers to that form. Two bytes make one unit, so "Été" gives 6 bytes and a length of 3.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString in = QString::fromUtf16(text, bytes / 2);
    const QString out = upper ? in.toUpper() : in.toLower();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because `out` is destroyed
    // on return.
    sqlite3_result_text16(ctx, out.utf16(), static_cast<int>(out.size() * 2), SQLITE_TRANSIENT);
}

// Runs straight after the open, before any statement, so that the first read already waits up to
// three seconds for a lock. Extended codes are needed by OpenDatabase(), which looks for
// SQLITE_READONLY_ROLLBACK.
void configure(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
}

// A committed edit must survive a crash or a power cut, whatever default the library was built
// with: the rollback journal keeps the job one file at rest, and FULL syncs it and the file at
// every commit. Any statement reads the file's schema first, and so waits for a lock as a read
// does: on an existing file this follows the read that tells a database from another file, so
// that a locked file is waited for once.
void makeDurable(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    // The case functions belong to the connection, not to the file, so they are registered anew on
    // each open. SQLITE_DETERMINISTIC promises the same output for the same input, which lets
    // SQLite evaluate a call with constant arguments once.
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "lcase", 1, flags, nullptr, changeCase<false>, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "ucase", 1, flags, nullptr, changeCase<true>, nullptr, nullptr,
                               nullptr);
}

[[noreturn]] void raiseNotFound(const QString& path) {
    raise(err::FileNotFound, path);
}

}  // namespace

Database::~Database() {
    Close();
}

std::unique_ptr<Database> Database::CreateDatabase(const QString& path, const QString& locale,
                                                   int options) {
    Q_UNUSED(locale);
    Q_UNUSED(options);
    if (QFileInfo::exists(path)) raise(err::DatabaseExists);
    std::unique_ptr<Database> d(new Database());
    const QByteArray file = path.toUtf8();
    const int rc =
        sqlite3_open_v2(file.constData(), &d->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(d->db_);
        d->db_ = nullptr;
        raise(err::CannotOpen, path);
    }
    configure(d->db_);
    makeDurable(d->db_);
    d->name_ = path;
    // user_version 1: the tables follow the store's column conventions. Writing it also puts
    // the file's header on disk, so the new file is a database at once.
    char* msg = nullptr;
    if (sqlite3_exec(d->db_, "PRAGMA user_version = 1", nullptr, nullptr, &msg) != SQLITE_OK) {
        sqlite3_free(msg);
        raiseSqlite(d->db_, sqlite3_errcode(d->db_));
    }
    return d;
}

std::unique_ptr<Database> Database::OpenDatabase(const QString& path, bool exclusive, bool readOnly,
                                                 const QString& connect) {
    // ";UID=...;PWD=..." names an account; the file has none, so there is nothing to check.
    Q_UNUSED(connect);
    const QFileInfo fi(path);
    if (!fi.exists()) raiseNotFound(path);
    if (!fi.isFile()) raise(err::CannotOpen, path);
    if (!fi.isReadable() || (!readOnly && !fi.isWritable())) raise(err::CannotOpenFile, path);
    if (fi.size() == 0) raise(err::UnrecognizedFormat, path);
    std::unique_ptr<Database> d(new Database());
    const QByteArray file = path.toUtf8();
    // One thread uses a connection: the engine need not lock it on every call.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.constData(), &d->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* db = d->db_;
        d->db_ = nullptr;
        try {
            raiseSqlite(db, rc);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    configure(d->db_);
    d->name_ = path;
    d->readOnly_ = readOnly;
    try {
        if (exclusive) {
            Statement st(d->db_, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            st.step();
        }
        // Reading the schema tells a database from any other file.
        Statement st(d->db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        st.step();
    } catch (const DaoError& e) {
        const int ext = sqlite3_extended_errcode(d->db_);
        d->Close();
        if (readOnly && ext == SQLITE_READONLY_ROLLBACK) {
            // A write cut short (a crash, a power cut) left its journal beside the file: opening
            // it for writing rolls the file back to its last sound state, as any open does.
            OpenDatabase(path, false, false, connect)->Close();
            return OpenDatabase(path, exclusive, readOnly, connect);
        }
        if (e.number() == err::Generic) raise(err::UnrecognizedFormat, path);
        if (e.number() == err::Locked) raise(err::FileInUse, path);
        throw;
    }
    makeDurable(d->db_);
    return d;
}

void Database::CompactDatabase(const QString& source, const QString& destination) {
    if (QFileInfo::exists(destination)) raise(err::DatabaseExists);
    auto db = OpenDatabase(source, false, true);
    try {
        Statement st(db->db_, QStringLiteral("VACUUM INTO ?"));
        bindValue(st.get(), 1, Value(destination));
        st.step();
    } catch (...) {
        // A copy that failed half-way is no database: leave no file behind.
        QFile::remove(destination);
        throw;
    }
}

void Database::RepairDatabase(const QString& path) {
    auto db = OpenDatabase(path, true, false);
    auto check = [&]() {
        Statement st(db->db_, QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (st.step()) {
            const QString line = readColumn(st.get(), 0, DataType::Memo).toString();
            if (line != QLatin1String("ok")) problems << line;
        }
        return problems;
    };
    QStringList problems;
    try {
        problems = check();
    } catch (const DaoError&) {
        problems << QStringLiteral("unreadable");
    }
    try {
        Statement st(db->db_, QStringLiteral("REINDEX"));
        st.step();
        if (!problems.isEmpty()) problems = check();
    } catch (const DaoError&) {
        problems << QStringLiteral("unreadable");
    }
    if (!problems.isEmpty()) raise(err::CannotRepair, path);
}

// The order matters: recordsets and kept statements use the connection, and sqlite3_close_v2()
// would keep it alive in the background while a statement remained. A second call does no harm,
// since everything is empty and db_ is null by then; the destructor relies on that.
void Database::Close() {
    closeRecordsets();
    finalizeKept();
    defs_.clear();
    names_.clear();
    tables_.clear();
    tablesRead_ = false;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::closeRecordsets() {
    // Close() unregisters each recordset from open_.
    while (!open_.empty())
        open_.back()->Close();
}

void Database::requireOpen() const {
    if (!db_) raise(err::ObjectClosed);
}

// References handed out earlier by tables() and tableDef() must not be used after this call.
void Database::schemaChanged() {
    defs_.clear();
    names_.clear();
    tables_.clear();
    tablesRead_ = false;
}

const QStringList& Database::tables() {
    // A separate flag is kept because an empty list is a valid answer: a database without tables
    // would otherwise be read again on every call.
    if (!tablesRead_) {
        tables_ = tableNames(db_);
        tablesRead_ = true;
    }
    return tables_;
}

// Takes the statement out of kept_, so two users of the same SQL text never share one cursor. The
// caller owns it until it goes back through keepStatement(). The text must match exactly,
// otherwise a new statement is prepared.
sqlite3_stmt* Database::takeStatement(const QString& sql) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt* st = it->second;
            kept_.erase(it);
            return st;
        }
    }
    return prepare(db_, sql);
}

void Database::keepStatement(const QString& sql, sqlite3_stmt* st) {
    constexpr size_t kKept = 48;
    // The reset ends the statement's read, which could otherwise hold a lock on the file while it
    // sits unused; clearing the bindings drops the old parameter values.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Statements return to the back of the list, so the front one has gone unused longest. With 48
    // held, the next one returned pushes that one out.
    if (kept_.size() >= kKept) {
        sqlite3_finalize(kept_.front().second);
        kept_.erase(kept_.begin());
    }
    kept_.emplace_back(sql, st);
}

void Database::finalizeKept() {
    for (auto& k : kept_)
        sqlite3_finalize(k.second);
    kept_.clear();
}

// Gives the stored spelling of a table name, or an empty string when there is none: "[orders]"
// loses its brackets and finds "Orders". The exact pass goes first because SQLite ignores case for
// ASCII letters only, so "É" and "é" can be two tables.
QString Database::tableName(const QString& name) {
    requireOpen();
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    const QStringList& names = tables();
    for (const QString& t : names)
        if (t == n) return t;
    for (const QString& t : names)
        if (t.compare(n, Qt::CaseInsensitive) == 0) return t;
    return {};
}

const TableDef& Database::tableDef(const QString& name) {
    requireOpen();
    for (const auto& d : defs_)
        if (d->Name == name) return *d;
    // Each definition sits in its own allocation, so references already handed out stay valid when
    // defs_ grows.
    defs_.push_back(std::make_unique<TableDef>(readTableDef(db_, name)));
    return *defs_.back();
}

QString Database::resolveIdentifier(const QString& name) {
    // SQLite folds ASCII letters in names itself; the other letters are matched here.
    if (isAscii(name)) return name;
    if (names_.empty()) {
        for (const QString& t : tables()) {
            names_.push_back(t);
            for (const Field& f : tableDef(t).Fields)
                names_.push_back(f.Name);
        }
    }
    for (const QString& s : names_)
        if (s == name) return s;
    for (const QString& s : names_)
        if (s.compare(name, Qt::CaseInsensitive) == 0) return s;
    // A name found nowhere, such as an alias or a keyword, goes back unchanged and is left for
    // SQLite to judge.
    return name;
}

QString Database::translateSql(const QString& jetSql) {
    return translate(jetSql, {});
}

QString Database::translateFor(const QString& jetSql) {
    return translate(jetSql, [this](const QString& n) { return resolveIdentifier(n); });
}

void Database::Execute(const QString& sql, const Params& params) {
    requireOpen();
    const QString translated = translateFor(sql);
    Statement st(db_, translated);
    if (sqlite3_stmt_readonly(st.get()) && sqlite3_column_count(st.get()) > 0)
        raise(err::CannotExecuteSelect);
    if (readOnly_ && !sqlite3_stmt_readonly(st.get())) raise(err::NotUpdatable);
    bindAll(st.get(), params);
    st.step();
    const QString head = translated.trimmed().left(6).toUpper();
    if (head != QLatin1String("DELETE") && head != QLatin1String("UPDATE") &&
        head != QLatin1String("INSERT"))
        schemaChanged();
}

void Database::BeginTrans() {
    requireOpen();
    // A plain BEGIN takes no lock yet; the first read or write does. SQLite does not nest
    // transactions, so a second BEGIN inside one raises.
    Statement st(db_, QStringLiteral("BEGIN"));
    st.step();
}

void Database::CommitTrans() {
    requireOpen();
    Statement st(db_, QStringLiteral("COMMIT"));
    st.step();
}

void Database::Rollback() {
    requireOpen();
    ++rollbacks_;
    Statement st(db_, QStringLiteral("ROLLBACK"));
    st.step();
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.BeginTrans();
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.Rollback();
    } catch (const DaoError&) {
    }
}

void Transaction::commit() {
    db_.CommitTrans();
    open_ = false;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& source, int type,
                                                   const Params& params) {
    requireOpen();
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot) raise(3001);
    std::unique_ptr<Recordset> rs(new Recordset(*this, type));
    const QString s = source.trimmed();
    const bool isQuery = s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
                         (s.size() == 6 || !isWordChar(s[6]));
    if (type == dbOpenTable) {
        if (isQuery) raise(3219);
        rs->openTable(s);
    } else if (isQuery) {
        rs->openQuery(s, params, type == dbOpenDynaset);
    } else {
        const QString table = tableName(s);
        if (table.isEmpty()) raise(err::ObjectNotFound, s);
        rs->openQuery(QStringLiteral("SELECT * FROM [%1]").arg(table), {}, type == dbOpenDynaset);
    }
    open_.push_back(rs.get());
    return rs;
}

}  // namespace dao
