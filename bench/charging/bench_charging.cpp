#include "EstateGenerator.h"
#include "ScreenBenchmarks.h"
#include "charging/AccountStatement.h"
#include "charging/BooksCheck.h"
#include "charging/FeeCollectionScreen.h"
#include "charging/MeterReadings.h"
#include "charging/MonthlyRun.h"
#include "charging/Receipt.h"
#include "charging/RegisterImport.h"
#include "core/Clock.h"
#include "db/AuditTrail.h"
#include "db/DatabaseFile.h"
#include "db/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QListView>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 10,000 owners, 20,000 rooms and a million fee records, made once for the run.
struct Estate
{
    Estate()
    {
        const QString path = dir.filePath(QStringLiteral("pelm.mdb"));
        database_file::create(path);
        QString error;
        context.db = database_file::open(path, QStringLiteral("bench"), &error);
        generateEstate(context.db, {.feeRecords = 1000000});
        context.messages = &messages;
        context.clock = &Clock::system();
        context.canWrite = true;
    }

    QTemporaryDir dir;
    SilentMessages messages;
    ScreenContext context;
};

Estate& estate()
{
    static Estate e;
    return e;
}

// The run bills every owner; the outer transaction is rolled back after each
// round, so that every round bills the same months afresh.
void BM_MonthlyRun(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    for (auto _ : state) {
        Transaction round(db);
        const monthly_run::Outcome outcome =
            monthly_run::run(db, QDate(2030, 1, 1), QDate(2030, 3, 1), QDate(2030, 3, 1));
        if (outcome.kind != monthly_run::Outcome::Kind::Billed)
            state.SkipWithError("the run billed nobody");
        state.counters["bills"] = outcome.bills;
    }
}
BENCHMARK(BM_MonthlyRun)->Unit(benchmark::kMillisecond);

// The floor of the same work: one plain INSERT … SELECT of the same bills, with
// the amounts computed in SQL.
void BM_PlainInsertSelect(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    const audit_trail::Unlogged bare(db);
    for (auto _ : state) {
        Transaction round(db);
        sql::exec(db, QStringLiteral(
                          "insert into charge_take (owner_id, type_id, should_pay, derate, payment_real, "
                          "adjusted, start_num, end_num, take_date, bill_date) "
                          "select l.owner_id, 1, 3 * 350 * coalesce(sum(r.build_area), 0) / 1000 * 10, 0, "
                          "0, 0, '2030-01-01', '2030-03-01', '2030-03-01', '2030-03-01' "
                          "from (select distinct owner_id, room_id from owner_rooms) l "
                          "left join rooms_info r on r.room_id = l.room_id group by l.owner_id"));
    }
}
BENCHMARK(BM_PlainInsertSelect)->Unit(benchmark::kMillisecond);

// `pelm check`'s books of the whole estate, after a month billed with its log:
// every record against its lines, every receipt, the months, the log's chain and
// the rows it logged. The goal: under 10 s.
void BM_CheckBooks(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    static const bool billed = [&] {
        return monthly_run::run(db, QDate(2029, 1, 1), QDate(2029, 1, 1), QDate(2029, 1, 1)).kind ==
               monthly_run::Outcome::Kind::Billed;
    }();
    if (!billed)
        state.SkipWithError("the run billed nobody");
    for (auto _ : state) {
        const QList<books_check::Fault> faults = books_check::faults(db);
        state.counters["faults"] = double(faults.size());
        state.counters["entries"] =
            sql::scalar(db, QStringLiteral("select count(*) from audit_log")).toDouble();
    }
}
BENCHMARK(BM_CheckBooks)->Unit(benchmark::kMillisecond)->Iterations(1);

// A payment at the counter: the receipt, its line and the fee record's
// payment_real, with a million fee records and 100,000 receipts of the year
// stored. Each round is rolled back, so that every round issues the same number.
void BM_IssueReceipt(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    static const bool made = [&] {
        const audit_trail::Unlogged earlier(db);
        Transaction transaction(db);
        sql::exec(db, QStringLiteral(
                          "insert into receipt (receipt_no, receipt_year, receipt_seq, owner_id, "
                          "issued_at, op_code, pay_way, total, reprints) "
                          "select '2030-' || substr('00000' || take_id, -6, 6), 2030, take_id, owner_id, "
                          "'2030-01-01 09:00:00', 'bench', '现金', 0, 0 from charge_take "
                          "where take_id <= 100000"));
        transaction.commit();
        return true;
    }();
    Q_UNUSED(made);
    const qlonglong take = sql::scalar(db, QStringLiteral("select take_id from charge_take "
                                                          "where payment_real + 100 <= should_pay limit 1"))
                               .toLongLong();
    const qlonglong owner =
        sql::scalar(db, QStringLiteral("select owner_id from charge_take where take_id = ?"), {take})
            .toLongLong();
    const QDateTime now(QDate(2030, 6, 1), QTime(10, 0));
    for (auto _ : state) {
        Transaction round(db);
        const Checked<Receipt> r = receipt_store::issue(
            db, {owner, QStringLiteral("现金"), QStringLiteral("bench"), {{take, Money::fromWhole(1)}}}, now);
        if (!r.ok())
            state.SkipWithError("the receipt was refused");
    }
}
BENCHMARK(BM_IssueReceipt)->Unit(benchmark::kMillisecond);

