// A copy of pelm that only writes, for the tests of several copies on one file.
//
//     pelm_concurrent_writer FILE WRITER COUNT [BUSY_TIMEOUT_MS]
//         opens FILE as pelm does and stores COUNT owners named "w<WRITER>-<n>",
//         each with one member, in a transaction apiece that also raises the tally
//         kept in garden 1 (rooms_num). Prints "ready" once the file is open and
//         starts when a line arrives on its input; then prints "ok <n>" or
//         "failed <n>\t<text>\t<detail on one line>" for each transaction, and exits 0.
//     pelm_concurrent_writer FILE pay WRITER COUNT
//         pays 1.00 on fee record 1 of owner 1 COUNT times, each on a receipt
//         issued by the operator "w<WRITER>", and voids every 50th of them again;
//         reports each payment as above.
//     pelm_concurrent_writer FILE prepaid WRITER BILL
//         pays fee record BILL of owner 1 out of the money owner 1 holds in
//         advance, once, on a receipt of the operator "w<WRITER>"; reports it
//         as above.
//     pelm_concurrent_writer FILE import READINGS.csv TYPE
//         takes the meter readings of the file in for charge type TYPE, printing
//         "row <n>" after each row, and "ok 1" when stored.
//     pelm_concurrent_writer FILE paydated DAY COUNT
//         pays 1.00 on fee record 1 of owner 1 COUNT times, each on a receipt of
//         the operator "payer" dated DAY (yyyy-MM-dd) at noon; reports each.
//     pelm_concurrent_writer FILE close MONTH
//         closes the month (yyyy-MM) as the operator "closer"; reports it as "ok 1".
//     pelm_concurrent_writer FILE hold MILLISECONDS
//         takes the write lock, prints "holding", keeps it that long, and commits.
#include "base/Member.h"
#include "base/Owner.h"
#include "charging/MeterReadings.h"
#include "charging/MonthClose.h"
#include "charging/OwnerAccount.h"
#include "charging/Receipt.h"
#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/DbError.h"
#include "db/Sql.h"
#include "output/TableFile.h"
#include "output/TableImport.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <chrono>
#include <thread>

