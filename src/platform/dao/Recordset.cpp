/*
 * Gives SQLite tables and queries a record-by-record cursor with moves, keyed seeks and buffered
 * edits. A table-type recordset keeps one statement stepped onto its current row (live_) and
 * re-enters the table by key and rowid for other moves, while a query is read into rows_ once and
 * walked by index. pos_ says whether there is a current record, and mode_ whether reads and
 * SetField work on buffer_ instead. A change runs AddNew or Edit, then SetField, then Update;
 * moving, seeking or choosing an index in between drops it. Most table code relies on column 0 of
 * a statement being the rowid and field f being column f + 1.
 */
#include "platform/dao/DaoInternal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace dao {

using namespace detail;

namespace {

// Indexes into stmts_ and stmtSql_. nSlots sizes both arrays, so it has to stay last.
enum Slot {
    sFirst,
    sLast,
    sSeekEQ,
    sSeekEQAlt,  // the same query: a Seek from a record it found steps one, then lets the other go
    sSeekGE,
    sSeekGEAlt,
    sSeekGT,
    sSeekLE,
    sSeekLT,
    sPosGE,
    sPosGT,
    sPrev,
    sCount,
    sInsert,
    nSlots
};

[[noreturn]] void noCurrentRecord() {
    raise(err::NoCurrentRecord);
}

[[noreturn]] void readOnlyObject() {
    raise(err::NotUpdatable);
}

// The row's values for the given fields, copied so that they outlast the statement's next step or
// reset. With no fields the key is empty and the rowid alone orders the rows.
std::vector<Value> keyOf(sqlite3_stmt* st, const TableDef& def, const std::vector<int>& fields) {
    std::vector<Value> key;
    key.reserve(fields.size());
    for (int f : fields)
        key.push_back(readColumn(st, f + 1, def.Fields[f].Type));
    return key;
}

// The text of a value that is not the row's own text, kept in `kept`: the same text again leaves
// the bytes where an earlier view of this record points.
QByteArrayView utf8Of(const Value& value, QByteArray& kept) {
    // Null gives a view without data, whereas empty text gives a zero-length view with a valid
    // pointer, so a caller can tell the two apart.
    if (value.isNull()) return {};
    QByteArray text = value.toString().toUtf8();
    if (text.isEmpty()) return QByteArrayView("", 0);
    if (kept != text) kept = std::move(text);
    return kept;
}

// The engine's BINARY and NOCASE collations: bytes compared up to the shorter text (NOCASE folding
// ASCII letters only, and stopping at a zero byte), then the lengths.
int collate(QByteArrayView a, QByteArrayView b, bool noCase) {
    // Under NOCASE "Ab" and "aB" are equal, and under either collation "ab" sorts before "abc"
    // because the common part ties and the length decides. The result has to agree with the index
    // order, since seekOnward uses it to judge which rows lie behind a key.
    const qsizetype n = std::min(a.size(), b.size());
    int r = 0;
    if (!noCase) {
        r = n > 0 ? std::memcmp(a.data(), b.data(), static_cast<size_t>(n)) : 0;
    } else {
        auto fold = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : static_cast<int>(u);
        };
        qsizetype i = 0;
        while (i < n && a[i] != 0 && fold(a[i]) == fold(b[i]))
            ++i;
        r = i < n ? fold(a[i]) - fold(b[i]) : 0;
    }
    if (r != 0) return r;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The type is read before the text, because asking for text can convert a number in place. The
// view points into the statement's own row and ends with its next step or reset.
QByteArrayView textOf(sqlite3_stmt* st, int column, bool* isText) {
    sqlite3_value* v = sqlite3_column_value(st, column);
    *isText = sqlite3_value_type(v) == SQLITE_TEXT;
    if (!*isText) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(text, sqlite3_value_bytes(v));
}

bool stepRow(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Reset before raising, so that a failed statement does not stay active and can be stepped
    // again later.
    sqlite3_reset(st);
    raiseSqlite(sqlite3_db_handle(st), rc);
}

}  // namespace

Recordset::Recordset(Database& db, int type) : db_(&db), type_(type) {}

Recordset::~Recordset() {
    Close();
}

// Statements are handed back first, since that needs db_. The recordset then leaves the database's
// list of open ones, so no pointer to it stays there. A second call finds db_ null and does
// nothing, which lets the destructor call this after an explicit Close.
void Recordset::Close() {
    if (!db_) return;
    resetStatements();
    auto& open = db_->open_;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    db_ = nullptr;
    mode_ = EditMode::None;
    rows_.clear();
    rowids_.clear();
}

// Statements go back to the database under their SQL text while the connection is open, and are
// finalized otherwise. live_ is one of them, so the current row is lost; setIndex follows this
// with first() to get a new one.
void Recordset::resetStatements() {
    live_ = nullptr;
    for (size_t i = 0; i < stmts_.size(); ++i) {
        if (!stmts_[i]) continue;
        if (db_ && db_->db_)
            db_->keepStatement(stmtSql_[i], stmts_[i]);
        else
            sqlite3_finalize(stmts_[i]);
        stmts_[i] = nullptr;
    }
}

// Two ways to be closed: this recordset was closed (db_ is null), or the database under it was
// (its handle is null).
void Recordset::requireOpen() const {
    if (!db_ || !db_->db_) raise(err::ObjectClosed);
}

void Recordset::requireTable() const {
    requireOpen();
    if (type_ != dbOpenTable) raise(err::NotSupported);
}

