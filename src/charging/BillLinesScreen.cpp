#include "charging/BillLinesScreen.h"

#include "base/OwnerPicker.h"
#include "charging/FeeRecord.h"
#include "db/QueryListModel.h"
#include "gui/ListRefresh.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QList<ListColumn> billColumns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("take_id"), QStringLiteral("序号"), K::Number},
        {QStringLiteral("type_name"), QStringLiteral("费用名")},
        {QStringLiteral("bill_date"), QStringLiteral("账单日期"), K::Date},
        {QStringLiteral("should_pay"), QStringLiteral("应付款"), K::Decimal},
        {QStringLiteral("adjusted"), QStringLiteral("其中调整"), K::Decimal},
        {QStringLiteral("payment_real"), QStringLiteral("实付款"), K::Decimal},
        {QStringLiteral("derate"), QStringLiteral("减免金额"), K::Decimal},
        {QStringLiteral("take_date"), QStringLiteral("付款日期"), K::Date},
    };
}

} // namespace

BillLinesScreen::BillLinesScreen(const ScreenContext& context, QWidget* parent, Parts parts)
    : Screen(context, parent), m_parts(std::move(parts))
{
    setObjectName(QString::fromLatin1(m_parts.objectName));
    setWindowTitle(m_parts.caption);
    resize(960, 600);

    m_owners = new OwnerPicker(context, this);
    m_owners->setScope(owner_store::Occupants::All, owner_store::OwnerOrder::ByName);
    m_owners->view()->setMaximumWidth(240);
    m_bills = new QueryListModel(billColumns(), this);
    m_billGrid = widgets::grid(this, "dbgBills", m_bills);
    m_lines = new QueryListModel(m_parts.lineColumns, this);
    auto* lineGrid = widgets::grid(this, m_parts.linesGrid, m_lines);
    ListRefresh::of(m_billGrid, m_bills, db(), QStringLiteral("take_id"));
    ListRefresh::of(lineGrid, m_lines, db());

    auto* action = widgets::button(this, m_parts.button, m_parts.buttonText);
    action->setEnabled(canWrite());
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("费用"), this));
    right->addWidget(m_billGrid, 2);
    right->addWidget(new QLabel(m_parts.linesTitle, this));
    right->addWidget(lineGrid, 1);
    right->addLayout(widgets::buttonRow({action, exit}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_owners->view());
    layout->addLayout(right, 1);

    connect(action, &QPushButton::clicked, this, &BillLinesScreen::act);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    run([&] { m_owners->reload(); });
    connect(m_owners->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showOwner(m_owners->ownerIdAt(current.row())); });
    showOwner(m_owners->currentOwnerId());
}

void BillLinesScreen::showOwner(qlonglong ownerId)
{
    m_ownerId = ownerId;
    run([&] {
        m_bills->load(db(), fee_store::ofOwner(ownerId));
        m_lines->load(db(), m_parts.linesOf(ownerId));
    });
}

void BillLinesScreen::act()
{
    if (!canWrite())
        return;
    const int row = m_billGrid->currentIndex().row();
    if (row < 0) {
        messages().information(m_parts.chooseFirst);
        return;
    }
    if (putLine(m_bills->value(row, QStringLiteral("take_id")).toLongLong(), row))
        showOwner(m_ownerId);
}
