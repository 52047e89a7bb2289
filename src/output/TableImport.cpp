#include "output/TableImport.h"

#include "db/Sql.h"
#include "output/ExportDescription.h"
#include "output/MemoryRecordSource.h"
#include "output/WorkbookWriter.h"

namespace table_import {
namespace {

QString trimmedHeading(const QString& cell)
{
    return cell.simplified();
}

bool blank(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

QString Row::value(const QString& heading) const
{
    const int column = m_columns->value(heading, -1);
    return column < 0 ? QString() : m_cells.value(column).trimmed();
}

Checked<Report> run(const QSqlDatabase& db, const table_file::Rows& rows, const QStringList& required,
                    const RowWriter& write, const Options& options)
{
    qsizetype headingRow = -1;
    QStringList missing = required;
    for (qsizetype r = 0; r < rows.size() && headingRow < 0; ++r) {
        QStringList lacking;
        for (const QString& heading : required) {
            bool found = false;
            for (const QString& cell : rows[r])
                found = found || trimmedHeading(cell) == heading;
            if (!found)
                lacking << heading;
        }
        if (lacking.isEmpty())
            headingRow = r;
        else if (lacking.size() < missing.size())
            missing = lacking;
    }
    if (headingRow < 0)
        return Refusal{QStringLiteral("文件中找不到这些列：%1").arg(missing.join(QStringLiteral("、")))};

    Report report;
    QHash<QString, int> columns;
    for (qsizetype c = 0; c < rows[headingRow].size(); ++c) {
        const QString heading = trimmedHeading(rows[headingRow][c]);
        report.headings << heading;
        if (!heading.isEmpty() && !columns.contains(heading))
            columns.insert(heading, int(c));
    }

    const int total = int(rows.size() - headingRow - 1);
    Transaction transaction(db);
    for (qsizetype r = headingRow + 1; r < rows.size(); ++r) {
        if (!blank(rows[r])) {
            const Row row(int(r + 1), rows[r], &columns);
            // Each row on a savepoint of its own: a refused row leaves nothing behind.
            Transaction one(db);
            const Checked<Written> written = write(row);
            if (written.ok()) {
                one.commit();
                switch (written.value()) {
                case Written::Added:
                    ++report.added;
                    break;
                case Written::Changed:
                    ++report.changed;
                    break;
                case Written::Unchanged:
                    ++report.unchanged;
                    break;
                }
            } else {
                report.refused.append({row.line(), row.cells(), written.refusal().text});
            }
        }
        if (options.progress && !options.progress(int(r - headingRow), total)) {
            report.cancelled = true;
            return report;
        }
    }
    if (!options.dryRun && (report.refused.isEmpty() || options.goodRowsOnly)) {
        transaction.commit();
        report.stored = true;
    }
    return report;
}

bool writeRefused(const Report& report, const QString& path)
{
    ExportDescription d;
    d.emptyCheck = false;
    d.title = QStringLiteral("导入错误的行");
    QStringList fields;
    for (qsizetype c = 0; c < report.headings.size(); ++c) {
        const QString field = QStringLiteral("c%1").arg(c);
        fields << field;
        d.columns << ExportColumn::text(report.headings[c], field);
    }
    fields << QStringLiteral("line") << QStringLiteral("reason");
    d.columns << ExportColumn::plain(QStringLiteral("行号"), QStringLiteral("line"))
              << ExportColumn::text(QStringLiteral("错误原因"), QStringLiteral("reason"));
    d.titleWidth = int(d.columns.size());
    QList<QVariantList> rows;
    for (const Refused& refused : report.refused) {
        QVariantList row;
        for (qsizetype c = 0; c < report.headings.size(); ++c)
            row << refused.cells.value(c);
        row << refused.line << refused.reason;
        rows << row;
    }
    MemoryRecordSource source(fields, rows);
    return WorkbookWriter(d).write(source, path).outcome == WorkbookWriter::Outcome::Written;
}

QString summary(const Report& report)
{
    QString text = QStringLiteral("新增 %1 行，修改 %2 行，未变 %3 行，错误 %4 行。")
                       .arg(report.added)
                       .arg(report.changed)
                       .arg(report.unchanged)
                       .arg(report.refused.size());
    if (report.cancelled)
        return text + QStringLiteral("导入已取消，没有保存任何数据。");
    return text + (report.stored ? QStringLiteral("已保存。") : QStringLiteral("没有保存任何数据。"));
}

} // namespace table_import
