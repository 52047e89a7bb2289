#pragma once

#include "db/ListQuery.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class Clock;

// The operations log (操作日志): every write of money and of what money is
// computed from (the tables the schema marks audited: owners, rooms and their
// links, charge types, operators, fee records, receipts and their lines,
// reductions, adjustments, closed days and months, the owners' account options)
// appends one entry per row written: who (operator and workstation), when, which
// row, its values before and after as canonical JSON, and what changed in words.
//
// The log is append-only: the program has no statement that changes or deletes an
// entry, and on both engines a trigger refuses one. Each entry carries the hash
// of the entry before it (SHA-256 over that hash and its own fields), so that an
// entry changed or removed outside pelm breaks the chain where it was; and the
// last entry of a row holds the row as it must stand, so that a row changed
// outside pelm no longer equals it.
//
// The write helpers of sql:: (insert, update, remove and RecordMap's writes) log
// the rows of audited tables themselves, inside the write's transaction. A
// statement of its own (sql::exec) that writes an audited table is refused
// unless it runs inside a RowChanges (which logs it) or an Unlogged scope.
// Every function throws DbError.
namespace audit_trail {

// Who writes on a connection: the operator logged in, the machine (this one's
// name when none is given), and the clock entries are dated by (the system's
// when none is given).
struct Actor
{
    QString opCode;
    QString workstation;
    const Clock* clock = nullptr;
};
void setActor(const QSqlDatabase& db, const Actor& actor);
// This machine's name, as entries name the workstation.
QString workstationName();

// Whether writes of `table` are logged.
bool isAudited(const QString& table);

// Writes on the connection that are not logged while it lives: the schema's own
// upgrade, a copy of a whole database (its log comes with it), and what tests
// and tools write as if from outside pelm.
class Unlogged
{
public:
    explicit Unlogged(QSqlDatabase db);
    ~Unlogged();
    Unlogged(const Unlogged&) = delete;
    Unlogged& operator=(const Unlogged&) = delete;

private:
    QSqlDatabase m_db;
};
bool isUnlogged(const QSqlDatabase& db);
// Whether a statement of its own may write an audited table now.
bool mayWriteRaw(const QSqlDatabase& db);

// A statement of its own may write an audited table while it lives; the caller
// logs what it wrote (recordInserted).
class RawWrite
{
public:
    explicit RawWrite(QSqlDatabase db);
    ~RawWrite();
    RawWrite(const RawWrite&) = delete;
    RawWrite& operator=(const RawWrite&) = delete;

private:
    QSqlDatabase m_db;
};

// The rows of `table` whose `column` holds `value` (the key column: one row),
// read before a write and logged, as they then stand, by record(). While it lives
// a statement of its own may write the table.
//
//     audit_trail::RowChanges paid(db, "charge_take", "take_id", id);
//     sql::exec(db, "update charge_take set payment_real = payment_real + ? where take_id = ?", ...);
//     paid.record();
class RowChanges
{
public:
    RowChanges(QSqlDatabase db, QString table, const QString& column, const QVariant& value);
    ~RowChanges();
    RowChanges(const RowChanges&) = delete;
    RowChanges& operator=(const RowChanges&) = delete;

    // The one row is known by `key` from now on (a typed key changed).
    void renamed(const QVariant& key);
    // Logs every row whose values changed (a row gone as deleted).
    void record();

private:
    struct Row
    {
        QVariant key;
        QString before;
        QVariantList values;
    };
    QSqlDatabase m_db;
    QString m_table;
    QList<Row> m_rows;
    bool m_recorded = false;
};

// Logs the rows of `table` just inserted: the one of `key`, or those that meet
// `condition` (with its bound values), in the order of their keys.
void recordInserted(const QSqlDatabase& db, const QString& table, const QVariant& key);
void recordInsertedWhere(const QSqlDatabase& db, const QString& table, const QString& condition,
                         const QVariantList& values);

// The upgrade that starts the log notes, per audited table, which rows were there
// before it (they have no entry of their own).
void recordStart(const QSqlDatabase& db);

// What the operations screen and `pelm audit` list: entries of days, an
// operator, an owner, a table; every condition given must hold.
struct Filter
{
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString opCode;
    std::optional<qlonglong> ownerId;
    QString ownerName; // contained in the owner's name, as typed
    QString table;
};
QList<ListColumn> columns();
ListQuery list(const Filter& filter);
// The audited tables as the log names them: table name and its caption.
QList<std::pair<QString, QString>> tableCaptions();

// A fault the log finds: the table and key it concerns, and what is wrong.
struct Fault
{
    QString table;
    QString key;
    QString text;
};
// Entries whose hash does not follow from the entry before (changed, removed or
// put in outside pelm), one per break.
QList<Fault> chainFaults(const QSqlDatabase& db);
// Rows that do not stand as their last entry left them: changed, removed or
// added outside pelm. Rows from before the log began are not known to it.
QList<Fault> rowFaults(const QSqlDatabase& db);

} // namespace audit_trail
