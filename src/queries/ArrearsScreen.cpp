#include "queries/ArrearsScreen.h"

#include "db/QueryListModel.h"
#include "gui/WidgetFactory.h"
#include "output/ListReportLayouts.h"
#include "output/ReportPreview.h"
#include "output/SpreadsheetExport.h"
#include "output/StatementRecordSource.h"
#include "queries/Arrears.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

ArrearsScreen::ArrearsScreen(const ScreenContext& context, QWidget* parent)
    : PeriodQueryScreen(context, {arrears::columns(), true, false, true}, parent)
{
    setObjectName(QStringLiteral("ToweMonthFrm"));
    setWindowTitle(QStringLiteral("业主欠费清单"));
    resize(900, 520);
    // The list per type, and beside it how old every owner's debt is today.
    m_aging = new QueryListModel(arrears::agingColumns(), this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(grid(), QStringLiteral("欠费清单"));
    tabs->addTab(widgets::grid(this, "dbgAging", m_aging), QStringLiteral("账龄"));
    resultArea()->addWidget(tabs);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            showAging();
    });
    // Before the first query: the owner's totals over all dates, settled ones too.
    showResult();
}

void ArrearsScreen::showAging()
{
    run([&] { m_aging->load(db(), arrears::aging(context().clock->today())); });
}

std::optional<ListQuery> ArrearsScreen::result(qlonglong ownerId, const std::optional<Period>& period) const
{
    return arrears::list(ownerId, period);
}

void ArrearsScreen::print()
{
    run([&] {
        // The dunning list as shown; its reduction column has no value here.
        StatementRecordSource rows(db(), arrears::list(ownerId(), period()), arrears::printedColumns());
        context().reports->preview(reports::rptOwe(), rows, this);
    });
}

void ArrearsScreen::exportResult()
{
    StatementRecordSource rows(db(), arrears::list(ownerId(), period()), arrears::exportedColumns());
    if (exportList(context(), arrears::exported(), rows, this))
        backToFirstRow();
}
