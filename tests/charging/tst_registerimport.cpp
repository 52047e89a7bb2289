#include "base/Owner.h"
#include "charging/Receipt.h"
#include "charging/RegisterImport.h"
#include "db/Sql.h"
#include "output/MemoryRecordSource.h"
#include "output/StatementRecordSource.h"
#include "output/TableFile.h"
#include "output/WorkbookWriter.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// An office's registers brought in: buildings, rooms, owners with their rooms
// and opening balances, from any of the files a spreadsheet program writes,
// matched by their natural keys so that a second import adds nothing.
class TestRegisterImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFileFormImportsAlike();
    void refusedRows_data();
    void refusedRows();
    void ownExportImportsBackUnchanged();

private:
    static table_import::Report import(TestDatabase& t, register_import::Kind kind,
                                       const table_file::Rows& rows, table_import::Options options = {})
    {
        const Checked<table_import::Report> report =
            table_import::run(t.db(), rows, register_import::requiredHeadings(kind),
                              register_import::writer(t.db(), kind, {QDate(2026, 12, 1), "admin"}), options);
        if (!report.ok())
            qFatal("refused: %s", qPrintable(report.refusal().text));
        return report.value();
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Everything the registers hold, in one text.
    static QString contents(TestDatabase& t)
    {
        return t
            .scalar(
                "select (select group_concat(garden_name || ':' || coalesce(cast(build_area as text), ''), ' "
                "') from "
                "(select * from garden order by garden_id) g) || ' | ' || "
                "(select group_concat(room_id || ':' || garden_id || ':' || coalesce(cast(build_area as "
                "text), ''), ' ') "
                "from (select * from rooms_info order by room_id) r) || ' | ' || "
                "(select group_concat(owner_name || ':' || coalesce(link_tel, '') || ':' || in_out, ' ') "
                "from (select * from owner_info order by owner_id) o) || ' | ' || "
                "(select group_concat(owner_id || '-' || room_id, ' ') from "
                "(select * from owner_rooms order by owner_id, room_id) l) || ' | ' || "
                "coalesce((select group_concat(owner_id || ':' || should_pay || ':' || take_date, ' ') from "
                "(select * from charge_take order by take_id) c), '') || ' | ' || "
                "coalesce((select group_concat(r.owner_id || ':' || l.amount, ' ') from receipt r join "
                "receipt_line l on l.receipt_id = r.receipt_id), '')")
            .toString();
    }

    QTemporaryDir m_dir;
};

namespace {

const table_file::Rows kBuildings{{"大楼名称", "建筑面积"}, {"一号楼", "12000.5"}, {"二号楼", ""}};
const table_file::Rows kRooms{{"房号", "大楼名称", "建筑面积", "使用面积"},
                              {"101", "一号楼", "100.5", "90"},
                              {"102", "一号楼", "80", ""},
                              {"201", "二号楼", "60", ""}};
const QString kOwnersCsv = "单位名称,联系电话,房号,期初欠款\r\n甲公司,0755-1234567,101、102,1234.56\r\n"
                           "\"乙,商行\",,201,-200\r\n丙公司,,,0\r\n";

} // namespace

void TestRegisterImport::everyFileFormImportsAlike()
{
    const table_file::Rows owners = table_file::parseCsv(kOwnersCsv);
    // The same owners as a workbook, with the heading row under a title.
    ExportDescription d;
    d.title = "住户";
    for (const QString& heading : owners[0])
        d.columns << ExportColumn::text(heading, heading);
    QList<QVariantList> cells;
    for (qsizetype r = 1; r < owners.size(); ++r) {
        QVariantList row;
        for (const QString& cell : owners[r])
            row << cell;
        cells << row;
    }
    MemoryRecordSource source(owners[0], cells);
    const QString workbook = m_dir.filePath("owners.xlsx");
    QCOMPARE(WorkbookWriter(d).write(source, workbook).outcome, WorkbookWriter::Outcome::Written);

    QStringEncoder gb18030("GB18030");
    QStringList imported;
    for (const QString& path : {file("gb.csv", gb18030.encode(kOwnersCsv)),
                                file("bom.csv", "\xEF\xBB\xBF" + kOwnersCsv.toUtf8()), workbook}) {
        TestDatabase t;
        QCOMPARE(import(t, register_import::Kind::Buildings, kBuildings).added, 2);
        QCOMPARE(import(t, register_import::Kind::Rooms, kRooms).added, 3);
        const table_import::Report report =
            import(t, register_import::Kind::Owners, table_file::read(path).value());
        QCOMPARE(report.added, 3);
        QVERIFY(report.refused.isEmpty());
        imported << contents(t);
        // The opening debts sum to the file's, to the fen; the credit is held in advance.
        QCOMPARE(
            t.scalar("select cast(sum(should_pay - payment_real) as bigint) from charge_take").toLongLong(),
            123456);
        QCOMPARE(receipt_store::onAccount(t.db(), 2), Money::fromWhole(200));

        // The same files again: nothing added, nothing changed.
        const QString before = contents(t);
        QCOMPARE(import(t, register_import::Kind::Buildings, kBuildings).unchanged, 2);
        QCOMPARE(import(t, register_import::Kind::Rooms, kRooms).unchanged, 3);
        const table_import::Report again =
            import(t, register_import::Kind::Owners, table_file::read(path).value());
        QCOMPARE(again.added + again.changed, 0);
        QCOMPARE(contents(t), before);
    }
    QCOMPARE(imported[1], imported[0]);
    QCOMPARE(imported[2], imported[0]);
    QCOMPARE(imported[0], QString("一号楼:1200050 二号楼: | 101:1:10050 102:1:8000 201:2:6000 | "
                                  "甲公司:0755-1234567:居住 乙,商行::居住 丙公司::居住 | 1-101 1-102 2-201 | "
                                  "1:123456:2026-12-01 | 2:20000"));
}

