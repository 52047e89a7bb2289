#include "WorkbookReader.h"
#include "charging/AdjustScreen.h"
#include "charging/MonthCloseScreen.h"
#include "charging/Receipt.h"
#include "db/Sql.h"
#include "queries/AuditLogScreen.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The screens of the books: adjustments, the month close and its reopening, the
// operations log. What they store is tested without them (tst_books); here, what
// each screen adds: its rights, its lists following what it stored, its texts.
class TestBookScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void adjustmentNeedsItsRight();
    void monthIsClosedAndOpenedAgain();
    void logIsListedFilteredPrintedAndExported();

private:
    QStringList column(QWidget* screen, const char* grid, int column) const
    {
        auto* view = control<QTableView>(screen, grid);
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
        return texts;
    }
    void click(QWidget* screen, const char* name) const { control<QPushButton>(screen, name)->click(); }

    TestDatabase* t = nullptr;
    qlonglong m_bill = 0;
};

void TestBookScreens::init()
{
    t = new TestDatabase; // the clock stands on 2026-12-10
    Estate e = t->estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    const qlonglong owner = e.addOwner({.name = "甲公司"});
    m_bill = e.addFee({.owner = owner, .type = 1, .shouldPay = "100", .date = "2026-11-05"});
    QVERIFY(receipt_store::issue(t->db(), {owner, "现金", "admin", {{m_bill, Money::fromWhole(40)}}},
                                 QDateTime(QDate(2026, 11, 20), QTime(10, 0)))
                .ok());
}

void TestBookScreens::cleanup()
{
    delete t;
}

void TestBookScreens::adjustmentNeedsItsRight()
{
    AdjustScreen browsing(t->context(false));
    QVERIFY(!control<QPushButton>(&browsing, "btnAdjust")->isEnabled());

    AdjustScreen screen(t->context());
    QCOMPARE(screen.windowTitle(), QString("费用调整"));
    control<QTableView>(&screen, "dbgBills")->selectRow(0);
    t->messages().answerText(QString("30")); // below the 40.00 paid
    t->messages().answerText(QString("面积复核"));
    click(&screen, "btnAdjust");
    QCOMPARE(t->messages().lastText(), QString("调整后的应付款不能少于已收款加减免的40.00元！"));
    t->messages().answerText(QString("120"));
    t->messages().answerText(QString("面积复核"));
    click(&screen, "btnAdjust");
    QCOMPARE(column(&screen, "dbgBills", 3), QStringList{"120.00"}); // the amount due
    QCOMPARE(column(&screen, "dbgBills", 4), QStringList{"20.00"});  // of which adjusted
    QCOMPARE(column(&screen, "dbgAdjusts", 3), QStringList{"20.00"});
    QCOMPARE(column(&screen, "dbgAdjusts", 4), QStringList{"面积复核"});
}

void TestBookScreens::monthIsClosedAndOpenedAgain()
{
    MonthReopenScreen noRight(t->context(false));
    QVERIFY(!control<QPushButton>(&noRight, "btnReopen")->isEnabled());

    MonthCloseScreen screen(t->context());
    screen.show();
    QCOMPARE(control<QDateEdit>(&screen, "dtpMonth")->date().month(), 11); // the month before today's
    QCOMPARE(control<QLabel>(&screen, "labTotals")->text(),
             QString("应收 100.00  收款 40.00  减免 0.00  调整 0.00  月末欠款 60.00"));
    t->messages().answerConfirm(true);
    click(&screen, "btnCloseMonth");
    QCOMPARE(column(&screen, "dbgMonths", 0), QStringList{"2026-11"});
    QCOMPARE(column(&screen, "dbgMonths", 5), QStringList{"60.00"});
    t->messages().answerConfirm(true);
    click(&screen, "btnCloseMonth");
    QCOMPARE(t->messages().lastText(), QString("已经月结到2026-11月，2026-11月不能再月结！"));

    MonthReopenScreen reopen(t->context());
    QCOMPARE(reopen.windowTitle(), QString("反月结"));
    QVERIFY(!control<QPushButton>(&reopen, "btnCloseMonth")->isVisibleTo(&reopen));
    control<QTableView>(&reopen, "dbgMonths")->selectRow(0);
    t->messages().answerConfirm(true);
    click(&reopen, "btnReopen");
    QCOMPARE(column(&reopen, "dbgMonths", 0), QStringList{});
    // The close screen's list follows: the month is open again.
    QTRY_COMPARE(column(&screen, "dbgMonths", 0), QStringList{});
}

void TestBookScreens::logIsListedFilteredPrintedAndExported()
{
    AuditLogScreen screen(t->context(false));
    QCOMPARE(screen.windowTitle(), QString("操作日志"));
    control<QDateEdit>(&screen, "dtpStart")->setDate(QDate(2026, 11, 1));
    auto* table = control<QComboBox>(&screen, "cmbTable");
    table->setCurrentIndex(table->findText("收费记录"));
    click(&screen, "btnQuery");
    // The fee made (as a fact, on the clock's day) and paid.
    QCOMPARE(column(&screen, "dbgTakeIn", 7), (QStringList{"新增", "修改"}));
    QCOMPARE(column(&screen, "dbgTakeIn", 2), (QStringList{"admin", "admin"}));
    control<QTableView>(&screen, "dbgTakeIn")->selectRow(1);
    QCOMPARE(control<QPlainTextEdit>(&screen, "memChanges")->toPlainText(), QString("实付款：0.00 → 40.00"));

    click(&screen, "btnPrint");
    QCOMPARE(t->reports().last().layoutName, QString("rptAudit"));
    QVERIFY(t->reports().pageTexts(0).contains("收费记录"));
    click(&screen, "Btnexcela");
    const WorkbookReader book(t->desktop().opened().last());
    QStringList header;
    for (const QString& ref : book.cellsOfRow(3))
        header << book.cell(ref)->text;
    QCOMPARE(header, (QStringList{"序号", "时间", "操作员", "工作站", "资料", "记录", "住户", "操作",
                                  "变更内容", "修改前", "修改后"}));
    QCOMPARE(book.lastRow(), 5);
}

QTEST_MAIN(TestBookScreens)
#include "tst_bookscreens.moc"
