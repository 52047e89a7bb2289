#include "charging/RegisterImport.h"

#include "base/RoomLink.h"

#include "base/Owner.h"
#include "charging/FeeRecord.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "db/NumberInput.h"
#include "db/Schema.h"
#include "db/Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace register_import {
namespace {

using table_import::Row;
using table_import::Written;
using T = schema::ColumnType;

const QString kOpeningType = QStringLiteral("期初欠款");
const QString kOpeningMark = QStringLiteral("期初余额");

// The captions pelm's own exports give a column where they differ from its label.
QStringList headingsOf(const QString& table, const schema::Column& column)
{
    QStringList headings{QString::fromUtf8(column.label)};
    if (table == u"rooms_info" && QLatin1StringView(column.name) == QLatin1StringView("use_area"))
        headings << QStringLiteral("使用面积");
    return headings;
}

// The values a row gives for the table's columns, by heading, converted to what
// is stored; a column without a value in the row is left out.
Checked<QVariantMap> valuesOf(const Row& row, const QString& table, const QStringList& leftOut)
{
    QVariantMap values;
    for (const schema::Table& t : schema::tables()) {
        if (QLatin1StringView(t.name) != table)
            continue;
        for (const schema::Column& column : t.columns) {
            const QString name = QString::fromLatin1(column.name);
            if (column.type == T::AutoNumber || leftOut.contains(name))
                continue;
            QString text;
            QString heading;
            for (const QString& h : headingsOf(table, column)) {
                text = row.value(h);
                heading = h;
                if (!text.isEmpty())
                    break;
            }
            if (text.isEmpty())
                continue;
            switch (column.type) {
            case T::Decimal: {
                const number_input::Decimal d = number_input::decimal(text, t.name, column.name);
                if (d.result != number_input::Result::Number)
                    return Refusal{QStringLiteral("%1“%2”不是数字").arg(heading, text)};
                values.insert(name, d.value.toDb());
                break;
            }
            case T::Integer:
            case T::SmallInteger:
            case T::Byte: {
                const number_input::Whole w = number_input::whole(text, t.name, column.name);
                if (w.result != number_input::Result::Number)
                    return Refusal{QStringLiteral("%1“%2”不是整数").arg(heading, text)};
                values.insert(name, w.value);
                break;
            }
            case T::DateTime: {
                const QDate day = sql::toDate(text);
                if (!day.isValid())
                    return Refusal{QStringLiteral("%1“%2”不是日期").arg(heading, text)};
                values.insert(name, sql::dateValue(day));
                break;
            }
            case T::Float:
                values.insert(name, text.toDouble());
                break;
            default:
                if (column.size > 0 && text.size() > column.size)
                    return Refusal{QStringLiteral("%1超过%2个字").arg(heading).arg(column.size)};
                values.insert(name, text);
                break;
            }
        }
    }
    return values;
}

sql::Fields fieldsOf(const QVariantMap& values)
{
    sql::Fields fields;
    for (auto it = values.begin(); it != values.end(); ++it)
        fields.append({it.key(), it.value()});
    return fields;
}

// What storing a row did, and the key of its record.
struct Stored
{
    Written written;
    QVariant key;
};

// Adds the row under its key, or changes the values that differ from those stored.
Stored store(const QSqlDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
             const QVariantMap& values)
{
    if (!key.isValid())
        return {Written::Added, sql::insert(db, table, fieldsOf(values))};
    const QStringList columns = values.keys();
    if (columns.isEmpty())
        return {Written::Unchanged, key};
    QSqlQuery stored = sql::exec(db,
                                 u"select " + columns.join(QStringLiteral(", ")) + u" from " + table +
                                     u" where " + keyColumn + u" = ?",
                                 {key});
    stored.next();
    QVariantMap changed;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant now = values.value(columns[i]);
        if (stored.value(i).toString().trimmed() != now.toString().trimmed())
            changed.insert(columns[i], now);
    }
    stored.finish();
    if (changed.isEmpty())
        return {Written::Unchanged, key};
    sql::updateOne(db, table, fieldsOf(changed), keyColumn, key);
    return {Written::Changed, key};
}

