#include "charging/CashierDayScreen.h"
#include "charging/Receipt.h"
#include "charging/ReceiptsScreen.h"
#include "output/SpreadsheetProgram.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The receipt register: the day's receipts with their state, a void with its
// reason, the right to void another cashier's receipt, reprints and the printed
// register; and the cashier's day, shown, closed, printed and exported.
class TestReceiptsScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheDayAndVoidsWithAReason();
    void browsingVoidsNothing();
    void reprintIsCountedAndMarked();
    void printsTheRegisterAsListed();
    void cashiersDayIsShownAndClosed();
    void cashiersDayPrintedAndExported();

private:
    QStringList column(QWidget* screen, int column) const
    {
        auto* grid = control<QTableView>(screen, "dbgReceipt");
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    TestDatabase* t = nullptr;
    qlonglong m_owner = 0;
};

namespace {
const QDateTime kToday(QDate(2026, 12, 10), QTime(9, 0)); // the test clock's day
constexpr int kNumber = 1;
constexpr int kState = 6;
} // namespace

void TestReceiptsScreen::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    m_owner = e.addOwner({.name = "甲公司"});
    const qlonglong fee = e.addFee({.owner = m_owner, .type = 1, .shouldPay = "480"});
    // admin is the operator of the test's screens.
    for (const auto& [op, at] :
         {std::pair{"admin", kToday}, {"boss", kToday.addSecs(60)}, {"admin", kToday.addDays(-1)}})
        QVERIFY(
            receipt_store::issue(t->db(), {m_owner, "现金", op, {{fee, Money::fromWhole(100)}}}, at).ok());
}

void TestReceiptsScreen::cleanup()
{
    delete t;
}

void TestReceiptsScreen::listsTheDayAndVoidsWithAReason()
{
    ReceiptsScreen screen(t->context(true));
    QCOMPARE(column(&screen, kNumber), (QStringList{"2026-000001", "2026-000002"})); // today's
    control<QCheckBox>(&screen, "cbxAllDays")->setChecked(true);
    control<QPushButton>(&screen, "btnQuery")->click();
    QCOMPARE(column(&screen, kNumber), (QStringList{"2026-000001", "2026-000002", "2026-000003"}));

    // No reason given: nothing voided.
    control<QTableView>(&screen, "dbgReceipt")->selectRow(0);
    t->messages().answerText(std::nullopt);
    control<QPushButton>(&screen, "btnVoid")->click();
    QCOMPARE(column(&screen, kState), (QStringList{"有效", "有效", "有效"}));

    t->messages().answerText(QString("收错了"));
    control<QPushButton>(&screen, "btnVoid")->click();
    QCOMPARE(column(&screen, kNumber),
             (QStringList{"2026-000001", "2026-000002", "2026-000003", "2026-000004"}));
    QCOMPARE(column(&screen, kState), (QStringList{"已作废", "有效", "有效", "冲红"}));
    QCOMPARE(t->scalar("select payment_real from charge_take").toLongLong(), 20000);
    QCOMPARE(receipt_store::unbalancedRecords(t->db()), QList<qlonglong>{});
}

void TestReceiptsScreen::browsingVoidsNothing()
{
    ReceiptsScreen screen(t->context(false));
    QVERIFY(!control<QPushButton>(&screen, "btnVoid")->isEnabled());
    // Another cashier's receipt is voided with the right of the register.
    ReceiptsScreen editing(t->context(true));
    control<QTableView>(&editing, "dbgReceipt")->selectRow(1); // boss's
    t->messages().answerText(QString("收错了"));
    control<QPushButton>(&editing, "btnVoid")->click();
    QCOMPARE(column(&editing, kState).value(1), QString("已作废"));
}

void TestReceiptsScreen::reprintIsCountedAndMarked()
{
    ReceiptsScreen screen(t->context(false)); // browsing the register is enough to reprint
    control<QTableView>(&screen, "dbgReceipt")->selectRow(1);
    for (int n = 1; n <= 2; ++n) {
        control<QPushButton>(&screen, "btnReprint")->click();
        QCOMPARE(t->reports().last().layoutName, QString("rptReceipt"));
        QCOMPARE(t->reports().last().report.pages.size(), 2);
        const QStringList page = t->reports().pageTexts(0);
        QVERIFY(page.contains(QString("补打 第%1次").arg(n)));
        QVERIFY(page.contains("2026-000002"));
        QVERIFY(page.contains("壹佰元整"));
    }
    QCOMPARE(t->scalar("select reprints from receipt where receipt_no = '2026-000002'").toInt(), 2);
    QCOMPARE(t->scalar("select cast(sum(reprints) as int) from receipt").toInt(), 2);
}

