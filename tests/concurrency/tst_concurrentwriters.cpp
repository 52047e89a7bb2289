#include "charging/BooksCheck.h"
#include "charging/MonthClose.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "db/Sql.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

// Several copies of pelm writing one file at once, each a process of its own
// (pelm_concurrent_writer) that stores owners, a member each and a raised tally,
// one transaction apiece. Whatever the contention: every transaction is reported
// stored or failed, what is stored is exactly what was reported stored (no owner
// without its member, no tally behind), and a failure tells the operator in
// Chinese. PELM_SOAK=1 writes a hundred times as much.
class TestConcurrentWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyWriteStoredOrReported_data();
    void everyWriteStoredOrReported();
    void receiptsNumberedWithoutGapOrRepeat();
    void killedCashierLeavesWholePaymentsOnly();
    void anAdvanceIsUsedOnce();
    void killedImportLeavesTheDatabaseAsItWas();
    void closingAMonthRacesItsPayments();
};

namespace {

const QString kBusy = "数据库正忙，请稍后再试。";

struct Report
{
    QList<int> stored;
    QMap<int, QString> failed; // transaction, what the operator is told
    QStringList unreadable;    // lines that are neither
};

Report readReport(const QString& output)
{
    static const QRegularExpression ok("^ok (\\d+)$");
    static const QRegularExpression failed("^failed (\\d+)\\t([^\\t]*)\\t");
    Report report;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (const QRegularExpressionMatch m = ok.match(line); m.hasMatch())
            report.stored << m.captured(1).toInt();
        else if (const QRegularExpressionMatch f = failed.match(line); f.hasMatch())
            report.failed.insert(f.captured(1).toInt(), f.captured(2));
        else
            report.unreadable << line;
    }
    return report;
}

std::unique_ptr<QProcess> start(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(PELM_WRITER), arguments);
    return process;
}

} // namespace

void TestConcurrentWriters::everyWriteStoredOrReported_data()
{
    QTest::addColumn<int>("writers");
    QTest::addColumn<int>("transactions"); // per writer
    // 0: no copy holds the lock for long. Else one copy holds it this long while
    // the writers, waiting 50 ms a try, give up on some transactions.
    QTest::addColumn<int>("holdMs");

    const int soak = qEnvironmentVariableIntValue("PELM_SOAK") ? 100 : 1;
    QTest::newRow("two copies") << 2 << 25 * soak << 0;
    QTest::newRow("four copies") << 4 << 25 * soak << 0;
    QTest::newRow("four copies, one holding the lock") << 4 << 10 << 1500;
}

