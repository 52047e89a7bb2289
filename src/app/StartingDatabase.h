#pragma once

#include <QSqlDatabase>
#include <QString>

class Desktop;
class Messages;

// The database the program starts on, opened as the shared connection.
namespace starting_database {

struct Opened
{
    QSqlDatabase db;
    QString place;
    QString error;          // why the database cannot be used; empty when opened
    bool cancelled = false; // the operator left the first-start dialog
};

// The place named (`given` on the command line, PELM_DATABASE, the settings),
// else pelm.mdb in the working folder when there is one, else, when `mayAsk`,
// the one the operator makes or picks in the first-start dialog (without
// `mayAsk`: pelm.mdb, which is then refused as missing). A place given on the
// command line, found in the working folder or chosen in the dialog is
// remembered as this user's database for the next start.
Opened open(const QString& given, Messages& messages, Desktop& desktop, bool mayAsk);

} // namespace starting_database
