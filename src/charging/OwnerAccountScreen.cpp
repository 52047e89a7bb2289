#include "charging/OwnerAccountScreen.h"

#include "base/Building.h"
#include "base/OwnerPicker.h"
#include "charging/AccountStatement.h"
#include "charging/OwnerAccount.h"
#include "charging/ReceiptOffer.h"
#include "db/QueryListModel.h"
#include "gui/NameChoice.h"
#include "output/FieldText.h"
#include "output/ReportPreview.h"
#include "output/SpreadsheetExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

OwnerAccountScreen::OwnerAccountScreen(const ScreenContext& context, QWidget* parent)
    : Screen(context, parent)
{
    setObjectName(QStringLiteral("TOwnerAccountFrm"));
    setWindowTitle(QStringLiteral("住户账户"));
    resize(1100, 640);

    m_owners = new OwnerPicker(context, this);
    m_owners->setScope(owner_store::Occupants::All, owner_store::OwnerOrder::ByName);
    m_owners->view()->setMaximumWidth(240);

    m_prepaid = new QLabel(this);
    m_prepaid->setObjectName(QStringLiteral("labPrepaid"));
    m_autoPrepay = new QCheckBox(QStringLiteral("月结时自动用预付款缴费"), this);
    m_autoPrepay->setObjectName(QStringLiteral("cbxAutoPrepay"));
    m_autoPrepay->setEnabled(canWrite());
    m_payWay = widgets::comboBox(this, "cmbPayWay", receipt_store::payWays());
    m_payWay->setEditable(false);
    m_payWay->setCurrentIndex(0);
    widgets::setField(m_payWay, "pay_way");
    auto* account = new QHBoxLayout;
    account->addWidget(m_prepaid);
    account->addWidget(m_autoPrepay);
    account->addStretch(1);
    account->addWidget(new QLabel(QStringLiteral("付款方式"), this));
    account->addWidget(m_payWay);

    const QDate today = context.clock->today();
    m_first = widgets::dateEdit(this, "dtpStart");
    m_first->setDate(QDate(today.year(), 1, 1));
    m_last = widgets::dateEdit(this, "dtpEnd");
    m_last->setDate(today);
    auto* query = widgets::button(this, "btnQuery", QStringLiteral("查询"));
    query->setDefault(true);
    m_building = widgets::comboBox(this, "cmbBuilding", {});
    m_building->setEditable(false);
    m_building->setMinimumContentsLength(10);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("期间"), this));
    filters->addWidget(m_first);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(m_last);
    filters->addWidget(query);
    filters->addStretch(1);
    filters->addWidget(new QLabel(QStringLiteral("楼宇"), this));
    filters->addWidget(m_building);

    const ExportDescription columns = account_statement::exported({});
    m_lines = new QStandardItemModel(0, int(columns.columns.size()), this);
    m_lines->setHorizontalHeaderLabels(columns.captions());
    auto* grid = widgets::grid(this, "dbgStatement", m_lines);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("labTotals"));

    auto* receive = widgets::button(this, "btnReceive", QStringLiteral("收款 &r"));
    receive->setToolTip(QStringLiteral("先付清最早的欠费，余下的转入预付款"));
    auto* deposit = widgets::button(this, "btnDeposit", QStringLiteral("预存 &y"));
    auto* usePrepaid = widgets::button(this, "btnUsePrepaid", QStringLiteral("使用预付款 &u"));
    auto* refund = widgets::button(this, "btnRefund", QStringLiteral("退预付款 &t"));
    m_moneyButtons = {receive, deposit, usePrepaid, refund};
    auto* print = widgets::button(this, "btnPrint", QStringLiteral("打印 &p"));
    auto* printBuilding = widgets::button(this, "btnPrintBuilding", QStringLiteral("打印整栋 &b"));
    auto* excel = widgets::button(this, "Btnexcela", QStringLiteral("Excel"));
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));

    auto* right = new QVBoxLayout;
    right->addLayout(account);
    right->addLayout(filters);
    right->addWidget(grid, 1);
    right->addWidget(m_totals);
    right->addLayout(
        widgets::buttonRow({receive, deposit, usePrepaid, refund, print, printBuilding, excel, exit}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_owners->view());
    layout->addLayout(right, 1);

    connect(query, &QPushButton::clicked, this, &OwnerAccountScreen::showAccount);
    connect(receive, &QPushButton::clicked, this, &OwnerAccountScreen::receive);
    connect(deposit, &QPushButton::clicked, this, &OwnerAccountScreen::deposit);
    connect(usePrepaid, &QPushButton::clicked, this, &OwnerAccountScreen::usePrepaid);
    connect(refund, &QPushButton::clicked, this, &OwnerAccountScreen::refund);
    connect(print, &QPushButton::clicked, this, &OwnerAccountScreen::printStatement);
    connect(printBuilding, &QPushButton::clicked, this, &OwnerAccountScreen::printBuilding);
    connect(excel, &QPushButton::clicked, this, &OwnerAccountScreen::exportStatement);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_autoPrepay, &QCheckBox::toggled, this, [this](bool pays) {
        if (m_ownerId != 0)
            run([&] { owner_account::setPaysFromPrepaid(db(), m_ownerId, pays); });
    });

    run([&] {
        name_choice::fill(m_building, building_store::names(db()));
        m_owners->reload();
    });
    connect(m_owners->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                m_ownerId = m_owners->ownerIdAt(current.row());
                showAccount();
            });
    m_ownerId = m_owners->currentOwnerId();
    showAccount();
}

