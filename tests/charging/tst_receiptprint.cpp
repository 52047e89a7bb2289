#include "../output/PdfText.h"
#include "charging/AccountStatement.h"
#include "charging/CashierDay.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "charging/ReceiptPrint.h"
#include "db/Sql.h"
#include "output/Fonts.h"
#include "output/ReportPaginator.h"
#include "output/ReportRenderer.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

// The printed receipt and the cashier's day, written as PDF files and read
// back: what a payer and an auditor find on paper.
class TestReceiptPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();
    void receiptReadsBackInTwoCopies();
    void reprintsAndVoidsAreMarked();
    void manyLinesRunOnWithTheirNumber();
    void cashiersDayReadsBack();
    void statementsOfABuildingReadBackAPageEach();

private:
    // The pages of a PDF written from `report`, blanks taken out.
    QStringList written(const PlacedReport& report)
    {
        const QString path = m_dir.filePath(QString("r%1.pdf").arg(++m_files));
        if (!ReportRenderer(report).writePdf(path))
            qFatal("the PDF was not written");
        return pdfPageTexts(path);
    }
    Receipt issue(const QString& way, QList<ReceiptLine> lines, const QDateTime& at)
    {
        const Checked<Receipt> r = receipt_store::issue(t->db(), {m_owner, way, "clerk", lines}, at);
        if (!r.ok())
            qFatal("payment refused: %s", qPrintable(r.refusal().text));
        return r.value();
    }

    QTemporaryDir m_dir;
    int m_files = 0;
    TestDatabase* t = nullptr;
    qlonglong m_owner = 0;
    qlonglong m_rent = 0;  // 480.00 for October to December
    qlonglong m_power = 0; // 72.00 for readings 1200 to 1320
};

namespace {
const QDateTime kNow(QDate(2026, 12, 10), QTime(9, 30));
}

void TestReceiptPrint::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    const qlonglong tower = e.addBuilding("一号楼");
    e.addRoom({.id = "101", .building = tower});
    e.addRoom({.id = "102", .building = tower});
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    e.addChargeType("电费", "0.6", "表读数*单价");
    m_owner = e.addOwner({.name = "甲公司"});
    e.linkRoom(m_owner, "101");
    e.linkRoom(m_owner, "102");
    m_rent = e.addFee({.owner = m_owner, .type = 1, .shouldPay = "480"});
    m_power = e.addFee({.owner = m_owner, .type = 2, .shouldPay = "72"});
    t->exec("update charge_take set start_num = ?, end_num = ? where take_id = ?",
            {"2026-10-01", "2026-12-01", m_rent});
    t->exec("update charge_take set start_num = ?, end_num = ? where take_id = ?", {"1200", "1320", m_power});
    sql::insert(t->db(), "operator", {{"op_code", "clerk"}, {"op_name", "张三"}});
}

void TestReceiptPrint::cleanup()
{
    delete t;
}

void TestReceiptPrint::receiptReadsBackInTwoCopies()
{
    const Receipt r = issue("现金", {{m_rent, Money::fromWhole(480)}, {m_power, Money::fromWhole(72)}}, kNow);
    const QString path = m_dir.filePath("receipt.pdf");
    QVERIFY(ReportRenderer(receipt_print::placed(t->db(), r, 0)).writePdf(path));
    const QList<QSizeF> sizes = pdfPageSizes(path);
    QCOMPARE(sizes.size(), 2); // A5 landscape, a page a copy
    for (const QSizeF& size : sizes) {
        QVERIFY(qAbs(size.width() - 210) < 1);
        QVERIFY(qAbs(size.height() - 148) < 1);
    }
    const QStringList pages = pdfPageTexts(path);
    QCOMPARE(pages.size(), 2);
    for (const QString& page : pages) {
        for (const char* expected :
             {"一号楼", "收据", "收据号：2026-000001", "日期：2026年12月10日", "交款人：甲公司",
              "房号：101、102", "物管费2026年10月至2026年12月480.00", "电费上次读数1200，本次读数132072.00",
              "合计：552.00", "人民币大写：伍佰伍拾贰元整", "付款方式：现金", "收款人：张三"}) {
            QVERIFY2(page.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " in " + page));
        }
        QVERIFY(!page.contains("补打"));
    }
    QVERIFY(pages[0].contains("第一联存根"));
    QVERIFY(pages[1].contains("第二联交款人"));
}

void TestReceiptPrint::reprintsAndVoidsAreMarked()
{
    const Receipt r = issue("微信", {{m_power, Money::fromHundredths(7205 - 5)}}, kNow);
    const Receipt again = receipt_store::reprint(t->db(), r.id).value();
    const Receipt third = receipt_store::reprint(t->db(), r.id).value();
    QCOMPARE(third.reprints, 2);
    const QStringList reprinted = written(receipt_print::placed(t->db(), third, third.reprints));
    QVERIFY2(reprinted[0].contains("补打第2次"), qPrintable(reprinted.join('|')));
    QVERIFY(reprinted[1].contains("补打第2次"));
    // As issued: the same number, day and amount.
    QVERIFY(reprinted[0].contains("收据号：2026-000001"));
    QVERIFY(reprinted[0].contains("人民币大写：柒拾贰元整"));
    QCOMPARE(again.total, r.total);

    const Checked<Receipt> voided =
        receipt_store::voidReceipt(t->db(), {r.id, "收错了", "clerk", false}, kNow.addSecs(600));
    QVERIFY(voided.ok());
    const QStringList reversal = written(receipt_print::placed(t->db(), voided.value(), 0));
    for (const char* expected :
         {"收据（冲红）", "冲红", "收据号：2026-000002", "电费上次读数1200，本次读数1320-72.00",
          "合计：-72.00", "人民币大写：负柒拾贰元整", "作废收据2026-000001，原因：收错了"}) {
        QVERIFY2(reversal[0].contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " in " + reversal[0]));
    }
}

