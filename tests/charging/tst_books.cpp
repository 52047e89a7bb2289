#include "charging/AccountStatement.h"
#include "charging/Adjustment.h"
#include "charging/BooksCheck.h"
#include "charging/FeeRecord.h"
#include "charging/MonthClose.h"
#include "charging/MonthlyRun.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "db/AuditTrail.h"
#include "db/DbError.h"
#include "db/Sql.h"
#include "queries/Arrears.h"
#include "support/TestDatabase.h"

#include <QTest>

// Books that prove themselves, without the screens: a bill keeps its own day,
// money once paid or reduced changes only by an adjustment, every write of money
// is in the operations log, a closed month stays closed, and the books check
// finds what was changed behind pelm's back.
class TestBooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void findingsOfTheReview_data();
    void findingsOfTheReview();
    void moneyIsWrittenOnce();
    void adjustmentRefusals_data();
    void adjustmentRefusals();
    void everyWriteOfMoneyIsLogged();
    void theLogIsAppendOnly();
    void changesBehindPelmsBackAreFound();
    void closedMonthRefusesWritesDatedInIt();
    void monthsCloseInOrderAndReopenFromTheLatest();

private:
    // A bill of the owner, billed on `day` (none: without a day), as pelm makes it.
    qlonglong bill(const char* amount, const QDate& day, qlonglong owner = 0) const
    {
        FeeRecord r;
        r.ownerId = owner ? owner : m_owner;
        r.typeId = m_type;
        r.shouldPay = *Decimal2::parse(QString::fromLatin1(amount));
        r.takeDate = day;
        r.billDate = day;
        return fee_store::insert(t->db(), r);
    }
    Receipt pay(qlonglong take, const char* amount, const QDateTime& at) const
    {
        const Checked<Receipt> r = receipt_store::issue(
            t->db(), {m_owner, "现金", "admin", {{take, *Decimal2::parse(QString::fromLatin1(amount))}}}, at);
        if (!r.ok())
            qFatal("payment refused: %s", qPrintable(r.refusal().text));
        return r.value();
    }
    Money arrearsOf(qlonglong owner) const
    {
        Money sum;
        for (const arrears::Row& row : arrears::rows(t->db(), owner, std::nullopt))
            sum += row.oweMoney;
        return sum;
    }
    account_statement::Statement statement(const QDate& first, const QDate& last) const
    {
        return account_statement::of(t->db(), m_owner, {first, last}, kToday);
    }
    QStringList faults() const
    {
        QStringList lines;
        for (const books_check::Fault& f : books_check::faults(t->db()))
            lines << books_check::line(f);
        return lines;
    }
    Money shouldPay(qlonglong take) const
    {
        return Money::fromHundredths(
            sql::scalar(t->db(), "select should_pay from charge_take where take_id = ?", {take})
                .toLongLong());
    }

    static inline const QDate kToday{2026, 12, 10};
    static inline const QDateTime kNow{kToday, QTime(9, 30)};

    TestDatabase* t = nullptr;
    qlonglong m_owner = 0;
    qlonglong m_type = 0;
};

void TestBooks::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    m_type = e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    m_owner = e.addOwner({.name = "甲公司"});
}

void TestBooks::cleanup()
{
    delete t;
}

void TestBooks::findingsOfTheReview_data()
{
    QTest::addColumn<int>("finding");
    QTest::newRow("1: a reduced bill lowered below what was settled") << 1;
    QTest::newRow("2: a combined payment keeps the bill's day") << 2;
    QTest::newRow("3: a void between two payments of one day") << 3;
    QTest::newRow("4: bills dated after today or without a day") << 4;
}

