#pragma once

#include <QString>

// What a screen needs of the desktop around it: a folder for exported workbooks,
// a way to open a written file with its default application, and a file chosen
// to read. Tests use a fake that opens nothing.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // The folder exported files are written to; made when missing. Empty when
    // the operator was asked for one and chose none: nothing is exported.
    virtual QString exportsFolder() const = 0;
    // Opens a file with the desktop's default application; false when that fails.
    virtual bool openFile(const QString& path) = 0;
    // Asks the operator for a file to read (`filter` as Qt's file dialogs take
    // it); empty when cancelled.
    virtual QString chooseFileToOpen(const QString& caption, const QString& filter) = 0;
};
