#pragma once

#include "db/NamedKey.h"
#include "output/ExportDescription.h"
#include "output/MemoryRecordSource.h"
#include "output/TableImport.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The month's meter readings in bulk: a reading sheet for the reader's round,
// and the readings brought back, each made into the fee record the fee screen
// would make (amount = (new − previous) × unit price, rounded as there). A room
// is one meter: its records carry "房号<room>" in their remark, so that an owner
// of two rooms has two meters. Every function throws DbError.
namespace meter_readings {

// The headings of the sheet, as the import reads them.
inline const QString kRoom = QStringLiteral("房号");
inline const QString kOwner = QStringLiteral("住户");
inline const QString kPrevious = QStringLiteral("上次读数");
inline const QString kCurrent = QStringLiteral("本次读数");
inline const QString kMeterChanged = QStringLiteral("换表");

// The charge types billed by meter, as a chooser lists them.
QList<NamedKey> meteredTypes(const QSqlDatabase& db);

// The reading sheet of a charge type billed by meter: every room of the building
// (or of every building) with an owner, in room order, with the owner, the last
// reading of that meter and empty columns for the new reading and a meter change.
MemoryRecordSource sheet(const QSqlDatabase& db, qlonglong typeId, std::optional<qlonglong> buildingId);
ExportDescription sheetExported(const QString& typeName);

// How readings are taken in.
struct Batch
{
    qlonglong typeId = 0;
    QDate day;                // the bill day of the records; its month is the reading's month
    bool acceptJumps = false; // a use over three times the meter's average is taken, not refused
};

// Writes one reading row: refused with its reason (the room or owner not found,
// no number, more than two decimals, lower than the last reading unless the
// meter was changed, a use over three times the average, another reading of the
// month stored already); unchanged when the same reading of the month is stored;
// an empty reading is passed over. For table_import::run.
table_import::RowWriter writer(const QSqlDatabase& db, const Batch& batch);

// The headings a reading file must have.
QStringList requiredHeadings();

} // namespace meter_readings
