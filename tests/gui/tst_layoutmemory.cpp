#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "gui/ColumnFit.h"
#include "gui/FunctionLabel.h"
#include "gui/LayoutMemory.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>

#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// What the windows remember between runs: a window comes back at the size and
// place it was closed at, and column widths the operator set by hand come back
// over the fit. Nothing is remembered unless the program asked for it.
class TestLayoutMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowComesBackWhereItWasClosed();
    void columnsSizedByHandWinOverTheFit();
    void nothingIsRememberedUnlessAsked();
    void aScreenOpenedAgainFromTheMainWindow();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

namespace {

// A window named as a screen, with one grid of three titled columns.
struct Screen
{
    explicit Screen(int columns = 3)
    {
        window.setObjectName("TtestFrm");
        model.setColumnCount(columns);
        for (int c = 0; c < columns; ++c)
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("列%1").arg(c));
        model.appendRow(
            {new QStandardItem("恒信贸易有限公司"), new QStandardItem("A101"), new QStandardItem("x")});
        view = new QTableView(&window);
        view->setObjectName("dbgTest");
        view->setModel(&model);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(600, 300);
        ColumnFit::install(view);
    }
    QList<int> widths() const
    {
        QList<int> w;
        for (int c = 0; c < model.columnCount(); ++c)
            w << view->columnWidth(c);
        return w;
    }
    QWidget window;
    QStandardItemModel model;
    QTableView* view;
};

} // namespace

void TestLayoutMemory::init()
{
    m_settings = std::make_unique<QSettings>(m_dir.filePath("pelm.conf"), QSettings::IniFormat);
    m_settings->clear();
    layout_memory::use(m_settings.get());
}

void TestLayoutMemory::cleanup()
{
    layout_memory::use(nullptr);
}

void TestLayoutMemory::windowComesBackWhereItWasClosed()
{
    const QRect placed(120, 90, 640, 420);
    {
        Screen first;
        QVERIFY(!layout_memory::follow(first.window));
        first.window.setGeometry(placed);
        first.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.window));
        first.window.close();
    }
    Screen again;
    QVERIFY(layout_memory::follow(again.window));
    QCOMPARE(again.window.geometry(), placed);
}

void TestLayoutMemory::columnsSizedByHandWinOverTheFit()
{
    QList<int> set;
    {
        Screen first;
        first.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.window));
        first.view->horizontalHeader()->resizeSection(0, 77);
        first.view->horizontalHeader()->resizeSection(1, 133);
        set = first.widths();
    }
    Screen again;
    again.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again.window));
    QCOMPARE(again.widths(), set);
    // The list read again keeps them too.
    again.model.appendRow({new QStandardItem("明达律师事务所（北京）有限公司"), new QStandardItem("B2"),
                           new QStandardItem("y")});
    Q_EMIT again.model.layoutChanged();
    QCOMPARE(again.widths(), set);

    // A grid whose columns changed since is fitted afresh.
    Screen changed(4);
    QCOMPARE(changed.view->columnWidth(0) == 77 && changed.view->columnWidth(1) == 133, false);
}

void TestLayoutMemory::nothingIsRememberedUnlessAsked()
{
    layout_memory::use(nullptr);
    {
        Screen first;
        QVERIFY(!layout_memory::follow(first.window));
        first.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.window));
        first.view->horizontalHeader()->resizeSection(0, 77);
        first.window.close();
    }
    QVERIFY(m_settings->allKeys().isEmpty());
}

// The real path: a screen the main window opens, resized and a column sized by
// hand, comes back so when it is opened again.
void TestLayoutMemory::aScreenOpenedAgainFromTheMainWindow()
{
    TestDatabase t;
    Estate estate = t.estate();
    const qlonglong building = estate.addBuilding("A座");
    estate.addRoom({"A101", building});
    MainWindow window(t.context());
    window.startUp();
    LoginDialog* login = openChild<LoginDialog>(&window, "TOpLoginFrm");
    control<QLineEdit>(login, "edtName")->setText("admin");
    control<QPushButton>(login, "btnOk")->click();
    window.show();

    const auto openRooms = [&] {
        control<FunctionLabel>(&window, "labRoom")->clicked();
        QWidget* rooms = openChild<QWidget>(&window, "TRoomFrm");
        return rooms && QTest::qWaitForWindowExposed(rooms) ? rooms : nullptr;
    };
    QWidget* rooms = openRooms();
    QVERIFY(rooms);
    const QRect placed(40, 30, 900, 560);
    rooms->setGeometry(placed);
    auto* grid = rooms->findChild<QTableView*>();
    QVERIFY(grid);
    const int column = grid->horizontalHeader()->logicalIndexAt(5);
    grid->horizontalHeader()->resizeSection(column, 211);
    rooms->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    rooms = openRooms();
    QVERIFY(rooms);
    QCOMPARE(rooms->geometry(), placed);
    QCOMPARE(rooms->findChild<QTableView*>()->columnWidth(column), 211);
    rooms->close();
}

QTEST_MAIN(TestLayoutMemory)
#include "tst_layoutmemory.moc"