// A table is writable unless the database is read-only, a snapshot is not writable at all, and a
// dynaset needs openQuery to have found a single base table.
void Recordset::requireUpdatable() const {
    requireOpen();
    if (db_->readOnly_ || type_ == dbOpenSnapshot || (type_ == dbOpenDynaset && !updatable_))
        readOnlyObject();
}

void Recordset::requireField(int index) const {
    if (index < 0 || index >= static_cast<int>(columns_.size())) raise(err::ItemNotFound);
}

// ---------------------------------------------------------------------------------------------
// Table-type recordsets: one live statement, stepped by MoveNext, over the table in index order
// (stored order without an index). Every other move prepares once and re-binds.

void Recordset::openTable(const QString& table) {
    table_ = db_->tableName(table);
    if (table_.isEmpty()) raise(err::ObjectNotFound, table);
    def_ = db_->tableDef(table_);
    columns_.clear();
    // Columns and table fields correspond one to one here, so the table code uses the same index
    // for columns_, def_.Fields and buffer_.
    for (size_t i = 0; i < def_.Fields.size(); ++i)
        columns_.push_back({def_.Fields[i].Name, def_.Fields[i].Type, static_cast<int>(i)});
    stmts_.assign(nSlots, nullptr);
    stmtSql_.assign(nSlots, QString());
    // No index is selected yet, so keyFields_ is empty and the rows come in rowid order. An empty
    // table opens at EOF without an error.
    first();
}

// Builds the row comparison for a position in key order, with the rowid as last term to separate
// equal keys. For key fields A and B with ">=" and ">" it gives A >= ?1 AND (A > ?1 OR (A = ?1 AND
// (B > ?2 OR (B = ?2 AND rowid >= ?3)))). lastOp applies to the rowid alone and so decides whether
// the row itself is included. Callers bind the key values from 1 on and then the rowid.
QString Recordset::keyCondition(const char* lastOp, const char* op) const {
    QStringList terms;
    for (int f : keyFields_)
        terms << quoteId(def_.Fields[f].Name);
    terms << QStringLiteral("rowid");
    const int m = static_cast<int>(terms.size());
    QString cond = QStringLiteral("%1 %2 ?%3").arg(terms[m - 1], QLatin1String(lastOp)).arg(m);
    for (int i = m - 2; i >= 0; --i)
        cond = QStringLiteral("(%1 %2 ?%3 OR (%1 = ?%3 AND %4))")
                   .arg(terms[i], QLatin1String(op))
                   .arg(i + 1)
                   .arg(cond);
    // The leading range on the first term lets the engine enter the index there.
    const bool forward = op[0] == '>';
    return QStringLiteral("%1 %2 ?1 AND %3")
        .arg(terms[0], QLatin1String(forward ? ">=" : "<="), cond);
}

