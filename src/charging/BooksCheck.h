#pragma once

#include "db/AuditTrail.h"

#include <QList>
#include <QSqlDatabase>

// Whether the books prove themselves: every fee record's paid, reduced and
// adjusted amounts are the sums of their lines and its amount is not below what
// was paid and taken off; every receipt comes to its lines; every closed
// cashier's day and closed month still comes to what its close recorded; the
// operations log is whole and every row stands as its last entry left it. Read
// only. Throws DbError.
namespace books_check {

using Fault = audit_trail::Fault;

// Every fault, each with its table and key; none while the books are sound.
QList<Fault> faults(const QSqlDatabase& db);

// "charge_take take_id=12：实付款100.00不等于收据明细合计60.00。"
QString line(const Fault& fault);

} // namespace books_check
