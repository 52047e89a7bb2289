#pragma once

#include "core/Decimal2.h"
#include "core/Period.h"
#include "output/ExportDescription.h"
#include "output/MemoryRecordSource.h"
#include "output/PlacedReport.h"
#include "output/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The owner's statement (对账单) of a period: what was owed at its start, every
// bill, receipt, void, reduction and adjustment of the period in the order they
// happened with what is owed after each, and what is owed at its end, which is
// what the arrears list shows for the owner when the period runs to today (a
// statement to today holds every bill of the books, one dated later too). Money
// held in advance is shown beside it: it settles no bill until it is applied.
//
// A bill counts on its bill day (bill_date; a bill without one before any
// period) at the amount billed, a receipt on the day it was issued, a reduction
// and an adjustment on the day they were made; a day's bills come first, the
// rest in the order they were made. The payments made before receipts existed
// count on their bills' days.
namespace account_statement {

struct Line
{
    QDate day;
    QString kind;           // "账单", "收据", "冲红", "减免", "调整"
    QString reference;      // a receipt's number; a bill's charge type
    QString detail;         // what a bill was for; a reduction's reason; a receipt's way of payment
    Money billed;           // a bill's amount, as billed on its day
    Money adjusted;         // an adjustment of a bill's amount
    Money paid;             // paid to bills (a void takes it back: negative)
    Money reduced;          // taken off a bill
    Money prepaid;          // put on account, or taken off it (negative)
    Money balance;          // owed after this line
    QString madeAt;         // when it was made ("yyyy-MM-dd HH:mm:ss"; empty for a bill)
    qlonglong sequence = 0; // its number among its kind
};

struct Statement
{
    qlonglong ownerId = 0;
    QString ownerName;
    QString rooms;
    Period period;
    Money opening; // owed before the period
    Money bills;
    Money payments;
    Money reductions;
    Money adjustments;
    Money closing; // opening + bills + adjustments − payments − reductions
    Money prepaidOpening;
    Money prepaidClosing;
    QList<Line> lines;
};

// The statement of one owner; a period that ends on or after `today` runs to
// the end of the books. Throws DbError.
Statement of(const QSqlDatabase& db, qlonglong ownerId, const Period& period, const QDate& today);

// The totals of every owner's statement of the period, in one query, by owner
// number: what the statements of all owners come to without their lines.
struct Balance
{
    qlonglong ownerId = 0;
    Money opening;
    Money bills;
    Money payments;
    Money reductions;
    Money adjustments;
    Money closing;
};
QList<Balance> balances(const QSqlDatabase& db, const Period& period, const QDate& today);

// The owners of the rooms of a building, in the order of their names as the
// owner lists sort them: those whose statements print
// together, a page each.
QList<qlonglong> ownersOfBuilding(const QSqlDatabase& db, qlonglong gardenId);

// The statement's lines as records, each with the statement's own fields:
// owner, rooms, period, opening, closing, totals, prepaid; the amounts in
// hundredths.
MemoryRecordSource rows(const Statement& statement);

// "对账单": the owner, the rooms and the period; the opening balance; a line per
// bill, receipt, void, reduction and adjustment with the running balance; the totals, the
// closing balance and the money held in advance. Every page names the owner at
// its foot.
ReportLayout layout(const QString& ownerName);

// The statements of the owners, one after another, each starting on a page of
// its own. Throws DbError.
PlacedReport placed(const QSqlDatabase& db, const QList<qlonglong>& ownerIds, const Period& period,
                    const QDate& printed);

// The statement in a workbook: its lines, titled with the owner and the period.
ExportDescription exported(const Statement& statement);

} // namespace account_statement
