#include "app/BackupDialog.h"
#include "app/FirstStartDialog.h"
#include "app/FunctionTable.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/UserGuide.h"
#include "db/DefaultRows.h"
#include "support/Controls.h"
#include "support/EveryRight.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

// The user guide's pictures, taken of the real windows offscreen on a small
// estate, so that they always show the program as it is. The build runs this
// with PELM_GUIDE_PICTURES naming the guide's images folder; the suite runs it
// into a temporary folder and checks the guide against what it made: every
// picture the guide shows is made here, and every section F1 opens is a heading
// of the guide.
class TestGuide : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void firstStart();
    void mainWindowAndLogin();
    void screens_data();
    void screens();
    void backup();
    void guideShowsOnlyPicturesMadeHere();
    void everySectionOpenedByF1IsAHeading();

private:
    void keep(QWidget& window, const QString& name);

    QTemporaryDir m_temporary;
    QDir m_pictures;
    QStringList m_made;
};

namespace {

const QString kGuide = QStringLiteral(PELM_GUIDE_SOURCE);

QString guideText()
{
    QFile file(kGuide);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the guide");
    return QString::fromUtf8(file.readAll());
}

// A picture of nothing but one colour shows nothing.
bool showsSomething(const QImage& image)
{
    if (image.isNull() || image.width() < 100 || image.height() < 60)
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// A few buildings, rooms and owners with fees: enough for every list pictured to
// show rows.
void fillEstate(TestDatabase& t)
{
    default_rows::seedChargeTypes(t.db());
    Estate estate = t.estate();
    const qlonglong a = estate.addBuilding(QStringLiteral("环球商务中心A座"));
    const QString rooms[] = {QStringLiteral("A101"), QStringLiteral("A102"), QStringLiteral("A201"),
                             QStringLiteral("A202")};
    for (const QString& room : rooms)
        estate.addRoom({room, a, QStringLiteral("126.50")});
    const QString owners[] = {QStringLiteral("恒信贸易有限公司"), QStringLiteral("明达律师事务所"),
                              QStringLiteral("张伟"), QStringLiteral("李娜")};
    const qlonglong property =
        t.scalar("select type_id from charge_type where type_name = '物管费'").toLongLong();
    const qlonglong power = t.scalar("select type_id from charge_type where type_name = '电费'").toLongLong();
    for (int i = 0; i < 4; ++i) {
        const qlonglong owner = estate.addOwner(
            {owners[i], QStringLiteral("办公"), {}, QStringLiteral("8888600") + QString::number(i)});
        estate.linkRoom(owner, rooms[i]);
        estate.addFee({owner, property, QStringLiteral("1138.50"),
                       i % 2 ? QStringLiteral("1138.50") : QStringLiteral("0"),
                       QStringLiteral("2026-11-01")});
        estate.addFee(
            {owner, power, QStringLiteral("356.20"), QStringLiteral("0"), QStringLiteral("2026-11-28")});
    }
}

} // namespace

void TestGuide::initTestCase()
{
    const QString folder = qEnvironmentVariable("PELM_GUIDE_PICTURES");
    m_pictures = QDir(folder.isEmpty() ? m_temporary.path() : folder);
    QVERIFY(m_pictures.mkpath(QStringLiteral(".")));
    // The documents folder the first start proposes, as on an office's computer.
    qputenv("HOME", "/home/office");
    qunsetenv("XDG_CONFIG_HOME");
}

void TestGuide::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestGuide::keep(QWidget& window, const QString& name)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    QVERIFY2(showsSomething(image), qPrintable(name));
    QVERIFY2(image.save(m_pictures.filePath(name)), qPrintable(name));
    m_made << QStringLiteral("images/") + name;
}

void TestGuide::firstStart()
{
    RecordingMessages messages;
    RecordingDesktop desktop;
    FirstStartDialog dialog(messages, desktop, [](const QString&) { return QString(); });
    keep(dialog, QStringLiteral("first-start.png"));
    QCOMPARE(control<QLineEdit>(&dialog, "edtNewFile")->text(),
             QStringLiteral("/home/office/Documents/物业管理/pelm.mdb"));
}

void TestGuide::mainWindowAndLogin()
{
    TestDatabase t;
    addOperatorWithEveryRight(t, QStringLiteral("wang"), QStringLiteral("王经理"));
    MainWindow window(t.context());
    window.startUp();
    LoginDialog* login = openChild<LoginDialog>(&window, "TOpLoginFrm");
    QVERIFY(login);
    control<QLineEdit>(login, "edtName")->setText(QStringLiteral("wang"));
    control<QLineEdit>(login, "edtPass")->setText(QStringLiteral("1"));
    keep(*login, QStringLiteral("login.png"));
    control<QPushButton>(login, "btnOk")->click();
    QCOMPARE(window.currentOperator().code, QStringLiteral("wang"));
    control<QToolButton>(&window, "spbCharge")->click();
    keep(window, QStringLiteral("main-window.png"));
}

void TestGuide::screens_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("picture");
    QTest::newRow("fees") << "labCharge"
                          << "fee-collection.png";
    QTest::newRow("monthly run") << "labManage"
                                 << "monthly-run.png";
    QTest::newRow("arrears") << "labOwe"
                             << "arrears.png";
}

void TestGuide::screens()
{
    QFETCH(QString, function);
    QFETCH(QString, picture);
    TestDatabase t;
    t.clock().set(QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
    fillEstate(t);
    const FunctionRow* row = findFunction(function);
    QVERIFY(row && row->open);
    std::unique_ptr<QWidget> screen(row->open(t.context(), nullptr));
    if (row->screenCaption)
        screen->setWindowTitle(QString::fromUtf8(row->screenCaption));
    keep(*screen, picture);
    QVERIFY2(t.messages().texts().isEmpty(), qPrintable(t.messages().texts().join('\n')));
}

void TestGuide::backup()
{
    TestDatabase t;
    BackupDialog dialog(t.context(), nullptr);
    keep(dialog, QStringLiteral("backup.png"));
}

void TestGuide::guideShowsOnlyPicturesMadeHere()
{
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
    QStringList shown;
    for (const QRegularExpressionMatch& m : picture.globalMatch(guideText()))
        shown << m.captured(1);
    QVERIFY(!shown.isEmpty());
    for (const QString& name : shown)
        QVERIFY2(m_made.contains(name), qPrintable(name + QStringLiteral(" is not made by this test")));
    for (const QString& name : std::as_const(m_made))
        QVERIFY2(shown.contains(name), qPrintable(name + QStringLiteral(" is not shown in the guide")));
}

void TestGuide::everySectionOpenedByF1IsAHeading()
{
    QTextDocument document;
    document.setMarkdown(guideText());
    QStringList headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            headings << block.text().trimmed();
    }
    QCOMPARE(headings.removeDuplicates(), 0);
    QStringList functions{QStringLiteral("labBackup"), QStringLiteral("labAbout")};
    for (const FunctionRow& function : functionTable())
        functions << QString::fromLatin1(function.objectName);
    for (const QString& function : std::as_const(functions)) {
        const QString section = user_guide::sectionOf(function);
        QVERIFY2(section.isEmpty() || headings.contains(section), qPrintable(function + ": " + section));
    }
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
