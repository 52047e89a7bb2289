#include "app/DesktopServices.h"
#include "app/MainWindow.h"
#include "app/MessageBoxes.h"
#include "app/StartingDatabase.h"
#include "commands/CommandLine.h"
#include "core/AppSettings.h"
#include "gui/LayoutMemory.h"
#include "output/Fonts.h"
#include "output/PrintPreview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace {

// Whether a box on this platform reaches anybody: the offscreen and minimal
// platforms show nothing that could be read or closed.
bool boxesAreSeen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal");
}

} // namespace

int main(int argc, char* argv[])
{
    // `pelm <command>`: batch work without a window (see `pelm --help`).
    if (command_line::isCommand(argc, argv))
        return command_line::run(argc, argv, QStringLiteral(PELM_VERSION));

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelm"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELM_VERSION));
    // The desktop knows the program as "pelm": its window class, its Wayland app id
    // and the name of its desktop entry (packaging/pelm.desktop); the
    // task list shows the window titles.
    // No application display name is set: Qt would append it to every window title,
    // and the titles are the office's captions exactly.
    QGuiApplication::setDesktopFileName(QStringLiteral("pelm"));
    // The icon of every window: the installed one (packaging/icons) built in.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 256})
        icon.addFile(QStringLiteral(":/pelm/pelm-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Qt's own options (-platform, -style ...) are taken by the application
    // object; what is left is the database to work on.
    QCommandLineParser parser;
    const QCommandLineOption databaseOption(QStringLiteral("database"), QString(), QStringLiteral("PATH"));
    parser.addOption(databaseOption);
    parser.process(app);

    // Qt's own dialogs (buttons, print preview, calendars) in Chinese.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    installFontSubstitutions();

    MessageBoxes messages;
    DesktopServices desktop;
    const starting_database::Opened opened =
        starting_database::open(parser.value(databaseOption), messages, desktop, boxesAreSeen());
    if (opened.cancelled)
        return 0;
    if (!opened.error.isEmpty()) {
        // The office cannot work without its database: no main window, and a
        // start that failed says so in its exit status too.
        std::fprintf(stderr, "%s\n", opened.error.toLocal8Bit().constData());
        if (boxesAreSeen())
            messages.error(opened.error);
        return 1;
    }

    // The windows' sizes and places and the grids' column widths, the user's own.
    const std::unique_ptr<QSettings> userSettings = app_settings::user();
    layout_memory::use(userSettings.get());

    PrintPreview preview(messages, Clock::system(), desktop);
    ScreenContext shared;
    shared.db = opened.db;
    shared.messages = &messages;
    shared.clock = &Clock::system();
    shared.desktop = &desktop;
    shared.reports = &preview;

    MainWindow window(shared);
    QObject::connect(&window, &MainWindow::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