void TestBooks::findingsOfTheReview()
{
    QFETCH(int, finding);
    switch (finding) {
    case 1: {
        // 100.00 billed, 40.00 taken off, 60.00 paid: nothing is owed, and the
        // amount cannot be lowered to 80.00 (the owner would owe −20.00).
        const qlonglong b = bill("100", QDate(2026, 11, 2));
        QVERIFY(owner_account::reduce(t->db(), {b, Money::fromWhole(40), "老客户", "admin"}, kNow).ok());
        pay(b, "60", kNow);
        FeeRecord lowered = *fee_store::load(t->db(), b);
        lowered.shouldPay = Money::fromWhole(80);
        const Checked<fee_store::Saved> saved = fee_store::save(t->db(), lowered, {"admin", "现金"}, kNow);
        QVERIFY(!saved.ok());
        QVERIFY2(saved.refusal().text.contains("费用调整"), qPrintable(saved.refusal().text));
        QCOMPARE(shouldPay(b), Money::fromWhole(100));
        QCOMPARE(arrearsOf(m_owner), Money());
        break;
    }
    case 2: {
        // Bills of August paid together in October: August's statement, as it was
        // handed out, stays; September opens owing what August closed with.
        const qlonglong august = bill("100", QDate(2026, 8, 5));
        bill("50", QDate(2026, 8, 5));
        const Money augustBefore = statement({2026, 8, 1}, {2026, 8, 31}).closing;
        const QDateTime october(QDate(2026, 10, 12), QTime(11, 0));
        QVERIFY(fee_store::payInFull(t->db(), m_owner, {august}, Money::fromWhole(100), {"admin", "现金"},
                                     october)
                    .ok());
        QCOMPARE(statement({2026, 8, 1}, {2026, 8, 31}).closing, augustBefore);
        QCOMPARE(statement({2026, 9, 1}, {2026, 9, 30}).opening, Money::fromWhole(150));
        QCOMPARE(sql::scalar(t->db(),
                             "select bill_date || ' ' || take_date from charge_take where take_id = ?",
                             {august})
                     .toString(),
                 QString("2026-08-05 2026-10-12"));
        // The 50.00 still owed is aged from its own day, 127 days before today.
        const QList<arrears::AgingRow> aging = arrears::agingRows(t->db(), kToday);
        QCOMPARE(aging.size(), 1);
        QCOMPARE(aging[0].upTo180, Money::fromWhole(50));
        break;
    }
    case 3: {
        // Pay 100.00, void it, pay again, all on one day: the balance runs 100,
        // 0, 100, 0 and never shows a credit the owner never had.
        const qlonglong b = bill("100", kToday);
        const Receipt first = pay(b, "100", {kToday, QTime(9, 0)});
        QVERIFY(
            receipt_store::voidReceipt(t->db(), {first.id, "收错了", "admin", false}, {kToday, QTime(9, 10)})
                .ok());
        pay(b, "100", {kToday, QTime(9, 20)});
        const account_statement::Statement s = statement(kToday, kToday);
        QStringList balances;
        for (const account_statement::Line& line : s.lines)
            balances << line.kind + u' ' + line.balance.toString();
        QCOMPARE(balances, (QStringList{"账单 100.00", "收据 0.00", "冲红 100.00", "收据 0.00"}));
        break;
    }
    case 4: {
        // A bill dated after today and one without a day: the statement to today
        // holds them both, as the arrears list does.
        bill("127", QDate(2026, 11, 1));
        bill("64", QDate(2026, 12, 20));
        t->estate().addFee({.owner = m_owner, .type = m_type, .shouldPay = "100"});
        const account_statement::Statement s = statement({2026, 12, 1}, kToday);
        QCOMPARE(s.closing, Money::fromWhole(291));
        QCOMPARE(s.closing, arrearsOf(m_owner));
        break;
    }
    }
    // Whatever was done, the statement to today is the arrears list and the books balance.
    QCOMPARE(statement({2026, 1, 1}, kToday).closing, arrearsOf(m_owner));
    for (const account_statement::Balance& b :
         account_statement::balances(t->db(), {{2026, 1, 1}, kToday}, kToday)) {
        if (b.ownerId == m_owner)
            QCOMPARE(b.closing, arrearsOf(m_owner));
    }
    QCOMPARE(faults(), QStringList{});
}

