#include "charging/MonthClose.h"

#include "db/Sql.h"

#include <QSqlQuery>

namespace month_close {
namespace {

Money money(const QVariant& stored)
{
    return Decimal2::fromDb(stored).value_or(Money());
}

// Adds each month's sum of a statement that groups by month to the totals.
void addByMonth(const QSqlDatabase& db, const QString& statement, QMap<QString, Totals>& months,
                Money Totals::*field)
{
    QSqlQuery q = sql::exec(db, statement);
    while (q.next())
        months[q.value(0).isNull() ? QString() : q.value(0).toString()].*field += money(q.value(1));
}

QString described(const Totals& t)
{
    return QStringLiteral("应收%1、收款%2、减免%3、调整%4、月末欠款%5")
        .arg(t.bills.toString(), t.receipts.toString(), t.reductions.toString(), t.adjustments.toString(),
             t.arrears.toString());
}

// A month's totals among every month's; a month in which nothing moved owes
// what the month before it owed.
Totals totalsIn(const QMap<QString, Totals>& months, const QString& month)
{
    if (const auto it = months.constFind(month); it != months.cend())
        return *it;
    Totals quiet;
    for (auto it = months.cbegin(); it != months.cend() && it.key() < month; ++it)
        quiet.arrears = it->arrears;
    return quiet;
}

QDate firstDayOf(const QString& month)
{
    return QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
}

} // namespace

QString monthText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM"));
}

QMap<QString, Totals> totalsByMonth(const QSqlDatabase& db)
{
    QMap<QString, Totals> months;
    // A bill without a day counts before every month (the key "" sorts first).
    addByMonth(db,
               QStringLiteral("select substr(bill_date, 1, 7), "
                              "cast(sum(coalesce(should_pay, 0) - coalesce(adjusted, 0)) as bigint) "
                              "from charge_take group by substr(bill_date, 1, 7)"),
               months, &Totals::bills);
    addByMonth(db,
               QStringLiteral("select substr(case when r.receipt_year = 0 then coalesce(c.bill_date, "
                              "r.issued_at) else r.issued_at end, 1, 7), cast(sum(l.amount) as bigint) "
                              "from receipt_line l join receipt r on r.receipt_id = l.receipt_id "
                              "join charge_take c on c.take_id = l.take_id group by 1"),
               months, &Totals::receipts);
    addByMonth(db,
               QStringLiteral("select substr(made_at, 1, 7), cast(sum(amount) as bigint) from derate_line "
                              "group by substr(made_at, 1, 7)"),
               months, &Totals::reductions);
    addByMonth(db,
               QStringLiteral("select substr(made_at, 1, 7), cast(sum(amount) as bigint) from adjust_line "
                              "group by substr(made_at, 1, 7)"),
               months, &Totals::adjustments);
    Money owed;
    for (Totals& t : months) {
        owed += t.bills + t.adjustments - t.receipts - t.reductions;
        t.arrears = owed;
    }
    return months;
}

Totals totalsOf(const QSqlDatabase& db, const QString& month)
{
    return totalsIn(totalsByMonth(db), month);
}

std::optional<QString> latestClosed(const QSqlDatabase& db)
{
    const QVariant latest = sql::scalar(db, QStringLiteral("select max(month) from month_close"));
    if (!latest.isValid() || latest.isNull())
        return std::nullopt;
    return latest.toString().trimmed();
}

Checked<> refuseIfClosed(const QSqlDatabase& db, const QDate& day)
{
    const std::optional<QString> latest = latestClosed(db);
    if (!latest)
        return Done{};
    if (!day.isValid()) {
        return Refusal{QStringLiteral("已经月结到%1月，没有日期的账不能再记。").arg(*latest),
                       QStringLiteral("bill_date")};
    }
    if (monthText(day) > *latest)
        return Done{};
    return Refusal{
        QStringLiteral("%1所在的%2月已经月结，这个月的账不能再改动；更正请在未月结的月份做费用调整。")
            .arg(day.toString(Qt::ISODate), monthText(day)),
        QStringLiteral("bill_date")};
}

