#include "app/StartingDatabase.h"

#include "app/FirstStartDialog.h"
#include "db/Database.h"

#include <QFileInfo>

namespace starting_database {

Opened open(const QString& given, Messages& messages, Desktop& desktop, bool mayAsk)
{
    const QString connectionName = QString::fromLatin1(database_file::kSharedConnection);
    const QString named = database::named(given);
    Opened opened;
    if (named.isEmpty() && !QFileInfo::exists(QString::fromLatin1(database_file::kDefaultFileName)) &&
        mayAsk) {
        FirstStartDialog first(messages, desktop, [&](const QString& place) {
            QString why;
            opened.db = database::open(place, connectionName, &why);
            return why;
        });
        if (first.exec() != QDialog::Accepted) {
            opened.cancelled = true;
            return opened;
        }
        opened.place = first.place();
    } else {
        opened.place = database::chosen(given);
        opened.db = database::open(opened.place, connectionName, &opened.error);
        if (!opened.error.isEmpty())
            return opened;
    }
    // The environment's or the office's place stays theirs; any other is the
    // one this user works on from now on.
    if (opened.place != database::named({}))
        database::remember(opened.place);
    return opened;
}

} // namespace starting_database
