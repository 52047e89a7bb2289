#include "charging/DerateScreen.h"

#include "base/OwnerPicker.h"
#include "charging/FeeRecord.h"
#include "charging/OwnerAccount.h"
#include "db/QueryListModel.h"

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
        {QStringLiteral("should_pay"), QStringLiteral("应付款"), K::Decimal},
        {QStringLiteral("payment_real"), QStringLiteral("实付款"), K::Decimal},
        {QStringLiteral("derate"), QStringLiteral("减免金额"), K::Decimal},
        {QStringLiteral("take_date"), QStringLiteral("付款日期"), K::Date},
    };
}

} // namespace

DerateScreen::DerateScreen(const ScreenContext& context, QWidget* parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("TDerateFrm"));
    setWindowTitle(QStringLiteral("费用减免"));
    resize(960, 600);

    m_owners = new OwnerPicker(context, this);
    m_owners->setScope(owner_store::Occupants::All, owner_store::OwnerOrder::ByName);
    m_owners->view()->setMaximumWidth(240);
    m_bills = new QueryListModel(billColumns(), this);
    m_billGrid = widgets::grid(this, "dbgBills", m_bills);
    m_reductions = new QueryListModel(owner_account::reductionColumns(), this);
    auto* reductionGrid = widgets::grid(this, "dbgDerates", m_reductions);

    auto* reduce = widgets::button(this, "btnDerate", QStringLiteral("减免 &j"));
    reduce->setEnabled(canWrite());
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("费用"), this));
    right->addWidget(m_billGrid, 2);
    right->addWidget(new QLabel(QStringLiteral("减免记录"), this));
    right->addWidget(reductionGrid, 1);
    right->addLayout(widgets::buttonRow({reduce, exit}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_owners->view());
    layout->addLayout(right, 1);

    connect(reduce, &QPushButton::clicked, this, &DerateScreen::reduce);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    run([&] { m_owners->reload(); });
    connect(m_owners->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showOwner(m_owners->ownerIdAt(current.row())); });
    showOwner(m_owners->currentOwnerId());
}

void DerateScreen::showOwner(qlonglong ownerId)
{
    m_ownerId = ownerId;
    run([&] {
        m_bills->load(db(), fee_store::ofOwner(ownerId));
        m_reductions->load(db(), owner_account::reductionsOf(ownerId));
    });
}

void DerateScreen::reduce()
{
    if (!canWrite())
        return;
    const int row = m_billGrid->currentIndex().row();
    if (row < 0) {
        messages().information(QStringLiteral("请先在列表中选择要减免的费用！"));
        return;
    }
    const qlonglong takeId = m_bills->value(row, QStringLiteral("take_id")).toLongLong();
    const std::optional<QString> typed =
        messages().askText(QStringLiteral("减免"), QStringLiteral("第%1号费用减免金额（元）：").arg(takeId));
    if (!typed)
        return;
    const Checked<Money> amount = owner_account::typedAmount(*typed);
    if (!amount.ok()) {
        refuse(amount.refusal());
        return;
    }
    const std::optional<QString> reason =
        messages().askText(QStringLiteral("减免"), QStringLiteral("减免原因："));
    if (!reason)
        return;
    run([&] {
        const Checked<> reduced = owner_account::reduce(
            db(), {takeId, amount.value(), *reason, context().op.code}, context().clock->now());
        if (!reduced.ok()) {
            refuse(reduced.refusal());
            return;
        }
        showOwner(m_ownerId);
    });
}
