#pragma once

// A Jet/DAO-like store over SQLite 3: databases, table definitions, fields, indexes and
// recordsets (table with Index and Seek, dynaset, snapshot). Every job file and the base
// database are plain SQLite 3 files; the declared column types and CHECK constraints of each
// table carry the DAO field types, sizes and zero-length rules, so the file itself refuses
// what the store refuses.
//
// How a table lies in the file:
// - declared types: VARCHAR(n) Text, LONGTEXT Memo, SMALLINT Integer, INTEGER Long,
//   COUNTER INTEGER auto-numbered Long, TINYINT Byte, BOOLEAN, FLOAT Single, DOUBLE, CURRENCY,
//   DATETIME (text "yyyy-MM-dd HH:mm:ss");
// - each rule is a CHECK constraint named "<field>:<rule>" (size, zerolength, range, type);
// - Text and Memo compare with COLLATE NOCASE, ignoring letter case (ASCII letters only:
//   other letters compare by their code);
// - the primary index is the table's PRIMARY KEY constraint under the index's own name (a
//   single auto-numbered Long key is the rowid, AUTOINCREMENT); other indexes are named
//   "<table>:<index>", since index names are unique in the whole file.

#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// DAO field type codes.
enum class DataType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,  // 16-bit signed
    Long = 4,     // 32-bit signed
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,  // at most Size characters
    Memo = 12,
};

constexpr int dbAutoIncrField = 16;

enum RecordsetType : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};

// The run-time errors the store raises, by the numbers the error box shows.
namespace err {
constexpr int ItemNotFound = 3265;        // "Item not found in this collection."
constexpr int ObjectNotFound = 3078;      // table or query not found
constexpr int NoCurrentRecord = 3021;     // "No current record."
constexpr int DuplicateKey = 3022;        // duplicate value in the primary index
constexpr int NullInIndex = 3058;         // Null in a primary key
constexpr int ZeroLength = 3315;          // "" where zero length is not allowed
constexpr int FieldTooSmall = 3163;       // text longer than the field size
constexpr int DataTypeConversion = 3421;  // value out of range or of the wrong kind
constexpr int UnrecognizedFormat = 3343;  // not a database file
constexpr int CannotOpen = 3044;          // path not valid / cannot be opened
constexpr int FileNotFound = 3024;
constexpr int SyntaxError = 3075;
constexpr int UpdateWithoutEdit = 3020;  // Update without AddNew or Edit
constexpr int NotUpdatable = 3027;       // snapshot or read-only database
constexpr int Generic = 3000;
constexpr int TableExists = 3010;          // "Table 'x' already exists."
constexpr int NoCurrentIndex = 3019;       // Seek without an index
constexpr int DatabaseExists = 3204;       // CreateDatabase on an existing file
constexpr int NotSupported = 3251;         // operation not supported by this recordset type
constexpr int NotAnIndex = 3800;           // Index set to a name the table has no index of
constexpr int FieldDefinedTwice = 3191;    // two fields of one name
constexpr int NoFieldDefined = 3264;       // TableDef or Index without fields
constexpr int RecordDeleted = 3167;        // the current record was deleted
constexpr int FieldNotUpdatable = 3164;    // a computed column of a query
constexpr int CannotExecuteSelect = 3065;  // Execute given a SELECT
constexpr int ObjectClosed = 3420;         // recordset or database used after Close
constexpr int CannotOpenFile = 3051;       // no permission to read the file
constexpr int Locked = 3218;               // the file is locked by another user
constexpr int FileInUse = 3045;            // the file is locked by another user while opened
constexpr int Corrupt = 3049;              // the file is damaged
constexpr int CannotRepair = 3342;         // the file is damaged beyond repair
}  // namespace err

// The one error the store raises: a run-time error of the platform, so that a trap catching
// platform::RuntimeError catches it too; a caller that must tell the store's errors apart
// catches DaoError. `number` and `description` are what the error box shows.
class DaoError : public platform::RuntimeError {
public:
    using platform::RuntimeError::RuntimeError;
};