void TestConcurrentWriters::everyWriteStoredOrReported()
{
    QFETCH(int, writers);
    QFETCH(int, transactions);
    QFETCH(int, holdMs);
    TestDatabase t;
    t.exec("insert into garden (garden_name, rooms_num) values ('tally', 0)");

    std::vector<std::unique_ptr<QProcess>> copies;
    for (int w = 1; w <= writers; ++w) {
        QStringList arguments{t.path(), QString::number(w), QString::number(transactions)};
        if (holdMs > 0)
            arguments << "50";
        copies.push_back(start(arguments));
    }
    // Every copy has opened the file before any writes.
    for (const auto& copy : copies) {
        QVERIFY(copy->waitForReadyRead(60000));
        QCOMPARE(copy->readLine().trimmed(), QByteArray("ready"));
    }
    std::unique_ptr<QProcess> holder;
    if (holdMs > 0) {
        holder = start({t.path(), "hold", QString::number(holdMs)});
        QVERIFY(holder->waitForReadyRead(60000));
        QCOMPARE(holder->readLine().trimmed(), QByteArray("holding"));
    }
    for (const auto& copy : copies) {
        copy->write("go\n");
        QVERIFY(copy->waitForBytesWritten(10000));
    }

    int stored = 0;
    int failed = 0;
    for (int w = 1; w <= writers; ++w) {
        QProcess& copy = *copies[std::size_t(w - 1)];
        QVERIFY2(copy.waitForFinished(30 * 60 * 1000), qPrintable(copy.errorString()));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        const Report report = readReport(QString::fromUtf8(copy.readAllStandardOutput()));
        QCOMPARE(report.unreadable, QStringList());
        // Every transaction is reported once, stored or failed.
        QList<int> reported = report.stored + report.failed.keys();
        std::sort(reported.begin(), reported.end());
        QList<int> all;
        for (int n = 1; n <= transactions; ++n)
            all << n;
        QCOMPARE(reported, all);
        // The owners stored are exactly those reported stored, each with its member.
        QStringList expected;
        for (int n : report.stored)
            expected << u'w' + QString::number(w) + u'-' + QString::number(n);
        expected.sort();
        QStringList found;
        QSqlQuery q = sql::exec(t.db(),
                                "select o.owner_name, count(m.member_id) from owner_info o "
                                "left join member m on m.owner_id = o.owner_id "
                                "where o.owner_name like ? group by o.owner_id order by o.owner_name",
                                {QString(u'w' + QString::number(w) + u"-%")});
        while (q.next()) {
            QCOMPARE(q.value(1).toInt(), 1);
            found << q.value(0).toString();
        }
        QCOMPARE(found, expected);
        for (const QString& text : report.failed)
            QCOMPARE(text, kBusy);
        stored += int(report.stored.size());
        failed += int(report.failed.size());
    }
    if (holder) {
        QVERIFY(holder->waitForFinished(60000));
        QCOMPARE(holder->exitCode(), 0);
        // The writers gave up on what the lock held back, and said so.
        QVERIFY(failed > 0);
    } else {
        QCOMPARE(failed, 0);
    }
    QCOMPARE(t.scalar("select count(*) from member").toInt(), stored);
    QCOMPARE(t.scalar("select rooms_num from garden where garden_id = 1").toInt(), stored);
    if (!TestDatabase::onServer())
        QCOMPARE(t.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    qInfo("%d transactions stored, %d reported failed", stored, failed);
}

// Two cashiers pay 5,000 times each on one database, voiding every 50th payment
// again: the year's receipts are numbered 1 to 10,200 with no gap and no repeat,
// every fee record's payment_real is the sum of its receipt lines, and each
// cashier's day comes to what the receipts that stand paid.
void TestConcurrentWriters::receiptsNumberedWithoutGapOrRepeat()
{
    const int payments = 5000;
    TestDatabase t;
    Estate e = t.estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    const qlonglong owner = e.addOwner({.name = "甲公司"});
    e.addFee({.owner = owner, .type = 1, .shouldPay = "100000"});

    std::vector<std::unique_ptr<QProcess>> cashiers;
    for (int w = 1; w <= 2; ++w)
        cashiers.push_back(start({t.path(), "pay", QString::number(w), QString::number(payments)}));
    for (const auto& cashier : cashiers) {
        QVERIFY(cashier->waitForReadyRead(60000));
        QCOMPARE(cashier->readLine().trimmed(), QByteArray("ready"));
    }
    for (const auto& cashier : cashiers) {
        cashier->write("go\n");
        QVERIFY(cashier->waitForBytesWritten(10000));
    }
    for (const auto& cashier : cashiers) {
        QVERIFY(cashier->waitForFinished(30 * 60 * 1000));
        QCOMPARE(cashier->exitCode(), 0);
        const Report report = readReport(QString::fromUtf8(cashier->readAllStandardOutput()));
        QCOMPARE(report.failed, (QMap<int, QString>{}));
        QCOMPARE(report.stored.size(), payments);
    }

    const int issued = 2 * payments + 2 * (payments / 50); // payments and their voids
    QSqlQuery numbers =
        sql::exec(t.db(), "select receipt_year, count(*), count(distinct receipt_seq), "
                          "min(receipt_seq), max(receipt_seq) from receipt group by receipt_year");
    QVERIFY(numbers.next());
    QCOMPARE(numbers.value(0).toInt(), QDate::currentDate().year());
    QCOMPARE(numbers.value(1).toInt(), issued);
    QCOMPARE(numbers.value(2).toInt(), issued);
    QCOMPARE(numbers.value(3).toInt(), 1);
    QCOMPARE(numbers.value(4).toInt(), issued);
    QVERIFY(!numbers.next());
    numbers.finish();

    QCOMPARE(receipt_store::unbalancedRecords(t.db()), QList<qlonglong>{});
    const Money standing = Money::fromWhole(2 * (payments - payments / 50));
    QCOMPARE(t.scalar("select payment_real from charge_take where take_id = 1").toLongLong(),
             standing.hundredths());
    Money days;
    for (const char* op : {"w1", "w2"})
        days += receipt_store::dayTotals(t.db(), op, QDate::currentDate()).total;
    QCOMPARE(days, standing);
    QCOMPARE(
        t.scalar("select cast(sum(r.total) as bigint) from receipt r where r.voids_id is null and not exists "
                 "(select 1 from receipt v where v.voids_id = r.receipt_id)")
            .toLongLong(),
        standing.hundredths());
}

// A cashier's process killed at any moment of its payments: each payment is
// there whole (the receipt, its line and the record's amount) or not at all,
// every payment reported is there, and the numbers go on without a gap.
void TestConcurrentWriters::killedCashierLeavesWholePaymentsOnly()
{
    TestDatabase t;
    Estate e = t.estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    const qlonglong owner = e.addOwner({.name = "甲公司"});
    e.addFee({.owner = owner, .type = 1, .shouldPay = "100000"});

    int reported = 0;
    for (int round = 1; round <= 5; ++round) {
        const auto cashier = start({t.path(), "pay", "1", "100000"});
        QVERIFY(cashier->waitForReadyRead(60000));
        QCOMPARE(cashier->readLine().trimmed(), QByteArray("ready"));
        cashier->write("go\n");
        QVERIFY(cashier->waitForBytesWritten(10000));
        // Killed after a few payments, a little later each round, mid-payment as likely as not.
        QByteArray output;
        while (output.count('\n') < 10 * round && cashier->waitForReadyRead(60000))
            output += cashier->readAllStandardOutput();
        QTest::qSleep(3 * round);
        cashier->kill();
        QVERIFY(cashier->waitForFinished(60000));
        output += cashier->readAllStandardOutput();
        const Report report = readReport(QString::fromUtf8(output));
        QCOMPARE(report.failed, (QMap<int, QString>{}));
        reported += int(report.stored.size());
    }

    QCOMPARE(receipt_store::unbalancedRecords(t.db()), QList<qlonglong>{});
    QCOMPARE(t.scalar("select count(*) from receipt r where not exists "
                      "(select 1 from receipt_line l where l.receipt_id = r.receipt_id)")
                 .toInt(),
             0);
    QCOMPARE(t.scalar("select count(*) from receipt r where r.total <> "
                      "(select sum(l.amount) from receipt_line l where l.receipt_id = r.receipt_id)")
                 .toInt(),
             0);
    // A payment whose report the kill cut off may be stored; none reported is missing.
    const int stored = t.scalar("select count(*) from receipt where voids_id is null").toInt();
    QVERIFY2(stored >= reported && stored <= reported + 5,
             qPrintable(QString("%1 stored, %2 reported").arg(stored).arg(reported)));
    const int issued = t.scalar("select count(*) from receipt").toInt();
    QCOMPARE(t.scalar("select max(receipt_seq) from receipt").toInt(), issued);
    QCOMPARE(t.scalar("select count(distinct receipt_seq) from receipt").toInt(), issued);
}

// Two workstations pay two different bills out of the same 100.00 held in
// advance at the same moment, round after round: each round exactly one of them
// does, the other is refused, and the money held never goes below nothing.
void TestConcurrentWriters::anAdvanceIsUsedOnce()
{
    TestDatabase t;
    Estate e = t.estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    const qlonglong owner = e.addOwner({.name = "甲公司"});
    const int rounds = 10;
    for (int round = 1; round <= rounds; ++round) {
        const qlonglong first = e.addFee({.owner = owner, .type = 1, .shouldPay = "100"});
        const qlonglong second = e.addFee({.owner = owner, .type = 1, .shouldPay = "100"});
        QVERIFY(owner_account::deposit(t.db(), owner, Money::fromWhole(100), {"clerk", "现金"},
                                       QDateTime::currentDateTime())
                    .ok());
        QCOMPARE(receipt_store::onAccount(t.db(), owner), Money::fromWhole(100));
        std::vector<std::unique_ptr<QProcess>> desks;
        for (const qlonglong bill : {first, second})
            desks.push_back(start({t.path(), "prepaid", QString::number(bill), QString::number(bill)}));
        for (const auto& desk : desks) {
            QVERIFY(desk->waitForReadyRead(60000));
            QCOMPARE(desk->readLine().trimmed(), QByteArray("ready"));
        }
        for (const auto& desk : desks) {
            desk->write("go\n");
            QVERIFY(desk->waitForBytesWritten(10000));
        }
        QStringList outcomes;
        for (const auto& desk : desks) {
            QVERIFY(desk->waitForFinished(60000));
            QCOMPARE(desk->exitCode(), 0);
            outcomes << QString::fromUtf8(desk->readAllStandardOutput()).section(u'\t', 0, 1).trimmed();
        }
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{"failed 1\t这个住户没有预付款！", "ok 1"}));
        QCOMPARE(receipt_store::onAccount(t.db(), owner), Money());
        QCOMPARE(t.scalar("select count(*) from charge_take where take_id in (?, ?) and payment_real = 10000",
                          {first, second})
                     .toInt(),
                 1);
    }
    QCOMPARE(receipt_store::unbalancedRecords(t.db()), QList<qlonglong>{});
    QCOMPARE(t.scalar("select count(*) from receipt where pay_way = '预付款'").toInt(), rounds);
}

