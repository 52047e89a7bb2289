#include "base/RoomLink.h"

#include "base/Owner.h"
#include "db/RecordMap.h"

#include <QMap>
#include <QSqlQuery>

namespace room_link_store {
namespace {

const RecordMap<RoomLink>& map()
{
    using M = RecordMap<RoomLink>;
    static const M m = M(QStringLiteral("owner_rooms"), "ownerroom_id", &RoomLink::id)
                           .field("owner_id", &RoomLink::ownerId, M::Write::OnInsert)
                           .field("room_id", &RoomLink::roomId)
                           .field("relation_desc", &RoomLink::remark);
    return m;
}

} // namespace

ListQuery list(qlonglong ownerId)
{
    return {QStringLiteral("owner_rooms"),
            QStringLiteral("owner_id = ?"),
            {ownerId},
            {QStringLiteral("ownerroom_id")}};
}

ListQuery allWithOccupantNames()
{
    return {
        QStringLiteral("owner_rooms r left join owner_info o on o.owner_id = r.owner_id and o.in_out = ?"),
        {},
        {Owner::kLiving},
        {QStringLiteral("r.ownerroom_id")}};
}

namespace {

const QString kPays = QStringLiteral("是");
const QString kPaysNot = QStringLiteral("否");

void setPaying(const QSqlDatabase& db, qlonglong linkId, bool pays)
{
    sql::updateOne(db, QStringLiteral("owner_rooms"),
                   {{QStringLiteral("if_manage"), pays ? kPays : kPaysNot}}, QStringLiteral("ownerroom_id"),
                   linkId);
}

} // namespace

QStringList payersOf(const QSqlDatabase& db, const QString& roomId, qlonglong ownerId)
{
    QStringList names;
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select o.owner_name from owner_rooms r join owner_info o "
                                 "on o.owner_id = r.owner_id where r.room_id = ? and r.owner_id <> ? "
                                 "and r.if_manage = ? and o.in_out = ? order by r.ownerroom_id"),
                  {roomId, ownerId, kPays, Owner::kLiving});
    while (q.next())
        names << q.value(0).toString().trimmed();
    return names;
}

QStringList roomsPaidTwice(const QSqlDatabase& db)
{
    QMap<QString, QStringList> payers;
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select r.room_id, o.owner_name from owner_rooms r "
                                 "left join owner_info o on o.owner_id = r.owner_id "
                                 "where r.if_manage = ? and r.owner_id is not null and r.room_id in "
                                 "(select room_id from owner_rooms where if_manage = ? "
                                 "and owner_id is not null group by room_id "
                                 "having count(distinct owner_id) > 1) "
                                 "order by r.room_id, r.ownerroom_id"),
                  {kPays, kPays});
    while (q.next()) {
        QStringList& names = payers[q.value(0).toString().trimmed()];
        if (const QString name = q.value(1).toString().trimmed(); !names.contains(name))
            names << name; // an owner who linked the room twice pays it once
    }
    QStringList rooms;
    for (auto it = payers.cbegin(); it != payers.cend(); ++it)
        rooms << it.key() + u'：' + it.value().join(u'、');
    return rooms;
}

QStringList store(const QSqlDatabase& db, qlonglong ownerId, const QList<RoomLink>& links)
{
    QStringList stored;
    Transaction transaction(db);
    for (RoomLink link : links) {
        if (link.id == 0) {
            link.ownerId = ownerId;
            map().insert(db, link);
        } else {
            map().update(db, link);
        }
        if (link.payer == RoomLink::Payer::ThisOwner) {
            // The other owners' links to the room no longer count for its fee.
            QList<qlonglong> others;
            QSqlQuery q = sql::exec(db,
                                    QStringLiteral("select ownerroom_id from owner_rooms where room_id = ? "
                                                   "and ownerroom_id <> ? and if_manage = ?"),
                                    {link.roomId, link.id, kPays});
            while (q.next())
                others << q.value(0).toLongLong();
            q.finish();
            for (const qlonglong other : others)
                setPaying(db, other, false);
            setPaying(db, link.id, true);
        } else if (link.payer == RoomLink::Payer::NotThisOwner) {
            setPaying(db, link.id, false);
        }
        stored << link.roomId;
    }
    transaction.commit();
    QStringList notices;
    for (const QString& roomId : std::as_const(stored)) {
        if (!sql::exists(db, QStringLiteral("select room_id from rooms_info where room_id = ?"), {roomId}))
            notices << u"房号" + roomId + u"不存在，请确认!";
    }
    return notices;
}

void remove(const QSqlDatabase& db, qlonglong id)
{
    map().remove(db, id);
}

} // namespace room_link_store