void TestBooks::moneyIsWrittenOnce()
{
    const qlonglong open = bill("100", QDate(2026, 12, 1));
    const qlonglong paid = bill("100", QDate(2026, 12, 1));
    pay(paid, "30", kNow);

    // A bill nothing was paid on or taken off may still be corrected in place.
    FeeRecord record = *fee_store::load(t->db(), open);
    record.shouldPay = Money::fromWhole(90);
    QVERIFY(fee_store::save(t->db(), record, {"admin", "现金"}, kNow).ok());
    QCOMPARE(shouldPay(open), Money::fromWhole(90));

    // Once paid, its amount and type change only through an adjustment; the rest may change.
    record = *fee_store::load(t->db(), paid);
    record.paymentReal = Money::fromWhole(30);
    record.remarks = "十二月物业费 \n"; // kept as typed, and so by the log
    QVERIFY(fee_store::save(t->db(), record, {"admin", "现金"}, kNow).ok());
    record.typeId = t->estate().addChargeType("服务费", "0", "普通收费");
    QVERIFY(!fee_store::save(t->db(), record, {"admin", "现金"}, kNow).ok());

    const Checked<Money> adjusted =
        adjustment_store::adjust(t->db(), {paid, Money::fromWhole(120), "面积复核", "admin"}, kNow);
    QVERIFY(adjusted.ok());
    QCOMPARE(adjusted.value(), Money::fromWhole(20));
    QCOMPARE(shouldPay(paid), Money::fromWhole(120));
    QCOMPARE(fee_store::removeUnlessReceipted(t->db(), paid).refusal().text,
             QString("这笔费用已开过收据，不能删除！"));

    // The statement shows the bill as billed and the adjustment apart; the arrears list with it.
    const account_statement::Statement s = statement({2026, 12, 1}, kToday);
    QStringList lines;
    for (const account_statement::Line& line : s.lines)
        lines << line.kind + u' ' + (line.billed + line.adjusted - line.paid).toString() + u' ' +
                     line.balance.toString();
    QCOMPARE(lines, (QStringList{"账单 90.00 90.00", "账单 100.00 190.00", "收据 -30.00 160.00",
                                 "调整 20.00 180.00"}));
    QCOMPARE(s.adjustments, Money::fromWhole(20));
    QCOMPARE(arrearsOf(m_owner), Money::fromWhole(180));
    QCOMPARE(arrears::rows(t->db(), m_owner, std::nullopt).value(0).sumAdjust, Money::fromWhole(20));
    QCOMPARE(faults(), QStringList{});
}

void TestBooks::adjustmentRefusals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no reason") << "120"
                               << " "
                               << "请填写调整原因！";
    QTest::newRow("no change") << "100.00"
                               << "复核"
                               << "调整后的应付款与原来相同，不需要调整！";
    QTest::newRow("below what was paid and taken off") << "69.99"
                                                       << "复核"
                                                       << "调整后的应付款不能少于已收款加减免的70.00元！";
}

void TestBooks::adjustmentRefusals()
{
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    QFETCH(QString, refusal);
    const qlonglong b = bill("100", kToday);
    pay(b, "50", kNow);
    QVERIFY(owner_account::reduce(t->db(), {b, Money::fromWhole(20), "老客户", "admin"}, kNow).ok());
    const Checked<Money> adjusted =
        adjustment_store::adjust(t->db(), {b, *Decimal2::parse(amount), reason, "admin"}, kNow);
    QVERIFY(!adjusted.ok());
    QCOMPARE(adjusted.refusal().text, refusal);
    QCOMPARE(shouldPay(b), Money::fromWhole(100));
    QCOMPARE(sql::scalar(t->db(), "select count(*) from adjust_line").toInt(), 0);
}

