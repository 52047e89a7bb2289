#pragma once

#include "core/Decimal2.h"
#include "core/Period.h"
#include "db/ListQuery.h"
#include "output/ExportDescription.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What an owner still owes per charge type: the sums of what was due (with its
// adjustments, shown apart too), what was paid and what was taken off over the
// owner's bills of the period, by their bill day. Derived, never stored.
namespace arrears {

struct Row
{
    QString ownerName;
    QString typeName;
    Money sumShould;
    Money sumPayment;
    Money oweMoney;  // due − paid − taken off
    Money sumOwe;    // paid + taken off − due: negative while anything is owed
    Money sumDerate; // taken off (减免)
    Money sumAdjust; // of the amount due, what adjustments changed (调整)
};

QList<ListColumn> columns();
// The owner's debts per type over the period, only those still owed; without a
// period every total over all dates, settled ones included (before a query).
ListQuery list(qlonglong ownerId, const std::optional<Period>& period);
// How the list's "Excel" button and `pelm export arrears` write it, and the
// columns it reads; the columns the printed list reads.
ExportDescription exported();
QStringList exportedColumns();
QStringList printedColumns();
// The same for every owner, by owner name (`pelm export arrears` without an owner).
ListQuery everyOwner(const std::optional<Period>& period);
QList<Row> rows(const QSqlDatabase& db, qlonglong ownerId, const std::optional<Period>& period);

// How old each owner's debt is on `today`: what is still owed of each bill (due −
// paid − taken off), by the days since its bill day, in buckets 1–30 (the bills of today
// and later too), 31–90, 91–180 and over 180 (a bill without a date too); the
// buckets add up to the owner's total. Every owner who owes anything, by name.
QList<ListColumn> agingColumns();
ListQuery aging(const QDate& today);
struct AgingRow
{
    QString ownerName;
    Money upTo30;
    Money upTo90;
    Money upTo180;
    Money older;
    Money total;
};
QList<AgingRow> agingRows(const QSqlDatabase& db, const QDate& today);

} // namespace arrears
