#include "charging/CashierDayScreen.h"

#include "charging/CashierDay.h"
#include "charging/Receipt.h"
#include "gui/WidgetFactory.h"
#include "output/FieldText.h"
#include "output/ReportPreview.h"
#include "output/SpreadsheetExport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

CashierDayScreen::CashierDayScreen(const ScreenContext& context, QWidget* parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("TCashierDayFrm"));
    setWindowTitle(QStringLiteral("收银日结"));
    resize(640, 440);

    m_day = widgets::dateEdit(this, "dtpDay");
    m_day->setDate(context.clock->today());
    m_cashier = widgets::comboBox(this, "cmbCashier", {});
    m_cashier->setEditable(false);
    m_cashier->setMinimumContentsLength(8);
    auto* query = widgets::button(this, "btnQuery", QStringLiteral("查询"));
    query->setDefault(true);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("日期"), this));
    filters->addWidget(m_day);
    filters->addWidget(new QLabel(QStringLiteral("收款人"), this));
    filters->addWidget(m_cashier);
    filters->addWidget(query);
    filters->addStretch(1);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("labState"));
    m_rows = new QStandardItemModel(0, 4, this);
    m_rows->setHorizontalHeaderLabels({QStringLiteral("付款方式"), QStringLiteral("收据张数"),
                                       QStringLiteral("作废张数"), QStringLiteral("金额")});
    m_grid = widgets::grid(this, "dbgDay", m_rows);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("labCounts"));
    m_capital = new QLabel(this);
    m_capital->setObjectName(QStringLiteral("labCapital"));

    auto* close = widgets::button(this, "btnCloseDay", QStringLiteral("日结 &c"));
    close->setEnabled(canWrite());
    auto* print = widgets::button(this, "btnPrint", QStringLiteral("打印 &p"));
    auto* excel = widgets::button(this, "Btnexcela", QStringLiteral("Excel"));
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_state);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_counts);
    layout->addWidget(m_capital);
    layout->addLayout(widgets::buttonRow({close, print, excel, exit}));

    connect(query, &QPushButton::clicked, this, &CashierDayScreen::showDay);
    connect(m_day, &QDateEdit::dateChanged, this, &CashierDayScreen::fillCashiers);
    connect(close, &QPushButton::clicked, this, &CashierDayScreen::closeDay);
    connect(print, &QPushButton::clicked, this, &CashierDayScreen::printDay);
    connect(excel, &QPushButton::clicked, this, &CashierDayScreen::exportDay);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    fillCashiers();
}

QString CashierDayScreen::cashier() const
{
    return m_cashier->currentText();
}

void CashierDayScreen::fillCashiers()
{
    // The operator's own day first; then whoever took money that day.
    const QString shown = m_cashier->count() > 0 ? cashier() : context().op.code;
    run([&] {
        QStringList codes = receipt_store::cashiersOf(db(), m_day->date());
        if (!codes.contains(context().op.code))
            codes.prepend(context().op.code);
        const QSignalBlocker blocker(m_cashier);
        m_cashier->clear();
        m_cashier->addItems(codes);
        m_cashier->setCurrentIndex(std::max<qsizetype>(0, codes.indexOf(shown)));
    });
    showDay();
}

void CashierDayScreen::showDay()
{
    run([&] {
        MemoryRecordSource rows = cashier_day::rows(db(), cashier(), m_day->date());
        m_rows->removeRows(0, m_rows->rowCount());
        const int way = rows.fieldIndex(QStringLiteral("way"));
        const int receipts = rows.fieldIndex(QStringLiteral("receipts"));
        const int voids = rows.fieldIndex(QStringLiteral("voids"));
        const int amount = rows.fieldIndex(QStringLiteral("amount"));
        for (bool more = rows.first(); more; more = rows.next()) {
            QList<QStandardItem*> cells{
                new QStandardItem(rows.value(way).toString()),
                new QStandardItem(rows.value(receipts).toString()),
                new QStandardItem(rows.value(voids).toString()),
                new QStandardItem(fieldText(rows.value(amount), FieldFormat::Decimal))};
            for (int column = 1; column < cells.size(); ++column)
                cells[column]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_rows->appendRow(cells);
        }
        if (rows.first()) {
            m_state->setText(rows.fieldValue(QStringLiteral("state")).toString());
            m_counts->setText(rows.fieldValue(QStringLiteral("counts")).toString());
            m_capital->setText(QStringLiteral("人民币大写：") +
                               rows.fieldValue(QStringLiteral("capital")).toString());
        }
    });
}

void CashierDayScreen::closeDay()
{
    const QString code = cashier();
    const QDate day = m_day->date();
    if (!messages().confirm(QStringLiteral("日结%1的%2？日结后这一天的收款合计不再改变。")
                                .arg(code, day.toString(QStringLiteral("yyyy年MM月dd日"))),
                            QStringLiteral("日结"))) {
        return;
    }
    run([&] {
        const Checked<> closed =
            receipt_store::closeDay(db(), code, day, context().op.code, context().clock->now());
        if (!closed.ok())
            refuse(closed.refusal());
        showDay();
    });
}

void CashierDayScreen::printDay()
{
    run([&] {
        MemoryRecordSource rows = cashier_day::rows(db(), cashier(), m_day->date());
        context().reports->preview(cashier_day::layout(), rows, this);
    });
}

void CashierDayScreen::exportDay()
{
    run([&] {
        MemoryRecordSource rows = cashier_day::rows(db(), cashier(), m_day->date());
        exportList(context(), cashier_day::exported(cashier(), m_day->date()), rows, this);
    });
}
