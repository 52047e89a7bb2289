#include "charging/DerateScreen.h"
#include "charging/OwnerAccount.h"
#include "charging/OwnerAccountScreen.h"
#include "output/SpreadsheetProgram.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The owner's account screen: the statement and the money held in advance, a
// payment settling the oldest bills, money put on account, applied and given
// back, the statement printed for the owner or a building and exported; and the
// reductions screen.
class TestOwnerAccountScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheStatementAndWhatIsHeld();
    void takesMoneyOnAccount();
    void browsingMovesNoMoney();
    void printsAndExportsTheStatement();
    void reductionsNeedTheirOwnRight();

private:
    QStringList column(QWidget* screen, const char* grid, int column) const
    {
        auto* view = control<QTableView>(screen, grid);
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
        return texts;
    }
    QString label(QWidget* screen, const char* name) const { return control<QLabel>(screen, name)->text(); }
    void click(QWidget* screen, const char* name) const { control<QPushButton>(screen, name)->click(); }

    TestDatabase* t = nullptr;
    qlonglong m_jia = 0;
};

namespace {
// Columns of the statement grid.
constexpr int kKind = 1;
constexpr int kBalance = 8;
} // namespace

void TestOwnerAccountScreen::init()
{
    t = new TestDatabase; // the clock stands on 2026-12-10
    Estate e = t->estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    const qlonglong tower = e.addBuilding("一号楼");
    e.addRoom({.id = "101", .building = tower});
    e.addRoom({.id = "102", .building = tower});
    m_jia = e.addOwner({.name = "甲公司"});
    const qlonglong yi = e.addOwner({.name = "乙公司"});
    e.linkRoom(m_jia, "101");
    e.linkRoom(yi, "102");
    e.addFee({.owner = m_jia, .type = 1, .shouldPay = "100", .date = "2026-11-01"});
    e.addFee({.owner = m_jia, .type = 1, .shouldPay = "80", .date = "2026-10-01"});
    e.addFee({.owner = yi, .type = 1, .shouldPay = "50", .date = "2026-12-01"});
}

void TestOwnerAccountScreen::cleanup()
{
    delete t;
}

void TestOwnerAccountScreen::showsTheStatementAndWhatIsHeld()
{
    OwnerAccountScreen screen(t->context());
    QCOMPARE(control<QDateEdit>(&screen, "dtpStart")->date(), QDate(2026, 1, 1));
    // 甲公司 first, by the pinyin of the names.
    QCOMPARE(column(&screen, "dbgStatement", kKind), (QStringList{"期初", "账单", "账单"}));
    QCOMPARE(column(&screen, "dbgStatement", kBalance), (QStringList{"0.00", "80.00", "180.00"}));
    QCOMPARE(label(&screen, "labPrepaid"), QString("预付款余额：0.00元"));
    QCOMPARE(
        label(&screen, "labTotals"),
        QString("期初欠款 0.00元，本期应收 180.00元，本期收款 0.00元，本期减免 0.00元，期末欠款 180.00元"));

    control<QTableView>(&screen, "dbgOwner")->selectRow(1);
    QCOMPARE(column(&screen, "dbgStatement", kBalance), (QStringList{"0.00", "50.00"}));

    // The monthly run's choice, kept per owner.
    control<QCheckBox>(&screen, "cbxAutoPrepay")->setChecked(true);
    QVERIFY(owner_account::paysFromPrepaid(t->db(), 2));
    QVERIFY(!owner_account::paysFromPrepaid(t->db(), m_jia));
}

