#include "charging/MeterReadings.h"
#include "db/Sql.h"
#include "output/TableFile.h"
#include "output/TableImport.h"
#include "output/WorkbookWriter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

// The month's readings in bulk: each reading becomes the fee record the fee
// screen would make, a bad row is refused with its reason, and a file is stored
// whole, with its good rows only, or not at all.
class TestMeterReadings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readingsBecomeFeeRecords();
    void refusedRows_data();
    void refusedRows();
    void theSheetComesBackFilledIn();
    void aFileIsStoredWholeOrWithItsGoodRowsOnly();
    void aReadingWithoutRoomStartsOnlyTheOwnersOneMeter_data();
    void aReadingWithoutRoomStartsOnlyTheOwnersOneMeter();

private:
    table_import::Report import(const table_file::Rows& rows, table_import::Options options = {},
                                bool acceptJumps = false)
    {
        const Checked<table_import::Report> report =
            table_import::run(t->db(), rows, meter_readings::requiredHeadings(),
                              meter_readings::writer(t->db(), {m_power, kDay, acceptJumps}), options);
        if (!report.ok())
            qFatal("refused: %s", qPrintable(report.refusal().text));
        return report.value();
    }
    int records() const { return t->scalar("select count(*) from charge_take").toInt(); }

    static inline const QDate kDay{2026, 12, 10};
    static inline const QStringList kHeadings{"房号", "住户", "本次读数", "换表"};

    TestDatabase* t = nullptr;
    qlonglong m_power = 0;
    QTemporaryDir m_dir;
};

void TestMeterReadings::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    m_power = e.addChargeType("电费", "0.6", "表读数*单价");
    const qlonglong tower = e.addBuilding("一号楼");
    for (const char* room : {"101", "102", "103", "104"})
        e.addRoom({.id = room, .building = tower});
    const qlonglong jia = e.addOwner({.name = "甲公司"});
    e.linkRoom(jia, "101");
    e.linkRoom(e.addOwner({.name = "乙公司"}), "102");
    e.linkRoom(e.addOwner({.name = "丙公司", .inOut = "搬出"}), "103");
    // 甲's meter: 100 → 150 → 200, an average use of 50.
    for (const auto& [start, end, day] :
         {std::tuple{"100", "150", "2026-10-10"}, {"150", "200", "2026-11-10"}}) {
        t->exec("insert into charge_take (owner_id, type_id, should_pay, payment_real, start_num, end_num, "
                "take_date, bill_date, remarks) values (?, ?, 3000, 0, ?, ?, ?, ?, '房号101')",
                {jia, m_power, start, end, day, day});
    }
}

void TestMeterReadings::cleanup()
{
    delete t;
}

void TestMeterReadings::readingsBecomeFeeRecords()
{
    const table_import::Report report = import({kHeadings,
                                                {"101", "甲公司", "260", ""},
                                                {"102", "", "33.5", ""},
                                                {"", "", "", ""},
                                                {"103", "", "", ""}});
    QCOMPARE(report.added, 2);
    QCOMPARE(report.unchanged, 1); // a meter not read
    QVERIFY(report.refused.isEmpty());
    QVERIFY(report.stored);
    // (260 − 200) × 0.6; 102 has no reading before: from 0.
    QCOMPARE(
        t->scalar(
             "select group_concat(start_num || '-' || end_num || ':' || should_pay || ':' || take_date || "
             "':' || remarks, ' ') from (select * from charge_take where take_date = '2026-12-10' "
             "order by take_id) x")
            .toString(),
        QString("200-260:3600:2026-12-10:房号101 0-33.5:2010:2026-12-10:房号102"));
}

