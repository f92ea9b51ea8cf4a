#pragma once
// The price/order database and the in-memory image of the catalogue folder are SQLite databases
// reached through QtSql. Every value is a bound parameter; table and column names keep their
// brackets ([Order Details]), which SQLite reads as quoted names. Failures throw DbError.
//
// Ways of the stored data that the program relies on: text compares without regard to case (text columns
// are declared COLLATE NOCASE), True is -1, Currency has four decimals, Null reads as empty
// text or 0 where the caller asks for that.

#include "platform/db_error.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class QTemporaryDir;

namespace platform {

// Column types as the program creates them, with their SQLite declarations.
enum class FieldType { YesNo, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo, Counter };

// The declaration used in CREATE TABLE and ALTER TABLE ADD COLUMN; size applies to Text.
QString declaredType(FieldType type, int size = 0);

// A stored Yes/No: True is -1, so that the sort orders of stored tables hold.
inline int jetBool(bool value)
{
    return value ? -1 : 0;
}

// A value as the stored tables hold it, for every statement that binds one: True as -1, dates as
// ISO text that sorts and compares, and an empty text as empty text (QtSql would bind a null
// QString as Null).
QVariant BindableValue(const QVariant& value);

// Columns declared SINGLE (the weights and percentages of the project tables) hold a Single, which
// SQLite keeps as a Double. A value bound for such a column is the number its Single's text names
// (vb::SingleValue: a weight of 41.3 widened from a Single would store 41.2999992370605), whoever
// writes it, so that the row holds the figure as the catalogue or the user gave it; a Null, a
// text that is no finite number ("n/a", and "nan" or "inf", which SQLite keeps as text) and a
// yes/no go as they are. Rows read for showing take a Single column's value the same way, so
// that rows stored with the tail by an earlier release show without it.
bool IsSingleColumnType(const QString& declaredType);
QVariant SingleColumnValue(const QVariant& value);
// The value a Single column of that name is to store (SingleColumnValue): a number a Single cannot
// hold (not a number, an infinity, beyond 3.4E+38), given as a number or as a text that SQLite
// would store as one ("1e999" becomes an infinity), is refused with DbError naming the column, so
// that none reaches the table.
QVariant SingleColumnValueToStore(const QVariant& value, const QString& column);
// The value as a column of that declaration and name stores it: SingleColumnValueToStore for a
// Single column, any other value as it is.
QVariant ValueForColumn(const QString& declaredType, const QVariant& value, const QString& column);
// For each column of a prepared or executed query, whether it reads a table column declared
// SINGLE (an expression reads none); empty when none does, or when the query has no SQLite
// statement under it.
QList<bool> SingleColumns(const QSqlQuery& query);
// The values of a row read by a query whose columns are those: each Single column's value as
// SingleColumnValue gives it.
void ReadSinglesAsShown(QSqlRecord& record, const QList<bool>& singleColumns);
void ReadSinglesAsShown(QVariantList& values, const QList<bool>& singleColumns);

// Whether the engine refused because another connection holds the database (a write transaction
// open in another program): the same statement may succeed once that program lets it go.
bool IsHeldByAnotherProgram(const DbError& error);

class SqlStatement;

class SqlDatabase {
public:
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Opens an existing database file; a missing or unreadable file, or one that is not a
    // database, throws with a message naming the file. A file that another program holds throws
    // the engine's refusal as it is (IsHeldByAnotherProgram); one that is no database says
    // "Unrecognized database format"; any other failure of its first read says the engine's words
    // after the file's name, with the engine's code and words (DbError::cause) kept. Opened
    // read-only, a file whose program ended in the middle of a change is read as that program
    // would read it, after the change is rolled back, without a write to its files: from a
    // private copy rolled back (CopyWithJournal), which goes with the instance; path() still
    // names the file.
    static std::unique_ptr<SqlDatabase> openFile(const QString& path, bool readOnly = false);
    // Creates a new, empty database file (replacing nothing: an existing file throws).
    static std::unique_ptr<SqlDatabase> createFile(const QString& path);
    static std::unique_ptr<SqlDatabase> openMemory();

    QString path() const { return mPath; }
    QSqlDatabase& handle() { return mDb; }
    // SQLite's own connection under the driver; null when there is none.
    sqlite3* native();
    // A statement's failure on this connection, run through the driver, as this class reports its
    // own: the engine's words and result code, a disk quota reached counted as a full disk.
    DbError refusal(const QSqlError& error);

