#include "charging/FeeRecord.h"

#include "charging/ChargeType.h"
#include "charging/MonthClose.h"
#include "db/DbError.h"
#include "db/RecordMap.h"
#include "db/Sql.h"

#include <QSqlQuery>

namespace fee_store {
namespace {

const RecordMap<FeeRecord>& map()
{
    using M = RecordMap<FeeRecord>;
    static const M m = M(QStringLiteral("charge_take"), "take_id", &FeeRecord::id)
                           .field("owner_id", &FeeRecord::ownerId, M::Write::OnInsert)
                           .field("type_id", &FeeRecord::typeId)
                           .field("should_pay", &FeeRecord::shouldPay)
                           .field("payment_real", &FeeRecord::paymentReal)
                           .field("start_num", &FeeRecord::startNum)
                           .field("end_num", &FeeRecord::endNum)
                           .field("take_date", &FeeRecord::takeDate)
                           .field("remarks", &FeeRecord::remarks)
                           .field("bill_date", &FeeRecord::billDate, M::Write::OnInsert);
    return m;
}

ListQuery withTypeNames(QString where, QVariantList values)
{
    return {QStringLiteral("charge_take c left join charge_type t on t.type_id = c.type_id"),
            std::move(where),
            std::move(values),
            {QStringLiteral("c.take_id")}};
}

// What is still due on each of the records that are not paid in full.
QList<ReceiptLine> unpaidParts(const QSqlDatabase& db, const QList<qlonglong>& recordIds)
{
    QList<ReceiptLine> parts;
    for (const qlonglong id : recordIds) {
        const QVariant left =
            sql::scalar(db, u"select " + stillDueExpression() + u" from charge_take where take_id = ?", {id});
        if (!left.isValid())
            throw sql::recordGone(QStringLiteral("charge_take"), QStringLiteral("take_id"), id);
        const Money due = Decimal2::fromDb(left).value_or(Money());
        if (due > Money())
            parts.append({id, due});
    }
    return parts;
}

QString monthText(const QString& stored)
{
    const Checked<std::optional<QDate>> month = storedMonth(stored.trimmed(), QStringLiteral("start_num"));
    if (!month.ok() || !month.value())
        return stored.trimmed();
    return month.value()->toString(QStringLiteral("yyyy年MM月"));
}

Money sumOf(const QList<ReceiptLine>& lines)
{
    Money sum;
    for (const ReceiptLine& line : lines)
        sum += line.amount;
    return sum;
}

} // namespace

ListQuery ofOwner(qlonglong ownerId)
{
    return withTypeNames(QStringLiteral("c.owner_id = ?"), {ownerId});
}

ListQuery ofDay(const QDate& day)
{
    return withTypeNames(QStringLiteral("c.take_date = ?"), {sql::dateValue(day)});
}

ListQuery all()
{
    return withTypeNames({}, {});
}

std::optional<FeeRecord> load(const QSqlDatabase& db, qlonglong id)
{
    return map().load(db, id);
}

Checked<Saved> save(const QSqlDatabase& db, FeeRecord record, const Cashier& cashier, const QDateTime& now)
{
    Transaction transaction(db);
    const Money typedPaid = record.paymentReal;
    Money paidBefore;
    if (record.id == 0) {
        if (!record.billDate.isValid())
            record.billDate = record.takeDate;
        if (const Checked<> open = month_close::refuseIfClosed(db, record.billDate); !open.ok())
            return open.refusal();
        record.paymentReal = Money();
        record.id = insert(db, record);
    } else {
        // Read under the write lock: a payment another workstation took meanwhile counts.
        const std::optional<FeeRecord> stored = load(db, record.id);
        if (!stored)
            throw sql::recordGone(QStringLiteral("charge_take"), QStringLiteral("take_id"), record.id);
        paidBefore = stored->paymentReal;
        record.ownerId = stored->ownerId; // a record never moves to another owner
        record.billDate = stored->billDate;
        if (typedPaid < paidBefore)
            return Refusal{QStringLiteral("实付款不能改小：已收的款项有收据，请在收据登记中作废收据。"),
                           QStringLiteral("payment_real")};
        const Money reduced = Decimal2::fromDb(sql::scalar(db,
                                                           QStringLiteral("select derate from charge_take "
                                                                          "where take_id = ?"),
                                                           {record.id}))
                                  .value_or(Money());
        const bool moneyChanged = record.shouldPay != stored->shouldPay || record.typeId != stored->typeId;
        if (moneyChanged && (paidBefore != Money() || reduced != Money()))
            return Refusal{QStringLiteral("这笔费用已有收款或减免，应付款和费用名不能再改；"
                                          "应付款的更正请用“费用调整”。"),
                           QStringLiteral("should_pay")};
        if (record.shouldPay < typedPaid + reduced)
            return Refusal{
                QStringLiteral("应付款不能少于实付款加减免的%1元！").arg((typedPaid + reduced).toString()),
                QStringLiteral("should_pay")};
        if (moneyChanged) {
            if (const Checked<> open = month_close::refuseIfClosed(db, stored->billDate); !open.ok())
                return open.refusal();
        }
        record.paymentReal = paidBefore;
        update(db, record);
    }
    Saved saved{record.id, std::nullopt};
    if (typedPaid > paidBefore) {
        const Checked<Receipt> receipt = receipt_store::issue(
            db, {record.ownerId, cashier.payWay, cashier.opCode, {{record.id, typedPaid - paidBefore}}}, now);
        if (!receipt.ok())
            return receipt.refusal();
        saved.receipt = receipt.value();
    }
    transaction.commit();
    return saved;
}

QString stillDueExpression()
{
    return QStringLiteral("(coalesce(should_pay, 0) - coalesce(payment_real, 0) - coalesce(derate, 0))");
}

Money stillDue(const QSqlDatabase& db, const QList<qlonglong>& recordIds)
{
    return sumOf(unpaidParts(db, recordIds));
}

Checked<Receipt> payInFull(const QSqlDatabase& db, qlonglong ownerId, const QList<qlonglong>& recordIds,
                           Money expected, const Cashier& cashier, const QDateTime& now)
{
    Transaction transaction(db);
    const Payment payment{ownerId, cashier.payWay, cashier.opCode, unpaidParts(db, recordIds)};
    if (payment.lines.isEmpty())
        return Refusal{QStringLiteral("所选的费用都已付清！")};
    const Money due = sumOf(payment.lines);
    if (due != expected) {
        return Refusal{
            QStringLiteral("所选费用的未付金额已变为%1元（别的工作站刚收过款），请重新查看后再收款！")
                .arg(due.toString())};
    }
    const Checked<Receipt> receipt = receipt_store::issue(db, payment, now);
    if (!receipt.ok())
        return receipt;
    markPaid(db, payment.lines, now.date());
    transaction.commit();
    return receipt;
}

void markPaid(const QSqlDatabase& db, const QList<ReceiptLine>& lines, const QDate& day)
{
    for (const ReceiptLine& line : lines) {
        if (!line.isOnAccount() && line.amount > Money())
            sql::updateOne(db, QStringLiteral("charge_take"),
                           {{QStringLiteral("take_date"), sql::dateValue(day)}}, QStringLiteral("take_id"),
                           line.takeId);
    }
}

QList<Unbalanced> unbalancedAmounts(const QSqlDatabase& db, const QString& column, const QString& lineTable)
{
    // Names of the program's own, never typed: they cannot be bound as values.
    QList<Unbalanced> result;
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select c.take_id, coalesce(c.%1, 0), coalesce(l.s, 0) "
                                     "from charge_take c "
                                     "left join (select take_id, cast(sum(amount) as bigint) as s "
                                     "from %2 group by take_id) l on l.take_id = c.take_id "
                                     "where coalesce(c.%1, 0) <> coalesce(l.s, 0) order by c.take_id")
                          .arg(column, lineTable));
    while (q.next()) {
        result.append({q.value(0).toLongLong(), Decimal2::fromDb(q.value(1)).value_or(Money()),
                       Decimal2::fromDb(q.value(2)).value_or(Money())});
    }
    return result;
}

