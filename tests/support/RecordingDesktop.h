#pragma once

#include "core/Desktop.h"

#include <QStringList>
#include <QTemporaryDir>

#include <utility>

// A desktop for tests: exports go to a temporary folder and opening a file only
// records its path (or fails, when told to).
class RecordingDesktop final : public Desktop
{
public:
    QString exportsFolder() const override { return m_dir.path(); }
    bool openFile(const QString& path) override
    {
        m_opened << path;
        return m_opens;
    }

    // The file the next choice returns; none: cancelled.
    QString chooseFileToOpen(const QString&, const QString&) override { return std::exchange(m_toOpen, {}); }

    void setOpenSucceeds(bool opens) { m_opens = opens; }
    void setFileToOpen(const QString& path) { m_toOpen = path; }
    const QStringList& opened() const { return m_opened; }

private:
    QTemporaryDir m_dir;
    QStringList m_opened;
    bool m_opens = true;
    QString m_toOpen;
};
