#pragma once

#include "core/Checked.h"
#include "core/Decimal2.h"
#include "db/ListQuery.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Month close (月结): the accountant closes a month once it is over; pelm records
// what the month came to and from then on refuses every write that would change
// the money of that month or of any month before it (the books are closed up to
// the end of the latest month closed). Corrections are adjustments in an open
// month. Months close in order, and only the latest one closed may be opened
// again. Every check runs under the write transaction's lock, so that a close and
// a write into the month on another workstation never both succeed. Every
// function throws DbError.
namespace month_close {

// What a month came to. Bills count on their bill day at the amount billed
// (adjustments apart), payments on the day of their receipt (a payment from
// before receipts on its bill's day), reductions and adjustments on the day they
// were made; arrears are what was owed at the end of the month.
struct Totals
{
    Money bills;
    Money receipts; // paid to bills
    Money reductions;
    Money adjustments;
    Money arrears;

    bool operator==(const Totals&) const = default;
};

// "2026-11".
QString monthText(const QDate& day);

// The totals of every month that has money in it, and of any month asked for
// between them, by "yyyy-MM": one pass over each table.
QMap<QString, Totals> totalsByMonth(const QSqlDatabase& db);
Totals totalsOf(const QSqlDatabase& db, const QString& month);

// The latest month closed, "yyyy-MM"; none while no month is closed.
std::optional<QString> latestClosed(const QSqlDatabase& db);

// Refused when `day` lies in a closed month. Read it inside the write's
// transaction.
Checked<> refuseIfClosed(const QSqlDatabase& db, const QDate& day);

// Closes `month` ("yyyy-MM") with its totals. Refused: a month not over on
// `now`, a month closed already, one before the latest closed, or one that would
// leave a month between them open.
Checked<Totals> close(const QSqlDatabase& db, const QString& month, const QString& opCode,
                      const QDateTime& now);
// Opens the latest month closed again. Refused for any other month.
Checked<> reopen(const QSqlDatabase& db, const QString& month);

// The closed months, the latest first, with what they came to.
QList<ListColumn> columns();
ListQuery list();

// The closed months whose money no longer comes to what their close recorded,
// one line each ("2026-11：……"); none while the books are sound.
QStringList changedSinceClosed(const QSqlDatabase& db);

} // namespace month_close
