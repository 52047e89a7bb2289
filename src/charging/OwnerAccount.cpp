#include "charging/OwnerAccount.h"

#include "charging/MonthClose.h"
#include "db/AuditTrail.h"
#include "db/DbError.h"
#include "db/NumberInput.h"
#include "db/Sql.h"

#include <QSqlQuery>

namespace owner_account {
namespace {

Money sumOf(const QList<ReceiptLine>& lines)
{
    Money sum;
    for (const ReceiptLine& line : lines)
        sum += line.amount;
    return sum;
}

// The bills `amount` pays, each up to what is still due on it, in the order of `due`.
QList<ReceiptLine> payUpTo(const QList<ReceiptLine>& due, Money amount)
{
    QList<ReceiptLine> lines;
    for (const ReceiptLine& bill : due) {
        if (amount <= Money())
            break;
        const Money part = std::min(bill.amount, amount);
        lines.append({bill.takeId, part});
        amount -= part;
    }
    return lines;
}

// What is still due on the chosen bills of the owner, in the order chosen; a
// bill paid in full counts nothing. Refused for a bill of another owner.
Checked<QList<ReceiptLine>> unpaidOf(const QSqlDatabase& db, qlonglong ownerId,
                                     const QList<qlonglong>& chosen)
{
    QList<ReceiptLine> due;
    for (const qlonglong id : chosen) {
        QSqlQuery q = sql::exec(db,
                                u"select owner_id, " + fee_store::stillDueExpression() +
                                    u" from charge_take where take_id = ?",
                                {id});
        if (!q.next())
            throw sql::recordGone(QStringLiteral("charge_take"), QStringLiteral("take_id"), id);
        if (q.value(0).toLongLong() != ownerId)
            return Refusal{QStringLiteral("这笔费用不是这个住户的！")};
        const Money left = Decimal2::fromDb(q.value(1)).value_or(Money());
        if (left > Money())
            due.append({id, left});
    }
    return due;
}

Checked<QList<ReceiptLine>> billsToPay(const QSqlDatabase& db, qlonglong ownerId,
                                       const QList<qlonglong>& chosen)
{
    if (chosen.isEmpty())
        return unpaidOldestFirst(db, ownerId);
    return unpaidOf(db, ownerId, chosen);
}

} // namespace

QString prepaidWay()
{
    return QStringLiteral("预付款");
}

QList<ReceiptLine> unpaidOldestFirst(const QSqlDatabase& db, qlonglong ownerId)
{
    QList<ReceiptLine> due;
    // Both engines put a bill without a day first.
    QSqlQuery q =
        sql::exec(db,
                  u"select take_id, " + fee_store::stillDueExpression() +
                      u" from charge_take where owner_id = ? and " + fee_store::stillDueExpression() +
                      u" > 0 order by case when bill_date is null then 0 else 1 end, "
                      u"bill_date, take_id",
                  {ownerId});
    while (q.next())
        due.append({q.value(0).toLongLong(), Decimal2::fromDb(q.value(1)).value_or(Money())});
    return due;
}

Checked<Money> typedAmount(const QString& typed)
{
    const number_input::Decimal amount = number_input::decimal(typed, "receipt", "total");
    if (amount.result != number_input::Result::Number || amount.value <= Money())
        return Refusal{QStringLiteral("请输入大于零的金额（最多两位小数）！"), QStringLiteral("amount")};
    return amount.value;
}

Checked<QList<ReceiptLine>> shareOut(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                                     const QList<qlonglong>& chosen)
{
    const Checked<QList<ReceiptLine>> bills = billsToPay(db, ownerId, chosen);
    if (!bills.ok())
        return bills.refusal();
    QList<ReceiptLine> lines = payUpTo(bills.value(), amount);
    const Money rest = amount - sumOf(lines);
    if (rest > Money())
        lines.append({0, rest});
    return lines;
}

Checked<Receipt> receive(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                         const fee_store::Cashier& cashier, const QDateTime& now,
                         const QList<qlonglong>& chosen)
{
    if (amount <= Money())
        return Refusal{QStringLiteral("收款金额须大于零！"), QStringLiteral("payment_real")};
    Transaction transaction(db);
    // Shared out under the write lock: what is due cannot change before the receipt is written.
    const Checked<QList<ReceiptLine>> lines = shareOut(db, ownerId, amount, chosen);
    if (!lines.ok())
        return lines.refusal();
    const Checked<Receipt> receipt =
        receipt_store::issue(db, {ownerId, cashier.payWay, cashier.opCode, lines.value()}, now);
    if (!receipt.ok())
        return receipt;
    fee_store::markPaid(db, lines.value(), now.date());
    transaction.commit();
    return receipt;
}

Checked<Receipt> deposit(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                         const fee_store::Cashier& cashier, const QDateTime& now)
{
    if (amount <= Money())
        return Refusal{QStringLiteral("收款金额须大于零！"), QStringLiteral("payment_real")};
    return receipt_store::issue(db, {ownerId, cashier.payWay, cashier.opCode, {{0, amount}}}, now);
}

Checked<Receipt> applyPrepaid(const QSqlDatabase& db, qlonglong ownerId, const QString& opCode,
                              const QDateTime& now, const QList<qlonglong>& chosen)
{
    Transaction transaction(db);
    const Money held = receipt_store::onAccount(db, ownerId);
    if (held <= Money())
        return Refusal{QStringLiteral("这个住户没有预付款！")};
    const Checked<QList<ReceiptLine>> bills = billsToPay(db, ownerId, chosen);
    if (!bills.ok())
        return bills.refusal();
    QList<ReceiptLine> lines = payUpTo(bills.value(), held);
    if (lines.isEmpty())
        return Refusal{QStringLiteral("没有需要用预付款支付的费用！")};
    const QList<qlonglong> paid = [&] {
        QList<qlonglong> ids;
        for (const ReceiptLine& line : lines)
            ids << line.takeId;
        return ids;
    }();
    lines.append({0, -sumOf(lines)});
    const Checked<Receipt> receipt = receipt_store::record(db, {ownerId, prepaidWay(), opCode, lines}, now);
    if (!receipt.ok())
        return receipt;
    for (const qlonglong id : paid)
        sql::updateOne(db, QStringLiteral("charge_take"), {{QStringLiteral("if_prep"), QStringLiteral("是")}},
                       QStringLiteral("take_id"), id);
    fee_store::markPaid(db, lines, now.date());
    transaction.commit();
    return receipt;
}

Checked<Receipt> refund(const QSqlDatabase& db, qlonglong ownerId, Money amount,
                        const fee_store::Cashier& cashier, const QString& reason, const QDateTime& now)
{
    if (amount <= Money())
        return Refusal{QStringLiteral("退款金额须大于零！"), QStringLiteral("amount")};
    if (!receipt_store::payWays().contains(cashier.payWay))
        return Refusal{QStringLiteral("请选择付款方式！"), QStringLiteral("pay_way")};
    if (reason.trimmed().isEmpty())
        return Refusal{QStringLiteral("请填写退款原因！"), QStringLiteral("remark")};
    Transaction transaction(db);
    const Money held = receipt_store::onAccount(db, ownerId);
    if (amount > held)
        return Refusal{QStringLiteral("退款金额不能超过预付款余额%1元！").arg(held.toString()),
                       QStringLiteral("amount")};
    const Checked<Receipt> receipt =
        receipt_store::record(db, {ownerId, cashier.payWay, cashier.opCode, {{0, -amount}}, reason}, now);
    if (receipt.ok())
        transaction.commit();
    return receipt;
}

Checked<> reduce(const QSqlDatabase& db, const Reduction& reduction, const QDateTime& now)
{
    if (reduction.amount <= Money())
        return Refusal{QStringLiteral("减免金额须大于零！"), QStringLiteral("amount")};
    if (reduction.reason.trimmed().isEmpty())
        return Refusal{QStringLiteral("请填写减免原因！"), QStringLiteral("reason")};
    Transaction transaction(db);
    if (const Checked<> open = month_close::refuseIfClosed(db, now.date()); !open.ok())
        return open.refusal();
    const QVariant left =
        sql::scalar(db, u"select " + fee_store::stillDueExpression() + u" from charge_take where take_id = ?",
                    {reduction.takeId});
    if (!left.isValid())
        throw sql::recordGone(QStringLiteral("charge_take"), QStringLiteral("take_id"), reduction.takeId);
    const Money due = Decimal2::fromDb(left).value_or(Money());
    if (reduction.amount > due)
        return Refusal{QStringLiteral("减免金额不能超过这笔费用的未付金额%1元！").arg(due.toString()),
                       QStringLiteral("amount")};
    sql::insert(db, QStringLiteral("derate_line"),
                {{QStringLiteral("take_id"), reduction.takeId},
                 {QStringLiteral("amount"), reduction.amount.toDb()},
                 {QStringLiteral("reason"), reduction.reason.trimmed()},
                 {QStringLiteral("op_code"), reduction.opCode},
                 {QStringLiteral("made_at"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    audit_trail::RowChanges reduced(db, QStringLiteral("charge_take"), QStringLiteral("take_id"),
                                    reduction.takeId);
    sql::exec(db, QStringLiteral("update charge_take set derate = coalesce(derate, 0) + ? where take_id = ?"),
              {reduction.amount.toDb(), reduction.takeId});
    reduced.record();
    transaction.commit();
    return Done{};
}

QList<ListColumn> reductionColumns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("made_at"), QStringLiteral("减免时间"), K::Code},
        {QStringLiteral("take_id"), QStringLiteral("费用序号"), K::Number},
        {QStringLiteral("type_name"), QStringLiteral("费用名")},
        {QStringLiteral("amount"), QStringLiteral("减免金额"), K::Decimal},
        {QStringLiteral("reason"), QStringLiteral("减免原因")},
        {QStringLiteral("op_code"), QStringLiteral("操作员"), K::Code},
    };
}

ListQuery reductionsOf(qlonglong ownerId)
{
    return {QStringLiteral("(select d.*, t.type_name from derate_line d "
                           "join charge_take c on c.take_id = d.take_id "
                           "left join charge_type t on t.type_id = c.type_id where c.owner_id = ?) r"),
            {},
            {ownerId},
            {QStringLiteral("r.derate_id desc")}};
}

QList<qlonglong> unbalancedReductions(const QSqlDatabase& db)
{
    return fee_store::unbalanced(db, QStringLiteral("derate"), QStringLiteral("derate_line"));
}

bool paysFromPrepaid(const QSqlDatabase& db, qlonglong ownerId)
{
    return sql::exists(
        db, QStringLiteral("select 1 from account_option where owner_id = ? and auto_prepay = 1"), {ownerId});
}

void setPaysFromPrepaid(const QSqlDatabase& db, qlonglong ownerId, bool pays)
{
    Transaction transaction(db);
    sql::remove(db, QStringLiteral("account_option"), QStringLiteral("owner_id"), ownerId);
    if (pays)
        sql::insert(db, QStringLiteral("account_option"),
                    {{QStringLiteral("owner_id"), ownerId}, {QStringLiteral("auto_prepay"), 1}});
    transaction.commit();
}

Applied applyForOwnersWhoChose(const QSqlDatabase& db, const QString& opCode, const QDateTime& now)
{
    Applied applied;
    QList<std::pair<qlonglong, QString>> owners;
    {
        QSqlQuery q = sql::exec(db, QStringLiteral("select a.owner_id, o.owner_name from account_option a "
                                                   "left join owner_info o on o.owner_id = a.owner_id "
                                                   "where a.auto_prepay = 1 order by a.owner_id"));
        while (q.next())
            owners.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    }
    for (const auto& [ownerId, name] : owners) {
        if (receipt_store::onAccount(db, ownerId) <= Money() || unpaidOldestFirst(db, ownerId).isEmpty())
            continue;
        // Refused, it wrote nothing: its own savepoint rolled back.
        const Checked<Receipt> receipt = applyPrepaid(db, ownerId, opCode, now);
        if (!receipt.ok()) {
            applied.refused << name + u'：' + receipt.refusal().text;
            continue;
        }
        ++applied.receipts;
        const QList<ReceiptLine> lines = receipt_store::lines(db, receipt.value().id);
        for (const ReceiptLine& line : lines) {
            if (!line.isOnAccount())
                applied.total += line.amount;
        }
    }
    return applied;
}

} // namespace owner_account