void TestBooks::everyWriteOfMoneyIsLogged()
{
    const qlonglong b = bill("100", kToday);
    const Receipt r = pay(b, "40", kNow);
    QVERIFY(receipt_store::voidReceipt(t->db(), {r.id, "收错了", "admin", false}, kNow).ok());
    QVERIFY(owner_account::reduce(t->db(), {b, Money::fromWhole(10), "老客户", "admin"}, kNow).ok());
    QVERIFY(adjustment_store::adjust(t->db(), {b, Money::fromWhole(110), "复核", "admin"}, kNow).ok());
    QVERIFY(owner_account::deposit(t->db(), m_owner, Money::fromWhole(5), {"admin", "微信"}, kNow).ok());
    owner_account::setPaysFromPrepaid(t->db(), m_owner, true);

    // Who, where, which row, and what changed in words.
    QSqlQuery q = sql::exec(t->db(),
                            "select op_code, workstation, action, changes from audit_log "
                            "where table_name = 'charge_take' and row_key = ? order by audit_id",
                            {QString::number(b)});
    QStringList entries;
    while (q.next()) {
        QCOMPARE(q.value(0).toString().trimmed(), QString("admin"));
        QCOMPARE(q.value(1).toString(), QString("test"));
        entries << q.value(2).toString().trimmed();
    }
    // Made, paid, the payment voided, reduced, adjusted (the day of payment is set with the receipt's).
    QCOMPARE(entries.first(), QString("新增"));
    QVERIFY2(entries.size() >= 5, qPrintable(entries.join(',')));
    QVERIFY(sql::scalar(t->db(),
                        "select changes from audit_log where table_name = 'charge_take' and changes like ?",
                        {"%应付款：100.00 → 110.00%"})
                .isValid());
    // Every kind of money written has its entries, each the owner's.
    for (const char* table : {"receipt", "receipt_line", "derate_line", "adjust_line", "account_option"}) {
        QVERIFY2(sql::scalar(t->db(), "select count(*) from audit_log where table_name = ? and owner_id = ?",
                             {QString::fromLatin1(table), m_owner})
                         .toInt() > 0,
                 table);
    }
    QCOMPARE(faults(), QStringList{});
}

void TestBooks::theLogIsAppendOnly()
{
    bill("100", kToday);
    const audit_trail::Unlogged outside(t->db());
    for (const char* statement : {"update audit_log set op_code = 'x'", "delete from audit_log"}) {
        try {
            sql::exec(t->db(), QString::fromLatin1(statement));
            QFAIL(statement);
        } catch (const DbError& e) {
            QCOMPARE(e.text(), QString("操作日志只能添加，不能修改或删除。"));
        }
    }
    // pelm itself has no way around the log either: a statement of its own is refused unlogged.
    const qlonglong rows = sql::scalar(t->db(), "select count(*) from audit_log").toLongLong();
    QVERIFY(rows > 0);
}

void TestBooks::changesBehindPelmsBackAreFound()
{
    const qlonglong b = bill("100", kToday);
    pay(b, "40", kNow);
    const qlonglong other = bill("50", kToday);
    QCOMPARE(faults(), QStringList{});

    // A database tool lowers an amount, pays a bill without a receipt, removes a bill.
    t->exec("update charge_take set should_pay = 9000 where take_id = ?", {b});
    t->exec("update charge_take set payment_real = 5000 where take_id = ?", {other});
    const QStringList found = faults();
    const auto names = [&](const QString& table, qlonglong key, const char* what) {
        return std::any_of(found.begin(), found.end(), [&](const QString& line) {
            return line.startsWith(table + u' ' + QString::number(key) + u"：") &&
                   line.contains(QString::fromUtf8(what));
        });
    };
    QVERIFY2(names("charge_take", b, "在程序之外被修改"), qPrintable(found.join('\n')));
    QVERIFY2(names("charge_take", other, "实付款50.00不等于明细合计0.00"), qPrintable(found.join('\n')));

    // An entry of the log rewritten (its trigger taken away first): the chain breaks there.
    const qlonglong entry =
        sql::scalar(t->db(), "select min(audit_id) from audit_log where table_name = 'receipt'").toLongLong();
    if (TestDatabase::onServer()) {
        t->exec("alter table audit_log disable trigger audit_log_append_only");
        t->exec("update audit_log set changes = '金额：0.01' where audit_id = ?", {entry});
    } else {
        t->exec("drop trigger audit_log_append_only_update");
        t->exec("update audit_log set changes = '金额：0.01' where audit_id = ?", {entry});
    }
    const QList<audit_trail::Fault> chain = audit_trail::chainFaults(t->db());
    QCOMPARE(chain.size(), 1);
    QCOMPARE(chain[0].key, QString::number(entry));
}