void TestMeterReadings::refusedRows_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such room") << QStringList{"999", "", "10", ""} << "房号999不存在";
    QTest::newRow("nobody in it") << QStringList{"104", "", "10", ""} << "房号104没有住户";
    QTest::newRow("another owner") << QStringList{"101", "乙公司", "210", ""}
                                   << "房号101的住户是甲公司，不是乙公司";
    QTest::newRow("no number") << QStringList{"101", "", "二百一", ""} << "本次读数“二百一”不是数字";
    QTest::newRow("three decimals") << QStringList{"101", "", "210.125", ""} << "本次读数210.125超过两位小数";
    QTest::newRow("lower") << QStringList{"101", "", "190", ""}
                           << "本次读数190小于上次读数200（换了新表请在“换表”列填“是”）";
    QTest::newRow("a jump") << QStringList{"101", "", "351", ""}
                            << "用量151.00超过平均用量50.00的三倍（核实无误后可选择接受用量异常）";
}

void TestMeterReadings::refusedRows()
{
    QFETCH(QStringList, row);
    QFETCH(QString, reason);
    const int before = records();
    const table_import::Report report = import({kHeadings, row});
    QCOMPARE(report.refused.size(), 1);
    QCOMPARE(report.refused.first().reason, reason);
    QCOMPARE(report.refused.first().line, 2);
    QVERIFY(!report.stored);
    QCOMPARE(records(), before);
}

void TestMeterReadings::theSheetComesBackFilledIn()
{
    // The sheet in room order, with the last readings; a moved-out owner's room left out.
    MemoryRecordSource sheet = meter_readings::sheet(t->db(), m_power, std::nullopt);
    const QString path = m_dir.filePath("sheet.xlsx");
    QCOMPARE(WorkbookWriter(meter_readings::sheetExported("电费")).write(sheet, path).outcome,
             WorkbookWriter::Outcome::Written);
    table_file::Rows rows = table_file::read(path).value();
    QCOMPARE(rows.value(0).value(0), QString("电费抄表单"));
    QCOMPARE(rows.value(2), (QStringList{"房号", "住户", "上次读数", "本次读数", "换表"}));
    QCOMPARE(rows.value(3).mid(0, 3), (QStringList{"101", "甲公司", "200"}));
    QCOMPARE(rows.value(4).mid(0, 2), (QStringList{"102", "乙公司"}));
    QCOMPARE(rows.size(), 5);

    // The reader fills in the new readings; a meter changed starts from 0. The
    // sheet's own previous reading counts where none is stored.
    rows[3] = QStringList{"101", "甲公司", "200", "40", "是"};
    rows[4] = QStringList{"102", "乙公司", "75", "80", ""};
    const table_import::Report report = import(rows, {}, true);
    QCOMPARE(report.added, 2);
    QCOMPARE(t->scalar("select group_concat(start_num || '-' || end_num || ':' || should_pay, ' ') from "
                       "(select * from charge_take where take_date = '2026-12-10' order by take_id) x")
                 .toString(),
             QString("0-40:2400 75-80:300"));
}

