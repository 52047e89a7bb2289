#pragma once

#include "core/Checked.h"
#include "core/Decimal2.h"
#include "db/ListQuery.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Adjustments (费用调整): once a bill has been paid or reduced, its amount changes
// only here, by a line of its own that says by how much, why, who and when. The
// bill's should_pay is the amount billed with every adjustment, and its
// `adjusted` the sum of its adjustment lines, so that what was billed on the
// bill's day stays known (should_pay − adjusted). Every function throws DbError.
namespace adjustment_store {

struct Adjustment
{
    qlonglong takeId = 0;
    Money newAmount; // what the bill is to come to
    QString reason;
    QString opCode;
};

// The amount a bill is to come to, as the operator typed it: a number with at
// most two decimals, within the column's range.
Checked<Money> typedAmount(const QString& typed);

// Changes the bill's amount to `newAmount` in one transaction: the line of the
// difference, the bill's should_pay and adjusted. Returns the difference.
// Refused: no reason, an amount that is no change, below what was paid and
// taken off, a month closed on `now`.
Checked<Money> adjust(const QSqlDatabase& db, const Adjustment& adjustment, const QDateTime& now);

// The adjustments of an owner's bills, the latest first: when, the bill's number
// and type, the difference, the reason and the operator.
QList<ListColumn> columns();
ListQuery ofOwner(qlonglong ownerId);

// The fee records whose `adjusted` is not the sum of their adjustment lines: none
// while the books are sound. One statement.
QList<qlonglong> unbalanced(const QSqlDatabase& db);

} // namespace adjustment_store
