#pragma once

#include "db/ListQuery.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A room an owner occupies (table owner_rooms): the link by room number that the
// fee screens sum floor areas over.
struct RoomLink
{
    qlonglong id = 0; // 0 for a link not stored yet
    qlonglong ownerId = 0;
    QString roomId;
    QString remark;
    // Who pays the room's property fee, asked when another current owner pays
    // it: this owner from now on (the other's link no longer counts), or not.
    enum class Payer { AsStored, ThisOwner, NotThisOwner };
    Payer payer = Payer::AsStored;
};

// Reading and writing room links. Every function throws DbError.
namespace room_link_store {

// The owner's links in the order they were made.
ListQuery list(qlonglong ownerId);
// The links of every owner in the order they were made, with the name of the
// owner when a current occupant holds it (owner_name, room_id, relation_desc).
ListQuery allWithOccupantNames();

// The current owners other than `ownerId` whose links to the room count for its
// fee (if_manage "是"), by name: a room's area is billed to one owner only.
QStringList payersOf(const QSqlDatabase& db, const QString& roomId, qlonglong ownerId);

// The rooms that more than one link counts for ("101：甲公司、乙公司"), by number:
// none while every room is billed once.
QStringList roomsPaidTwice(const QSqlDatabase& db);

// Stores new and changed links of one owner in one transaction: a link without a
// number is added for `ownerId`, one with a number is changed; a link's payer, if
// asked, decides whose link counts for the room's fee. A link may name a room not
// entered yet; returns what to tell the operator about such links, one text for
// each, in order.
QStringList store(const QSqlDatabase& db, qlonglong ownerId, const QList<RoomLink>& links);
void remove(const QSqlDatabase& db, qlonglong id);

} // namespace room_link_store
