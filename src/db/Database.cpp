#include "db/Database.h"

#include "core/AppSettings.h"
#include "db/DatabaseFile.h"
#include "db/ServerDatabase.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace database {

bool isServer(const QString& place)
{
    return server_database::isConnection(place);
}

QSqlDatabase open(const QString& place, const QString& connectionName, QString* error, int busyTimeoutMs,
                  database_file::SchemaPolicy policy)
{
    if (isServer(place))
        return server_database::open(place, connectionName, error, busyTimeoutMs, policy);
    return database_file::open(place, connectionName, error, busyTimeoutMs, policy);
}

QString create(const QString& place)
{
    if (isServer(place))
        return server_database::create(place);
    return database_file::create(place);
}

QString named(const QString& given)
{
    if (!given.isEmpty())
        return given;
    const QString fromEnvironment = qEnvironmentVariable("PELM_DATABASE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return app_settings::database();
}

QString chosen(const QString& given)
{
    const QString place = named(given);
    return place.isEmpty() ? QString::fromLatin1(database_file::kDefaultFileName) : place;
}

QString describe(const QSqlDatabase& db)
{
    if (SqlDialect::of(db).engine() == SqlDialect::Engine::Postgres)
        return server_database::describe(db.connectOptions());
    // The file is opened as a URI (file:/path?mode=rw).
    const QString name = db.databaseName();
    const QString path = name.startsWith(QLatin1StringView("file:")) ? QUrl(name).toLocalFile() : name;
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

int schemaVersion(const QSqlDatabase& db)
{
    return SqlDialect::of(db).schemaVersion(db);
}

void remember(const QString& place)
{
    app_settings::rememberDatabase(isServer(place) ? place : QFileInfo(place).absoluteFilePath());
}

} // namespace database