    // Runs a statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a query positioned before its first row.
    QSqlQuery select(const QString& sql, const QVariantList& params = {});
    // All rows of a query as records.
    QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = {});
    // As rows(), with each column that reads a Single column as the Single shows
    // (SingleColumnValue): for rows that are shown, added up or carried to another table.
    QList<QSqlRecord> rowsAsShown(const QString& sql, const QVariantList& params = {});
    // All rows of a query as their values, each as rows() gives it: for passes over whole tables,
    // where a record per row costs more than the pass's own work.
    QList<QVariantList> rowValues(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Adds one row of these columns (the program's own names) and values, every value bound as
    // its column stores it (ValueForColumn); a value a Single column cannot hold throws.
    void insertRow(const QString& table, const QList<std::pair<QString, QVariant>>& fields);
    // Sets these columns of the rows that the condition (SQL after "where", its values bound
    // after the fields') selects, each value bound as its column stores it; returns the number of
    // rows changed.
    int updateRows(const QString& table, const QList<std::pair<QString, QVariant>>& fields,
        const QString& condition, const QVariantList& conditionValues = {});
    // The key the last INSERT assigned.
    qint64 lastInsertId();

    QStringList tableNames();
    bool hasTable(const QString& table); // without regard to case
    QStringList columnNames(const QString& table);
    bool hasColumn(const QString& table, const QString& column); // without regard to case
    // The declared type of a column as PRAGMA table_info reports it; empty when missing.
    QString columnDeclaredType(const QString& table, const QString& column);
    void addColumn(const QString& table, const QString& column, FieldType type, int size = 0);

    // Attaches another database file under an alias; the path is a bound value.
    void attach(const QString& path, const QString& alias);
    void detach(const QString& alias);

    void beginTransaction();
    void commit();
    void rollback();
    // Whether a transaction is open on the connection: false once SQLite has rolled one back by
    // itself (a full disk, an I/O error, too little memory), after which every statement would
    // take effect on its own.
    bool transactionOpen();
    // Runs the work in one transaction: committed when it returns, rolled back when it throws.
    // The work's own failure goes on to the caller (a failed rollback does not replace it).
    void inTransaction(const std::function<void()>& work);
    // As inTransaction, for work that reads before it writes, begun as a writer's transaction:
    // the engine waits out another program's write at the begin, as it does at any write outside
    // a transaction. A transaction begun as a reader's is refused at its first write, at once and
    // without that wait, while another program writes.
    void inWriteTransaction(const std::function<void()>& work);
    // An empty committed transaction: pending writes reach the disk. Never fails.
    void flush();
    // Whoever holds rows read from the database and writes them inside the open transaction hears
    // of its rollback, however it comes (rollback(), a refused commit, SQLite ending it by itself on
    // a full disk): `undone` runs once then, while `owner` lives, so that what it shows is again
    // what the disk holds. Forgotten at the commit. Outside a transaction a write stands once made
    // and nothing is kept (false), nor when the owner already hears of this transaction.
    bool whenRolledBack(QObject* owner, std::function<void()> undone);

private:
    SqlDatabase(QSqlDatabase db, QString path);
    // Begins a transaction by this statement (BEGIN, BEGIN IMMEDIATE), and runs the work in one.
    void begin(const QString& statement);
    void inTransactionBegunBy(const QString& statement, const std::function<void()>& work);
    // A connection to the file, reported as the file at `path`.
    static std::unique_ptr<SqlDatabase> connect(const QString& file, const QString& path, bool readOnly);
    // The connection's first read, which throws as openFile says; false where a journal must be
    // rolled back first and `rollbackOnACopy` asks to be told so.
    bool readFirst(bool rollbackOnACopy);
    void prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& params);
    // Which columns of a table written through insertRow and updateRows are Single columns, as
    // of the schema version read with them: a copy of a long project writes a row per line, and
    // reads the table's columns once and each column's kind by one look-up per value.
    struct ColumnKinds {
        QSet<QString> singles; // the Single columns' case-folded names
        QHash<QString, bool> byName; // whether a name as a writer spells it is a Single column
    };
    ColumnKinds& columnKinds(const QString& table);
    // The fields' values as their columns of the table store them.
    QVariantList columnValues(const QString& table, const QList<std::pair<QString, QVariant>>& fields);
    // The main database's schema version, which every change of a table's columns moves on.
    qint64 schemaVersion();

    QSqlDatabase mDb;
    QString mPath;
    QString mConnection;
    // The folder of the private copy read in the file's place, if any.
    std::unique_ptr<QTemporaryDir> mPrivateCopy;
    // By table name as the writers spell it.
    QHash<QString, ColumnKinds> mColumnKinds;
    qint64 mColumnKindsSchema = -1;
    // The schema version's statement, prepared once: it is read before every row written through
    // insertRow and updateRows, so that a column added or changed between two rows is seen.
    std::unique_ptr<SqlStatement> mSchemaVersion;
    // Who hears of the open transaction's rollback (whenRolledBack).
    struct RollbackListener {
        QPointer<QObject> owner;
        std::function<void()> undone;
    };
    QList<RollbackListener> mRollbackListeners;
    void tellRollback();
};

// A value as SQLite stores it: its storage class, and its number or its text's (UTF-8) or blob's
// bytes, which stay valid only until the statement moves on.
struct StoredValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// A statement prepared once on SQLite's own connection and run many times, for the passes that
// run one statement per row of a large table or read a whole one, where QtSql's cost per run
// and per value is most of the work. Values are bound and read as QtSql binds and reads them
// (a Null reads as a Null text, a whole number as a 64-bit integer, a real as a double); bind
// what the program's other writers bind (BindableValue). Failures throw DbError with the
// engine's code. A statement must not outlive its database.
class SqlStatement {
public:
    SqlStatement(SqlDatabase& db, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binds the values in order and runs the statement up to its first row: true when there is one.
    bool run(const QVariantList& values = {});
    // Moves to the next row: false after the last.
    bool next();
    // The current row's value of a column.
    QVariant value(int column) const;
    // The same value as SQLite stores it, for passes that compare or hash the values of whole
    // tables, where a QVariant of each costs more than the pass's own work.
    StoredValue stored(int column) const;
    int columnCount() const;
    QString columnName(int column) const;
    // The rows the last run inserted, changed or deleted.
    int changes() const;
    // Ends the run, so that the statement holds no reading open (a commit or a detach waits for none).
    void finish();

private:
    bool step();

    sqlite3* mConnection = nullptr;
    sqlite3_stmt* mStatement = nullptr;
    QString mSql;
};

// Value helpers: Null reads as empty text / 0.
QString textOf(const QVariant& value);
double numberOf(const QVariant& value);
bool boolOf(const QVariant& value);
// True for a value held as a number (whole, floating or yes/no), not as text.
bool isNumberValue(const QVariant& value);

} // namespace platform
