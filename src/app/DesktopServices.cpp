#include "app/DesktopServices.h"

#include "core/AppSettings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kExportsKey = QStringLiteral("exports/folder");

} // namespace

QString DesktopServices::exportsFolder() const
{
    const auto settings = app_settings::user();
    const QString kept = settings->value(kExportsKey).toString();
    if (!kept.isEmpty() && QDir().mkpath(kept) && QFileInfo(kept).isWritable())
        return kept;
    // The first export asks where exports go, and that folder is kept.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("导出到…"),
                                                             kept.isEmpty() ? documents : kept);
    if (!folder.isEmpty())
        settings->setValue(kExportsKey, folder);
    return folder;
}

bool DesktopServices::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString DesktopServices::chooseFileToOpen(const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(nullptr, caption, QDir::homePath(), filter);
}
