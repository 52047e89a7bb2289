#pragma once

#include "charging/Receipt.h"
#include "output/MemoryRecordSource.h"
#include "output/PlacedReport.h"
#include "output/ReportLayout.h"

#include <QSqlDatabase>
#include <QString>

// The printed receipt: A5 landscape, in two copies, the stub the office keeps
// (存根) and the payer's copy (交款人), a page each unless its lines run on.
// Each copy names the estate (the buildings of the payer's rooms), the number,
// the day, the payer and the rooms, one line per fee with its months or
// readings, the total in figures and in capital numerals, the way of payment
// and the operator; every page names the receipt and the copy at its foot. A
// reprint is marked "补打 第N次", a void names the receipt it voids and its
// reason. The number, day, amounts, way of payment and operator are those
// stored when the receipt was issued; the payer's name, the rooms and the fees'
// names, months and readings are read as they stand.
namespace receipt_print {

// The form of one copy of receipt `number`, `copy` printed at its top right
// ("第一联 存根"). Reads the fields of receipt_print::rows.
ReportLayout layout(const QString& copy, const QString& number);

// One row per line of the receipt, each with the receipt's own fields:
// heading, mark, estate, receipt_no, issued_on, payer, rooms, item, detail,
// amount, total, capital, pay_way, operator, note. `reprint` is 0 when the
// receipt is printed as it is issued, N for its N-th reprint. Throws DbError.
MemoryRecordSource rows(const QSqlDatabase& db, const Receipt& receipt, int reprint);

// Both copies of a receipt, laid out. Throws DbError.
PlacedReport placed(const QSqlDatabase& db, const Receipt& receipt, int reprint);

// "收据登记表": the register's list as it stands (receipt_no, issued_at,
// owner_name, pay_way, total in hundredths, state, op_code), with the number of
// receipts and their sum, voids taken off.
ReportLayout registerList();

} // namespace receipt_print
