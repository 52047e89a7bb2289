#include "charging/AccountStatement.h"
#include "charging/FeeRecord.h"
#include "charging/MonthlyRun.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "db/Sql.h"
#include "queries/Arrears.h"
#include "support/TestDatabase.h"

#include <QTest>

// The owner's account without the screens: payments shared out oldest first,
// money held in advance received, applied and given back, reductions, and the
// statement whose closing balance is what the arrears list shows. After every
// step payment_real and derate are the sums of their lines.
class TestOwnerAccount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void paymentsSettleOldestFirst_data();
    void paymentsSettleOldestFirst();
    void chosenBillsAreSettledFirst();
    void prepaidMoneyIsReceivedAppliedAndGivenBack();
    void prepaidRefusals_data();
    void prepaidRefusals();
    void reductions();
    void reductionRefusals_data();
    void reductionRefusals();
    void monthlyRunPaysFromPrepaidForOwnersWhoChose();
    void statementLineByLine();
    void everyOwnersBalancesMatchTheirStatementsAndArrears();

private:
    Money paid(qlonglong takeId) const
    {
        return Money::fromHundredths(
            sql::scalar(t->db(), "select payment_real from charge_take where take_id = ?", {takeId})
                .toLongLong());
    }
    Money held() const { return receipt_store::onAccount(t->db(), m_owner); }
    Receipt take(const char* amount, const QList<qlonglong>& chosen = {}, const QDateTime& at = kNow)
    {
        const Checked<Receipt> r = owner_account::receive(
            t->db(), m_owner, *Decimal2::parse(QString::fromLatin1(amount)), {"clerk", "现金"}, at, chosen);
        if (!r.ok())
            qFatal("payment refused: %s", qPrintable(r.refusal().text));
        return r.value();
    }
    void balanced() const
    {
        QCOMPARE(receipt_store::unbalancedRecords(t->db()), QList<qlonglong>{});
        QCOMPARE(owner_account::unbalancedReductions(t->db()), QList<qlonglong>{});
    }
    // What the owner owes by the arrears list: every type's due − paid − taken off.
    Money arrearsOf(qlonglong owner) const
    {
        Money sum;
        for (const arrears::Row& row : arrears::rows(t->db(), owner, std::nullopt))
            sum += row.oweMoney;
        return sum;
    }

    static inline const QDateTime kNow{QDate(2026, 3, 15), QTime(10, 0)};

    TestDatabase* t = nullptr;
    qlonglong m_owner = 0;
    qlonglong m_march = 0;    // 100.00, billed 2026-03-01
    qlonglong m_january = 0;  // 80.00, billed 2026-01-01
    qlonglong m_january2 = 0; // 20.00, billed 2026-01-01, a later number
};

void TestOwnerAccount::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    m_owner = e.addOwner({.name = "甲公司"});
    m_march = e.addFee({.owner = m_owner, .type = 1, .shouldPay = "100", .date = "2026-03-01"});
    m_january = e.addFee({.owner = m_owner, .type = 1, .shouldPay = "80", .date = "2026-01-01"});
    m_january2 = e.addFee({.owner = m_owner, .type = 1, .shouldPay = "20", .date = "2026-01-01"});
}

void TestOwnerAccount::cleanup()
{
    delete t;
}

void TestOwnerAccount::paymentsSettleOldestFirst_data()
{
    // Payments one after another; "void" voids the one before.
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QStringList>("settled"); // paid of January, January 2, March, and held on account
    QTest::newRow("exact") << QStringList{"200"} << QStringList{"80.00", "20.00", "100.00", "0.00"};
    QTest::newRow("overpaid") << QStringList{"250.50"} << QStringList{"80.00", "20.00", "100.00", "50.50"};
    QTest::newRow("underpaid") << QStringList{"90"} << QStringList{"80.00", "10.00", "0.00", "0.00"};
    QTest::newRow("in parts") << QStringList{"90", "30"} << QStringList{"80.00", "20.00", "20.00", "0.00"};
    QTest::newRow("a void in between")
        << QStringList{"90", "void", "120"} << QStringList{"80.00", "20.00", "20.00", "0.00"};
    QTest::newRow("an overpayment voided")
        << QStringList{"250", "void", "50"} << QStringList{"50.00", "0.00", "0.00", "0.00"};
}

