#include "charging/MeterReadings.h"

#include "charging/ChargeType.h"
#include "charging/FeeRecord.h"
#include "charging/FeeRules.h"
#include "db/NumberInput.h"
#include "db/Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace meter_readings {
namespace {

const QString kMeterMark = QStringLiteral("房号");

// The statement of a meter's last reading: its room's own records; a record of
// the owner's without a room (typed in the fee screen) only when the owner holds
// that one room, for with two it says nothing of either meter. Binds the type, the
// meter mark, the type and the meter mark.
const QString kLastReading = QStringLiteral(
    "coalesce((select c.end_num from charge_take c where c.owner_id = l.owner_id and c.type_id = ? "
    "and c.remarks = ? || r.room_id order by c.bill_date desc, c.take_id desc limit 1), "
    "(select c.end_num from charge_take c where c.owner_id = l.owner_id and c.type_id = ? "
    "and substr(coalesce(c.remarks, ''), 1, 2) <> ? "
    "and (select count(*) from owner_rooms k where k.owner_id = l.owner_id) = 1 "
    "order by c.bill_date desc, c.take_id desc limit 1))");

bool saysYes(const QString& cell)
{
    static const QStringList yes{QStringLiteral("是"), QStringLiteral("Y"),    QStringLiteral("YES"),
                                 QStringLiteral("1"),  QStringLiteral("TRUE"), QStringLiteral("√")};
    return yes.contains(cell.trimmed().toUpper());
}

Decimal2 readingOf(const QString& stored)
{
    return fee_rules::reading(stored).value_or(Decimal2());
}

struct Owner
{
    qlonglong id = 0;
    QString name;
};

// The owner of a room: a current occupant before one who moved out.
Checked<Owner> ownerOfRoom(const QSqlDatabase& db, const QString& room)
{
    if (room.isEmpty())
        return Refusal{QStringLiteral("没有填写房号")};
    if (!sql::exists(db, QStringLiteral("select 1 from rooms_info where room_id = ?"), {room}))
        return Refusal{QStringLiteral("房号%1不存在").arg(room)};
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select o.owner_id, o.owner_name from owner_rooms l "
                                 "join owner_info o on o.owner_id = l.owner_id where l.room_id = ? "
                                 "order by case when o.in_out = ? then 1 else 0 end, l.ownerroom_id"),
                  {room, QStringLiteral("搬出")});
    if (!q.next())
        return Refusal{QStringLiteral("房号%1没有住户").arg(room)};
    return Owner{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
}

// A reading as typed: a number of at most ten characters with at most two decimals.
Checked<Decimal2> readingTyped(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\+?\\d+(\\.(\\d+))?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return Refusal{QStringLiteral("本次读数“%1”不是数字").arg(text)};
    if (match.captured(2).size() > 2)
        return Refusal{QStringLiteral("本次读数%1超过两位小数").arg(text)};
    const std::optional<Decimal2> value = fee_rules::reading(text);
    if (!value)
        return Refusal{QStringLiteral("本次读数%1超过10位").arg(text)};
    return *value;
}

} // namespace

QList<NamedKey> meteredTypes(const QSqlDatabase& db)
{
    QList<NamedKey> types;
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select type_id, type_name from charge_type where take_type = ? order by type_id"),
        {ChargeType::kMeterRule});
    while (q.next())
        types.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return types;
}

MemoryRecordSource sheet(const QSqlDatabase& db, qlonglong typeId, std::optional<qlonglong> buildingId)
{
    QString statement = u"select r.room_id, o.owner_name, " + kLastReading +
                        u" from rooms_info r join owner_rooms l on l.room_id = r.room_id "
                        u"join owner_info o on o.owner_id = l.owner_id "
                        u"where coalesce(o.in_out, '') <> ?";
    QVariantList values{typeId, kMeterMark, typeId, kMeterMark, QStringLiteral("搬出")};
    if (buildingId) {
        statement += QStringLiteral(" and r.garden_id = ?");
        values << *buildingId;
    }
    statement += QStringLiteral(" order by r.room_id, l.ownerroom_id");
    QList<QVariantList> rows;
    QSqlQuery q = sql::exec(db, statement, values);
    while (q.next()) {
        rows << QVariantList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                             q.value(2).toString().trimmed(), QString(), QString()};
    }
    return MemoryRecordSource({QStringLiteral("room"), QStringLiteral("owner"), QStringLiteral("previous"),
                               QStringLiteral("current"), QStringLiteral("changed")},
                              rows);
}

ExportDescription sheetExported(const QString& typeName)
{
    ExportDescription d;
    d.title = QStringLiteral("%1抄表单").arg(typeName);
    d.titleWidth = 5;
    d.columnWidths = {{2, 24}, {4, 14}};
    d.columns = {ExportColumn::text(kRoom, QStringLiteral("room")),
                 ExportColumn::text(kOwner, QStringLiteral("owner")),
                 ExportColumn::text(kPrevious, QStringLiteral("previous")),
                 ExportColumn::text(kCurrent, QStringLiteral("current")),
                 ExportColumn::text(kMeterChanged, QStringLiteral("changed"))};
    return d;
}

