#pragma once

#include "core/Checked.h"
#include "output/TableFile.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Bringing rows of a table into the database, the same way for every kind of
// import and for the screens and the command line: every row is checked and
// written in one transaction, in the order of the file, so that a row sees the
// rows before it; a refused row is kept with its reason. Then the transaction
// is committed only when it should be: not on a dry run, not when cancelled,
// and not when any row was refused unless the good rows alone are wanted.
// Either the database holds every good row of the file or it is as it was.
namespace table_import {

// One row of the file, its cells read by heading.
class Row
{
public:
    Row(int line, QStringList cells, const QHash<QString, int>* columns)
        : m_line(line), m_cells(std::move(cells)), m_columns(columns)
    {
    }
    int line() const { return m_line; } // in the file, from 1
    const QStringList& cells() const { return m_cells; }
    // The cell under the heading, trimmed; empty when the file has no such column.
    QString value(const QString& heading) const;

private:
    int m_line;
    QStringList m_cells;
    const QHash<QString, int>* m_columns;
};

enum class Written { Added, Changed, Unchanged };

// Checks one row and writes it (inside the import's transaction), or refuses it.
using RowWriter = std::function<Checked<Written>(const Row& row)>;

struct Options
{
    bool dryRun = false;       // check and count, store nothing
    bool goodRowsOnly = false; // store the good rows even when some are refused
    // Called after every row with the rows done and all of them; false cancels.
    std::function<bool(int done, int total)> progress = {};
};

struct Refused
{
    int line = 0;
    QStringList cells; // the row as given
    QString reason;
};

struct Report
{
    QStringList headings; // the file's heading row
    int added = 0;
    int changed = 0;
    int unchanged = 0;
    QList<Refused> refused;
    bool stored = false;    // the good rows are in the database
    bool cancelled = false; // the operator stopped it: nothing stored
};

// Reads the rows under the heading row, the first row that holds every
// `required` heading (a sheet of pelm's own export has its title above it), and
// hands each to `write`; rows without any value are passed over. Refused when no
// row holds the headings, naming those missing. Throws DbError, with nothing
// stored.
Checked<Report> run(const QSqlDatabase& db, const table_file::Rows& rows, const QStringList& required,
                    const RowWriter& write, const Options& options);

// The refused rows in a workbook, as given, with their reason in a last column
// "错误原因", for the office to mend and import again. False when it cannot be
// written.
bool writeRefused(const Report& report, const QString& path);

// "新增 3 行，修改 0 行，未变 0 行，错误 1 行" and whether it was stored.
QString summary(const Report& report);

} // namespace table_import