void TestOwnerAccountScreen::takesMoneyOnAccount()
{
    OwnerAccountScreen screen(t->context());
    control<QComboBox>(&screen, "cmbPayWay")->setCurrentText("微信");

    // A payment settles the oldest bill first; the rest is held.
    t->messages().answerText(QString("abc"));
    click(&screen, "btnReceive");
    QCOMPARE(t->messages().lastText(), QString("请输入大于零的金额（最多两位小数）！"));
    t->messages().answerText(QString("200"));
    t->messages().answerConfirm(true);  // take it
    t->messages().answerConfirm(false); // no print
    t->messages().clear();
    click(&screen, "btnReceive");
    QCOMPARE(
        t->messages().texts(),
        (QStringList{"收款金额（元）：",
                     "收款200.00元（微信）：付清最早的2笔欠费共180.00元，余下20.00元转入预付款。确定收款吗？",
                     "已开出收据2026-000001，金额200.00元。要打印收据吗？"}));
    QCOMPARE(label(&screen, "labPrepaid"), QString("预付款余额：20.00元"));
    QCOMPARE(column(&screen, "dbgStatement", kKind).last(), QString("收据"));
    QCOMPARE(column(&screen, "dbgStatement", kBalance).last(), QString("0.00"));

    // Put on account, printed at once.
    t->messages().answerText(QString("30"));
    t->messages().answerConfirm(true); // print
    click(&screen, "btnDeposit");
    QCOMPARE(t->reports().last().layoutName, QString("rptReceipt"));
    QVERIFY(t->reports().pageTexts(0).contains("预存款"));
    QCOMPARE(label(&screen, "labPrepaid"), QString("预付款余额：50.00元"));

    // Given back, with a reason; more than is held is refused.
    t->messages().answerText(QString("60"));
    t->messages().answerText(QString("搬走"));
    click(&screen, "btnRefund");
    QCOMPARE(t->messages().lastText(), QString("退款金额不能超过预付款余额50.00元！"));
    t->messages().answerText(QString("50"));
    t->messages().answerText(QString("搬走"));
    t->messages().answerConfirm(false);
    click(&screen, "btnRefund");
    QCOMPARE(label(&screen, "labPrepaid"), QString("预付款余额：0.00元"));

    // Nothing held: nothing applied.
    click(&screen, "btnUsePrepaid");
    QCOMPARE(t->messages().lastText(), QString("这个住户没有预付款！"));
    QCOMPARE(t->scalar("select count(*) from receipt").toInt(), 3);
}

void TestOwnerAccountScreen::browsingMovesNoMoney()
{
    OwnerAccountScreen screen(t->context(false));
    for (const char* name : {"btnReceive", "btnDeposit", "btnUsePrepaid", "btnRefund"})
        QVERIFY2(!control<QPushButton>(&screen, name)->isEnabled(), name);
    QVERIFY(!control<QCheckBox>(&screen, "cbxAutoPrepay")->isEnabled());
    QVERIFY(control<QPushButton>(&screen, "btnPrint")->isEnabled());
}

void TestOwnerAccountScreen::printsAndExportsTheStatement()
{
    OwnerAccountScreen screen(t->context(false));
    click(&screen, "btnPrint");
    QCOMPARE(t->reports().last().layoutName, QString("rptStatement"));
    QCOMPARE(t->reports().last().report.pages.size(), 1);
    QVERIFY(t->reports().pageTexts(0).contains("住户："));

    // Every owner of the building, a page each.
    control<QComboBox>(&screen, "cmbBuilding")->setCurrentIndex(0);
    click(&screen, "btnPrintBuilding");
    QCOMPARE(t->reports().last().report.pages.size(), 2);
    QVERIFY(t->reports().pageTexts(1).contains("乙公司"));

    click(&screen, "Btnexcela");
    const QList<QStringList> sheet = spreadsheetProgramRows(t->desktop().opened().last());
    QCOMPARE(sheet.value(0).value(0), QString("对账单 甲公司 2026-01-01 至 2026-12-10"));
    QCOMPARE(sheet.value(2),
             (QStringList{"日期", "摘要", "单据/费用", "说明", "应收", "收款", "减免", "预存", "欠款余额"}));
    QCOMPARE(sheet.value(3), (QStringList{"2026-01-01", "期初", "", "期初欠款", "", "", "", "", "0.00"}));
    QCOMPARE(sheet.value(5).mid(0, 2), (QStringList{"2026-11-01", "账单"}));
    QCOMPARE(sheet.value(5).value(4), QString("100.00"));
    QCOMPARE(sheet.value(5).value(8), QString("180.00"));
}

void TestOwnerAccountScreen::reductionsNeedTheirOwnRight()
{
    DerateScreen browsing(t->context(false));
    QVERIFY(!control<QPushButton>(&browsing, "btnDerate")->isEnabled());

    DerateScreen screen(t->context());
    control<QTableView>(&screen, "dbgBills")->selectRow(0);
    t->messages().answerText(QString("120"));
    t->messages().answerText(QString("停电"));
    click(&screen, "btnDerate");
    QCOMPARE(t->messages().lastText(), QString("减免金额不能超过这笔费用的未付金额100.00元！"));
    t->messages().answerText(QString("15.5"));
    t->messages().answerText(QString("停电"));
    click(&screen, "btnDerate");
    QCOMPARE(column(&screen, "dbgBills", 6).value(0), QString("15.50"));
    QCOMPARE(column(&screen, "dbgDerates", 3), QStringList{"15.50"});
    QCOMPARE(column(&screen, "dbgDerates", 4), QStringList{"停电"});
    QCOMPARE(column(&screen, "dbgDerates", 5), QStringList{"admin"});
}

QTEST_MAIN(TestOwnerAccountScreen)
#include "tst_owneraccountscreen.moc"
