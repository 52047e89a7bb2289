#include "queries/Arrears.h"

#include "db/Sql.h"
#include "output/StatementRecordSource.h"

namespace arrears {

QList<ListColumn> columns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("owner_name"), QStringLiteral("住户名称")},
        {QStringLiteral("type_name"), QStringLiteral("费用名")},
        {QStringLiteral("sum_should"), QStringLiteral("应付款"), K::Decimal},
        {QStringLiteral("sum_adjust"), QStringLiteral("其中调整"), K::Decimal},
        {QStringLiteral("sum_derate"), QStringLiteral("减免款"), K::Decimal},
        {QStringLiteral("sum_payment"), QStringLiteral("实付款"), K::Decimal},
        {QStringLiteral("owe_money"), QStringLiteral("欠款金额"), K::Decimal},
    };
}

namespace {

ListQuery owed(const std::optional<qlonglong>& ownerId, const std::optional<Period>& period)
{
    // Sums of whole fen: exact over any number of records. What was taken off a
    // bill is owed no more.
    const QString should = QStringLiteral("cast(coalesce(sum(should_pay), 0) as bigint)");
    const QString paid = QStringLiteral("cast(coalesce(sum(payment_real), 0) as bigint)");
    const QString derate = QStringLiteral("cast(coalesce(sum(derate), 0) as bigint)");
    const QString adjusted = QStringLiteral("cast(coalesce(sum(adjusted), 0) as bigint)");
    const QString owes = QStringLiteral("%1 + %2 - %3").arg(paid, derate, should);
    QString totals = QStringLiteral("(select owner_id, type_id, %1 as sum_should, %2 as sum_payment, "
                                    "%3 as sum_derate, %4 as sum_owe, %5 as owe_money, %6 as sum_adjust "
                                    "from charge_take where 1 = 1")
                         .arg(should, paid, derate, owes,
                              QStringLiteral("%1 - %2 - %3").arg(should, paid, derate), adjusted);
    QVariantList values;
    if (ownerId) {
        totals += QStringLiteral(" and owner_id = ?");
        values << *ownerId;
    }
    if (period) {
        // A bill counts in the period of its own day.
        totals += QStringLiteral(" and bill_date >= ? and bill_date <= ?");
        values << sql::periodValues(*period);
    }
    totals += QStringLiteral(" group by type_id, owner_id");
    if (period)
        totals += u" having " + owes + u" < 0";
    totals += QStringLiteral(") a left join charge_type t on t.type_id = a.type_id "
                             "left join owner_info o on o.owner_id = a.owner_id");
    if (ownerId)
        return {totals, {}, values, {QStringLiteral("a.type_id")}};
    return {totals,
            {},
            values,
            {QStringLiteral("o.owner_name"), QStringLiteral("a.owner_id"), QStringLiteral("a.type_id")}};
}

} // namespace

ListQuery list(qlonglong ownerId, const std::optional<Period>& period)
{
    return owed(ownerId, period);
}

ListQuery everyOwner(const std::optional<Period>& period)
{
    return owed(std::nullopt, period);
}

QList<Row> rows(const QSqlDatabase& db, qlonglong ownerId, const std::optional<Period>& period)
{
    QList<Row> result;
    StatementRecordSource source(db, list(ownerId, period),
                                 {QStringLiteral("o.owner_name"), QStringLiteral("t.type_name"),
                                  QStringLiteral("a.sum_should"), QStringLiteral("a.sum_payment"),
                                  QStringLiteral("a.owe_money"), QStringLiteral("a.sum_owe"),
                                  QStringLiteral("a.sum_derate"), QStringLiteral("a.sum_adjust")});
    for (bool more = source.first(); more; more = source.next()) {
        const auto money = [&](const char* field) {
            return Decimal2::fromDb(source.fieldValue(QString::fromLatin1(field))).value_or(Money());
        };
        result.append({source.fieldValue(QStringLiteral("owner_name")).toString().trimmed(),
                       source.fieldValue(QStringLiteral("type_name")).toString().trimmed(),
                       money("sum_should"), money("sum_payment"), money("owe_money"), money("sum_owe"),
                       money("sum_derate"), money("sum_adjust")});
    }
    return result;
}

