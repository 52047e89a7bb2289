#pragma once

#include "charging/Receipt.h"
#include "core/Checked.h"
#include "core/Decimal2.h"
#include "db/ListQuery.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A fee billed to an owner (table charge_take): what is due, what was paid, the
// readings or the months it was computed from, the day it was billed and the day
// it was paid.
struct FeeRecord
{
    qlonglong id = 0;
    qlonglong ownerId = 0; // kept by a change: a record never moves to another owner
    qlonglong typeId = 0;
    Money shouldPay;
    Money paymentReal;
    QString startNum; // the previous reading, or the first month as "yyyy-MM-dd"
    QString endNum;   // the current reading, or the last month
    QDate takeDate;   // the day it was paid (付款日期)
    QString remarks;
    QDate billDate; // the day it was billed: set when it is made, never changed
};

// Reading and writing fee records. Every function throws DbError.
namespace fee_store {

// The fee records of one owner, of every owner paid on one day, or of everyone,
// in the order of their numbers, with the name of their type (type_name).
ListQuery ofOwner(qlonglong ownerId);
ListQuery ofDay(const QDate& day);
ListQuery all();

std::optional<FeeRecord> load(const QSqlDatabase& db, qlonglong id);

// Who takes the money a record from the fee screen shows as paid, and how.
struct Cashier
{
    QString opCode;
    QString payWay;
};

// A record as the fee screen stored it, and the receipt of what was paid.
struct Saved
{
    qlonglong id = 0;
    std::optional<Receipt> receipt;
};

// Stores a record typed in the fee screen, new (number 0) or changed, in one
// transaction with the receipt of what it shows as paid beyond what was paid
// before. What was paid is never lowered here: money is given back by voiding
// its receipt (refused with the way to do it). Money is written once: the
// amount never goes below what was paid and taken off, and once anything was
// paid or taken off, the amount and the charge type change only through an
// adjustment. A bill of a closed month is not changed.
Checked<Saved> save(const QSqlDatabase& db, FeeRecord record, const Cashier& cashier, const QDateTime& now);
// What is still due on a fee record, as SQL over charge_take's own columns: what
// was billed, less what was paid and what was taken off.
QString stillDueExpression();

// What is still due on the records, those paid in full counting nothing.
Money stillDue(const QSqlDatabase& db, const QList<qlonglong>& recordIds);

// Pays what is still due on several bills of one owner on one receipt, in one
// transaction; each bill paid gets the day of payment as its take_date. Bills paid in full
// already are passed over. Refused when none is left to pay, when what is due
// is no longer `expected` (the amount the payer was told: another workstation
// took a payment meanwhile), or as the receipt is refused.
Checked<Receipt> payInFull(const QSqlDatabase& db, qlonglong ownerId, const QList<qlonglong>& recordIds,
                           Money expected, const Cashier& cashier, const QDateTime& now);

// The fee records whose `column` (payment_real, derate, adjusted) is not the sum
// of the amounts of their lines in `lineTable` (receipt_line, derate_line,
// adjust_line), with both amounts: none while the books are sound. One statement.
struct Unbalanced
{
    qlonglong takeId = 0;
    Money stored;
    Money lines;
};
QList<Unbalanced> unbalancedAmounts(const QSqlDatabase& db, const QString& column, const QString& lineTable);
// Their numbers.
QList<qlonglong> unbalanced(const QSqlDatabase& db, const QString& column, const QString& lineTable);

// Marks the bills of the lines that pay something as paid on `day` (take_date,
// the payment date the lists show); the bill's own day stays.
void markPaid(const QSqlDatabase& db, const QList<ReceiptLine>& lines, const QDate& day);

// A new record for its owner, billed on its bill day (its take_date when it has
// none); returns its number. Refused with DbError when that day lies in a
// closed month.
qlonglong insert(const QSqlDatabase& db, FeeRecord record);
// Stores a changed record; its owner stays. A record another copy removed is gone.
void update(const QSqlDatabase& db, const FeeRecord& record);
void remove(const QSqlDatabase& db, qlonglong id);
// Deletes a record on which no receipt was ever issued and nothing was taken
// off or adjusted; refuses one that has any, or that was billed in a closed month.
Checked<> removeUnlessReceipted(const QSqlDatabase& db, qlonglong id);

// The month a reading column (start_num: the first month, end_num: the last)
// holds for a fee billed by months: none when empty, or the refusal of a stored
// text that is no date, naming the column.
Checked<std::optional<QDate>> storedMonth(const QString& text, const QString& column);

// What a fee was for, as receipts and statements print it: the readings of a
// metered fee, the months of a monthly one ("2026年01月至2026年03月"), the
// remark of a typed one. `takeType` is its charge type's billing rule.
QString whatFor(const QString& takeType, const QString& start, const QString& end, const QString& remarks);

// The floor area the owner is billed for: the rooms of the owner's links flagged
// "是", each room once. Nothing when the owner has no such room.
std::optional<Area> billedArea(const QSqlDatabase& db, qlonglong ownerId);

} // namespace fee_store