Checked<Totals> close(const QSqlDatabase& db, const QString& month, const QString& opCode,
                      const QDateTime& now)
{
    const QDate first = firstDayOf(month);
    if (!first.isValid() || month.size() != 7)
        return Refusal{QStringLiteral("请选择要月结的月份！"), QStringLiteral("month")};
    if (first.addMonths(1) > now.date())
        return Refusal{QStringLiteral("%1月还没有结束，不能月结！").arg(month), QStringLiteral("month")};
    Transaction transaction(db);
    if (const std::optional<QString> latest = latestClosed(db)) {
        if (month <= *latest)
            return Refusal{QStringLiteral("已经月结到%1月，%2月不能再月结！").arg(*latest, month),
                           QStringLiteral("month")};
        const QString next = monthText(firstDayOf(*latest).addMonths(1));
        if (month != next)
            return Refusal{QStringLiteral("月结须按月份顺序：请先月结%1月！").arg(next),
                           QStringLiteral("month")};
    }
    const Totals totals = totalsOf(db, month);
    sql::insert(db, QStringLiteral("month_close"),
                {{QStringLiteral("month"), month},
                 {QStringLiteral("closed_at"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("closed_by"), opCode},
                 {QStringLiteral("bills"), totals.bills.toDb()},
                 {QStringLiteral("receipts"), totals.receipts.toDb()},
                 {QStringLiteral("reductions"), totals.reductions.toDb()},
                 {QStringLiteral("adjustments"), totals.adjustments.toDb()},
                 {QStringLiteral("arrears"), totals.arrears.toDb()}});
    transaction.commit();
    return totals;
}

Checked<> reopen(const QSqlDatabase& db, const QString& month)
{
    Transaction transaction(db);
    const std::optional<QString> latest = latestClosed(db);
    if (!latest || *latest != month) {
        return Refusal{latest ? QStringLiteral("只能反月结最近月结的%1月！").arg(*latest)
                              : QStringLiteral("还没有月结过的月份！"),
                       QStringLiteral("month")};
    }
    sql::removeOne(db, QStringLiteral("month_close"), QStringLiteral("month"), month);
    transaction.commit();
    return Done{};
}

QList<ListColumn> columns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("month"), QStringLiteral("月份"), K::Code},
        {QStringLiteral("bills"), QStringLiteral("应收"), K::Decimal},
        {QStringLiteral("receipts"), QStringLiteral("收款"), K::Decimal},
        {QStringLiteral("reductions"), QStringLiteral("减免"), K::Decimal},
        {QStringLiteral("adjustments"), QStringLiteral("调整"), K::Decimal},
        {QStringLiteral("arrears"), QStringLiteral("月末欠款"), K::Decimal},
        {QStringLiteral("closed_at"), QStringLiteral("月结时间"), K::Code},
        {QStringLiteral("closed_by"), QStringLiteral("月结人"), K::Code},
    };
}

ListQuery list()
{
    return {
        QStringLiteral("month_close"), {}, {}, {QStringLiteral("month desc"), QStringLiteral("close_id")}};
}

QStringList changedSinceClosed(const QSqlDatabase& db)
{
    QList<std::pair<QString, Totals>> recorded;
    {
        QSqlQuery q = sql::exec(db, QStringLiteral("select month, bills, receipts, reductions, adjustments, "
                                                   "arrears from month_close order by month"));
        while (q.next()) {
            recorded.append({q.value(0).toString().trimmed(),
                             {money(q.value(1)), money(q.value(2)), money(q.value(3)), money(q.value(4)),
                              money(q.value(5))}});
        }
    }
    if (recorded.isEmpty())
        return {};
    const QMap<QString, Totals> months = totalsByMonth(db);
    QStringList changed;
    for (const auto& [month, closed] : recorded) {
        const Totals now = totalsIn(months, month);
        if (!(now == closed))
            changed << QStringLiteral("%1：月结时%2，现在%3。").arg(month, described(closed), described(now));
    }
    return changed;
}

} // namespace month_close