QStringList requiredHeadings()
{
    return {kRoom, kCurrent};
}

table_import::RowWriter writer(const QSqlDatabase& db, const Batch& batch)
{
    const std::optional<ChargeType> type = charge_type_store::load(db, batch.typeId);
    const QDate monthStart(batch.day.year(), batch.day.month(), 1);
    const QVariant from = sql::dateValue(monthStart);
    const QVariant to = sql::dateValue(monthStart.addMonths(1));
    return [=](const table_import::Row& row) -> Checked<table_import::Written> {
        using table_import::Written;
        if (!type || type->rule() != BillingRule::Meter)
            return Refusal{QStringLiteral("收费类别不是按表读数收费的")};
        const QString room = row.value(kRoom);
        const QString typed = number_input::normalised(row.value(kCurrent));
        if (typed.isEmpty())
            return Written::Unchanged; // a meter not read this time
        const Checked<Owner> owner = ownerOfRoom(db, room);
        if (!owner.ok())
            return owner.refusal();
        const QString named = row.value(kOwner);
        if (!named.isEmpty() && named != owner.value().name)
            return Refusal{QStringLiteral("房号%1的住户是%2，不是%3").arg(room, owner.value().name, named)};
        const Checked<Decimal2> current = readingTyped(typed);
        if (!current.ok())
            return current.refusal();
        const qlonglong ownerId = owner.value().id;
        const QString meter = kMeterMark + room;

        // A reading of this meter of the month already stored.
        {
            QSqlQuery stored = sql::exec(db,
                                         QStringLiteral("select end_num from charge_take where owner_id = ? "
                                                        "and type_id = ? and remarks = ? and bill_date >= ? "
                                                        "and bill_date < ?"),
                                         {ownerId, batch.typeId, meter, from, to});
            if (stored.next()) {
                const QString before = stored.value(0).toString().trimmed();
                if (readingOf(before) == current.value())
                    return Written::Unchanged;
                return Refusal{QStringLiteral("房号%1本月已录入读数%2").arg(room, before)};
            }
        }

        // The meter's readings before this month: the last one, and the average use.
        Decimal2 previous;
        QString previousText;
        Decimal2 used;
        int periods = 0;
        {
            // The meter's own records first; the owner's without a room only
            // when the owner holds this one room; never another room's meter.
            QSqlQuery past = sql::exec(
                db,
                QStringLiteral(
                    "select start_num, end_num, remarks from charge_take "
                    "where owner_id = ? and type_id = ? and (bill_date is null or bill_date < ?) "
                    "and (remarks = ? or (substr(coalesce(remarks, ''), 1, 2) <> ? and "
                    "(select count(*) from owner_rooms k where k.owner_id = charge_take.owner_id) = 1)) "
                    "order by case when remarks = ? then 0 else 1 end, bill_date desc, take_id desc"),
                {ownerId, batch.typeId, from, meter, kMeterMark, meter});
            bool first = true;
            bool ownMeter = false;
            while (past.next()) {
                const bool thisMeter = past.value(2).toString().trimmed() == meter;
                if (first) {
                    previousText = past.value(1).toString().trimmed();
                    ownMeter = thisMeter;
                    first = false;
                }
                if (thisMeter != ownMeter)
                    break;
                const std::optional<Decimal2> start = fee_rules::reading(past.value(0).toString());
                const std::optional<Decimal2> end = fee_rules::reading(past.value(1).toString());
                if (start && end && *end >= *start) {
                    used += *end - *start;
                    ++periods;
                }
            }
            if (first)
                previousText = number_input::normalised(row.value(kPrevious));
            previous = readingOf(previousText);
        }
        const bool changed = saysYes(row.value(kMeterChanged));
        if (!changed && current.value() < previous)
            return Refusal{QStringLiteral("本次读数%1小于上次读数%2（换了新表请在“换表”列填“是”）")
                               .arg(typed, previousText)};
        const Decimal2 start = changed ? Decimal2() : previous;
        const Decimal2 use = current.value() - start;
        if (!batch.acceptJumps && periods > 0 && used > Decimal2() &&
            use.hundredths() * periods > 3 * used.hundredths()) {
            return Refusal{
                QStringLiteral("用量%1超过平均用量%2的三倍（核实无误后可选择接受用量异常）")
                    .arg(use.toString(), Decimal2::fromHundredths(used.hundredths() / periods).toString())};
        }
        if (!type->unitPrice)
            return Refusal{QStringLiteral("还未设置%1的单价").arg(type->name)};

        FeeRecord record;
        record.ownerId = ownerId;
        record.typeId = batch.typeId;
        record.shouldPay = fee_rules::meterAmount(start, current.value(), *type->unitPrice);
        record.startNum =
            changed ? QStringLiteral("0") : (previousText.isEmpty() ? QStringLiteral("0") : previousText);
        record.endNum = typed;
        record.takeDate = batch.day;
        record.remarks = meter;
        fee_store::insert(db, record);
        return Written::Added;
    };
}

} // namespace meter_readings
