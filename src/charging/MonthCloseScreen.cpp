#include "charging/MonthCloseScreen.h"

#include "charging/MonthClose.h"
#include "db/QueryListModel.h"
#include "gui/ListRefresh.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

MonthCloseScreen::MonthCloseScreen(const ScreenContext& context, QWidget* parent, Mode mode)
    : Screen(context, parent)
{
    const bool closing = mode == Mode::Close;
    setObjectName(closing ? QStringLiteral("TMonthCloseFrm") : QStringLiteral("TMonthReopenFrm"));
    setWindowTitle(closing ? QStringLiteral("月结") : QStringLiteral("反月结"));
    resize(860, 480);

    m_month = widgets::monthEdit(this, "dtpMonth");
    m_month->setDate(context.clock->today().addMonths(-1));
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("labTotals"));
    m_months = new QueryListModel(month_close::columns(), this);
    m_grid = widgets::grid(this, "dbgMonths", m_months);
    ListRefresh::of(m_grid, m_months, db(), QStringLiteral("month"));

    auto* close = widgets::button(this, "btnCloseMonth", QStringLiteral("月结 &c"));
    auto* reopen = widgets::button(this, "btnReopen", QStringLiteral("反月结 &r"));
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));
    close->setVisible(closing);
    close->setEnabled(closing && canWrite());
    reopen->setVisible(!closing);
    reopen->setEnabled(!closing && canWrite());

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("月份"), this));
    monthRow->addWidget(m_month);
    monthRow->addWidget(m_totals, 1);
    m_month->setEnabled(closing);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(monthRow);
    layout->addWidget(new QLabel(QStringLiteral("已月结的月份"), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(widgets::buttonRow({close, reopen, exit}));

    connect(m_month, &QDateEdit::dateChanged, this, &MonthCloseScreen::showTotals);
    connect(close, &QPushButton::clicked, this, &MonthCloseScreen::closeMonth);
    connect(reopen, &QPushButton::clicked, this, &MonthCloseScreen::reopenMonth);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    run([&] { m_months->load(db(), month_close::list()); });
    showTotals();
}

void MonthCloseScreen::showTotals()
{
    run([&] {
        const month_close::Totals t = month_close::totalsOf(db(), month_close::monthText(m_month->date()));
        m_totals->setText(QStringLiteral("应收 %1  收款 %2  减免 %3  调整 %4  月末欠款 %5")
                              .arg(t.bills.toString(), t.receipts.toString(), t.reductions.toString(),
                                   t.adjustments.toString(), t.arrears.toString()));
    });
}

void MonthCloseScreen::closeMonth()
{
    if (!canWrite())
        return;
    const QString month = month_close::monthText(m_month->date());
    if (!messages().confirm(
            QStringLiteral(
                "月结后，%1月及以前各月的账不能再改动（更正只能在未月结的月份做费用调整）。确定月结%1月吗？")
                .arg(month),
            QStringLiteral("月结")))
        return;
    run([&] {
        const Checked<month_close::Totals> closed =
            month_close::close(db(), month, context().op.code, context().clock->now());
        if (!closed.ok()) {
            refuse(closed.refusal());
            return;
        }
        m_months->load(db(), month_close::list());
    });
}

void MonthCloseScreen::reopenMonth()
{
    if (!canWrite())
        return;
    const int row = widgets::currentRow(m_grid);
    if (row < 0) {
        messages().information(QStringLiteral("请先在列表中选择要反月结的月份！"));
        return;
    }
    const QString month = m_months->value(row, QStringLiteral("month")).toString().trimmed();
    if (!messages().confirm(QStringLiteral("反月结后，%1月的账又可以改动。确定反月结%1月吗？").arg(month),
                            QStringLiteral("反月结")))
        return;
    run([&] {
        const Checked<> reopened = month_close::reopen(db(), month);
        if (!reopened.ok()) {
            refuse(reopened.refusal());
            return;
        }
        m_months->load(db(), month_close::list());
    });
}
