#include "charging/BooksCheck.h"

#include "charging/FeeRecord.h"
#include "charging/MonthClose.h"
#include "db/Sql.h"

#include <QSqlQuery>

namespace books_check {
namespace {

Money money(const QVariant& stored)
{
    return Decimal2::fromDb(stored).value_or(Money());
}

// The fee records whose column is not the sum of its lines, with both amounts.
void unbalanced(const QSqlDatabase& db, const QString& column, const QString& lineTable,
                const QString& caption, QList<Fault>& faults)
{
    for (const fee_store::Unbalanced& record : fee_store::unbalancedAmounts(db, column, lineTable)) {
        faults.append({QStringLiteral("charge_take"), QString::number(record.takeId),
                       QStringLiteral("%1%2不等于明细合计%3。")
                           .arg(caption, record.stored.toString(), record.lines.toString())});
    }
}

void belowSettled(const QSqlDatabase& db, QList<Fault>& faults)
{
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select take_id, should_pay, payment_real, derate from charge_take "
                                     "where coalesce(should_pay, 0) < coalesce(payment_real, 0) + "
                                     "coalesce(derate, 0) order by take_id"));
    while (q.next()) {
        faults.append({QStringLiteral("charge_take"), q.value(0).toString(),
                       QStringLiteral("应付款%1少于实付款%2加减免%3。")
                           .arg(money(q.value(1)).toString(), money(q.value(2)).toString(),
                                money(q.value(3)).toString())});
    }
}

void receiptsOffTheirLines(const QSqlDatabase& db, QList<Fault>& faults)
{
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select r.receipt_id, r.receipt_no, coalesce(r.total, 0), "
                                     "coalesce(l.s, 0) from receipt r left join (select receipt_id, "
                                     "cast(sum(amount) as bigint) as s from receipt_line "
                                     "group by receipt_id) l on l.receipt_id = r.receipt_id "
                                     "where coalesce(r.total, 0) <> coalesce(l.s, 0) "
                                     "order by r.receipt_id"));
    while (q.next()) {
        faults.append({QStringLiteral("receipt"), q.value(0).toString(),
                       QStringLiteral("收据%1的金额%2不等于明细合计%3。")
                           .arg(q.value(1).toString().trimmed(), money(q.value(2)).toString(),
                                money(q.value(3)).toString())});
    }
}

// Every closed day against the receipts of that operator and day, in one pass.
void changedDays(const QSqlDatabase& db, QList<Fault>& faults)
{
    struct Day
    {
        int receipts = 0;
        int voids = 0;
        Money total;
    };
    QHash<QString, Day> issued;
    {
        QSqlQuery q = sql::exec(db, QStringLiteral("select op_code, substr(issued_at, 1, 10), "
                                                   "voids_id is not null, count(*), "
                                                   "cast(coalesce(sum(total), 0) as bigint) from receipt "
                                                   "where receipt_year > 0 group by op_code, "
                                                   "substr(issued_at, 1, 10), voids_id is not null"));
        while (q.next()) {
            Day& day = issued[q.value(0).toString().trimmed() + u' ' + q.value(1).toString()];
            (q.value(2).toBool() ? day.voids : day.receipts) += q.value(3).toInt();
            day.total += money(q.value(4));
        }
    }
    QSqlQuery q = sql::exec(db, QStringLiteral("select day_id, op_code, work_day, receipts, voids, total "
                                               "from cashier_day order by day_id"));
    while (q.next()) {
        const QString opCode = q.value(1).toString().trimmed();
        const QString workDay = q.value(2).toString().left(10);
        const Day now = issued.value(opCode + u' ' + workDay);
        if (now.receipts != q.value(3).toInt() || now.voids != q.value(4).toInt() ||
            now.total != money(q.value(5))) {
            faults.append(
                {QStringLiteral("cashier_day"), q.value(0).toString(),
                 QStringLiteral("%1在%2的日结记下收据%3张、作废%4张、金额%5，现在是%6张、%7张、%8。")
                     .arg(opCode, workDay)
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toInt())
                     .arg(money(q.value(5)).toString())
                     .arg(now.receipts)
                     .arg(now.voids)
                     .arg(now.total.toString())});
        }
    }
}

} // namespace

QList<Fault> faults(const QSqlDatabase& db)
{
    QList<Fault> found;
    unbalanced(db, QStringLiteral("payment_real"), QStringLiteral("receipt_line"), QStringLiteral("实付款"),
               found);
    unbalanced(db, QStringLiteral("derate"), QStringLiteral("derate_line"), QStringLiteral("减免金额"),
               found);
    unbalanced(db, QStringLiteral("adjusted"), QStringLiteral("adjust_line"), QStringLiteral("调整金额"),
               found);
    belowSettled(db, found);
    receiptsOffTheirLines(db, found);
    changedDays(db, found);
    for (const QString& month : month_close::changedSinceClosed(db))
        found.append({QStringLiteral("month_close"), month.left(7), month});
    found << audit_trail::chainFaults(db) << audit_trail::rowFaults(db);
    return found;
}

QString line(const Fault& fault)
{
    return QStringLiteral("%1 %2：%3").arg(fault.table, fault.key, fault.text);
}

} // namespace books_check
