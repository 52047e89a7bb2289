#include "output/ImportFlow.h"

#include "db/DbError.h"
#include "output/ExportFileName.h"

#include <QProgressDialog>

std::optional<table_import::Report> ImportFlow::runWithProgress(const Run& run, table_import::Options options,
                                                                int rows) const
{
    // A long file shows its progress and may be cancelled; nothing is stored then.
    QProgressDialog progress(QStringLiteral("正在导入..."), QStringLiteral("取消"), 0, rows, m_parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    options.progress = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    std::optional<table_import::Report> report;
    runAction(*m_context.messages, [&] {
        const Checked<table_import::Report> done = run(options);
        if (!done.ok())
            m_context.messages->information(done.refusal().text);
        else if (!done.value().cancelled)
            report = done.value();
    });
    return report;
}

std::optional<table_file::Rows> ImportFlow::chooseFile(const QString& what) const
{
    const QString path = m_context.desktop->chooseFileToOpen(QStringLiteral("导入") + what,
                                                             what + QStringLiteral(" (*.xlsx *.csv)"));
    if (path.isEmpty())
        return std::nullopt;
    const Checked<table_file::Rows> rows = table_file::read(path);
    if (!rows.ok()) {
        m_context.messages->information(rows.refusal().text);
        return std::nullopt;
    }
    return rows.value();
}

std::optional<table_import::Report> ImportFlow::check(const Run& run, int rows) const
{
    table_import::Options options;
    options.dryRun = true;
    return runWithProgress(run, options, rows);
}

ImportFlow::Outcome ImportFlow::take(const Run& run, int rows, bool refusedToWorkbook) const
{
    Outcome outcome;
    outcome.checked = check(run, rows);
    if (!outcome.checked)
        return outcome;
    const table_import::Report& tried = *outcome.checked;
    if (tried.added + tried.changed == 0) {
        m_context.messages->information(QStringLiteral("没有需要保存的数据！"), {},
                                        table_import::summary(tried));
        return outcome;
    }
    table_import::Options options;
    const QString counts = QStringLiteral("新增 %1 行，修改 %2 行，未变 %3 行，错误 %4 行。")
                               .arg(tried.added)
                               .arg(tried.changed)
                               .arg(tried.unchanged)
                               .arg(tried.refused.size());
    if (!tried.refused.isEmpty()) {
        if (!m_context.messages->confirm(counts + QStringLiteral("只保存正确的行吗？"), m_caption))
            return outcome;
        options.goodRowsOnly = true;
    } else if (!m_context.messages->confirm(counts + QStringLiteral("保存吗？"), m_caption)) {
        return outcome;
    }
    outcome.stored = runWithProgress(run, options, rows);
    if (outcome.stored && refusedToWorkbook && !outcome.stored->refused.isEmpty()) {
        // The refused rows of a file, to mend and bring back.
        const QString folder = m_context.desktop->exportsFolder();
        if (folder.isEmpty())
            return outcome;
        const QString path = export_file_name::uniquePath(
            folder, export_file_name::baseName(m_caption + QStringLiteral("错误"), m_context.clock->now()),
            QStringLiteral(".xlsx"));
        if (table_import::writeRefused(*outcome.stored, path))
            m_context.desktop->openFile(path);
    }
    return outcome;
}