void TestOwnerAccount::paymentsSettleOldestFirst()
{
    QFETCH(QStringList, payments);
    QFETCH(QStringList, settled);
    qlonglong last = 0;
    for (const QString& payment : payments) {
        if (payment == "void") {
            QVERIFY(receipt_store::voidReceipt(t->db(), {last, "付错了", "clerk", false}, kNow).ok());
            continue;
        }
        last = take(qPrintable(payment)).id;
    }
    QCOMPARE((QStringList{paid(m_january).toString(), paid(m_january2).toString(), paid(m_march).toString(),
                          held().toString()}),
             settled);
    balanced();
}

void TestOwnerAccount::chosenBillsAreSettledFirst()
{
    // The receipt lists what it settled: the chosen bill, then the rest on account.
    const Receipt r = take("130", {m_march});
    const QList<ReceiptLine> lines = receipt_store::lines(t->db(), r.id);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].takeId, m_march);
    QCOMPARE(lines[0].amount, Money::fromWhole(100));
    QVERIFY(lines[1].isOnAccount());
    QCOMPARE(lines[1].amount, Money::fromWhole(30));
    QCOMPARE(paid(m_january), Money());
    QCOMPARE(r.total, Money::fromWhole(130));

    // Another owner's bill is never paid from this owner's money: refused, nothing stored.
    const qlonglong other = t->estate().addOwner({.name = "乙公司"});
    const qlonglong theirs = t->estate().addFee({.owner = other, .type = 1, .shouldPay = "10"});
    const int receipts = t->scalar("select count(*) from receipt").toInt();
    QCOMPARE(owner_account::receive(t->db(), m_owner, Money::fromWhole(10), {"clerk", "现金"}, kNow, {theirs})
                 .refusal()
                 .text,
             "这笔费用不是这个住户的！");
    QCOMPARE(owner_account::applyPrepaid(t->db(), m_owner, "clerk", kNow, {theirs}).refusal().text,
             "这笔费用不是这个住户的！");
    QCOMPARE(t->scalar("select count(*) from receipt").toInt(), receipts);
    QCOMPARE(paid(theirs), Money());
    balanced();
}

void TestOwnerAccount::prepaidMoneyIsReceivedAppliedAndGivenBack()
{
    // Every bill paid, then 300 more on account.
    take("200");
    const Receipt advance = take("300");
    QCOMPARE(receipt_store::lines(t->db(), advance.id).size(), 1);
    QCOMPARE(held(), Money::fromWhole(300));

    const qlonglong april = t->estate().addFee({.owner = m_owner, .type = 1, .shouldPay = "120"});
    const Checked<Receipt> applied = owner_account::applyPrepaid(t->db(), m_owner, "clerk", kNow);
    QVERIFY(applied.ok());
    QCOMPARE(applied.value().payWay, owner_account::prepaidWay());
    QCOMPARE(applied.value().total, Money()); // no money changes hands
    QCOMPARE(paid(april), Money::fromWhole(120));
    QCOMPARE(t->scalar("select if_prep from charge_take where take_id = ?", {april}).toString(), "是");
    QCOMPARE(held(), Money::fromWhole(180));
    // Nothing left to pay.
    QCOMPARE(owner_account::applyPrepaid(t->db(), m_owner, "clerk", kNow).refusal().text,
             "没有需要用预付款支付的费用！");

    // The advance has been used in part: voiding it would take back money that is gone.
    const int receipts = t->scalar("select count(*) from receipt").toInt();
    QCOMPARE(receipt_store::voidReceipt(t->db(), {advance.id, "错收", "clerk", true}, kNow).refusal().text,
             "这张收据预存的款项已经使用或退还，不能作废！");
    QCOMPARE(t->scalar("select count(*) from receipt").toInt(), receipts);

    const Checked<Receipt> back =
        owner_account::refund(t->db(), m_owner, Money::fromWhole(80), {"clerk", "银行转账"}, "搬走", kNow);
    QVERIFY(back.ok());
    QCOMPARE(back.value().total, -Money::fromWhole(80));
    QCOMPARE(held(), Money::fromWhole(100));

    // Held = received on account − applied − given back, over every owner.
    QCOMPARE(t->scalar("select sum(l.amount) from receipt_line l where l.take_id is null").toLongLong(),
             10000);
    // The cashier's day counts what came in and went out, nothing for money only moved.
    QCOMPARE(receipt_store::dayTotals(t->db(), "clerk", kNow.date()).total, Money::fromWhole(420));
    QCOMPARE(receipt_store::dayTotals(t->db(), "clerk", kNow.date())
                 .byWay.value(owner_account::prepaidWay())
                 .amount,
             Money());
    balanced();
}