void TestReceiptPrint::manyLinesRunOnWithTheirNumber()
{
    QList<ReceiptLine> lines;
    for (int i = 1; i <= 12; ++i)
        lines << ReceiptLine{t->estate().addFee({.owner = m_owner, .type = 2, .shouldPay = "10"}),
                             Money::fromWhole(10)};
    const QStringList pages = written(receipt_print::placed(t->db(), issue("现金", lines, kNow), 0));
    QCOMPARE(pages.size(), 4); // each copy on two pages
    for (int page = 0; page < 4; ++page) {
        const QString copy = page < 2 ? "第一联存根" : "第二联交款人";
        QVERIFY2(pages[page].contains("收据号2026-000001" + copy), qPrintable(pages[page]));
        QVERIFY(pages[page].contains(QString("第%1页共2页").arg(page % 2 + 1)));
    }
    QVERIFY(pages[1].contains("人民币大写：壹佰贰拾元整"));
    QVERIFY(pages[3].contains("人民币大写：壹佰贰拾元整"));
}

void TestReceiptPrint::cashiersDayReadsBack()
{
    issue("现金", {{m_rent, Money::fromWhole(480)}}, kNow);
    const Receipt wechat = issue("微信", {{m_power, Money::fromHundredths(5050)}}, kNow.addSecs(60));
    issue("现金", {{m_power, Money::fromHundredths(2150)}}, kNow.addSecs(120));
    QVERIFY(
        receipt_store::voidReceipt(t->db(), {wechat.id, "收错了", "clerk", false}, kNow.addSecs(180)).ok());
    receipt_store::reprint(t->db(), wechat.id);

    const auto day = [&] {
        MemoryRecordSource rows = cashier_day::rows(t->db(), "clerk", kNow.date());
        return written(ReportPaginator(cashier_day::layout()).paginate(rows, kNow.date())).value(0);
    };
    const QString open = day();
    for (const char* expected : {"收银日结单", "收款人：张三（clerk）", "日期：2026年12月10日", "未日结",
                                 "现金20501.50", "微信110.00", "支付宝000.00", "合计31501.50",
                                 "收据3张，作废1张，补打1次", "人民币大写：伍佰零壹元伍角"}) {
        QVERIFY2(open.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " in " + open));
    }
    QVERIFY(receipt_store::closeDay(t->db(), "clerk", kNow.date(), "boss", kNow.addSecs(3600)).ok());
    QVERIFY(day().contains("已日结（2026-12-1010:30由boss结账）"));
}

// The statements of every owner of a building in one PDF, a page each, with
// the opening balance, the lines and their running balance, and the closing
// balance and the money held in advance.
void TestReceiptPrint::statementsOfABuildingReadBackAPageEach()
{
    Estate e = t->estate();
    e.addRoom({.id = "103", .building = 1});
    const qlonglong other = e.addOwner({.name = "乙公司"});
    e.linkRoom(other, "103");
    e.addFee({.owner = other, .type = 1, .shouldPay = "100", .date = "2026-12-05"});
    t->exec("update charge_take set take_date = ?, bill_date = ? where take_id = ?",
            {"2026-11-01", "2026-11-01", m_rent});
    t->exec("update charge_take set take_date = ?, bill_date = ? where take_id = ?",
            {"2026-12-01", "2026-12-01", m_power});
    QVERIFY(owner_account::receive(t->db(), m_owner, Money::fromWhole(600), {"clerk", "现金"}, kNow).ok());

    const QList<qlonglong> owners = account_statement::ownersOfBuilding(t->db(), 1);
    QCOMPARE(owners, (QList<qlonglong>{m_owner, other}));
    const QStringList pages = written(
        account_statement::placed(t->db(), owners, {QDate(2026, 12, 1), QDate(2026, 12, 31)}, kNow.date()));
    QCOMPARE(pages.size(), 2);
    for (const char* expected :
         {"对账单", "住户：甲公司", "期间：2026-12-01至2026-12-31", "房号：101、102", "2026-12-01期初",
          "2026-12-01账单电费上次读数1200，本次读数1320", "2026-12-10收据2026-000001现金", "480.00",
          "72.00552.00", "552.0048.000.00", "期初欠款：480.00", "本期应收：72.00", "本期收款：552.00",
          "期末欠款：0.00", "预存余额：48.00", "对账单甲公司"}) {
        QVERIFY2(pages[0].contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " in " + pages[0]));
    }
    for (const char* expected :
         {"住户：乙公司", "房号：103", "2026-12-05账单", "物管费100.00", "期末欠款：100.00"}) {
        QVERIFY2(pages[1].contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " in " + pages[1]));
    }
    QVERIFY(!pages[1].contains("甲公司"));
}

QTEST_MAIN(TestReceiptPrint)
#include "tst_receiptprint.moc"