// Returns the slot's statement ready to bind, building it on first use. A reset drops the row but
// keeps old bindings, so callers bind again. If the slot holds live_, the current row is gone
// after this call, so copy what is needed from it beforehand.
sqlite3_stmt* Recordset::statement(int slot) {
    if (stmts_[slot]) {
        sqlite3_reset(stmts_[slot]);
        return stmts_[slot];
    }
    QStringList cols{QStringLiteral("rowid")};
    for (const Field& f : def_.Fields)
        cols << quoteId(f.Name);
    const QString sel = cols.join(QStringLiteral(", "));
    const QString from = quoteId(table_);
    QStringList asc, desc;
    for (int f : keyFields_) {
        asc << quoteId(def_.Fields[f].Name);
        desc << quoteId(def_.Fields[f].Name) + QStringLiteral(" DESC");
    }
    asc << QStringLiteral("rowid");
    desc << QStringLiteral("rowid DESC");
    const QString ord = asc.join(QStringLiteral(", "));
    const QString ordDesc = desc.join(QStringLiteral(", "));
    // The leading field of the selected index, the one column the seek slots compare. It stays
    // empty without an index, and Seek refuses to run in that case.
    QString seekCol;
    if (const dao::Index* ix = [&]() -> const dao::Index* {
            for (const dao::Index& i : def_.Indexes)
                if (i.Name.compare(index_, Qt::CaseInsensitive) == 0) return &i;
            return nullptr;
        }())
        seekCol = quoteId(def_.Fields[def_.fieldIndex(ix->Fields.front())].Name);
    QString sql;
    switch (slot) {
        // There is no LIMIT, because MoveNext goes on stepping this same statement through the
        // table.
        case sFirst:
            sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(sel, from, ord);
            break;
        case sLast:
            sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1").arg(sel, from, ordDesc);
            break;
        // The condition is >= and not =, so that MoveNext can read on past the equal keys. The
        // extra column tells Seek whether the first row really equals the key.
        case sSeekEQ:
        case sSeekEQAlt:
            sql = QStringLiteral("SELECT %1, (%4 = ?1) FROM %2 WHERE %4 >= ?1 ORDER BY %3")
                      .arg(sel, from, ord, seekCol);
            break;
        // Without the equality column: a reader going on in key order pays no comparison per row.
        case sSeekGE:
        case sSeekGEAlt:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %4 >= ?1 ORDER BY %3")
                      .arg(sel, from, ord, seekCol);
            break;
        case sSeekGT:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %4 > ?1 ORDER BY %3")
                      .arg(sel, from, ord, seekCol);
            break;
        // Descending order with LIMIT 1 finds the nearest row on the lower side.
        // positionFromReverse then enters again in ascending order.
        case sSeekLE:
        case sSeekLT:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %4 %5 ?1 ORDER BY %3 LIMIT 1")
                      .arg(sel, from, ordDesc, seekCol,
                           slot == sSeekLE ? QStringLiteral("<=") : QStringLiteral("<"));
            break;
        case sPosGE:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                      .arg(sel, from, keyCondition(">=", ">"), ord);
            break;
        case sPosGT:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                      .arg(sel, from, keyCondition(">", ">"), ord);
            break;
        case sPrev:
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                      .arg(sel, from, keyCondition("<", "<"), ordDesc);
            break;
        case sCount:
            sql = QStringLiteral("SELECT count(*) FROM %1").arg(from);
            break;
        case sInsert: {
            QStringList names, values;
            for (size_t i = 0; i < def_.Fields.size(); ++i) {
                const Field& f = def_.Fields[i];
                names << quoteId(f.Name);
                // A counter field left null gets the highest stored value plus one: 8 if the
                // maximum is 7, and 1 in an empty table. When the selected index is the rowid key,
                // null is bound as it stands and SQLite assigns the rowid.
                const bool counter =
                    (f.Attributes & dbAutoIncrField) &&
                    !(rowidKey_ && keyFields_.empty() && isRowidField(static_cast<int>(i)));
                values << (counter ? QStringLiteral(
                                         "coalesce(?%1, (SELECT coalesce(max(%2), 0) + 1 FROM %3))")
                                         .arg(i + 1)
                                         .arg(quoteId(f.Name), from)
                                   : QStringLiteral("?%1").arg(i + 1));
            }
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(from, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            break;
        }
        default:
            break;
    }
    stmts_[slot] = db_->takeStatement(sql);
    // The text is kept because resetStatements hands the statement back under it.
    stmtSql_[slot] = sql;
    return stmts_[slot];
}

// Gives up the current row and, by resetting its statement, the read lock held for it. pos_ is
// left alone, so the caller has to set it.
void Recordset::leaveRow() {
    if (live_) sqlite3_reset(live_);
    live_ = nullptr;
    streaming_ = false;
    seekSeen_ = false;
}

// Makes st the live statement and steps it to its first row, ending at Row or at Eof. st must be
// bound already. This is the common end of first, positionAt and Seek, and it also ends any stream
// left by an earlier Seek.
void Recordset::stepLive(sqlite3_stmt* st) {
    // The cursor left behind is reset only once the new one stands on its row: the file's read
    // lock is then held throughout, instead of being let go and taken again at every Seek.
    sqlite3_stmt* left = live_ != st ? live_ : nullptr;
    live_ = st;
    streaming_ = false;
    seekSeen_ = false;
    bool row = false;
    try {
        row = stepRow(st);
    } catch (...) {
        if (left) sqlite3_reset(left);
        live_ = nullptr;
        throw;
    }
    // left is null when st was already the live statement; resetting that one here would throw
    // away the row just reached.
    if (left) sqlite3_reset(left);
    if (row) {
        pos_ = Pos::Row;
    } else {
        pos_ = Pos::Eof;
        leaveRow();
    }
}

bool Recordset::first() {
    stepLive(statement(sFirst));
    return pos_ == Pos::Row;
}

std::vector<Value> Recordset::currentKey() const {
    return keyOf(live_, def_, keyFields_);
}

qint64 Recordset::currentRowid() const {
    return sqlite3_column_int64(live_, 0);
}

// Enters the table at a key and rowid, or just behind them when after is set. If that row no
// longer exists, the next one in order becomes current, or EOF when there is none. The values bind
// in the order keyCondition numbers them.
void Recordset::positionAt(const std::vector<Value>& key, qint64 rowid, bool after) {
    sqlite3_stmt* st = statement(after ? sPosGT : sPosGE);
    int p = 1;
    for (const Value& v : key)
        bindValue(st, p++, v);
    sqlite3_bind_int64(st, p, rowid);
    stepLive(st);
}

// A descending statement cannot serve MoveNext, so its row is used just for its key and rowid, and
// positionAt then stands on the same row with an ascending one. Without a row the result is EOF,
// which MovePrevious turns into BOF.
void Recordset::positionFromReverse(sqlite3_stmt* st) {
    if (live_ && live_ != st) leaveRow();
    if (!stepRow(st)) {
        sqlite3_reset(st);
        pos_ = Pos::Eof;
        return;
    }
    // Copied before the reset, after which the row can no longer be read.
    const std::vector<Value> key = keyOf(st, def_, keyFields_);
    const qint64 rowid = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    positionAt(key, rowid, false);
}

// Remembers the current row by value, since the writes that follow can move or reset live_. Query
// recordsets keep their place in current_ and have nothing to save, so hadRow_ is false for them.
void Recordset::savePosition() {
    hadRow_ = type_ == dbOpenTable && pos_ == Pos::Row && live_;
    if (hadRow_) {
        savedKey_ = currentKey();
        savedRowid_ = currentRowid();
    }
}

// Without a saved row the position stays as it is.
void Recordset::restorePosition() {
    if (hadRow_) positionAt(savedKey_, savedRowid_, false);
}

void Recordset::setIndex(const QString& indexName) {
    requireTable();
    const dao::Index* found = nullptr;
    for (const dao::Index& i : def_.Indexes)
        if (i.Name.compare(indexName, Qt::CaseInsensitive) == 0) found = &i;
    if (!found) raise(err::NotAnIndex, indexName);
    mode_ = EditMode::None;
    // The prepared SQL carries the previous index's order and key terms, so none of it can be used
    // again. This has to come before keyFields_ changes and first() prepares anew.
    resetStatements();
    // The stored spelling is kept, whatever case the caller used; Seek later compares it exactly.
    index_ = found->Name;
    keyFields_.clear();
    rowidKey_ = false;
    if (found->Primary && found->Fields.size() == 1) {
        const Field& f = def_.Fields[def_.fieldIndex(found->Fields.front())];
        // A primary key over one auto-increment Long field is treated as the rowid itself.
        // keyFields_ then stays empty, and ordering and positioning use the rowid alone.
        rowidKey_ = f.Type == DataType::Long && (f.Attributes & dbAutoIncrField);
    }
    if (!rowidKey_)
        for (const QString& name : found->Fields)
            keyFields_.push_back(def_.fieldIndex(name));
    seekField_ = def_.fieldIndex(found->Fields.front());
    // The collation belongs to the leading field, so startStream has to look it up again for the
    // new index.
    seekOrder_ = Order::Unknown;
    streaming_ = false;
    first();
}

// Finds the first record that meets the comparison on the index's leading field, even if the index
// has more fields. For ">=" it tries to read on from the current row before entering the index.
// With keys 10, 20 and 30, ">=" 15 stands on 20, "<" 20 stands on 10, and "=" 15 ends at EOF with
// noMatch_ set.
void Recordset::Seek(const QString& comparison, const Value& key) {
    requireTable();
    if (index_.isEmpty()) raise(err::NoCurrentIndex);
    mode_ = EditMode::None;
    const QString op = comparison.trimmed();
    int slot = -1;
    if (op == QLatin1String("="))
        slot = live_ && live_ == stmts_[sSeekEQ] ? sSeekEQAlt : sSeekEQ;
    else if (op == QLatin1String(">="))
        slot = live_ && live_ == stmts_[sSeekGE] ? sSeekGEAlt : sSeekGE;
    else if (op == QLatin1String(">"))
        slot = sSeekGT;
    else if (op == QLatin1String("<="))
        slot = sSeekLE;
    else if (op == QLatin1String("<"))
        slot = sSeekLT;
    else
        raise(3001);
    // Set before the early exits, so a null key or a raised error leaves it true.
    noMatch_ = true;
    // No comparison with null holds in SQL, so there is nothing to look for.
    if (key.isNull()) {
        leaveRow();
        pos_ = Pos::Eof;
        return;
    }
    const dao::Index* ix = nullptr;
    for (const dao::Index& i : def_.Indexes)
        if (i.Name == index_) ix = &i;
    const Value k = coerce(key, def_.Fields[def_.fieldIndex(ix->Fields.front())]);
    const bool onward = slot == sSeekGE || slot == sSeekGEAlt;
    // A refusal may come after the live statement has moved a few rows on. That does no harm,
    // because the code below enters the index again by key.
    if (onward && seekOnward(k)) {
        noMatch_ = pos_ != Pos::Row;
        return;
    }
    streaming_ = false;
    sqlite3_stmt* st = statement(slot);
    bindValue(st, 1, k);
    if (slot == sSeekLE || slot == sSeekLT) {
        positionFromReverse(st);
    } else {
        stepLive(st);
        // The rowid and the fields come first, so with three fields the equality flag is column 4.
        // Zero means that the nearest row lies above the key, which for "=" is no match.
        if (pos_ == Pos::Row && op == QLatin1String("=") &&
            sqlite3_column_int(st, static_cast<int>(def_.Fields.size()) + 1) == 0) {
            leaveRow();
            pos_ = Pos::Eof;
        }
        if (onward && pos_ == Pos::Row) startStream(k);
    }
    noMatch_ = pos_ != Pos::Row;
}

// Called while streaming_ is set, when seekOrder_ is either Binary or NoCase.
int Recordset::streamOrder(QByteArrayView a, QByteArrayView b) const {
    return collate(a, b, seekOrder_ == Order::NoCase);
}

// Decides whether a later ">=" may read on from here, and records what it has to compare with.
// This needs a text key on a Text or Memo field whose collation is one collate can reproduce;
// otherwise each Seek enters the index. The collation is looked up once per selected index.
void Recordset::startStream(const Value& key) {
    if (seekOrder_ == Order::Unknown) {
        seekOrder_ = Order::None;
        const Field& f = def_.Fields[seekField_];
        const char* collation = nullptr;
        if ((f.Type == DataType::Text || f.Type == DataType::Memo) &&
            sqlite3_table_column_metadata(db_->db_, "main", table_.toUtf8().constData(),
                                          f.Name.toUtf8().constData(), nullptr, &collation, nullptr,
                                          nullptr, nullptr) == SQLITE_OK &&
            collation) {
            if (qstricmp(collation, "BINARY") == 0) seekOrder_ = Order::Binary;
            if (qstricmp(collation, "NOCASE") == 0) seekOrder_ = Order::NoCase;
        }
    }
    streaming_ = seekOrder_ != Order::None && key.kind() == Value::Kind::Text;
    if (!streaming_) return;
    streamFrom_ = key.toString().toUtf8();
    passedAny_ = false;
    // A write through this connection could put a record behind the cursor. The rollback count is
    // kept as well, because undoing changes does not raise the change total.
    streamWrites_ = sqlite3_total_changes64(db_->db_);
    streamRollbacks_ = db_->rollbacks_;
}

// The ">=" statement of the last Seek yields every row from its key on, in key order. A later
// Seek ">=" with a key not below that one finds its record at or after the current row as long
// as the row MoveNext last left lies below the key, and nothing has been written since: the
// statement then reads on instead of entering the index again.
bool Recordset::seekOnward(const Value& key) {
    // With keys A, C, D and F, a Seek to C and one MoveNext leave C passed and D current. A Seek
    // to D then succeeds at once, while a Seek to C is refused because its first record is already
    // behind, and the index is entered again.
    if (!streaming_ || pos_ != Pos::Row || !live_ ||
        (live_ != stmts_[sSeekGE] && live_ != stmts_[sSeekGEAlt]) ||
        key.kind() != Value::Kind::Text || sqlite3_total_changes64(db_->db_) != streamWrites_ ||
        db_->rollbacks_ != streamRollbacks_)
        return false;
    const QByteArray k = key.toString().toUtf8();
    // The statement began at streamFrom_, so records below it were not in its result.
    if (streamOrder(k, streamFrom_) < 0) return false;
    if (passedAny_ && streamOrder(QByteArrayView(passed_.data(), passed_.size()), k) >= 0)
        return false;
    // A few rows to pass at most: further on the index finds the key sooner.
    for (int passes = 0; passes < 8; ++passes) {
        bool isText = false;
        const QByteArrayView here = textOf(live_, seekField_ + 1, &isText);
        // Null or a number in the key column has no place in a byte comparison, so the index has
        // to decide.
        if (!isText) return false;
        if (streamOrder(here, k) >= 0) {
            // The same state that a fresh Seek for this key would leave: a new lower bound, and no
            // row passed since.
            streamFrom_ = k;
            passedAny_ = false;
            return true;
        }
        passRow();
        if (!streaming_) return false;
        // Running out of rows is also an answer: no record reaches the key. Seek reads the missing
        // match from pos_.
        if (!stepRow(live_)) {
            pos_ = Pos::Eof;
            leaveRow();
            streaming_ = false;
            return true;
        }
    }
    return false;
}

// Notes the key text of the row about to be left, so it has to run before the step that
// invalidates that row. The text is taken from seekText_ if FieldUtf8 has already fetched it, and
// copied into passed_ in either case. A key that is not text ends the stream.
void Recordset::passRow() {
    bool isText = seekSeen_;
    const QByteArrayView left = seekSeen_ ? seekText_ : textOf(live_, seekField_ + 1, &isText);
    seekSeen_ = false;
    streaming_ = isText;
    if (isText) {
        passed_.clear();
        if (!left.isEmpty()) passed_.append(left.data(), static_cast<size_t>(left.size()));
    }
    passedAny_ = true;
}

// ---------------------------------------------------------------------------------------------
// Dynasets and snapshots hold their result; a dynaset over one table writes back by rowid.

void Recordset::openQuery(const QString& sql, const Params& params, bool updatable) {
    QString translated = db_->translateFor(sql);
    // Matches a SELECT from one table, optionally followed by WHERE or ORDER BY. A second table
    // after a comma, or an alias, does not fit the pattern, and such a result stays read-only.
    static const QRegularExpression single(
        QStringLiteral(
            R"re(^\s*SELECT\s+(.+?)\s+FROM\s+("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)\s*(?:(?:WHERE|ORDER\s+BY)\b.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression grouped(
        QStringLiteral(R"re(\b(GROUP\s+BY|DISTINCT|JOIN|UNION)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    updatable_ = false;
    if (updatable) {
        const auto m = single.match(translated);
        if (m.hasMatch() && !grouped.match(translated).hasMatch()) {
            QString name = m.captured(2);
            // A quoted name loses its outer quotes, and doubled inner ones become single, to give
            // the name as the database knows it.
            if (name.startsWith(QLatin1Char('"')))
                name = name.mid(1, name.size() - 2)
                           .replace(QStringLiteral("\"\""), QStringLiteral("\""));
            baseTable_ = db_->tableName(name);
            if (!baseTable_.isEmpty()) {
                updatable_ = true;
                def_ = db_->tableDef(baseTable_);
                const int at = translated.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
                // SELECT a FROM t becomes SELECT rowid, a FROM t. The added column supplies
                // rowids_ for writing back, and offset hides it from the caller's column numbers.
                translated.insert(at + 6, QStringLiteral(" rowid,"));
            }
        }
    }
    Statement st(db_->db_, translated);
    bindAll(st.get(), params);
    const int offset = updatable_ ? 1 : 0;
    const int n = sqlite3_column_count(st.get()) - offset;
    columns_.clear();
    for (int i = 0; i < n; ++i) {
        Column c;
        const int ci = i + offset;
        c.name = QString::fromUtf8(sqlite3_column_name(st.get(), ci));
        const char* decl = sqlite3_column_decltype(st.get(), ci);
        int size = 0;
        // An expression has no declared type and is read as Double.
        c.type = decl ? typeFromDeclared(QString::fromUtf8(decl), &size) : DataType::Double;
        if (updatable_) {
            const char* tab = sqlite3_column_table_name(st.get(), ci);
            const char* origin = sqlite3_column_origin_name(st.get(), ci);
            // Ties the column to a base table field even when the query renames it, so that
            // SetField knows how to convert the value and where it is stored.
            if (tab && origin && QString::fromUtf8(tab) == baseTable_)
                c.field = def_.fieldIndex(QString::fromUtf8(origin));
        }
        columns_.push_back(c);
    }
    // The whole result is read now, so later changes by others do not show. rows_ and rowids_ run
    // in parallel and have to be changed together.
    while (st.step()) {
        std::vector<Value> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(readColumn(st.get(), i + offset, columns_[i].type));
        rows_.push_back(std::move(row));
        rowids_.push_back(updatable_ ? sqlite3_column_int64(st.get(), 0) : 0);
    }
    current_ = rows_.empty() ? -1 : 0;
    pos_ = rows_.empty() ? Pos::Eof : Pos::Row;
}

// ---------------------------------------------------------------------------------------------

bool Recordset::Eof() const {
    // An empty recordset is at both ends at once. The count query for a table is run only when the
    // cursor stands at the opposite end, so testing this in a loop costs nothing on ordinary rows.
    requireOpen();
    if (pos_ == Pos::Eof) return true;
    if (type_ == dbOpenTable) return pos_ == Pos::Bof && RecordCount() == 0;
    return rows_.empty();
}

bool Recordset::Bof() const {
    requireOpen();
    if (pos_ == Pos::Bof) return true;
    if (type_ == dbOpenTable) return pos_ == Pos::Eof && RecordCount() == 0;
    return rows_.empty();
}

int Recordset::RecordCount() const {
    requireOpen();
    if (type_ != dbOpenTable) return static_cast<int>(rows_.size());
    // Preparing the count fills the statement cache, hence the cast. It has a slot of its own, so
    // the current row is not disturbed, and it is reset at once to end its read.
    auto* self = const_cast<Recordset*>(this);
    sqlite3_stmt* st = self->statement(sCount);
    const int n = stepRow(st) ? sqlite3_column_int(st, 0) : 0;
    sqlite3_reset(st);
    return n;
}

// Like the other moves, it drops an unfinished AddNew or Edit without writing it. On an empty
// recordset it raises instead of going to EOF.
void Recordset::MoveFirst() {
    requireOpen();
    mode_ = EditMode::None;
    if (type_ == dbOpenTable) {
        if (!first()) noCurrentRecord();
        return;
    }
    if (rows_.empty()) noCurrentRecord();
    current_ = 0;
    pos_ = Pos::Row;
}

void Recordset::MoveLast() {
    requireOpen();
    mode_ = EditMode::None;
    if (type_ == dbOpenTable) {
        // The last row has nothing after it: MoveNext from here reaches EOF.
        stepLive(statement(sLast));
        if (pos_ != Pos::Row) noCurrentRecord();
        return;
    }
    if (rows_.empty()) noCurrentRecord();
    current_ = static_cast<int>(rows_.size()) - 1;
    pos_ = Pos::Row;
}

void Recordset::MoveNext() {
    requireOpen();
    mode_ = EditMode::None;
    if (type_ == dbOpenTable) {
        switch (pos_) {
            case Pos::Row:
                // Before the step, while the row being left can still be read.
                if (streaming_) passRow();
                // seekText_ points into that same row and must not be used once it is gone.
                seekSeen_ = false;
                if (!stepRow(live_)) {
                    pos_ = Pos::Eof;
                    leaveRow();
                }
                return;
            case Pos::Deleted:
                // The deleted row can no longer be stepped from, so the table is entered strictly
                // behind its saved key and rowid.
                positionAt(savedKey_, savedRowid_, true);
                return;
            case Pos::Bof:
                if (!first()) noCurrentRecord();
                return;
            case Pos::Eof:
                noCurrentRecord();
        }
        return;
    }
    if (pos_ == Pos::Eof) noCurrentRecord();
    // Delete has already moved the next row into this index: with A, B and C, deleting B leaves C
    // at index 1, so counting up would skip it.
    if (pos_ != Pos::Deleted) ++current_;
    if (pos_ == Pos::Bof) current_ = 0;
    if (current_ >= static_cast<int>(rows_.size())) {
        // One past the end, so that MovePrevious from EOF comes to the last row.
        current_ = static_cast<int>(rows_.size());
        pos_ = Pos::Eof;
    } else {
        pos_ = Pos::Row;
    }
}

void Recordset::MovePrevious() {
    requireOpen();
    mode_ = EditMode::None;
    if (type_ == dbOpenTable) {
        if (pos_ == Pos::Bof) noCurrentRecord();
        if (pos_ == Pos::Eof) {
            stepLive(statement(sLast));
            if (pos_ != Pos::Row) pos_ = Pos::Bof;
            return;
        }
        // Copied before leaveRow, which resets the statement they are read from. After a Delete
        // the saved key takes their place.
        const std::vector<Value> key = pos_ == Pos::Row ? currentKey() : savedKey_;
        const qint64 rowid = pos_ == Pos::Row ? currentRowid() : savedRowid_;
        leaveRow();
        sqlite3_stmt* st = statement(sPrev);
        int p = 1;
        for (const Value& v : key)
            bindValue(st, p++, v);
        sqlite3_bind_int64(st, p, rowid);
        positionFromReverse(st);
        // Nothing lies below, so the EOF set by positionFromReverse becomes BOF.
        if (pos_ != Pos::Row) pos_ = Pos::Bof;
        return;
    }
    if (pos_ == Pos::Bof) noCurrentRecord();
    // This holds after a Delete too: the row before the deleted one is still at the index below.
    --current_;
    if (current_ < 0) {
        current_ = -1;
        pos_ = Pos::Bof;
    } else {
        pos_ = Pos::Row;
    }
}

int Recordset::FieldCount() const {
    requireOpen();
    return static_cast<int>(columns_.size());
}

QString Recordset::FieldName(int index) const {
    requireOpen();
    requireField(index);
    return columns_[index].name;
}

// Finds where a field's value is held: in the edit buffer while a change is open, otherwise in
// rows_. Null means it has to be read from live_. The buffer comes first, so fields can be read
// during AddNew even without a current record. The pointer lasts until the record or buffer
// changes.
const Value* Recordset::heldValue(int index) const {
    requireOpen();
    requireField(index);
    if (mode_ != EditMode::None) return &buffer_[index];
    if (pos_ == Pos::Deleted) raise(err::RecordDeleted);
    if (pos_ != Pos::Row) noCurrentRecord();
    return type_ == dbOpenTable ? nullptr : &rows_[current_][index];
}

Value Recordset::Fields(int index) const {
    if (const Value* held = heldValue(index)) return *held;
    return readColumn(live_, index + 1, columns_[index].type);
}

QByteArrayView Recordset::FieldUtf8(int index) const {
    // These conditions are tested without raising; when one fails, heldValue below raises the
    // proper error or supplies the value.
    const bool liveRow = type_ == dbOpenTable && pos_ == Pos::Row && mode_ == EditMode::None &&
                         db_ && db_->db_ && index >= 0 && index < static_cast<int>(columns_.size());
    if (liveRow) {
        sqlite3_value* stored = sqlite3_column_value(live_, index + 1);
        const int kind = sqlite3_value_type(stored);
        if (kind == SQLITE_NULL) return {};
        // Stored text is handed out without a copy, and the view ends when the cursor moves. Dates
        // are read through Value instead.
        if (kind == SQLITE_TEXT && columns_[index].type != DataType::Date) {
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored))) {
                const QByteArrayView view(text, sqlite3_value_bytes(stored));
                // A reader of the key spares MoveNext reading it again (see passRow).
                if (index == seekField_ && streaming_) {
                    seekText_ = view;
                    seekSeen_ = true;
                }
                return view;
            }
        }
    }
    const Value* held = heldValue(index);
    if (utf8_.size() < columns_.size()) utf8_.resize(columns_.size());
    // Each column has its own buffer, so reading one field leaves an earlier view of another
    // intact.
    return utf8Of(held ? *held : readColumn(live_, index + 1, columns_[index].type), utf8_[index]);
}

// The same reads as FieldUtf8 for a run of columns, with the state checked once. out needs room
// for count views. Key text read on the direct path is not noted in seekText_, so passRow fetches
// it again.
void Recordset::FieldsUtf8(int first, int count, QByteArrayView* out) const {
    if (count <= 0) return;
    requireOpen();
    requireField(first);
    // Checking both ends covers every index between them.
    requireField(first + count - 1);
    const bool liveRow = type_ == dbOpenTable && pos_ == Pos::Row && mode_ == EditMode::None;
    if (!liveRow) heldValue(first);  // raises what a read of this record raises
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (liveRow && columns_[index].type != DataType::Date) {
            sqlite3_value* stored = sqlite3_column_value(live_, index + 1);
            const int kind = sqlite3_value_type(stored);
            if (kind == SQLITE_NULL) {
                out[i] = {};
                continue;
            }
            if (kind == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
                if (text) {
                    out[i] = QByteArrayView(text, sqlite3_value_bytes(stored));
                    continue;
                }
            }
        }
        out[i] = FieldUtf8(index);
    }
}

bool Recordset::FieldIsNull(int index) const {
    if (const Value* held = heldValue(index)) return held->isNull();
    return sqlite3_column_type(live_, index + 1) == SQLITE_NULL;
}

// Changes the buffer alone; nothing reaches the database until Update. The dirty flag makes the
// column part of an UPDATE, even if the new value equals the old one.
void Recordset::SetField(int index, const Value& value) {
    requireOpen();
    requireField(index);
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    const int f = columns_[index].field;
    if (f < 0) raise(err::FieldNotUpdatable);
    buffer_[index] = coerce(value, def_.Fields[f]);
    dirty_[index] = true;
}

void Recordset::AddNew() {
    requireUpdatable();
    // Taken before the insert, so that Update can return to the record that was current.
    savePosition();
    buffer_.assign(columns_.size(), Value());
    dirty_.assign(columns_.size(), false);
    mode_ = EditMode::AddNew;
}

void Recordset::Edit() {
    requireUpdatable();
    if (pos_ == Pos::Deleted) raise(err::RecordDeleted);
    if (pos_ != Pos::Row) noCurrentRecord();
    // The whole record is copied, not just what will change: writeTableRow takes the new key from
    // the buffer, including fields that were not set.
    buffer_.clear();
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        buffer_.push_back(type_ == dbOpenTable ? readColumn(live_, i + 1, columns_[i].type)
                                               : rows_[current_][i]);
    dirty_.assign(columns_.size(), false);
    savePosition();
    mode_ = EditMode::Edit;
}

void Recordset::CancelUpdate() {
    requireOpen();
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    // The position was not moved by AddNew or Edit, so dropping the mode is enough to show the
    // stored record again.
    mode_ = EditMode::None;
}

void Recordset::Update() {
    requireOpen();
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    if (type_ == dbOpenTable)
        writeTableRow();
    else
        writeQueryRow();
    // Reached only if the write succeeded. After an error the change is still open, and the caller
    // can correct a field and try again or call CancelUpdate.
    mode_ = EditMode::None;
}

bool Recordset::isRowidField(int field) const {
    if (!rowidKey_) {
        // Without the index selected the key is still the rowid when the table says so.
        const dao::Index* p = def_.primaryIndex();
        if (!p || p->Fields.size() != 1) return false;
        const int k = def_.fieldIndex(p->Fields.front());
        const Field& f = def_.Fields[k];
        return k == field && f.Type == DataType::Long && (f.Attributes & dbAutoIncrField);
    }
    // setIndex has already checked the type and the counter attribute, so the field's place is
    // enough.
    const dao::Index* p = def_.primaryIndex();
    return p && def_.fieldIndex(p->Fields.front()) == field;
}

void Recordset::writeTableRow() {
    sqlite3* db = db_->db_;
    if (mode_ == EditMode::AddNew) {
        sqlite3_stmt* st = statement(sInsert);
        // Every field is bound, and one that was not set goes in as null, so column defaults of
        // the table do not apply here.
        for (size_t i = 0; i < buffer_.size(); ++i)
            bindValue(st, static_cast<int>(i) + 1, buffer_[i]);
        const bool ok = !stepRow(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        Q_UNUSED(ok);
        // The new record does not become current; the earlier one does again if there was one.
        restorePosition();
        return;
    }
    QStringList sets;
    Params values;
    int rowidField = -1;
    for (size_t i = 0; i < buffer_.size(); ++i) {
        if (isRowidField(static_cast<int>(i))) rowidField = static_cast<int>(i);
        if (!dirty_[i]) continue;
        sets << QStringLiteral("%1 = ?").arg(quoteId(def_.Fields[i].Name));
        values << buffer_[i];
    }
    if (!sets.isEmpty()) {
        Statement st(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                             .arg(quoteId(table_), sets.join(QStringLiteral(", "))));
        // The rowid goes last, to match the question mark in the WHERE clause.
        values << Value(savedRowid_);
        bindAll(st.get(), values);
        st.step();
    }
    // The edit may have moved the record within the index, so it is found again by its new key. If
    // the rowid field itself was changed from 5 to 9, the search uses 9, because no row has rowid
    // 5 any longer.
    std::vector<Value> key;
    for (int f : keyFields_)
        key.push_back(buffer_[f]);
    const qint64 rowid = rowidField >= 0 ? buffer_[rowidField].toLongLong() : savedRowid_;
    positionAt(key, rowid, false);
}

void Recordset::writeQueryRow() {
    sqlite3* db = db_->db_;
    QStringList names;
    Params values;
    for (size_t i = 0; i < buffer_.size(); ++i) {
        // Unset columns are left out of the statement, so on insert the table's own defaults fill
        // them, unlike in writeTableRow.
        if (!dirty_[i] || columns_[i].field < 0) continue;
        names << quoteId(def_.Fields[columns_[i].field].Name);
        values << buffer_[i];
    }
    if (mode_ == EditMode::AddNew) {
        QString sql;
        // SQLite accepts no empty column list, so a record without any set field needs this form.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(baseTable_));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteId(baseTable_), names.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
        }
        Statement st(db, sql);
        bindAll(st.get(), values);
        st.step();
        // The record joins the held rows at the end, whatever the query's order, and the current
        // record stays where it was. Its rowid has to be read before another insert on this
        // connection replaces it.
        rows_.push_back(buffer_);
        rowids_.push_back(sqlite3_last_insert_rowid(db));
        if (pos_ == Pos::Eof && current_ < 0) current_ = -1;
        return;
    }
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        Statement st(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                             .arg(quoteId(baseTable_), sets.join(QStringLiteral(", "))));
        values << Value(rowids_[current_]);
        bindAll(st.get(), values);
        st.step();
    }
    // The held copy is replaced after the write, so a failed UPDATE leaves the old values in
    // place.
    rows_[current_] = buffer_;
}