QList<qlonglong> unbalanced(const QSqlDatabase& db, const QString& column, const QString& lineTable)
{
    QList<qlonglong> ids;
    for (const Unbalanced& record : unbalancedAmounts(db, column, lineTable))
        ids << record.takeId;
    return ids;
}

qlonglong insert(const QSqlDatabase& db, FeeRecord record)
{
    if (!record.billDate.isValid())
        record.billDate = record.takeDate;
    Transaction transaction(db);
    if (const Checked<> open = month_close::refuseIfClosed(db, record.billDate); !open.ok())
        throw DbError(DbError::Kind::Constraint, open.refusal().text);
    const qlonglong id = map().insert(db, record).toLongLong();
    transaction.commit();
    return id;
}

void update(const QSqlDatabase& db, const FeeRecord& record)
{
    map().update(db, record);
}

Checked<> removeUnlessReceipted(const QSqlDatabase& db, qlonglong id)
{
    Transaction transaction(db);
    if (sql::exists(db, QStringLiteral("select 1 from receipt_line where take_id = ?"), {id}))
        return Refusal{QStringLiteral("这笔费用已开过收据，不能删除！")};
    if (sql::exists(db, QStringLiteral("select 1 from derate_line where take_id = ?"), {id}))
        return Refusal{QStringLiteral("这笔费用已有减免记录，不能删除！")};
    if (sql::exists(db, QStringLiteral("select 1 from adjust_line where take_id = ?"), {id}))
        return Refusal{QStringLiteral("这笔费用已有调整记录，不能删除！")};
    if (const std::optional<FeeRecord> stored = load(db, id)) {
        if (const Checked<> open = month_close::refuseIfClosed(db, stored->billDate); !open.ok())
            return open.refusal();
    }
    remove(db, id);
    transaction.commit();
    return Done{};
}