namespace {

QTextStream out(stdout);

void storeOne(const QSqlDatabase& db, const QString& writer, int n)
{
    Transaction transaction(db);
    Owner owner;
    owner.name = u'w' + writer + u'-' + QString::number(n);
    Member member;
    member.ownerId = owner_store::insert(db, owner);
    member.name = writer + u'-' + QString::number(n);
    member_store::save(db, member);
    const int tally = sql::scalar(db, "select rooms_num from garden where garden_id = 1").toInt();
    sql::updateOne(db, "garden", {{"rooms_num", tally + 1}}, "garden_id", 1);
    transaction.commit();
}

void payOne(const QSqlDatabase& db, const QString& writer, int n)
{
    const QString op = u'w' + writer;
    const QDateTime now = QDateTime::currentDateTime();
    const Checked<Receipt> receipt =
        receipt_store::issue(db, {1, QStringLiteral("现金"), op, {{1, Money::fromWhole(1)}}}, now);
    if (!receipt.ok())
        throw DbError(receipt.refusal().text);
    if (n % 50 == 0) {
        const Checked<Receipt> voided =
            receipt_store::voidReceipt(db, {receipt.value().id, QStringLiteral("收错了"), op, false}, now);
        if (!voided.ok())
            throw DbError(voided.refusal().text);
    }
}

void payFromPrepaid(const QSqlDatabase& db, const QString& writer, qlonglong bill)
{
    const Checked<Receipt> receipt =
        owner_account::applyPrepaid(db, 1, u'w' + writer, QDateTime::currentDateTime(), {bill});
    if (!receipt.ok())
        throw DbError(receipt.refusal().text);
}

void payDated(const QSqlDatabase& db, const QDate& day)
{
    const Checked<Receipt> receipt = receipt_store::issue(
        db, {1, QStringLiteral("现金"), QStringLiteral("payer"), {{1, Money::fromWhole(1)}}},
        QDateTime(day, QTime(12, 0)));
    if (!receipt.ok())
        throw DbError(receipt.refusal().text);
}

void closeMonth(const QSqlDatabase& db, const QString& month)
{
    const Checked<month_close::Totals> closed =
        month_close::close(db, month, QStringLiteral("closer"), QDateTime::currentDateTime());
    if (!closed.ok())
        throw DbError(closed.refusal().text);
}

void importReadings(const QSqlDatabase& db, const QString& path, qlonglong type)
{
    const Checked<table_file::Rows> rows = table_file::read(path);
    if (!rows.ok())
        throw DbError(rows.refusal().text);
    table_import::Options options;
    options.progress = [](int done, int) {
        out << "row " << done << Qt::endl;
        return true;
    };
    const Checked<table_import::Report> report =
        table_import::run(db, rows.value(), meter_readings::requiredHeadings(),
                          meter_readings::writer(db, {type, QDate::currentDate(), false}), options);
    if (!report.ok() || !report.value().stored)
        throw DbError(QStringLiteral("not stored"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: " << args.value(0) << " FILE WRITER COUNT [BUSY_TIMEOUT_MS]\n";
        return 2;
    }
    const bool hold = args[2] == u"hold";
    const bool pay = args[2] == u"pay";
    const bool prepaid = args[2] == u"prepaid";
    const bool import = args[2] == u"import";
    const bool payDatedMode = args[2] == u"paydated";
    const bool close = args[2] == u"close";
    const int busyTimeout = args.size() > 4 && !pay && !prepaid && !import && !payDatedMode
                                ? args[4].toInt()
                                : database_file::kBusyTimeoutMs;
    QString error;
    QSqlDatabase db = database::open(args[1], "writer", &error, busyTimeout);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return 2;
    }
    if (hold) {
        try {
            Transaction transaction(db);
            sql::exec(db, "insert into garden (garden_name) values ('held')");
            out << "holding" << Qt::endl;
            std::this_thread::sleep_for(std::chrono::milliseconds(args[3].toInt()));
            transaction.commit();
        } catch (const DbError& e) {
            out << "failed 0\t" << e.text() << '\t' << e.detail().simplified() << Qt::endl;
            return 1;
        }
        return 0;
    }
    // All copies start writing at once, when told.
    out << "ready" << Qt::endl;
    QTextStream(stdin).readLine();
    if (import) {
        try {
            importReadings(db, args[3], args[4].toLongLong());
            out << "ok 1" << Qt::endl;
        } catch (const DbError& e) {
            out << "failed 1\t" << e.text() << Qt::endl;
        }
        return 0;
    }
    if (close) {
        try {
            closeMonth(db, args[3]);
            out << "ok 1" << Qt::endl;
        } catch (const DbError& e) {
            out << "failed 1\t" << e.text() << '\t' << e.detail().simplified() << Qt::endl;
        }
        return 0;
    }
    if (payDatedMode) {
        const QDate day = QDate::fromString(args[3], Qt::ISODate);
        for (int n = 1; n <= args[4].toInt(); ++n) {
            try {
                payDated(db, day);
                out << "ok " << n << Qt::endl;
            } catch (const DbError& e) {
                out << "failed " << n << '\t' << e.text() << '\t' << e.detail().simplified() << Qt::endl;
            }
        }
        return 0;
    }
    if (prepaid) {
        try {
            payFromPrepaid(db, args[3], args[4].toLongLong());
            out << "ok 1" << Qt::endl;
        } catch (const DbError& e) {
            out << "failed 1\t" << e.text() << '\t' << e.detail().simplified() << Qt::endl;
        }
        return 0;
    }
    const int count = args[pay ? 4 : 3].toInt();
    for (int n = 1; n <= count; ++n) {
        try {
            if (pay)
                payOne(db, args[3], n);
            else
                storeOne(db, args[2], n);
            out << "ok " << n << Qt::endl;
        } catch (const DbError& e) {
            out << "failed " << n << '\t' << e.text() << '\t' << e.detail().simplified() << Qt::endl;
        }
    }
    return 0;
}
