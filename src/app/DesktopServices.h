#pragma once

#include "core/Desktop.h"

// The real desktop: exports go to the folder the operator chose at the first
// export ("导出到…", kept in the user's settings; made again when removed, asked
// again when it cannot be made or written to),
// and files open with QDesktopServices.
class DesktopServices final : public Desktop
{
public:
    QString exportsFolder() const override;
    bool openFile(const QString& path) override;
    QString chooseFileToOpen(const QString& caption, const QString& filter) override;
};