// A field value: Null, or a number, text or date. Null is distinct from "".
class Value {
public:
    enum class Kind : quint8 { Null, Integer, Real, Text, Date };

    Value() = default;  // Null
    Value(const QString& text) : kind_(Kind::Text), s_(text) {}
    Value(QString&& text) : kind_(Kind::Text), s_(std::move(text)) {}
    Value(const char16_t* text);
    // A narrow literal would otherwise turn into a number through bool.
    Value(const char* text) = delete;
    Value(bool v) : kind_(Kind::Integer), i_(v ? -1 : 0) {}  // True is stored as -1
    Value(int v) : kind_(Kind::Integer), i_(v) {}
    Value(qint64 v) : kind_(Kind::Integer), i_(v) {}
    Value(double v) : kind_(Kind::Real), d_(v) {}
    Value(const QDateTime& v);
    static Value null() { return Value(); }
    // Null for "", else the text: how a cleared box or cell is stored.
    static Value textOrNull(const QString& text) { return text.isEmpty() ? Value() : Value(text); }
    static Value fromVariant(const QVariant& v);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Null reads as "" / 0.
    QString toString() const;
    qint64 toLongLong() const;
    int toInt() const { return static_cast<int>(toLongLong()); }
    double toDouble() const;
    QDateTime toDateTime() const;
    QVariant variant() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Kind kind_ = Kind::Null;
    union {
        qint64 i_ = 0;  // Integer; Date: milliseconds from the start of Julian day 0
        double d_;
    };
    QString s_;
};

class Database;

struct Field {
    QString Name;
    DataType Type = DataType::Text;
    int Size = 0;  // Text: maximum characters (255 when 0)
    bool AllowZeroLength = false;
    int Attributes = 0;  // dbAutoIncrField
};

struct Index {
    QString Name;
    QList<QString> Fields;  // Index.Fields.Append by name
    bool Primary = false;
    bool Unique = false;
};

// A table definition, built with CreateTableDef / CreateField / CreateIndex and appended to the
// database's TableDefs; read back from an existing file with the same fields and indexes.
class TableDef {
public:
    explicit TableDef(QString name = {}) : Name(std::move(name)) {}
    QString Name;
    std::vector<Field> Fields;
    std::vector<Index> Indexes;

    Field CreateField(const QString& name, DataType type, int size = 0) const;
    Index CreateIndex(const QString& name) const;
    void AppendField(const Field& f) { Fields.push_back(f); }
    void AppendIndex(const Index& i) { Indexes.push_back(i); }
    // Position of a field by name, letter case ignored; -1 when absent.
    int fieldIndex(const QString& name) const;
    const Index* primaryIndex() const;
};

class TableDefs {
public:
    explicit TableDefs(Database& db) : db_(db) {}
    int Count() const;
    // Item by 0-based position; raises ItemNotFound past the end.
    TableDef Item(int index) const;
    // Item by name, letter case ignored; raises ItemNotFound.
    TableDef Item(const QString& name) const;
    // Creates the table in the file; raises when a table of that name exists.
    void Append(const TableDef& def);
    void Refresh();

private:
    Database& db_;
};

class Recordset;