// Every owner's statement totals of half a year in one query, over a million fee
// records of which four in five are paid, each on its historical receipt line as
// the upgrade to receipts leaves them. The goal: under 2 s for all 10,000 owners.
void BM_EveryOwnersBalances(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    const Period half{QDate(2025, 7, 1), QDate(2025, 12, 31)};
    for (auto _ : state) {
        const QList<account_statement::Balance> all =
            account_statement::balances(db, half, QDate(2026, 12, 10));
        Money owed;
        for (const account_statement::Balance& b : all)
            owed += b.closing;
        state.counters["owners"] = double(all.size());
        state.counters["owed"] = double(owed.hundredths()) / 100;
    }
}
BENCHMARK(BM_EveryOwnersBalances)->Unit(benchmark::kMillisecond);

// 2,000 meter readings of a filled sheet taken in (checked, written and, as a
// dry run, rolled back), on the estate of a million fee records. The goal:
// under 5 s.
void BM_ImportReadings(benchmark::State& state)
{
    const QSqlDatabase& db = estate().context.db;
    static const qlonglong power = [&] {
        Transaction transaction(db);
        const qlonglong id = sql::insert(db, QStringLiteral("charge_type"),
                                         {{QStringLiteral("type_name"), QStringLiteral("电费")},
                                          {QStringLiteral("unit_price"), 60},
                                          {QStringLiteral("take_type"), QStringLiteral("表读数*单价")}});
        transaction.commit();
        return id;
    }();
    MemoryRecordSource sheet = meter_readings::sheet(db, power, std::nullopt);
    table_file::Rows rows{{meter_readings::kRoom, meter_readings::kOwner, meter_readings::kCurrent}};
    int n = 0;
    for (bool more = sheet.first(); more && rows.size() <= 2000; more = sheet.next())
        rows << QStringList{sheet.value(0).toString(), sheet.value(1).toString(), QString::number(100 + ++n)};
    for (auto _ : state) {
        const Checked<table_import::Report> report = table_import::run(
            db, rows, meter_readings::requiredHeadings(),
            meter_readings::writer(db, {power, QDate(2030, 1, 10), false}), {.dryRun = true});
        if (!report.ok() || report.value().added != 2000)
            state.SkipWithError("the readings were not all taken");
    }
}
BENCHMARK(BM_ImportReadings)->Unit(benchmark::kMillisecond);

// An office's registers taken in on a new database: a building, 5,000 rooms and
// 5,000 owners, each with a room and an opening balance (four in five owe, one
// in five holds money in advance). The goal: under 10 s.
void BM_ImportRegisters(benchmark::State& state)
{
    const table_file::Rows buildings{{QStringLiteral("大楼名称")}, {QStringLiteral("一号楼")}};
    table_file::Rows rooms{{QStringLiteral("房号"), QStringLiteral("大楼名称"), QStringLiteral("建筑面积")}};
    table_file::Rows owners{{QStringLiteral("单位名称"), QStringLiteral("联系电话"), QStringLiteral("房号"),
                             QStringLiteral("期初欠款")}};
    for (int n = 1; n <= 5000; ++n) {
        const QString room = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        rooms << QStringList{room, QStringLiteral("一号楼"), QString::number(50 + n % 70)};
        owners << QStringList{
            QStringLiteral("住户公司%1").arg(n), QStringLiteral("139%1").arg(10000000 + n), room,
            n % 5 ? QStringLiteral("%1.%2").arg(n % 900).arg(n % 100, 2, 10, QLatin1Char('0'))
                  : QStringLiteral("-%1").arg(n % 300 + 1)};
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registers.mdb"));
        database_file::create(path);
        QString error;
        const QString name = QStringLiteral("registers%1").arg(++round);
        {
            const QSqlDatabase db = database_file::open(path, name, &error);
            state.ResumeTiming();
            const register_import::Opening opening{QDate(2026, 12, 1), QStringLiteral("bench")};
            for (const auto& [kind, rows] : {std::pair{register_import::Kind::Buildings, &buildings},
                                             {register_import::Kind::Rooms, &rooms},
                                             {register_import::Kind::Owners, &owners}}) {
                const Checked<table_import::Report> report =
                    table_import::run(db, *rows, register_import::requiredHeadings(kind),
                                      register_import::writer(db, kind, opening), {});
                if (!report.ok() || !report.value().stored)
                    state.SkipWithError("the registers were not taken");
            }
            state.PauseTiming();
        }
        QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRegisters)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenFeeScreen(benchmark::State& state)
{
    estate();
    for (auto _ : state) {
        FeeCollectionScreen screen(estate().context);
        screen.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenFeeScreen)->Unit(benchmark::kMillisecond);

void BM_SwitchOwner(benchmark::State& state)
{
    FeeCollectionScreen screen(estate().context);
    screen.show();
    auto* owners = screen.findChild<QListView*>(QStringLiteral("lstOwners"));
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % owners->model()->rowCount();
        owners->setCurrentIndex(owners->model()->index(row, 1));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchOwner)->Unit(benchmark::kMillisecond);

// The records of one day, of all owners (about 3,000 of the million).
void BM_DayFilter(benchmark::State& state)
{
    FeeCollectionScreen screen(estate().context);
    screen.show();
    auto* day = screen.findChild<QDateEdit*>(QStringLiteral("dtpDate"));
    day->setDate(QDate(2025, 3, 14));
    for (auto _ : state) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(day, &enter);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DayFilter)->Unit(benchmark::kMillisecond);

// Every record of every owner: the first rows, as the grid shows them.
void BM_AllRecords(benchmark::State& state)
{
    FeeCollectionScreen screen(estate().context);
    screen.show();
    auto* all = screen.findChild<QCheckBox*>(QStringLiteral("cbxFull"));
    for (auto _ : state) {
        all->setChecked(true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        all->setChecked(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv, [] { estate(); });
}