QList<ListColumn> agingColumns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("owner_name"), QStringLiteral("住户名称")},
        {QStringLiteral("up_to_30"), QStringLiteral("1-30天"), K::Decimal},
        {QStringLiteral("up_to_90"), QStringLiteral("31-90天"), K::Decimal},
        {QStringLiteral("up_to_180"), QStringLiteral("91-180天"), K::Decimal},
        {QStringLiteral("older"), QStringLiteral("180天以上"), K::Decimal},
        {QStringLiteral("owe_total"), QStringLiteral("欠款合计"), K::Decimal},
    };
}

ListQuery aging(const QDate& today)
{
    // A bill dated on or after a bucket's first day falls in it: the bounds are
    // days, bound as values, so that both engines compare stored dates alike.
    const QString owed =
        QStringLiteral("(coalesce(should_pay, 0) - coalesce(payment_real, 0) - coalesce(derate, 0))");
    const auto bucket = [&](const QString& condition, const char* name) {
        return QStringLiteral("cast(sum(case when %1 then %2 else 0 end) as bigint) as %3")
            .arg(condition, owed, QLatin1StringView(name));
    };
    const QString statement =
        QStringLiteral("(select owner_id, ") + bucket(QStringLiteral("bill_date >= ?"), "up_to_30") + u", " +
        bucket(QStringLiteral("bill_date >= ? and bill_date < ?"), "up_to_90") + u", " +
        bucket(QStringLiteral("bill_date >= ? and bill_date < ?"), "up_to_180") + u", " +
        bucket(QStringLiteral("bill_date is null or bill_date < ?"), "older") + u", " +
        QStringLiteral(
            "cast(sum(%1) as bigint) as owe_total from charge_take where %1 > 0 group by owner_id) a "
            "left join owner_info o on o.owner_id = a.owner_id")
            .arg(owed);
    const QVariant day30 = sql::dateValue(today.addDays(-30));
    const QVariant day90 = sql::dateValue(today.addDays(-90));
    const QVariant day180 = sql::dateValue(today.addDays(-180));
    return {statement,
            {},
            {day30, day90, day30, day180, day90, day180},
            {QStringLiteral("o.owner_name"), QStringLiteral("a.owner_id")}};
}

QList<AgingRow> agingRows(const QSqlDatabase& db, const QDate& today)
{
    QList<AgingRow> result;
    StatementRecordSource source(db, aging(today),
                                 {QStringLiteral("o.owner_name"), QStringLiteral("a.up_to_30"),
                                  QStringLiteral("a.up_to_90"), QStringLiteral("a.up_to_180"),
                                  QStringLiteral("a.older"), QStringLiteral("a.owe_total")});
    for (bool more = source.first(); more; more = source.next()) {
        const auto money = [&](int field) { return Decimal2::fromDb(source.value(field)).value_or(Money()); };
        result.append(
            {source.value(0).toString().trimmed(), money(1), money(2), money(3), money(4), money(5)});
    }
    return result;
}

} // namespace arrears

ExportDescription arrears::exported()
{
    ExportDescription d;
    d.title = QStringLiteral("业主欠费清单");
    d.columnWidths = {{1, 6}, {2, 10}};
    using C = ExportColumn;
    const FieldFormat money = FieldFormat::Decimal;
    d.columns = {
        C::text(QStringLiteral("业主名称"), QStringLiteral("owner_name")),
        C::text(QStringLiteral("费用名"), QStringLiteral("type_name")),
        C::text(QStringLiteral("应付款"), QStringLiteral("sum_should"), money),
        C::text(QStringLiteral("实付款"), QStringLiteral("sum_payment"), money),
        // Paid + taken off − due: a debt is negative.
        C::text(QStringLiteral("欠款金额"), QStringLiteral("sum_owe"), money),
    };
    return d;
}

QStringList arrears::exportedColumns()
{
    return {QStringLiteral("o.owner_name"), QStringLiteral("t.type_name"), QStringLiteral("a.sum_should"),
            QStringLiteral("a.sum_payment"), QStringLiteral("a.sum_owe")};
}

QStringList arrears::printedColumns()
{
    // The dunning list.
    return {QStringLiteral("o.owner_name"), QStringLiteral("a.sum_should"), QStringLiteral("a.sum_derate"),
            QStringLiteral("a.sum_payment"), QStringLiteral("a.owe_money")};
}