Checked<Written> building(const QSqlDatabase& db, const Row& row)
{
    const Checked<QVariantMap> values = valuesOf(row, QStringLiteral("garden"), {});
    if (!values.ok())
        return values.refusal();
    const QString name = row.value(QStringLiteral("大楼名称"));
    return store(
               db, QStringLiteral("garden"), QStringLiteral("garden_id"),
               sql::scalar(db, QStringLiteral("select garden_id from garden where garden_name = ?"), {name}),
               values.value())
        .written;
}

Checked<Written> room(const QSqlDatabase& db, const Row& row)
{
    Checked<QVariantMap> values = valuesOf(row, QStringLiteral("rooms_info"), {QStringLiteral("garden_id")});
    if (!values.ok())
        return values.refusal();
    QVariantMap given = values.value();
    const QString room = row.value(QStringLiteral("房号"));
    const QString buildingName = row.value(QStringLiteral("大楼名称"));
    if (!buildingName.isEmpty()) {
        const QVariant building = sql::scalar(
            db, QStringLiteral("select garden_id from garden where garden_name = ?"), {buildingName});
        if (!building.isValid())
            return Refusal{QStringLiteral("大楼%1不存在").arg(buildingName)};
        given.insert(QStringLiteral("garden_id"), building);
    }
    const QVariant stored =
        sql::scalar(db, QStringLiteral("select room_id from rooms_info where room_id = ?"), {room});
    if (!stored.isValid() && !given.contains(QStringLiteral("garden_id")))
        return Refusal{QStringLiteral("新房间%1没有填写大楼名称").arg(room)};
    if (!stored.isValid())
        given.insert(QStringLiteral("room_id"), room);
    return store(db, QStringLiteral("rooms_info"), QStringLiteral("room_id"), stored, given).written;
}

qlonglong openingType(const QSqlDatabase& db)
{
    const QVariant id = sql::scalar(db, QStringLiteral("select type_id from charge_type where type_name = ?"),
                                    {kOpeningType});
    if (id.isValid())
        return id.toLongLong();
    return sql::insert(db, QStringLiteral("charge_type"),
                       {{QStringLiteral("type_name"), kOpeningType},
                        {QStringLiteral("take_type"), QStringLiteral("普通收费")}});
}