void remove(const QSqlDatabase& db, qlonglong id)
{
    map().remove(db, id);
}

Checked<std::optional<QDate>> storedMonth(const QString& text, const QString& column)
{
    if (text.isEmpty())
        return std::optional<QDate>();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (date.isValid())
        return std::optional<QDate>(date);
    if (column == u"end_num")
        return Refusal{QStringLiteral("截止日期数值不正确，请正确填写！"), column};
    return Refusal{QStringLiteral("起始日期数值不正确，请正确填写！"), column};
}

std::optional<Area> billedArea(const QSqlDatabase& db, qlonglong ownerId)
{
    const QVariant sum =
        sql::scalar(db,
                    QStringLiteral("select cast(sum(build_area) as bigint) from rooms_info where room_id in "
                                   "(select room_id from owner_rooms where owner_id = ? and if_manage = ?)"),
                    {ownerId, QStringLiteral("是")});
    return Decimal2::fromDb(sum);
}

QString whatFor(const QString& takeType, const QString& start, const QString& end, const QString& remarks)
{
    switch (billingRuleOf(takeType)) {
    case BillingRule::Meter:
        return QStringLiteral("上次读数 %1，本次读数 %2").arg(start.trimmed(), end.trimmed());
    case BillingRule::AreaMonths:
    case BillingRule::PriceMonths: {
        const QString first = monthText(start);
        const QString last = monthText(end);
        return first == last || last.isEmpty() ? first : QStringLiteral("%1至%2").arg(first, last);
    }
    case BillingRule::Typed:
        break;
    }
    return remarks.trimmed();
}

} // namespace fee_store
