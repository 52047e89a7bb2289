#pragma once

#include "output/ExportDescription.h"
#include "output/MemoryRecordSource.h"
#include "output/ReportLayout.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The cashier's day as it is printed and exported: one row per way of payment
// with the receipts, the voids and what came in, then a row of the day's total.
namespace cashier_day {

// The rows of an operator's day: way, receipts, voids, amount (hundredths), and
// on each row the day's own fields: operator, day, state, counts, capital (the
// total in capital numerals). Throws DbError.
MemoryRecordSource rows(const QSqlDatabase& db, const QString& opCode, const QDate& day);

// "收银日结单": the operator, the day and whether it is closed; the rows; the
// counts and the total in figures and in capital numerals.
ReportLayout layout();

// The rows of the day in a workbook.
ExportDescription exported(const QString& opCode, const QDate& day);

} // namespace cashier_day