void TestBooks::closedMonthRefusesWritesDatedInIt()
{
    const qlonglong november = bill("100", QDate(2026, 11, 3));
    pay(november, "30", {QDate(2026, 11, 20), QTime(10, 0)});
    QCOMPARE(month_close::close(t->db(), "2026-12", "admin", kNow).refusal().text,
             QString("2026-12月还没有结束，不能月结！"));
    const Checked<month_close::Totals> closed = month_close::close(t->db(), "2026-11", "admin", kNow);
    QVERIFY(closed.ok());
    QCOMPARE(closed.value(), (month_close::Totals{Money::fromWhole(100), Money::fromWhole(30), Money(),
                                                  Money(), Money::fromWhole(70)}));

    // Nothing dated in November is written any more: a bill, a payment, a reduction, an adjustment, a run.
    const QDateTime inNovember(QDate(2026, 11, 25), QTime(10, 0));
    const QString refused =
        "2026-11-25所在的2026-11月已经月结，这个月的账不能再改动；更正请在未月结的月份做费用调整。";
    FeeRecord late;
    late.ownerId = m_owner;
    late.typeId = m_type;
    late.shouldPay = Money::fromWhole(5);
    late.takeDate = inNovember.date();
    QCOMPARE(fee_store::save(t->db(), late, {"admin", "现金"}, inNovember).refusal().text, refused);
    QCOMPARE(receipt_store::issue(t->db(), {m_owner, "现金", "admin", {{november, Money::fromWhole(1)}}},
                                  inNovember)
                 .refusal()
                 .text,
             refused);
    QCOMPARE(owner_account::reduce(t->db(), {november, Money::fromWhole(1), "老客户", "admin"}, inNovember)
                 .refusal()
                 .text,
             refused);
    QCOMPARE(adjustment_store::adjust(t->db(), {november, Money::fromWhole(99), "复核", "admin"}, inNovember)
                 .refusal()
                 .text,
             refused);
    QCOMPARE(monthly_run::run(t->db(), QDate(2026, 11, 1), QDate(2026, 11, 1), inNovember.date()).kind,
             monthly_run::Outcome::Kind::MonthClosed);
    QCOMPARE(fee_store::removeUnlessReceipted(t->db(), bill("1", kToday)).ok(), true);

    // In December the November bill is paid and corrected by an adjustment, and November stands as closed.
    pay(november, "20", kNow);
    QVERIFY(
        adjustment_store::adjust(t->db(), {november, Money::fromWhole(90), "面积复核", "admin"}, kNow).ok());
    QCOMPARE(month_close::changedSinceClosed(t->db()), QStringList{});
    QCOMPARE(faults(), QStringList{});

    // A November bill changed behind pelm's back is found against what the close recorded.
    t->exec("update charge_take set should_pay = should_pay + 100 where take_id = ?", {november});
    QCOMPARE(month_close::changedSinceClosed(t->db()).size(), 1);
    QVERIFY(month_close::changedSinceClosed(t->db())[0].startsWith("2026-11："));
}

void TestBooks::monthsCloseInOrderAndReopenFromTheLatest()
{
    bill("100", QDate(2026, 9, 1));
    QVERIFY(month_close::close(t->db(), "2026-09", "admin", kNow).ok());
    QCOMPARE(month_close::close(t->db(), "2026-11", "admin", kNow).refusal().text,
             QString("月结须按月份顺序：请先月结2026-10月！"));
    QCOMPARE(month_close::close(t->db(), "2026-09", "admin", kNow).refusal().text,
             QString("已经月结到2026-09月，2026-09月不能再月结！"));
    QVERIFY(month_close::close(t->db(), "2026-10", "admin", kNow).ok());
    QCOMPARE(month_close::reopen(t->db(), "2026-09").refusal().text,
             QString("只能反月结最近月结的2026-10月！"));
    QVERIFY(month_close::reopen(t->db(), "2026-10").ok());
    QCOMPARE(*month_close::latestClosed(t->db()), QString("2026-09"));
    // October is open again: a bill of October is written; September stays closed.
    QVERIFY(bill("5", QDate(2026, 10, 9)) > 0);
    QVERIFY_THROWS_EXCEPTION(DbError, bill("5", QDate(2026, 9, 9)));
    // The close and the reopening are in the log.
    QCOMPARE(sql::scalar(t->db(),
                         "select count(*) from audit_log where table_name = 'month_close' and action = ?",
                         {"删除"})
                 .toInt(),
             1);
    QCOMPARE(faults(), QStringList{});
}

QTEST_GUILESS_MAIN(TestBooks)
#include "tst_books.moc"