void TestOwnerAccount::prepaidRefusals_data()
{
    QTest::addColumn<QString>("action"); // apply, or refund with an amount, a way and a reason
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nothing held") << "apply"
                                  << ""
                                  << ""
                                  << ""
                                  << "这个住户没有预付款！";
    QTest::newRow("more back than held") << "refund"
                                         << "50.01"
                                         << "现金"
                                         << "搬走"
                                         << "退款金额不能超过预付款余额50.00元！";
    QTest::newRow("nothing back") << "refund"
                                  << "0"
                                  << "现金"
                                  << "搬走"
                                  << "退款金额须大于零！";
    QTest::newRow("no way") << "refund"
                            << "10"
                            << ""
                            << "搬走"
                            << "请选择付款方式！";
    QTest::newRow("no reason") << "refund"
                               << "10"
                               << "现金"
                               << " "
                               << "请填写退款原因！";
}

void TestOwnerAccount::prepaidRefusals()
{
    QFETCH(QString, action);
    QFETCH(QString, amount);
    QFETCH(QString, way);
    QFETCH(QString, reason);
    QFETCH(QString, refusal);
    const qlonglong other = t->estate().addOwner({.name = "乙公司"});
    if (action == "apply") {
        QCOMPARE(owner_account::applyPrepaid(t->db(), other, "clerk", kNow).refusal().text, refusal);
        return;
    }
    QVERIFY(owner_account::receive(t->db(), other, Money::fromWhole(50), {"clerk", "现金"}, kNow).ok());
    const int receipts = t->scalar("select count(*) from receipt").toInt();
    QCOMPARE(owner_account::refund(t->db(), other, *Decimal2::parse(amount), {"clerk", way}, reason, kNow)
                 .refusal()
                 .text,
             refusal);
    QCOMPARE(t->scalar("select count(*) from receipt").toInt(), receipts);
    QCOMPARE(receipt_store::onAccount(t->db(), other), Money::fromWhole(50));
}

void TestOwnerAccount::reductions()
{
    take("50", {m_march});
    QVERIFY(owner_account::reduce(t->db(), {m_march, Money::fromWhole(30), "停电三天", "boss"}, kNow).ok());
    QCOMPARE(t->scalar("select derate from charge_take where take_id = ?", {m_march}).toLongLong(), 3000);
    QCOMPARE(t->scalar("select op_code from derate_line where take_id = ?", {m_march}).toString(), "boss");
    // What is taken off is owed no more, and is not paid either.
    QCOMPARE(arrearsOf(m_owner), Money::fromWhole(120));
    QCOMPARE(arrears::rows(t->db(), m_owner, std::nullopt).first().sumDerate, Money::fromWhole(30));
    QCOMPARE(fee_store::stillDue(t->db(), {m_march}), Money::fromWhole(20));
    QCOMPARE(
        owner_account::shareOut(t->db(), m_owner, Money::fromWhole(200), {m_march}).value().first().amount,
        Money::fromWhole(20));
    QCOMPARE(
        receipt_store::issue(t->db(), {m_owner, "现金", "clerk", {{m_march, Money::fromWhole(21)}}}, kNow)
            .refusal()
            .text,
        "实付款不需要付这么多！");
    QCOMPARE(fee_store::removeUnlessReceipted(t->db(), m_january).ok(), true);
    QCOMPARE(owner_account::reduce(t->db(), {m_january2, Money::fromWhole(20), "免", "boss"}, kNow).ok(),
             true);
    QCOMPARE(fee_store::removeUnlessReceipted(t->db(), m_january2).refusal().text,
             "这笔费用已有减免记录，不能删除！");
    balanced();
}

