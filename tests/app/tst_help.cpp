#include "app/HelpWindow.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/UserGuide.h"
#include "db/Schema.h"
#include "gui/FunctionLabel.h"
#include "support/Controls.h"
#include "support/EveryRight.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

// Help and About: F1 on the main window opens the user guide at its beginning, on
// a screen at that screen's section, in one help window; "使用帮助" opens it
// too. "关于..." names the version, the database and its schema version.
class TestHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void f1OpensTheGuideAtTheScreensSection_data();
    void f1OpensTheGuideAtTheScreensSection();
    void aboutNamesTheDatabaseAndItsVersion();
};

namespace {

// The guide's beginning.
const QString kTitle = QStringLiteral("物业管理系统使用说明");

// The main window, logged in as an operator who may use everything.
struct LoggedIn
{
    explicit LoggedIn(TestDatabase& t) : window(t.context())
    {
        addOperatorWithEveryRight(t, QStringLiteral("wang"), QStringLiteral("王经理"));
        window.startUp();
        LoginDialog* login = openChild<LoginDialog>(&window, "TOpLoginFrm");
        control<QLineEdit>(login, "edtName")->setText("wang");
        control<QLineEdit>(login, "edtPass")->setText("1");
        control<QPushButton>(login, "btnOk")->click();
        window.show();
    }
    MainWindow window;
};

// The heading the guide's window shows at its top: the block of its cursor, when
// the cursor is in sight.
QString shownSection(const HelpWindow& help)
{
    const QTextBrowser* browser = help.browser();
    const QTextBlock block = browser->textCursor().block();
    if (block.blockFormat().headingLevel() == 0)
        return {};
    const QRect where = browser->cursorRect();
    return browser->viewport()->rect().contains(where.topLeft()) ? block.text()
                                                                 : QStringLiteral("(out of sight)");
}

QWidget* activeTopLevel()
{
    return QApplication::activeWindow();
}

} // namespace

void TestHelp::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHelp::f1OpensTheGuideAtTheScreensSection_data()
{
    QTest::addColumn<QString>("entry");   // the main window's entry opened first; none: the main window
    QTest::addColumn<QString>("section"); // the heading shown at the top
    QTest::newRow("main window") << "" << kTitle;
    QTest::newRow("fees") << "labCharge"
                          << "收费";
    QTest::newRow("monthly run") << "labManage"
                                 << "每月物管费";
    QTest::newRow("arrears") << "labOwe"
                             << "欠费";
    QTest::newRow("rooms") << "labRoom"
                           << "登记资料";
    QTest::newRow("backup") << "labBackup"
                            << "数据备份";
}

void TestHelp::f1OpensTheGuideAtTheScreensSection()
{
    QFETCH(QString, entry);
    QFETCH(QString, section);
    QVERIFY2(!user_guide::folder().isEmpty(), "the build makes the guide");
    TestDatabase t;
    LoggedIn in(t);
    QWidget* from = &in.window;
    if (!entry.isEmpty()) {
        control<FunctionLabel>(&in.window, entry.toLatin1().constData())->clicked();
        QCoreApplication::processEvents();
        from = activeTopLevel();
        QVERIFY(from && from != &in.window);
    }
    from->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(from));
    QTest::keyClick(from->windowHandle(), Qt::Key_F1);
    auto* help = in.window.findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(shownSection(*help), section);
    QVERIFY(!help->browser()->document()->isEmpty());
    // The guide's pictures are found beside it.
    const QVariant picture =
        help->browser()->loadResource(QTextDocument::ImageResource, QUrl("images/main-window.png"));
    QVERIFY(picture.isValid() && !picture.toByteArray().isEmpty());
    if (section == kTitle)
        QCOMPARE(help->browser()->verticalScrollBar()->value(), 0);
    // The window opened from a window that blocks the others is read, not blocked.
    QCOMPARE(help->isModal(), from->isModal());

    // F1 again, or "使用帮助", reuses the one window.
    control<FunctionLabel>(&in.window, "labHelp")->clicked();
    QCOMPARE(in.window.findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(shownSection(*help), kTitle);
}

void TestHelp::aboutNamesTheDatabaseAndItsVersion()
{
    TestDatabase t;
    LoggedIn in(t);
    control<FunctionLabel>(&in.window, "labAbout")->clicked();
    auto* about = openChild<QDialog>(&in.window, "TaboutFrm");
    QVERIFY(about);
    const QString database = control<QLabel>(about, "labDatabase")->text();
    if (TestDatabase::onServer())
        QVERIFY2(database.contains(QStringLiteral("数据库服务器")), qPrintable(database));
    else
        QCOMPARE(database, QStringLiteral("数据库：") + QDir::toNativeSeparators(t.path()));
    QCOMPARE(control<QLabel>(about, "labSchema")->text(),
             QStringLiteral("数据库版本：%1").arg(schema::kVersion));
    QVERIFY(control<QLabel>(about, "labVersion")->text().startsWith(QStringLiteral("pelm 物业管理系统 ")));
    about->close();
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