void TestRegisterImport::refusedRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<table_file::Rows>("rows");
    QTest::addColumn<QString>("reason");
    const int rooms = int(register_import::Kind::Rooms);
    const int owners = int(register_import::Kind::Owners);
    QTest::newRow("a new room without its building")
        << rooms << table_file::Rows{{"房号"}, {"301"}} << "新房间301没有填写大楼名称";
    QTest::newRow("a building not found")
        << rooms << table_file::Rows{{"房号", "大楼名称"}, {"301", "九号楼"}} << "大楼九号楼不存在";
    QTest::newRow("an area that is no number")
        << rooms << table_file::Rows{{"房号", "大楼名称", "建筑面积"}, {"301", "一号楼", "一百"}}
        << "建筑面积“一百”不是数字";
    QTest::newRow("a room too long") << rooms
                                     << table_file::Rows{{"房号", "大楼名称"}, {"12345678901", "一号楼"}}
                                     << "房号超过10个字";
    QTest::newRow("a room of an owner not found")
        << owners << table_file::Rows{{"单位名称", "房号"}, {"丁公司", "999"}} << "房号999不存在";
    QTest::newRow("an opening balance that is no number")
        << owners << table_file::Rows{{"单位名称", "期初欠款"}, {"丁公司", "很多"}}
        << "期初欠款“很多”不是数字";
    QTest::newRow("a date that is no date")
        << owners << table_file::Rows{{"单位名称", "迁入日期"}, {"丁公司", "2026-02-30"}}
        << "迁入日期“2026-02-30”不是日期";
    // A room's fee is paid by one owner: a file does not decide who.
    QTest::newRow("a room another owner pays for")
        << owners << table_file::Rows{{"单位名称", "房号"}, {"丁公司", "101"}}
        << "房号101现在由甲公司付物业费，请在住户资料的房间中决定由谁付费";
}

void TestRegisterImport::refusedRows()
{
    QFETCH(int, kind);
    QFETCH(table_file::Rows, rows);
    QFETCH(QString, reason);
    TestDatabase t;
    Estate e = t.estate();
    e.addRoom({.id = "101", .building = e.addBuilding("一号楼")});
    e.linkRoom(e.addOwner({.name = "甲公司"}), "101");
    const QString before = contents(t);
    const table_import::Report report = import(t, register_import::Kind(kind), rows);
    QCOMPARE(report.refused.size(), 1);
    QCOMPARE(report.refused.first().reason, reason);
    QCOMPARE(contents(t), before);
}

void TestRegisterImport::ownExportImportsBackUnchanged()
{
    TestDatabase t;
    Estate e = t.estate();
    e.addOwner({.name = "甲公司", .linkTel = "0755-1234567", .inDate = "2020-05-01"});
    e.addOwner({.name = "乙公司", .inOut = "搬出", .credit = "A"});
    StatementRecordSource rows(
        t.db(), owner_store::list(owner_store::Occupants::All, owner_store::OwnerOrder::ByName));
    const QString path = m_dir.filePath("export.xlsx");
    QCOMPARE(WorkbookWriter(owner_store::exported()).write(rows, path).outcome,
             WorkbookWriter::Outcome::Written);
    const QString before = contents(t);
    const table_import::Report report =
        import(t, register_import::Kind::Owners, table_file::read(path).value());
    QCOMPARE(report.unchanged, 2);
    QCOMPARE(report.added + report.changed, 0);
    QVERIFY(report.refused.isEmpty());
    QCOMPARE(contents(t), before);
}

QTEST_GUILESS_MAIN(TestRegisterImport)
#include "tst_registerimport.moc"