void TestOwnerAccount::reductionRefusals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nothing") << "0"
                             << "停电"
                             << "减免金额须大于零！";
    QTest::newRow("no reason") << "10"
                               << ""
                               << "请填写减免原因！";
    QTest::newRow("more than is left") << "50.01"
                                       << "停电"
                                       << "减免金额不能超过这笔费用的未付金额50.00元！";
}

void TestOwnerAccount::reductionRefusals()
{
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    QFETCH(QString, refusal);
    take("50", {m_march});
    QCOMPARE(owner_account::reduce(t->db(), {m_march, *Decimal2::parse(amount), reason, "boss"}, kNow)
                 .refusal()
                 .text,
             refusal);
    QCOMPARE(t->scalar("select count(*) from derate_line").toInt(), 0);
    QCOMPARE(t->scalar("select derate from charge_take where take_id = ?", {m_march}).toLongLong(), 0);
}

void TestOwnerAccount::monthlyRunPaysFromPrepaidForOwnersWhoChose()
{
    Estate e = t->estate();
    const qlonglong tower = e.addBuilding("一号楼");
    e.addRoom({.id = "101", .building = tower, .buildArea = "100"});
    e.addRoom({.id = "102", .building = tower, .buildArea = "100"});
    e.linkRoom(m_owner, "101");
    const qlonglong other = e.addOwner({.name = "乙公司"});
    e.linkRoom(other, "102");
    // Both hold 300 in advance; only 甲 chose to pay bills from it.
    take("500"); // the three old bills, and 300 on account
    QVERIFY(owner_account::receive(t->db(), other, Money::fromWhole(300), {"clerk", "现金"}, kNow).ok());
    owner_account::setPaysFromPrepaid(t->db(), m_owner, true);
    QVERIFY(owner_account::paysFromPrepaid(t->db(), m_owner));
    QVERIFY(!owner_account::paysFromPrepaid(t->db(), other));

    // 100 m² × 2.50 × 2 months = 500 each: 甲's 300 pays part of it.
    const monthly_run::Outcome outcome =
        monthly_run::run(t->db(), QDate(2026, 4, 1), QDate(2026, 5, 1), kNow.date(), "boss");
    QCOMPARE(outcome.kind, monthly_run::Outcome::Kind::Billed);
    QCOMPARE(outcome.prepaidReceipts, 1);
    QCOMPARE(outcome.prepaidTotal, Money::fromWhole(300));
    QCOMPARE(monthly_run::prepaidText(outcome), "1 户用预付款支付了 300.00 元。");
    QCOMPARE(held(), Money());
    QCOMPARE(receipt_store::onAccount(t->db(), other), Money::fromWhole(300));
    QCOMPARE(arrearsOf(m_owner), Money::fromWhole(200));
    QCOMPARE(arrearsOf(other), Money::fromWhole(500));
    QCOMPARE(t->scalar("select op_code from receipt where pay_way = '预付款'").toString(), "boss");
    balanced();

    // The next run after the operator closed his day: every owner is billed, and
    // the advance that could not be used is named with why.
    QVERIFY(owner_account::deposit(t->db(), m_owner, Money::fromWhole(100), {"clerk", "现金"}, kNow).ok());
    QVERIFY(receipt_store::closeDay(t->db(), "boss", kNow.date(), "boss", kNow).ok());
    const monthly_run::Outcome next =
        monthly_run::run(t->db(), QDate(2026, 6, 1), QDate(2026, 6, 1), kNow.date(), "boss");
    QCOMPARE(next.kind, monthly_run::Outcome::Kind::Billed);
    QCOMPARE(next.bills, 2);
    QCOMPARE(next.prepaidReceipts, 0);
    QCOMPARE(monthly_run::prepaidText(next), QString("以下 1 "
                                                     "户的预付款这次未能使用，账单已照常生成：\n甲公司：boss"
                                                     "的2026-03-15已经日结，不能再开收据或作废收据！"));
    balanced();
}