// A bound value list for parameter markers ("?") in SQL text.
using Params = QList<Value>;

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // DBEngine.CreateDatabase: the locale argument (";LANGID=0x0409;CP=1252;COUNTRY=0") is
    // accepted; raises when the file already exists.
    static std::unique_ptr<Database> CreateDatabase(const QString& path, const QString& locale,
                                                    int options = 0);
    // DBEngine.OpenDatabase: shared, read-write; `connect` may carry ";UID=...;PWD=...", which a
    // store without accounts accepts and ignores. Raises when the file is missing, unreadable,
    // locked by a writer for longer than the engine waits, damaged (Corrupt) or not a database
    // (UnrecognizedFormat). A file left with the journal of an interrupted write is rolled back
    // first, also when it is opened read-only (which then needs the right to write it).
    static std::unique_ptr<Database> OpenDatabase(const QString& path, bool exclusive = false,
                                                  bool readOnly = false,
                                                  const QString& connect = {});
    // DBEngine.CompactDatabase: writes a compacted copy of `source` to `destination` (which must
    // not exist).
    static void CompactDatabase(const QString& source, const QString& destination);
    // DBEngine.RepairDatabase: checks the file, rebuilds its indexes; raises when it cannot be
    // repaired.
    static void RepairDatabase(const QString& path);

    void Close();
    bool isOpen() const { return db_ != nullptr; }
    QString Name() const { return name_; }

    TableDefs& tableDefs() { return tableDefs_; }
    TableDef CreateTableDef(const QString& name) const { return TableDef(name); }

    // Table name (dbOpenTable) or a Jet SQL SELECT (dbOpenDynaset, dbOpenSnapshot). A table name
    // opened as a dynaset or snapshot gives all its rows in stored order.
    std::unique_ptr<Recordset> OpenRecordset(const QString& source, int type = dbOpenTable,
                                             const Params& params = {});
    // A Jet SQL action statement (DELETE * FROM, DELETE FROM, UPDATE, INSERT).
    void Execute(const QString& sql, const Params& params = {});

    sqlite3* handle() const { return db_; }
    // Translates a Jet SQL text into SQLite's dialect ("DELETE * FROM" and the like).
    static QString translateSql(const QString& jetSql);

    // Workspace transactions: many row writes committed at once.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // The stored spelling of a table name given in any letter case; "" when there is none.
    QString tableName(const QString& name);
    // The definition of a table, read from the file (cached until the schema changes).
    const TableDef& tableDef(const QString& name);

private:
    Database() : tableDefs_(*this) {}
    friend class Recordset;
    friend class TableDefs;
    void requireOpen() const;
    void schemaChanged();
    QString resolveIdentifier(const QString& name);
    QString translateFor(const QString& jetSql);
    void closeRecordsets();
    const QStringList& tables();
    // Prepared statements of closed recordsets, kept for the next recordset on the same table.
    sqlite3_stmt* takeStatement(const QString& sql);
    void keepStatement(const QString& sql, sqlite3_stmt* st);
    void finalizeKept();
    sqlite3* db_ = nullptr;
    QString name_;
    bool readOnly_ = false;
    TableDefs tableDefs_;
    std::vector<Recordset*> open_;
    std::vector<std::unique_ptr<TableDef>> defs_;
    std::vector<QString> names_;  // every table and field name, for SQL written in another case
    QStringList tables_;
    bool tablesRead_ = false;
    std::vector<std::pair<QString, sqlite3_stmt*>> kept_;
    quint64 rollbacks_ = 0;
};

// One workspace transaction over `db`: begun when made, committed by commit(), rolled back when
// it ends without a commit (a step of the work raised). An error of that rollback is dropped:
// the error that ended the work is the one the caller reports.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

// A recordset: current position, field values by position, edit buffer. A table-type
// recordset steps a live statement over the table in index order; dynasets and snapshots hold
// the rows of their query.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int Type() const { return type_; }
    // Table-type only: selects the index ("PrimaryKey", letter case ignored); the first record in
    // key order becomes current.
    void setIndex(const QString& indexName);
    QString Index() const { return index_; }
    // Table-type only, with an index: "=", ">=", ">", "<=", "<". Sets NoMatch; on a match the
    // found record is current and MoveNext goes on in key order.
    void Seek(const QString& comparison, const Value& key);
    bool NoMatch() const { return noMatch_; }
    bool Eof() const;
    bool Bof() const;
    // Table: number of records; queries: number of rows of the result.
    int RecordCount() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    int FieldCount() const;
    QString FieldName(int index) const;
    // Value of field `index` of the current record (or of the edit buffer after AddNew/Edit).
    // Raises NoCurrentRecord at EOF/BOF and ItemNotFound for a bad position.
    Value Fields(int index) const;
    // The text of Fields(index).toString() as UTF-8, read without building a Value: a Text
    // field of a table-type recordset is the engine's own copy of the row. Null gives a null
    // view, "" an empty one that is not null. The view stays valid until the cursor moves or
    // the record changes. Raises as Fields does.
    QByteArrayView FieldUtf8(int index) const;
    // FieldUtf8 of the fields first .. first + count - 1 into out[0 .. count - 1], the record's
    // state checked once for them all. Raises as Fields does, before writing anything.
    void FieldsUtf8(int first, int count, QByteArrayView* out) const;
    bool FieldIsNull(int index) const;
    // Assigns a field of the edit buffer; raises UpdateWithoutEdit outside AddNew/Edit.
    void SetField(int index, const Value& value);

    void AddNew();
    void Edit();
    // Writes the edit buffer; on a refusal by the file nothing is written and DaoError is raised.
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();

    // Steps of the engine's virtual machine spent by this recordset's statements since its
    // index was last set: shows whether a Seek went through the index.
    qint64 engineSteps() const;

