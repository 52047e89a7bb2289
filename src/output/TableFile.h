#pragma once

#include "core/Checked.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Tables the office brings in from a spreadsheet program: the rows of cell texts
// of a .csv file or of the first sheet of an .xlsx workbook, row 1 first, every
// row as long as its last cell that holds anything. A cell reads as the sheet
// shows its value: a text as written, a number as stored ("12.5"), a date cell
// as "yyyy-MM-dd", a truth value as "TRUE"/"FALSE".
namespace table_file {

using Rows = QList<QStringList>;

// Reads the file by its extension (.csv or .xlsx, in any case). Refused: a file
// that cannot be read, another extension, a workbook that is no workbook.
Checked<Rows> read(const QString& path);

// The text of a CSV file: UTF-8 with or without a byte-order mark, or, when the
// bytes are no UTF-8, GB18030 (what a spreadsheet program of a Chinese office
// writes by default).
QString decodeCsv(const QByteArray& bytes);

// The rows of a CSV text (RFC 4180: quoted cells may hold commas, line breaks
// and doubled quotes; lines end in CR LF or LF).
Rows parseCsv(const QString& text);

// The first sheet of an .xlsx workbook; refused when it is no workbook.
Checked<Rows> readWorkbook(const QString& path);

} // namespace table_file