void TestOwnerAccount::statementLineByLine()
{
    // December: a bill, part of it paid. January to March: as the fixture, then payments, a void,
    // a reduction and money put on account.
    t->estate().addFee({.owner = m_owner, .type = 1, .shouldPay = "60", .date = "2025-12-01"});
    take("40", {}, QDateTime(QDate(2025, 12, 20), QTime(9, 0)));
    const Receipt wrong = take("70", {}, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    QVERIFY(receipt_store::voidReceipt(t->db(), {wrong.id, "金额错", "clerk", false},
                                       QDateTime(QDate(2026, 1, 5), QTime(9, 5)))
                .ok());
    QVERIFY(owner_account::reduce(t->db(), {m_march, Money::fromWhole(10), "维修停水", "boss"},
                                  QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
                .ok());
    take("250", {}, QDateTime(QDate(2026, 3, 10), QTime(9, 0)));

    const account_statement::Statement s =
        account_statement::of(t->db(), m_owner, {QDate(2026, 1, 1), QDate(2026, 3, 31)}, kNow.date());
    QCOMPARE(s.opening, Money::fromWhole(20));
    QStringList lines;
    for (const account_statement::Line& l : s.lines) {
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(l.day.toString(Qt::ISODate), l.kind, l.billed.toString(), l.paid.toString(),
                          l.reduced.toString(), l.prepaid.toString(), l.balance.toString());
    }
    QCOMPARE(lines, (QStringList{
                        "2026-01-01 账单 80.00 0.00 0.00 0.00 100.00",
                        "2026-01-01 账单 20.00 0.00 0.00 0.00 120.00",
                        "2026-01-05 收据 0.00 70.00 0.00 0.00 50.00",
                        "2026-01-05 冲红 0.00 -70.00 0.00 0.00 120.00",
                        "2026-03-01 账单 100.00 0.00 0.00 0.00 220.00",
                        "2026-03-02 减免 0.00 0.00 10.00 0.00 210.00",
                        "2026-03-10 收据 0.00 210.00 0.00 40.00 0.00",
                    }));
    QCOMPARE(s.closing, Money());
    QCOMPARE(s.bills, Money::fromWhole(200));
    QCOMPARE(s.payments, Money::fromWhole(210));
    QCOMPARE(s.reductions, Money::fromWhole(10));
    QCOMPARE(s.prepaidClosing, Money::fromWhole(40));
    QCOMPARE(s.lines[0].reference, "物管费");
    QCOMPARE(s.lines[5].detail, "维修停水");
    QCOMPARE(s.ownerName, "甲公司");
    QCOMPARE(s.closing, arrearsOf(m_owner));
}

void TestOwnerAccount::everyOwnersBalancesMatchTheirStatementsAndArrears()
{
    Estate e = t->estate();
    const qlonglong other = e.addOwner({.name = "乙公司"});
    e.addFee({.owner = other, .type = 1, .shouldPay = "33.33", .date = "2025-11-30"});
    e.addFee({.owner = other, .type = 1, .shouldPay = "66.67", .date = "2026-02-28"});
    e.addFee({.owner = other, .type = 1, .shouldPay = "5"}); // no bill day: owed before any period
    e.addOwner({.name = "丙公司"});                          // nothing at all
    take("90", {}, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    QVERIFY(owner_account::receive(t->db(), other, Money::fromHundredths(1234), {"clerk", "微信"},
                                   QDateTime(QDate(2025, 12, 1), QTime(9, 0)))
                .ok());
    QVERIFY(owner_account::reduce(t->db(), {m_march, Money::fromWhole(1), "x", "boss"}, kNow).ok());

    for (const Period& period :
         {Period{QDate(2026, 1, 1), QDate(2026, 12, 31)}, Period{QDate(2026, 2, 1), QDate(2026, 2, 28)}}) {
        const QList<account_statement::Balance> all =
            account_statement::balances(t->db(), period, kNow.date());
        QCOMPARE(all.size(), 3);
        for (const account_statement::Balance& b : all) {
            const account_statement::Statement s =
                account_statement::of(t->db(), b.ownerId, period, kNow.date());
            QCOMPARE(b.opening, s.opening);
            QCOMPARE(b.bills, s.bills);
            QCOMPARE(b.payments, s.payments);
            QCOMPARE(b.reductions, s.reductions);
            QCOMPARE(b.closing, s.closing);
            QCOMPARE(b.closing, b.opening + b.bills - b.payments - b.reductions);
            if (period.last.year() == 2026 && period.last.month() == 12)
                QCOMPARE(b.closing, arrearsOf(b.ownerId));
        }
    }
}

QTEST_GUILESS_MAIN(TestOwnerAccount)
#include "tst_owneraccount.moc"