Checked<Written> owner(const QSqlDatabase& db, const Row& row, const Opening& opening)
{
    Checked<QVariantMap> values = valuesOf(row, QStringLiteral("owner_info"), {});
    if (!values.ok())
        return values.refusal();
    QVariantMap given = values.value();
    const QString name = row.value(QStringLiteral("单位名称"));
    const QString number = row.value(kOwnerNumber);
    QVariant key;
    if (!number.isEmpty()) {
        key = sql::scalar(db, QStringLiteral("select owner_id from owner_info where owner_id = ?"),
                          {number.toLongLong()});
        if (!key.isValid())
            return Refusal{QStringLiteral("住户序号%1不存在").arg(number)};
    } else {
        // An empty cell is no telephone: bound as an empty text, never as null.
        const QString tel = row.value(QStringLiteral("联系电话"));
        key = sql::scalar(db,
                          QStringLiteral("select owner_id from owner_info where owner_name = ? and "
                                         "coalesce(link_tel, '') = ? order by owner_id"),
                          {name, tel.isNull() ? QStringLiteral("") : tel});
    }
    if (!key.isValid() && !given.contains(QStringLiteral("in_out")))
        given.insert(QStringLiteral("in_out"), Owner::kLiving);

    // The rooms and the opening balance are checked before anything is written.
    QStringList rooms;
    for (const QString& r :
         row.value(kRooms).split(QRegularExpression(QStringLiteral("[、,，;；\\s]+")), Qt::SkipEmptyParts)) {
        if (!sql::exists(db, QStringLiteral("select 1 from rooms_info where room_id = ?"), {r}))
            return Refusal{QStringLiteral("房号%1不存在").arg(r)};
        // A room's fee is paid by one owner: who pays is decided on the owner's rooms, not by a file.
        const QStringList payers = room_link_store::payersOf(db, r, key.isValid() ? key.toLongLong() : 0);
        if (!payers.isEmpty()) {
            return Refusal{QStringLiteral("房号%1现在由%2付物业费，请在住户资料的房间中决定由谁付费")
                               .arg(r, payers.join(u'、'))};
        }
        rooms << r;
    }
    std::optional<Money> balance;
    if (const QString text = row.value(kOpening); !text.isEmpty()) {
        const number_input::Decimal d = number_input::decimal(text, "charge_take", "should_pay");
        if (d.result != number_input::Result::Number)
            return Refusal{QStringLiteral("%1“%2”不是数字").arg(kOpening, text)};
        balance = d.value;
    }

    const Stored stored = store(db, QStringLiteral("owner_info"), QStringLiteral("owner_id"), key, given);
    Written written = stored.written;
    const qlonglong ownerId = stored.key.toLongLong();
    for (const QString& r : rooms) {
        if (sql::exists(db, QStringLiteral("select 1 from owner_rooms where owner_id = ? and room_id = ?"),
                        {ownerId, r}))
            continue;
        sql::insert(db, QStringLiteral("owner_rooms"),
                    {{QStringLiteral("owner_id"), ownerId}, {QStringLiteral("room_id"), r}});
        if (written == Written::Unchanged)
            written = Written::Changed;
    }
    if (balance && *balance != Money()) {
        const bool hasOpening =
            sql::exists(db, QStringLiteral("select 1 from charge_take where owner_id = ? and remarks = ?"),
                        {ownerId, kOpeningMark}) ||
            sql::exists(db, QStringLiteral("select 1 from receipt where owner_id = ? and remark = ?"),
                        {ownerId, kOpeningMark});
        if (!hasOpening) {
            if (*balance > Money()) {
                FeeRecord record;
                record.ownerId = ownerId;
                record.typeId = openingType(db);
                record.shouldPay = *balance;
                record.takeDate = opening.switchDay;
                record.remarks = kOpeningMark;
                fee_store::insert(db, record);
            } else {
                const Checked<Receipt> held = receipt_store::issue(
                    db, {ownerId, QStringLiteral("其他"), opening.opCode, {{0, -*balance}}, kOpeningMark},
                    opening.switchDay.startOfDay());
                if (!held.ok())
                    return held.refusal();
            }
            if (written == Written::Unchanged)
                written = Written::Changed;
        }
    }
    return written;
}

} // namespace

std::optional<Kind> kindNamed(const QString& name)
{
    if (name == u"buildings")
        return Kind::Buildings;
    if (name == u"rooms")
        return Kind::Rooms;
    if (name == u"owners")
        return Kind::Owners;
    return std::nullopt;
}

QStringList requiredHeadings(Kind kind)
{
    switch (kind) {
    case Kind::Buildings:
        return {QStringLiteral("大楼名称")};
    case Kind::Rooms:
        return {QStringLiteral("房号")};
    case Kind::Owners:
        return {QStringLiteral("单位名称")};
    }
    return {};
}

table_import::RowWriter writer(const QSqlDatabase& db, Kind kind, const Opening& opening)
{
    return [=](const Row& row) -> Checked<Written> {
        switch (kind) {
        case Kind::Buildings:
            return building(db, row);
        case Kind::Rooms:
            return room(db, row);
        case Kind::Owners:
            return owner(db, row, opening);
        }
        return Written::Unchanged;
    };
}

} // namespace register_import
