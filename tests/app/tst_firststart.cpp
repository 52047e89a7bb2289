#include "app/FirstStartDialog.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/StartingDatabase.h"
#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "support/Controls.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingMessages.h"
#include "support/RecordingReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The first start: with nothing naming a database, pelm asks for one in a
// dialog (a new file in the documents folder, an existing file, a server),
// opens it and remembers it, so that the next start asks nothing. What the
// operator got wrong is explained and the dialog stays.
class TestFirstStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newDatabaseIsMadeRememberedAndLoggedInto();
    void mistakesKeepTheDialogOpen_data();
    void mistakesKeepTheDialogOpen();
    void aDatabaseAtTheProposedPlaceIsOfferedForOpening();
    void aNamedDatabaseAsksNothing();
    void leavingTheDialogStartsNothing();

private:
    // Opens as main() does; `answer` acts on the first-start dialog once it shows.
    starting_database::Opened start(const QString& given,
                                    const std::function<void(FirstStartDialog&)>& answer);

    QTemporaryDir m_dir;
    QString m_home;
    RecordingMessages m_messages;
    RecordingDesktop m_desktop;
    int m_asked = 0;
};

namespace {

QString sharedConnection()
{
    return QString::fromLatin1(database_file::kSharedConnection);
}

template <class T> void click(QWidget& dialog, const char* name)
{
    control<T>(&dialog, name)->click();
}

} // namespace

void TestFirstStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // This user's settings and documents live in the test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("config"));
    m_home = m_dir.filePath("home");
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", m_home.toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("PELM_DATABASE");
    qunsetenv("PELM_SETTINGS");
    // No pelm.mdb in the working folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestFirstStart::init()
{
    QSettings(QStringLiteral("pelm"), QStringLiteral("pelm")).clear();
    QDir(m_home).removeRecursively();
    QVERIFY(QDir().mkpath(m_home));
    m_messages.clear();
    m_asked = 0;
}

void TestFirstStart::cleanup()
{
    QSqlDatabase::removeDatabase(sharedConnection());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

starting_database::Opened TestFirstStart::start(const QString& given,
                                                const std::function<void(FirstStartDialog&)>& answer)
{
    QTimer::singleShot(0, this, [this, answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<FirstStartDialog*>(window); dialog && dialog->isVisible()) {
                ++m_asked;
                answer(*dialog);
                return;
            }
        }
    });
    starting_database::Opened opened = starting_database::open(given, m_messages, m_desktop, true);
    // A start that asked nothing leaves the answer unused.
    QCoreApplication::processEvents();
    return opened;
}

void TestFirstStart::newDatabaseIsMadeRememberedAndLoggedInto()
{
    const QString proposed = QDir(m_home).filePath("Documents/物业管理/pelm.mdb");
    const starting_database::Opened opened = start({}, [&](FirstStartDialog& dialog) {
        QVERIFY(control<QRadioButton>(&dialog, "rbNew")->isChecked());
        QCOMPARE(control<QLineEdit>(&dialog, "edtNewFile")->text(), proposed);
        click<QPushButton>(dialog, "btnOk");
    });
    QCOMPARE(m_asked, 1);
    QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
    QVERIFY(opened.db.isOpen());
    QVERIFY(QFile::exists(proposed));
    QCOMPARE(database::named({}), proposed);
    QVERIFY(m_messages.texts().isEmpty());

    // The new database takes the first login.
    FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    RecordingReportPreview reports(clock);
    ScreenContext context;
    context.db = opened.db;
    context.messages = &m_messages;
    context.clock = &clock;
    context.desktop = &m_desktop;
    context.reports = &reports;
    MainWindow window(context);
    window.startUp();
    LoginDialog* login = openChild<LoginDialog>(&window, "TOpLoginFrm");
    QVERIFY(login);
    control<QLineEdit>(login, "edtName")->setText("admin");
    click<QPushButton>(*login, "btnOk");
    QCOMPARE(window.currentOperator().code, QStringLiteral("admin"));
    window.close();

    // The next start opens it without asking.
    QSqlDatabase::database(sharedConnection()).close();
    const starting_database::Opened again = start({}, [](FirstStartDialog& dialog) { dialog.reject(); });
    QCOMPARE(m_asked, 1);
    QVERIFY(again.error.isEmpty());
    QCOMPARE(again.place, proposed);
}

