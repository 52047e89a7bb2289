#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Moving an office over: every row of a pelm database copied into an empty
// database on a PostgreSQL server, in one transaction on the server, and proven
// before it is committed: every table holds as many rows as the original, every
// money and area column adds up to the same sum, the numbering of every
// auto-numbered table goes on where the original's stands, and the caller's
// proof (the books check) finds nothing wrong with the copy. The original is read
// from one moment: one read transaction over every table, so that a payment
// another workstation takes meanwhile is wholly in the copy or wholly not. A
// copy that does not prove itself is rolled back: nothing is kept.
namespace database_copy {

struct Result
{
    bool done = false;
    QString message; // what the operator is told, in Chinese
};

// What is wrong with a database, one line each; nothing when it is sound.
using Proof = std::function<QStringList(const QSqlDatabase&)>;

// Copies the database open on `source` (of this release's schema version) into
// the empty database of the server connection `target`.
Result copyTo(const QSqlDatabase& source, const QString& target, const Proof& proof = {});

} // namespace database_copy