private:
    Recordset(Database& db, int type);
    enum class Pos { Row, Bof, Eof, Deleted };
    enum class EditMode { None, AddNew, Edit };
    struct Column {
        QString name;
        DataType type = DataType::Text;
        int field = -1;  // position in the table's definition; -1 = not updatable
    };

    void openTable(const QString& table);
    void openQuery(const QString& sql, const Params& params, bool updatable);
    void requireOpen() const;
    void requireTable() const;
    void requireUpdatable() const;
    void requireField(int index) const;
    // The held value of field `index` of the current record; nullptr when it is the live row.
    const Value* heldValue(int index) const;
    sqlite3_stmt* statement(int slot);
    QString keyCondition(const char* lastOp, const char* op) const;
    bool first();
    void stepLive(sqlite3_stmt* st);
    void leaveRow();
    std::vector<Value> currentKey() const;
    qint64 currentRowid() const;
    void positionAt(const std::vector<Value>& key, qint64 rowid, bool after);
    void positionFromReverse(sqlite3_stmt* st);
    void savePosition();
    void restorePosition();
    bool seekOnward(const Value& key);
    void startStream(const Value& key);
    void passRow();
    int streamOrder(QByteArrayView a, QByteArrayView b) const;
    void writeTableRow();
    void writeQueryRow();
    void resetStatements();
    bool isRowidField(int field) const;

    Database* db_;
    int type_;
    QString index_;
    bool noMatch_ = false;
    Pos pos_ = Pos::Bof;
    EditMode mode_ = EditMode::None;
    std::vector<Column> columns_;
    std::vector<Value> buffer_;
    std::vector<bool> dirty_;
    mutable std::vector<QByteArray> utf8_;  // FieldUtf8 of a value that is not the row's text

    // table-type
    QString table_;
    TableDef def_;
    std::vector<int> keyFields_;  // index fields, then the rowid
    bool rowidKey_ = false;       // the index is the table's own auto-numbered key
    sqlite3_stmt* live_ = nullptr;
    std::vector<sqlite3_stmt*> stmts_;
    std::vector<QString> stmtSql_;
    bool hadRow_ = false;
    // A ">=" Seek reading on in key order: where it began, the first index field of the row
    // MoveNext last left, and the file's writes when it began (see seekOnward).
    enum class Order { Unknown, None, Binary, NoCase };
    Order seekOrder_ = Order::Unknown;
    int seekField_ = -1;
    bool streaming_ = false;
    bool passedAny_ = false;
    QByteArray streamFrom_;
    std::string passed_;
    mutable QByteArrayView seekText_;  // the current row's key as FieldUtf8 last gave it
    mutable bool seekSeen_ = false;
    qint64 streamWrites_ = 0;
    quint64 streamRollbacks_ = 0;
    std::vector<Value> savedKey_;
    qint64 savedRowid_ = 0;

    // dynaset and snapshot
    std::vector<std::vector<Value>> rows_;
    std::vector<qint64> rowids_;
    int current_ = -1;
    QString baseTable_;
    bool updatable_ = false;

    friend class Database;
};

}  // namespace dao
