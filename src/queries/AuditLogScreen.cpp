#include "queries/AuditLogScreen.h"

#include "db/AuditTrail.h"
#include "db/QueryListModel.h"
#include "output/MemoryRecordSource.h"
#include "output/ReportPreview.h"
#include "output/SpreadsheetExport.h"
#include "output/StatementRecordSource.h"
#include "queries/AuditLog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The log grows with every write: it is read a page at a time.
constexpr int kPageSize = 256;

} // namespace

AuditLogScreen::AuditLogScreen(const ScreenContext& context, QWidget* parent)
    : PeriodQueryScreen(context, {audit_trail::columns(), false, false, true}, parent)
{
    setObjectName(QStringLiteral("TAuditFrm"));
    setWindowTitle(QStringLiteral("操作日志"));
    resize(1100, 640);
    model()->setPageSize(kPageSize);
    firstPicker()->setDate(context.clock->today().addDays(1 - context.clock->today().day()));

    m_operator = widgets::comboBox(this, "cmbOperator", {}, "audit_log", "op_code");
    m_table = widgets::comboBox(this, "cmbTable", {});
    m_table->setEditable(false);
    m_table->addItem(QStringLiteral("全部"), QString());
    for (const auto& [table, caption] : audit_trail::tableCaptions())
        m_table->addItem(caption, table);
    m_owner = widgets::lineEdit(this, "edtOwner", "owner_info", "owner_name");
    m_owner->setPlaceholderText(QStringLiteral("住户名称中的字"));
    m_detail = widgets::memo(this, "memChanges");
    m_detail->setReadOnly(true);
    m_detail->setFixedHeight(90);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("操作员"), this));
    filters->addWidget(m_operator);
    filters->addWidget(new QLabel(QStringLiteral("资料"), this));
    filters->addWidget(m_table);
    filters->addWidget(new QLabel(QStringLiteral("住户"), this));
    filters->addWidget(m_owner, 1);
    resultArea()->insertLayout(0, filters);
    resultArea()->addWidget(m_detail);
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AuditLogScreen::showEntry);
}

std::optional<ListQuery> AuditLogScreen::result(qlonglong, const std::optional<Period>& period) const
{
    if (!period)
        return std::nullopt;
    audit_trail::Filter filter;
    filter.from = period->first;
    filter.to = period->last;
    filter.opCode = m_operator->currentText().trimmed();
    filter.table = m_table->currentData().toString();
    filter.ownerName = m_owner->text().trimmed();
    return audit_trail::list(filter);
}

void AuditLogScreen::resultShown()
{
    showEntry();
}

void AuditLogScreen::showEntry()
{
    const int row = widgets::currentRow(grid());
    const QString changes = row < 0 ? QString() : model()->value(row, QStringLiteral("changes")).toString();
    m_detail->setPlainText(changes.split(QStringLiteral("；")).join(u'\n'));
}

void AuditLogScreen::print()
{
    run([&] {
        if (const std::optional<ListQuery> query = result(0, period())) {
            StatementRecordSource rows(db(), *query);
            context().reports->preview(audit_log::layout(), rows, this);
        } else {
            MemoryRecordSource nothing({}, {});
            context().reports->preview(audit_log::layout(), nothing, this);
        }
    });
}

void AuditLogScreen::exportResult()
{
    const std::optional<ListQuery> query = result(0, period());
    if (!query) {
        MemoryRecordSource nothing({}, {});
        exportList(context(), audit_log::exported(), nothing, this);
        return;
    }
    StatementRecordSource rows(db(), *query);
    if (exportList(context(), audit_log::exported(), rows, this))
        backToFirstRow();
}