void TestMeterReadings::aFileIsStoredWholeOrWithItsGoodRowsOnly()
{
    // 2,000 meters, three rows of the file bad.
    Estate e = t->estate();
    const qlonglong tower = e.addBuilding("二号楼");
    table_file::Rows file{{"抄表单"}, {}, kHeadings};
    for (int n = 1; n <= 2000; ++n) {
        const QString room = QString("B%1").arg(n, 4, 10, QChar('0'));
        e.addRoom({.id = room, .building = tower});
        e.linkRoom(e.addOwner({.name = QString("住户%1").arg(n)}), room);
        file << QStringList{room, "", QString::number(n), ""};
    }
    file[3 + 9][2] = "十";
    file[3 + 99][0] = "C0100";
    file[3 + 1999][2] = "1.999";
    const int before = records();

    table_import::Report dry = import(file, {.dryRun = true});
    QCOMPARE(dry.added, 1997);
    QCOMPARE(dry.refused.size(), 3);
    QCOMPARE(dry.refused[0].line, 13);
    QCOMPARE(dry.refused[1].reason, QString("房号C0100不存在"));
    QVERIFY(!dry.stored);
    QCOMPARE(records(), before);

    // Refused rows stop the whole file, unless the good rows alone are wanted.
    QVERIFY(!import(file).stored);
    QCOMPARE(records(), before);
    const table_import::Report good = import(file, {.goodRowsOnly = true});
    QVERIFY(good.stored);
    QCOMPARE(records(), before + 1997);
    QCOMPARE(table_import::summary(good), QString("新增 1997 行，修改 0 行，未变 0 行，错误 3 行。已保存。"));

    // The refused rows, as given and with their reasons, to mend and import again.
    const QString errors = m_dir.filePath("errors.xlsx");
    QVERIFY(table_import::writeRefused(good, errors));
    const table_file::Rows back = table_file::read(errors).value();
    QCOMPARE(back.size(), 3 + 3);
    QCOMPARE(back[2], (QStringList{"房号", "住户", "本次读数", "换表", "行号", "错误原因"}));
    QCOMPARE(back[3], (QStringList{"B0010", "", "十", "", "13", "本次读数“十”不是数字"}));

    // The same file again adds nothing.
    const table_import::Report again = import(file, {.goodRowsOnly = true});
    QCOMPARE(again.added, 0);
    QCOMPARE(again.unchanged, 1997);
    QCOMPARE(records(), before + 1997);

    // Cancelled half-way: nothing stored.
    t->exec("delete from charge_take where take_date = '2026-12-10'");
    const table_import::Report cancelled =
        import(file, {.goodRowsOnly = true, .progress = [](int done, int) { return done < 1000; }});
    QVERIFY(cancelled.cancelled);
    QCOMPARE(records(), before);
}

void TestMeterReadings::aReadingWithoutRoomStartsOnlyTheOwnersOneMeter_data()
{
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("sheet"); // each room's last reading on the sheet
    QTest::addColumn<QString>("charged");   // start-end of each reading taken in at 400
    // 丁's fee screen record of 100 → 350 names no room: with one room, it is that
    // room's meter; with two, it is neither's.
    QTest::newRow("one room") << QStringList{"104"} << QStringList{"350"} << "350-400";
    QTest::newRow("two rooms") << QStringList{"104", "105"} << QStringList{"", ""} << "0-400 0-400";
}

void TestMeterReadings::aReadingWithoutRoomStartsOnlyTheOwnersOneMeter()
{
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, sheet);
    QFETCH(QString, charged);
    Estate e = t->estate();
    e.addRoom({.id = "105", .building = 1});
    const qlonglong ding = e.addOwner({.name = "丁公司"});
    for (const QString& room : rooms)
        e.linkRoom(ding, room);
    t->exec("insert into charge_take (owner_id, type_id, should_pay, payment_real, start_num, end_num, "
            "take_date, "
            "bill_date) values (?, ?, 15000, 0, '100', '350', '2026-11-10', '2026-11-10')",
            {ding, m_power});

    MemoryRecordSource rows = meter_readings::sheet(t->db(), m_power, std::nullopt);
    QStringList shown;
    for (bool more = rows.first(); more; more = rows.next()) {
        if (rows.fieldValue("owner").toString() == "丁公司")
            shown << rows.fieldValue("previous").toString();
    }
    QCOMPARE(shown, sheet);
    table_file::Rows file{kHeadings};
    for (const QString& room : rooms)
        file << QStringList{room, "丁公司", "400", ""};
    QCOMPARE(import(file).added, int(rooms.size()));
    QCOMPARE(
        t->scalar("select group_concat(start_num || '-' || end_num, ' ') from (select * from charge_take "
                  "where owner_id = ? and take_date = '2026-12-10' order by take_id) x",
                  {ding})
            .toString(),
        charged);
}

QTEST_GUILESS_MAIN(TestMeterReadings)
#include "tst_meterreadings.moc"
