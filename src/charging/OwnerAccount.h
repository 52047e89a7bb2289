#pragma once

#include "charging/FeeRecord.h"
#include "charging/Receipt.h"
#include "core/Checked.h"
#include "core/Decimal2.h"
#include "db/ListQuery.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// An owner's account: the money held in advance (预存款), payments that settle
// the owner's bills oldest first, and amounts taken off bills (减免). Money held
// in advance is never stored as a balance: it is the sum of the owner's receipt
// lines without a record (receipt_store::onAccount), so every movement is a
// numbered receipt. Every function throws DbError.
namespace owner_account {

// The way of payment of a receipt that pays bills out of money held in advance.
QString prepaidWay();

// What is still due on each of the owner's unpaid bills, oldest first: by bill
// day (a bill without one first), then by number.
QList<ReceiptLine> unpaidOldestFirst(const QSqlDatabase& db, qlonglong ownerId);

// An amount of money as the operator typed it: above zero, at most two decimals.
Checked<Money> typedAmount(const QString& typed);

// How a payment of `amount` is shared out: the bills oldest first, or the
// `chosen` ones in the order given, each up to what is still due on it; what is
// left goes on account (a line without a record). Refused when a chosen bill is
// another owner's.
Checked<QList<ReceiptLine>> shareOut(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                                     const QList<qlonglong>& chosen = {});

// Takes a payment of `amount` on one receipt that lists what it settled, shared
// out as above, in one transaction. Refused: an amount not above zero, or as the
// receipt is refused.
Checked<Receipt> receive(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                         const fee_store::Cashier& cashier, const QDateTime& now,
                         const QList<qlonglong>& chosen = {});

// Takes money on account only, settling no bill, on a receipt of its own.
// Refused: an amount not above zero, or as the receipt is refused.
Checked<Receipt> deposit(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                         const fee_store::Cashier& cashier, const QDateTime& now);

// Pays the owner's bills (oldest first, or the chosen ones) out of the money held
// in advance, as far as it goes, on one receipt of the way prepaidWay() whose
// total is nothing: the bills' lines and one line taking the same off the
// account. Marks each bill it paid as paid from money in advance (if_prep). Read
// and written under the write lock, so an advance is used once, whichever
// workstation asks. Refused: no money held, no bill left to pay, a chosen bill
// of another owner.
Checked<Receipt> applyPrepaid(const QSqlDatabase& db, qlonglong ownerId, const QString& opCode,
                              const QDateTime& now, const QList<qlonglong>& chosen = {});

// Gives money held in advance back on a receipt of its own (a negative amount on
// account). Refused: an amount not above zero or above what is held, a way of
// payment not chosen, no reason.
Checked<Receipt> refund(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                        const fee_store::Cashier& cashier, const QString& reason, const QDateTime& now);

// An amount taken off a bill, why, and who allowed it.
struct Reduction
{
    qlonglong takeId = 0;
    Money amount;
    QString reason;
    QString opCode;
};

// Records a reduction and adds it to the bill's derate, in one transaction.
// Refused: an amount not above zero, no reason, more than is still due.
Checked<> reduce(const QSqlDatabase& db, const Reduction& reduction, const QDateTime& now);

// The reductions of an owner's bills, the latest first: when, the bill's number
// and type, the amount, the reason and the operator who allowed it.
QList<ListColumn> reductionColumns();
ListQuery reductionsOf(qlonglong ownerId);

// The fee records whose derate is not the sum of their reductions: none while the
// books are sound. One statement.
QList<qlonglong> unbalancedReductions(const QSqlDatabase& db);

// Whether the monthly run pays the owner's new bills out of money held in advance.
bool paysFromPrepaid(const QSqlDatabase& db, qlonglong ownerId);
void setPaysFromPrepaid(const QSqlDatabase& db, qlonglong ownerId, bool pays);

// What the monthly run paid out of money held in advance, and whose advance it
// could not use, with why ("甲公司：…").
struct Applied
{
    int receipts = 0;
    Money total;
    QStringList refused;
};

// Pays the unpaid bills of every owner who chose it out of the money they hold,
// oldest first; a part of the caller's transaction (the monthly run's). An
// advance that cannot be used (the operator's day closed) is passed over and
// named: one owner never stops the others.
Applied applyForOwnersWhoChose(const QSqlDatabase& db, const QString& opCode, const QDateTime& now);

} // namespace owner_account
