#pragma once

#include "output/TableImport.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// An office's existing registers brought in: buildings, rooms, and owners with
// their room links and the debt or credit they had on the day of the switch.
// The headings are the schema's Chinese labels (and the captions of pelm's own
// exports), so that an exported sheet imports back unchanged. A row is matched
// by its natural key, so a file imported twice adds nothing the second time;
// an empty cell leaves what is stored as it is. Every function throws DbError.
namespace register_import {

enum class Kind { Buildings, Rooms, Owners };

// The kind named on the command line: "buildings", "rooms", "owners".
std::optional<Kind> kindNamed(const QString& name);

// The headings a file of the kind must have: 大楼名称; 房号; 单位名称.
QStringList requiredHeadings(Kind kind);

// The headings of an owner's row beyond the owner's own columns.
inline const QString kRooms = QStringLiteral("房号");       // "101、102": links to these rooms
inline const QString kOpening = QStringLiteral("期初欠款"); // owed on the day of the switch; negative: held
inline const QString kOwnerNumber = QStringLiteral("住户序号"); // matches an owner by number

// How owners' opening balances are written: a debt as one fee record of the
// charge type "期初欠款" (made when missing) dated `switchDay`, a credit as money
// held in advance on a receipt of `opCode`.
struct Opening
{
    QDate switchDay;
    QString opCode;
};

// Writes one row of the kind: added, changed (a value given differs, a room
// linked, an opening balance written), unchanged, or refused with its reason (a
// value of the wrong kind or too long, a building or room not found). An owner
// who has an opening balance keeps it.
table_import::RowWriter writer(const QSqlDatabase& db, Kind kind, const Opening& opening = {});

} // namespace register_import
