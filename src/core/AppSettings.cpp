#include "core/AppSettings.h"

#include <QSettings>

namespace app_settings {
namespace {

const QString kDatabaseKey = QStringLiteral("database");

} // namespace

std::unique_ptr<QSettings> office()
{
    const QString file = qEnvironmentVariable("PELM_SETTINGS");
    if (file.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

std::unique_ptr<QSettings> user()
{
    return std::make_unique<QSettings>(QStringLiteral("pelm"), QStringLiteral("pelm"));
}

QString database()
{
    if (const auto shared = office()) {
        const QString place = shared->value(kDatabaseKey).toString();
        if (!place.isEmpty())
            return place;
    }
    return user()->value(kDatabaseKey).toString();
}

void rememberDatabase(const QString& place)
{
    user()->setValue(kDatabaseKey, place);
}

} // namespace app_settings
