#include "app/DesktopServices.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The export folder: the first export asks "导出到…" and the folder chosen is
// kept, so that later exports ask nothing; a folder that is gone is asked for
// again, and no folder chosen exports nothing.
class TestDesktopServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportFolderIsAskedOnceAndKept();
    void noFolderChosenExportsNothing();

private:
    // Answers the next "导出到…" with `folder` (empty: cancels) and counts it.
    void answerWith(const QString& folder);

    QTemporaryDir m_dir;
    int m_asked = 0;
};

void TestDesktopServices::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("config"));
}

void TestDesktopServices::answerWith(const QString& folder)
{
    QTimer::singleShot(0, this, [this, folder] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            ++m_asked;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("导出到…"));
            if (folder.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setDirectory(folder);
                dialog->selectFile(folder);
                static_cast<QDialog*>(dialog)->accept();
            }
        }
    });
}

void TestDesktopServices::exportFolderIsAskedOnceAndKept()
{
    QSettings(QStringLiteral("pelm"), QStringLiteral("pelm")).clear();
    const QString folder = m_dir.filePath("导出");
    QVERIFY(QDir().mkpath(folder));
    DesktopServices desktop;
    m_asked = 0;
    answerWith(folder);
    QCOMPARE(desktop.exportsFolder(), folder);
    QCOMPARE(m_asked, 1);

    // Asked once: the next export, also of another run, goes there at once.
    QCOMPARE(DesktopServices().exportsFolder(), folder);
    QCOMPARE(m_asked, 1);

    // A folder that was removed is made again where it was.
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(desktop.exportsFolder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(m_asked, 1);
}

void TestDesktopServices::noFolderChosenExportsNothing()
{
    QSettings(QStringLiteral("pelm"), QStringLiteral("pelm")).clear();
    DesktopServices desktop;
    m_asked = 0;
    answerWith({});
    QCOMPARE(desktop.exportsFolder(), QString());
    QCOMPARE(m_asked, 1);
    QVERIFY(QSettings(QStringLiteral("pelm"), QStringLiteral("pelm")).allKeys().isEmpty());
}

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
