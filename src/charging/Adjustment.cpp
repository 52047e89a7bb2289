#include "charging/Adjustment.h"

#include "charging/FeeRecord.h"
#include "charging/MonthClose.h"
#include "db/AuditTrail.h"
#include "db/DbError.h"
#include "db/NumberInput.h"
#include "db/Sql.h"

#include <QSqlQuery>

namespace adjustment_store {

Checked<Money> typedAmount(const QString& typed)
{
    const number_input::Decimal amount = number_input::decimal(typed, "charge_take", "should_pay");
    if (amount.result != number_input::Result::Number)
        return Refusal{QStringLiteral("应付款需要填写数字！"), QStringLiteral("should_pay")};
    return amount.value;
}

Checked<Money> adjust(const QSqlDatabase& db, const Adjustment& adjustment, const QDateTime& now)
{
    if (adjustment.reason.trimmed().isEmpty())
        return Refusal{QStringLiteral("请填写调整原因！"), QStringLiteral("reason")};
    Transaction transaction(db);
    if (const Checked<> open = month_close::refuseIfClosed(db, now.date()); !open.ok())
        return open.refusal();
    QSqlQuery bill = sql::exec(db,
                               QStringLiteral("select should_pay, payment_real, derate from charge_take "
                                              "where take_id = ?"),
                               {adjustment.takeId});
    if (!bill.next())
        throw sql::recordGone(QStringLiteral("charge_take"), QStringLiteral("take_id"), adjustment.takeId);
    const Money due = Decimal2::fromDb(bill.value(0)).value_or(Money());
    const Money settled =
        Decimal2::fromDb(bill.value(1)).value_or(Money()) + Decimal2::fromDb(bill.value(2)).value_or(Money());
    bill.finish();
    const Money difference = adjustment.newAmount - due;
    if (difference == Money())
        return Refusal{QStringLiteral("调整后的应付款与原来相同，不需要调整！"), QStringLiteral("amount")};
    if (adjustment.newAmount < settled)
        return Refusal{QStringLiteral("调整后的应付款不能少于已收款加减免的%1元！").arg(settled.toString()),
                       QStringLiteral("amount")};
    sql::insert(db, QStringLiteral("adjust_line"),
                {{QStringLiteral("take_id"), adjustment.takeId},
                 {QStringLiteral("amount"), difference.toDb()},
                 {QStringLiteral("reason"), adjustment.reason.trimmed()},
                 {QStringLiteral("op_code"), adjustment.opCode},
                 {QStringLiteral("made_at"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    audit_trail::RowChanges billed(db, QStringLiteral("charge_take"), QStringLiteral("take_id"),
                                   adjustment.takeId);
    sql::exec(db,
              QStringLiteral("update charge_take set should_pay = ?, adjusted = coalesce(adjusted, 0) + ? "
                             "where take_id = ?"),
              {adjustment.newAmount.toDb(), difference.toDb(), adjustment.takeId});
    billed.record();
    transaction.commit();
    return difference;
}

QList<ListColumn> columns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("made_at"), QStringLiteral("调整时间"), K::Code},
        {QStringLiteral("take_id"), QStringLiteral("费用序号"), K::Number},
        {QStringLiteral("type_name"), QStringLiteral("费用名")},
        {QStringLiteral("amount"), QStringLiteral("调整金额"), K::Decimal},
        {QStringLiteral("reason"), QStringLiteral("调整原因")},
        {QStringLiteral("op_code"), QStringLiteral("操作员"), K::Code},
    };
}

ListQuery ofOwner(qlonglong ownerId)
{
    return {QStringLiteral("(select d.*, t.type_name from adjust_line d "
                           "join charge_take c on c.take_id = d.take_id "
                           "left join charge_type t on t.type_id = c.type_id where c.owner_id = ?) r"),
            {},
            {ownerId},
            {QStringLiteral("r.adjust_id desc")}};
}

QList<qlonglong> unbalanced(const QSqlDatabase& db)
{
    return fee_store::unbalanced(db, QStringLiteral("adjusted"), QStringLiteral("adjust_line"));
}

} // namespace adjustment_store