// An import of 2,000 readings killed half-way, a little later each round:
// the database holds none of its rows, and is sound.
void TestConcurrentWriters::killedImportLeavesTheDatabaseAsItWas()
{
    TestDatabase t;
    Estate e = t.estate();
    const qlonglong power = e.addChargeType("电费", "0.6", "表读数*单价");
    const qlonglong tower = e.addBuilding("一号楼");
    QByteArray csv = "房号,本次读数\n";
    for (int n = 1; n <= 2000; ++n) {
        const QString room = QString("R%1").arg(n, 4, 10, QChar('0'));
        e.addRoom({.id = room, .building = tower});
        e.linkRoom(e.addOwner({.name = room}), room);
        csv += room.toUtf8() + "," + QByteArray::number(n) + "\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("readings.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
    file.close();

    for (int round = 1; round <= 3; ++round) {
        const auto importer = start({t.path(), "import", path, QString::number(power)});
        QVERIFY(importer->waitForReadyRead(60000));
        QCOMPARE(importer->readLine().trimmed(), QByteArray("ready"));
        importer->write("go\n");
        QVERIFY(importer->waitForBytesWritten(10000));
        // Killed after some hundreds of rows, later each round.
        QByteArray output;
        while (output.count('\n') < 400 * round && importer->waitForReadyRead(60000))
            output += importer->readAllStandardOutput();
        importer->kill();
        QVERIFY(importer->waitForFinished(60000));
        output += importer->readAllStandardOutput();
        QVERIFY2(output.count('\n') >= 400 * round, output.constData());
        QVERIFY2(!output.contains("ok 1"), "the import ended before it was killed");
        QCOMPARE(t.scalar("select count(*) from charge_take").toInt(), 0);
    }
    if (!TestDatabase::onServer())
        QCOMPARE(t.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

// A month closed on one workstation while another takes payments dated in it,
// ten rounds: every payment is stored before the close and counted in what the
// close recorded, or refused as the month is closed; never stored after it.
void TestConcurrentWriters::closingAMonthRacesItsPayments()
{
    constexpr int kPayments = 30;
    for (int round = 1; round <= 10; ++round) {
        TestDatabase t;
        Estate e = t.estate();
        e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
        const qlonglong owner = e.addOwner({.name = "甲公司"});
        e.addFee({.owner = owner, .type = 1, .shouldPay = "1000", .date = "2026-11-03"});

        std::unique_ptr<QProcess> payer =
            start({t.path(), "paydated", "2026-11-20", QString::number(kPayments)});
        std::unique_ptr<QProcess> closer = start({t.path(), "close", "2026-11"});
        for (QProcess* copy : {payer.get(), closer.get()}) {
            QVERIFY(copy->waitForReadyRead(60000));
            QCOMPARE(copy->readLine().trimmed(), QByteArray("ready"));
        }
        for (QProcess* copy : {payer.get(), closer.get()}) {
            copy->write("go\n");
            QVERIFY(copy->waitForBytesWritten(10000));
        }
        for (QProcess* copy : {payer.get(), closer.get()}) {
            QVERIFY(copy->waitForFinished(5 * 60 * 1000));
            QCOMPARE(copy->exitCode(), 0);
        }
        const Report closed = readReport(QString::fromUtf8(closer->readAllStandardOutput()));
        QCOMPARE(closed.stored, QList<int>{1});
        const Report paid = readReport(QString::fromUtf8(payer->readAllStandardOutput()));
        QCOMPARE(paid.unreadable, QStringList());
        QCOMPARE(paid.stored.size() + paid.failed.size(), kPayments);
        // Stored first, refused from the close on.
        for (const int n : paid.stored)
            QVERIFY(paid.failed.isEmpty() || n < paid.failed.firstKey());
        for (const QString& text : paid.failed)
            QVERIFY2(text.contains("已经月结"), qPrintable(text));
        QCOMPARE(t.scalar("select receipts from month_close where month = '2026-11'").toLongLong(),
                 Money::fromWhole(paid.stored.size()).hundredths());
        QCOMPARE(month_close::changedSinceClosed(t.db()), QStringList{});
        QCOMPARE(books_check::faults(t.db()).size(), 0);
    }
}

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "tst_concurrentwriters.moc"
