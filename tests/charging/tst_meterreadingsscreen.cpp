#include "charging/MeterReadingsScreen.h"
#include "charging/RegisterImportScreen.h"
#include "db/Sql.h"
#include "output/TableFile.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The readings screen: the rooms in room order with their last reading, a
// reading typed and Enter moving down, the check showing each refused row's
// reason, the save of the good rows, the sheet written and a filled file brought
// back.
class TestMeterReadingsScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typedReadingsAreCheckedAndStored();
    void theSheetGoesOutAndComesBack();
    void registersComeInThroughTheirScreen();

private:
    QStringList column(QWidget* screen, int column) const
    {
        auto* grid = control<QTableView>(screen, "dbgReadings");
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }
    int records() const { return t->scalar("select count(*) from charge_take").toInt(); }

    TestDatabase* t = nullptr;
    QTemporaryDir m_dir;
};

void TestMeterReadingsScreen::init()
{
    t = new TestDatabase;
    Estate e = t->estate();
    e.addChargeType("物管费", "2.5", "建筑面积*单价*月份");
    e.addChargeType("电费", "0.6", "表读数*单价");
    const qlonglong tower = e.addBuilding("一号楼");
    e.addRoom({.id = "101", .building = tower});
    e.addRoom({.id = "102", .building = tower});
    const qlonglong jia = e.addOwner({.name = "甲公司"});
    e.linkRoom(jia, "101");
    e.linkRoom(e.addOwner({.name = "乙公司"}), "102");
    t->exec("insert into charge_take (owner_id, type_id, should_pay, start_num, end_num, take_date) "
            "values (?, 2, 3000, '150', '200', '2026-11-10')",
            {jia});
}

void TestMeterReadingsScreen::cleanup()
{
    delete t;
}

void TestMeterReadingsScreen::typedReadingsAreCheckedAndStored()
{
    MeterReadingsScreen browsing(t->context(false));
    QVERIFY(!control<QPushButton>(&browsing, "btnSave")->isEnabled());
    QVERIFY(!control<QPushButton>(&browsing, "btnCheck")->isEnabled());
    QVERIFY(!control<QPushButton>(&browsing, "btnImport")->isEnabled());

    MeterReadingsScreen screen(t->context());
    QCOMPARE(column(&screen, 0), (QStringList{"101", "102"}));
    QCOMPARE(column(&screen, 2), (QStringList{"200", ""}));

    // Typed into the first reading; Enter goes on to the next room's.
    auto* grid = control<QTableView>(&screen, "dbgReadings");
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 3));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "260");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text a moment later
    QCOMPARE(column(&screen, 3).value(0), QString("260"));
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(grid->currentIndex().column(), 3);
    grid->model()->setData(grid->model()->index(1, 3), "abc");

    control<QPushButton>(&screen, "btnCheck")->click();
    QCOMPARE(column(&screen, 5), (QStringList{"", "本次读数“abc”不是数字"}));
    QCOMPARE(control<QLabel>(&screen, "labSummary")->text(),
             QString("检查：新增 1 行，修改 0 行，未变 0 行，错误 1 行。没有保存任何数据。"));
    QCOMPARE(records(), 1);

    t->messages().answerConfirm(false); // not the good rows alone: nothing stored
    control<QPushButton>(&screen, "btnSave")->click();
    QCOMPARE(t->messages().lastText(),
             QString("新增 1 行，修改 0 行，未变 0 行，错误 1 行。只保存正确的行吗？"));
    QCOMPARE(records(), 1);
    control<QPushButton>(&screen, "btnSave")->click(); // answered yes
    QCOMPARE(records(), 2);
    QCOMPARE(t->scalar("select should_pay from charge_take where end_num = '260'").toLongLong(), 3600);
    QCOMPARE(column(&screen, 3), (QStringList{"", ""})); // listed again, ready for the next
}

void TestMeterReadingsScreen::theSheetGoesOutAndComesBack()
{
    MeterReadingsScreen screen(t->context());
    control<QPushButton>(&screen, "btnSheet")->click();
    const table_file::Rows sheet = table_file::read(t->desktop().opened().last()).value();
    QCOMPARE(sheet.value(0).value(0), QString("电费抄表单"));
    QCOMPARE(sheet.value(3).mid(0, 3), (QStringList{"101", "甲公司", "200"}));

    // Filled in and saved as CSV; a bad row goes to a workbook of its own.
    const QString path = m_dir.filePath("filled.csv");
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(QString("房号,住户,上次读数,本次读数,换表\n101,甲公司,200,180,\n102,乙公司,,50,\n").toUtf8());
    csv.close();
    t->desktop().setFileToOpen(path);
    t->messages().answerConfirm(true); // the good rows alone
    control<QPushButton>(&screen, "btnImport")->click();
    QCOMPARE(records(), 2);
    QCOMPARE(t->scalar("select should_pay from charge_take where end_num = '50'").toLongLong(), 3000);
    const table_file::Rows errors = table_file::read(t->desktop().opened().last()).value();
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors[3].last(), QString("本次读数180小于上次读数200（换了新表请在“换表”列填“是”）"));

    // Cancelled choice: nothing happens.
    control<QPushButton>(&screen, "btnImport")->click();
    QCOMPARE(records(), 2);
}

// The registers' import screen: the file checked, its refused rows listed with
// their reasons, the good rows stored when the operator says so, the refused
// rows written to a workbook of their own.
void TestMeterReadingsScreen::registersComeInThroughTheirScreen()
{
    RegisterImportScreen browsing(t->context(false));
    QVERIFY(!control<QPushButton>(&browsing, "btnImport")->isEnabled());

    const QString path = m_dir.filePath("owners.csv");
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    t->estate().addRoom({.id = "105", .building = 1}); // a room nobody holds
    csv.write(QString("单位名称,房号,期初欠款\n丁公司,105,99.50\n戊公司,999,\n").toUtf8());
    csv.close();
    RegisterImportScreen screen(t->context());
    control<QComboBox>(&screen, "cmbKind")->setCurrentText("住户资料");
    t->desktop().setFileToOpen(path);
    t->messages().answerConfirm(true); // the good rows alone
    control<QPushButton>(&screen, "btnImport")->click();
    QCOMPARE(t->messages().lastText(),
             QString("新增 1 行，修改 0 行，未变 0 行，错误 1 行。只保存正确的行吗？"));
    QCOMPARE(t->scalar("select count(*) from owner_info where owner_name = '丁公司'").toInt(), 1);
    QCOMPARE(t->scalar("select should_pay from charge_take where remarks = '期初余额'").toLongLong(), 9950);
    auto* refused = control<QTableView>(&screen, "dbgRefused")->model();
    QCOMPARE(refused->rowCount(), 1);
    QCOMPARE(refused->index(0, 0).data().toString(), QString("3"));
    QCOMPARE(refused->index(0, 1).data().toString(), QString("房号999不存在"));
    QCOMPARE(table_file::read(t->desktop().opened().last()).value().value(3).last(),
             QString("房号999不存在"));
}

QTEST_MAIN(TestMeterReadingsScreen)
#include "tst_meterreadingsscreen.moc"
