#pragma once

#include <QString>

#include <memory>

class QSettings;

// Where pelm keeps what it remembers between runs. Two files:
//  - the office's: the INI file named by PELM_SETTINGS, which every workstation
//    of an office may share; pelm only reads it;
//  - the user's own (~/.config/pelm/pelm.conf): the database chosen last, and
//    what the windows remember (sizes and positions, column widths, the export
//    folder).
namespace app_settings {

// The office's settings file, or null when PELM_SETTINGS names none.
std::unique_ptr<QSettings> office();
// This user's own settings.
std::unique_ptr<QSettings> user();

// The database the settings name: the office's, else the one this user chose
// last; empty when neither names one.
QString database();
// Remembers `place` as this user's database.
void rememberDatabase(const QString& place);

} // namespace app_settings