Period OwnerAccountScreen::period() const
{
    return {m_first->date(), m_last->date()};
}

void OwnerAccountScreen::showAccount()
{
    for (QPushButton* button : m_moneyButtons)
        button->setEnabled(canWrite() && m_ownerId != 0);
    m_lines->removeRows(0, m_lines->rowCount());
    m_prepaid->clear();
    m_totals->clear();
    if (m_ownerId == 0)
        return;
    run([&] {
        {
            const QSignalBlocker blocker(m_autoPrepay);
            m_autoPrepay->setChecked(owner_account::paysFromPrepaid(db(), m_ownerId));
        }
        const account_statement::Statement statement =
            account_statement::of(db(), m_ownerId, period(), context().clock->today());
        m_prepaid->setText(QStringLiteral("预付款余额：%1元").arg(statement.prepaidClosing.toString()));
        const ExportDescription description = account_statement::exported(statement);
        MemoryRecordSource rows = account_statement::rows(statement);
        for (bool more = rows.first(); more; more = rows.next()) {
            QList<QStandardItem*> cells;
            for (const ExportColumn& column : description.columns) {
                auto* cell = new QStandardItem(fieldText(rows.fieldValue(column.field), column.format));
                if (column.format == FieldFormat::Decimal)
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                cells << cell;
            }
            m_lines->appendRow(cells);
        }
        m_totals->setText(QStringLiteral("期初欠款 %1元，本期应收 %2元，本期收款 %3元，本期减免 %4元，"
                                         "期末欠款 %5元")
                              .arg(statement.opening.toString(), statement.bills.toString(),
                                   statement.payments.toString(), statement.reductions.toString(),
                                   statement.closing.toString()));
    });
}

std::optional<Money> OwnerAccountScreen::askAmount(const QString& caption, const QString& prompt)
{
    const std::optional<QString> typed = messages().askText(caption, prompt);
    if (!typed)
        return std::nullopt;
    const Checked<Money> amount = owner_account::typedAmount(*typed);
    if (!amount.ok()) {
        refuse(amount.refusal());
        return std::nullopt;
    }
    return amount.value();
}