void Recordset::Delete() {
    requireUpdatable();
    if (pos_ == Pos::Deleted) raise(err::RecordDeleted);
    if (pos_ != Pos::Row) noCurrentRecord();
    mode_ = EditMode::None;
    if (type_ == dbOpenTable) {
        // MoveNext and MovePrevious start from this saved key once the row is gone. It has to be
        // taken before leaveRow resets the statement.
        savePosition();
        const qint64 rowid = savedRowid_;
        leaveRow();
        Statement st(db_->db_,
                     QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(table_)));
        sqlite3_bind_int64(st.get(), 1, rowid);
        st.step();
    } else {
        Statement st(db_->db_,
                     QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(baseTable_)));
        sqlite3_bind_int64(st.get(), 1, rowids_[current_]);
        st.step();
        // Both lists shrink together, and current_ now points at the following row, which MoveNext
        // allows for.
        rows_.erase(rows_.begin() + current_);
        rowids_.erase(rowids_.begin() + current_);
    }
    // Until the next move there is no record to read: field access, Edit and another Delete raise
    // RecordDeleted.
    pos_ = Pos::Deleted;
}

// Adds up the virtual machine steps SQLite has counted for the statements held now, without
// clearing the counters. Statements given back by setIndex or Close drop out of the sum, as do the
// temporary ones used for queries, edits and deletes.
qint64 Recordset::engineSteps() const {
    qint64 n = 0;
    for (sqlite3_stmt* st : stmts_)
        if (st) n += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
    return n;
}

}  // namespace dao