void TestFirstStart::mistakesKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("way");   // the radio button chosen
    QTest::addColumn<QString>("field"); // the line typed into
    QTest::addColumn<QString>("typed"); // "@" stands for the test's folder
    QTest::addColumn<QString>("says");

    QTest::newRow("no file") << "rbNew"
                             << "edtNewFile"
                             << ""
                             << "请输入数据库文件的位置！";
    QTest::newRow("no connection") << "rbServer"
                                   << "edtServer"
                                   << ""
                                   << "请输入数据库服务器的连接！";
    QTest::newRow("a file as a server") << "rbServer"
                                        << "edtServer"
                                        << "@/x.mdb"
                                        << "这不是数据库服务器的连接（写法见输入框中的例子）！";
    QTest::newRow("a server as a file") << "rbOpen"
                                        << "edtOpenFile"
                                        << "service=pelm"
                                        << "这是数据库服务器的连接，请选“连接数据库服务器”！";
    QTest::newRow("new over a file") << "rbNew"
                                     << "edtNewFile"
                                     << "@/taken.mdb"
                                     << "已经存在";
    QTest::newRow("open a missing file") << "rbOpen"
                                         << "edtOpenFile"
                                         << "@/none.mdb"
                                         << "找不到数据库文件";
    QTest::newRow("open a text file") << "rbOpen"
                                      << "edtOpenFile"
                                      << "@/taken.mdb"
                                      << "不是数据库文件";
}

void TestFirstStart::mistakesKeepTheDialogOpen()
{
    QFETCH(QString, way);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, says);
    QFile taken(m_dir.filePath("taken.mdb"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("the office's notes\n");
    taken.close();

    bool stayed = false;
    const starting_database::Opened opened = start({}, [&](FirstStartDialog& dialog) {
        auto* line = control<QLineEdit>(&dialog, field.toLatin1().constData());
        line->setText(QString(typed).replace(QStringLiteral("@"), m_dir.path()));
        control<QRadioButton>(&dialog, way.toLatin1().constData())->setChecked(true);
        click<QPushButton>(dialog, "btnOk");
        stayed =
            dialog.isVisible() && line->text() == QString(typed).replace(QStringLiteral("@"), m_dir.path());
        click<QPushButton>(dialog, "btnCancel");
    });
    QVERIFY(stayed);
    QVERIFY(opened.cancelled);
    QCOMPARE(m_messages.errors().size(), 1);
    QVERIFY2(m_messages.errors().constFirst().contains(says), qPrintable(m_messages.errors().constFirst()));
    QCOMPARE(database::named({}), QString());
}

void TestFirstStart::aDatabaseAtTheProposedPlaceIsOfferedForOpening()
{
    const QString proposed = QDir(m_home).filePath("Documents/物业管理/pelm.mdb");
    QVERIFY(QDir().mkpath(QFileInfo(proposed).absolutePath()));
    QCOMPARE(database::create(proposed), QString());
    const starting_database::Opened opened = start({}, [&](FirstStartDialog& dialog) {
        QVERIFY(control<QRadioButton>(&dialog, "rbOpen")->isChecked());
        QCOMPARE(control<QLineEdit>(&dialog, "edtOpenFile")->text(), proposed);
        click<QPushButton>(dialog, "btnOk");
    });
    QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
    QCOMPARE(opened.place, proposed);
    QCOMPARE(database::named({}), proposed);
}

// The command line and the settings still win; what the command line names is
// remembered, what the environment names stays the environment's.
void TestFirstStart::aNamedDatabaseAsksNothing()
{
    const QString file = m_dir.filePath("estate.mdb");
    QCOMPARE(database::create(file), QString());
    const auto never = [](FirstStartDialog& dialog) { dialog.reject(); };

    QVERIFY(start(file, never).error.isEmpty());
    QCOMPARE(database::named({}), file);

    const QString other = m_dir.filePath("other.mdb");
    QCOMPARE(database::create(other), QString());
    qputenv("PELM_DATABASE", other.toLocal8Bit());
    const starting_database::Opened fromEnvironment = start({}, never);
    qunsetenv("PELM_DATABASE");
    QCOMPARE(fromEnvironment.place, other);
    QCOMPARE(database::named({}), file);
    QCOMPARE(m_asked, 0);
}

void TestFirstStart::leavingTheDialogStartsNothing()
{
    const starting_database::Opened opened =
        start({}, [](FirstStartDialog& dialog) { click<QPushButton>(dialog, "btnCancel"); });
    QCOMPARE(m_asked, 1);
    QVERIFY(opened.cancelled);
    QVERIFY(!opened.db.isOpen());
    QVERIFY(!QFile::exists(FirstStartDialog::proposedFile()));
    QCOMPARE(database::named({}), QString());
}

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