void TestReceiptsScreen::printsTheRegisterAsListed()
{
    ReceiptsScreen screen(t->context(false));
    control<QPushButton>(&screen, "btnPrint")->click();
    QCOMPARE(t->reports().last().layoutName, QString("rptReceipts"));
    const QStringList page = t->reports().pageTexts(0);
    QCOMPARE(page.mid(0, 1), QStringList{"收据登记表"});
    for (const QString& text : QStringList{"2026-000001", "2026-000002", "boss", "张数：", "2", "200.00"})
        QVERIFY2(page.contains(text), qPrintable(text));
    QVERIFY(!page.contains("2026-000003")); // another day's
}

void TestReceiptsScreen::cashiersDayIsShownAndClosed()
{
    CashierDayScreen browsing(t->context(false));
    QVERIFY(!control<QPushButton>(&browsing, "btnCloseDay")->isEnabled());

    CashierDayScreen screen(t->context(true));
    auto* cashiers = control<QComboBox>(&screen, "cmbCashier");
    QCOMPARE(cashiers->currentText(), QString("admin")); // the operator's own day first
    QCOMPARE(cashiers->count(), 2);                      // and whoever took money that day
    auto* grid = control<QTableView>(&screen, "dbgDay");
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("现金"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("1"));
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QString("100.00"));
    QCOMPARE(control<QLabel>(&screen, "labState")->text(), QString("未日结"));
    QCOMPARE(control<QLabel>(&screen, "labCapital")->text(), QString("人民币大写：壹佰元整"));

    t->messages().answerConfirm(false); // asked first; nothing closed
    control<QPushButton>(&screen, "btnCloseDay")->click();
    QCOMPARE(t->scalar("select count(*) from cashier_day").toInt(), 0);
    control<QPushButton>(&screen, "btnCloseDay")->click();
    QCOMPARE(t->scalar("select op_code || ' ' || work_day || ' ' || total from cashier_day").toString(),
             QString("admin 2026-12-10 10000"));
    QVERIFY(control<QLabel>(&screen, "labState")->text().startsWith("已日结"));
    control<QPushButton>(&screen, "btnCloseDay")->click();
    QCOMPARE(t->messages().texts().last(), QString("admin的2026-12-10已经日结！"));

    // Another cashier's day is closed by choosing it.
    cashiers->setCurrentText("boss");
    control<QPushButton>(&screen, "btnQuery")->click();
    QCOMPARE(control<QLabel>(&screen, "labState")->text(), QString("未日结"));
    control<QPushButton>(&screen, "btnCloseDay")->click();
    QCOMPARE(t->scalar("select closed_by from cashier_day where op_code = 'boss'").toString(),
             QString("admin"));
}

void TestReceiptsScreen::cashiersDayPrintedAndExported()
{
    CashierDayScreen screen(t->context(false));
    control<QPushButton>(&screen, "btnPrint")->click();
    QCOMPARE(t->reports().last().layoutName, QString("rptCashierDay"));
    const QStringList page = t->reports().pageTexts(0);
    for (const QString& text :
         QStringList{"收银日结单", "admin", "现金", "100.00", "合计", "收据 1 张，作废 0 张，补打 0 次"})
        QVERIFY2(page.contains(text), qPrintable(text));

    control<QPushButton>(&screen, "Btnexcela")->click();
    const QList<QStringList> sheet = spreadsheetProgramRows(t->desktop().opened().last());
    QCOMPARE(sheet.value(0).value(0), QString("收银日结 admin 2026-12-10"));
    QCOMPARE(sheet.value(2), (QStringList{"付款方式", "收据张数", "作废张数", "金额"}));
    QCOMPARE(sheet.value(3), (QStringList{"现金", "1", "0", "100.00"}));
    QCOMPARE(sheet.last(), (QStringList{"合计", "1", "0", "100.00"}));
}

QTEST_MAIN(TestReceiptsScreen)
#include "tst_receiptsscreen.moc"
