#pragma once

#include "core/Decimal2.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The monthly run: bills the property fee of a run of months to every owner with
// a paying room link (moved-out owners too), one bill each, nothing paid. A
// room's area is billed once: the run is refused while a room has two paying
// links.
namespace monthly_run {

struct Outcome
{
    enum class Kind {
        Billed,         // every owner billed
        MonthsReversed, // the last month is before the first
        NoPropertyFee,  // no charge type bills by floor area
        AlreadyBilled,  // the first month is not after the last month billed
        MonthClosed,    // the day of the bills lies in a closed month
        RoomPaidTwice,  // a room's area counts for more than one owner
    };
    Kind kind = Kind::Billed;
    int bills = 0;             // Billed: the bills written (or, on a trial, that would be)
    Money total = {};          // Billed: the sum of their amounts
    QString refusedMonth = {}; // AlreadyBilled: the first month, "yyyy-MM"; MonthClosed: the refusal
    // AlreadyBilled: the property-fee records that reach that month, one line
    // each (owner, rooms, period, record number), at most kMostBlockersListed.
    // RoomPaidTwice: the rooms and their paying owners ("101：甲公司、乙公司").
    QStringList blockers = {};
    int blockerCount = 0; // how many records reach it in all
    // Billed: what was paid out of money held in advance, for the owners who chose
    // it: the receipts and their sum.
    int prepaidReceipts = 0;
    Money prepaidTotal = {};
    QStringList prepaidRefused = {}; // the owners whose advance could not be used, and why
};

inline constexpr int kMostBlockersListed = 100;

// Bills the months from `first` to `last` (their days are written into the
// bills' periods as they stand) with `today` as the date of the bills (their bill
// day, and their take_date as the office has always seen it). Every bill is
// recorded in the operations log. The check
// against billing a month twice and every bill are one transaction: all owners
// are billed or none, and two copies cannot both pass the check. Property-fee
// records without an end month do not count for the check. In the same
// transaction, the owners who chose it pay their unpaid bills out of the money
// they hold in advance, on receipts of `opCode` dated today. Throws DbError, with
// nothing billed.
Outcome run(const QSqlDatabase& db, const QDate& first, const QDate& last, const QDate& today,
            const QString& opCode = {});
// The same checks and the bills the run would write, counted and summed, with
// nothing written (`pelm bill --dry-run`). Throws DbError.
Outcome trial(const QSqlDatabase& db, const QDate& first, const QDate& last);

// The office's text for a refusal ("2003-11月份已经对一部分住户收过物管费了，…").
QString refusalText(const Outcome& outcome);
// What a run paid out of money held in advance: "3 户用预付款支付了 450.00 元。",
// and whose advance it could not use, a line each; empty when none chose it.
QString prepaidText(const Outcome& outcome);
// What the refusal box shows on request: the records behind an AlreadyBilled
// refusal, so that the office can see which owners to correct; empty otherwise.
QString refusalDetail(const Outcome& outcome);

} // namespace monthly_run