void OwnerAccountScreen::receive()
{
    const std::optional<Money> amount = askAmount(QStringLiteral("收款"), QStringLiteral("收款金额（元）："));
    if (!amount)
        return;
    const QString payWay = m_payWay->currentText();
    run([&] {
        // What the payment will settle, as the payer is told.
        Money bills;
        int count = 0;
        const Checked<QList<ReceiptLine>> lines = owner_account::shareOut(db(), m_ownerId, *amount);
        if (!lines.ok()) {
            refuse(lines.refusal());
            return;
        }
        for (const ReceiptLine& line : lines.value()) {
            if (!line.isOnAccount()) {
                bills += line.amount;
                ++count;
            }
        }
        if (!messages().confirm(
                QStringLiteral("收款%1元（%2）：付清最早的%3笔欠费共%4元，余下%5元转入预付款。"
                               "确定收款吗？")
                    .arg(amount->toString(), payWay)
                    .arg(count)
                    .arg(bills.toString(), (*amount - bills).toString()),
                QStringLiteral("收款"))) {
            return;
        }
        const Checked<Receipt> receipt = owner_account::receive(
            db(), m_ownerId, *amount, {context().op.code, payWay}, context().clock->now());
        if (!receipt.ok()) {
            refuse(receipt.refusal());
            return;
        }
        showAccount();
        offerReceipt(context(), receipt.value(), this);
    });
}

void OwnerAccountScreen::deposit()
{
    const std::optional<Money> amount = askAmount(QStringLiteral("预存"), QStringLiteral("预存金额（元）："));
    if (!amount)
        return;
    run([&] {
        const Checked<Receipt> receipt = owner_account::deposit(
            db(), m_ownerId, *amount, {context().op.code, m_payWay->currentText()}, context().clock->now());
        if (!receipt.ok()) {
            refuse(receipt.refusal());
            return;
        }
        showAccount();
        offerReceipt(context(), receipt.value(), this);
    });
}

void OwnerAccountScreen::usePrepaid()
{
    if (!messages().confirm(QStringLiteral("用预付款支付这个住户未付的费用（先付最早的）吗？"),
                            QStringLiteral("使用预付款"))) {
        return;
    }
    run([&] {
        const Checked<Receipt> receipt =
            owner_account::applyPrepaid(db(), m_ownerId, context().op.code, context().clock->now());
        if (!receipt.ok()) {
            refuse(receipt.refusal());
            return;
        }
        showAccount();
        offerReceipt(context(), receipt.value(), this);
    });
}

void OwnerAccountScreen::refund()
{
    const std::optional<Money> amount =
        askAmount(QStringLiteral("退预付款"), QStringLiteral("退还金额（元）："));
    if (!amount)
        return;
    const std::optional<QString> reason =
        messages().askText(QStringLiteral("退预付款"), QStringLiteral("退款原因："));
    if (!reason)
        return;
    run([&] {
        const Checked<Receipt> receipt =
            owner_account::refund(db(), m_ownerId, *amount, {context().op.code, m_payWay->currentText()},
                                  *reason, context().clock->now());
        if (!receipt.ok()) {
            refuse(receipt.refusal());
            return;
        }
        showAccount();
        offerReceipt(context(), receipt.value(), this);
    });
}

void OwnerAccountScreen::printStatement()
{
    if (m_ownerId == 0)
        return;
    run([&] {
        context().reports->previewPages(
            QStringLiteral("rptStatement"),
            account_statement::placed(db(), {m_ownerId}, period(), context().clock->today()), this);
    });
}

void OwnerAccountScreen::printBuilding()
{
    run([&] {
        const std::optional<qlonglong> building =
            name_choice::chosen(m_building, [](const QString&) { return std::nullopt; });
        if (!building) {
            messages().information(QStringLiteral("请先选择楼宇！"));
            return;
        }
        const QList<qlonglong> owners = account_statement::ownersOfBuilding(db(), *building);
        if (owners.isEmpty()) {
            messages().information(QStringLiteral("这栋楼没有住户！"));
            return;
        }
        context().reports->previewPages(
            QStringLiteral("rptStatement"),
            account_statement::placed(db(), owners, period(), context().clock->today()), this);
    });
}

void OwnerAccountScreen::exportStatement()
{
    if (m_ownerId == 0)
        return;
    run([&] {
        const account_statement::Statement statement =
            account_statement::of(db(), m_ownerId, period(), context().clock->today());
        MemoryRecordSource rows = account_statement::rows(statement);
        exportList(context(), account_statement::exported(statement), rows, this);
    });
}
