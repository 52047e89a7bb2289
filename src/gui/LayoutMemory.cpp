#include "gui/LayoutMemory.h"

#include <QEvent>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QWidget>

namespace layout_memory {
namespace {

QSettings* g_settings = nullptr;

QString windowKey(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString() : QStringLiteral("windows/") + window.objectName();
}

QString gridKey(const QTableView& view)
{
    const QString window = view.window()->objectName();
    if (window.isEmpty() || view.objectName().isEmpty())
        return {};
    return QStringLiteral("columns/%1/%2").arg(window, view.objectName());
}

// Keeps its window's size and place when the window is hidden (closing hides it).
class WindowKeeper : public QObject
{
public:
    explicit WindowKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent())
            keepWindow(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void use(QSettings* settings)
{
    g_settings = settings;
}

bool restoreWindow(QWidget& window)
{
    const QString key = windowKey(window);
    if (!g_settings || key.isEmpty())
        return false;
    const QByteArray geometry = g_settings->value(key).toByteArray();
    if (geometry.isEmpty())
        return false;
    // Qt puts a window kept on a screen that is gone back on one that is there.
    return window.restoreGeometry(geometry);
}

void keepWindow(const QWidget& window)
{
    const QString key = windowKey(window);
    if (g_settings && !key.isEmpty())
        g_settings->setValue(key, window.saveGeometry());
}

bool follow(QWidget& window)
{
    new WindowKeeper(window);
    return restoreWindow(window);
}

std::optional<QList<int>> columnWidths(const QTableView& view)
{
    const QString key = gridKey(view);
    if (!g_settings || key.isEmpty())
        return std::nullopt;
    const QVariantList kept = g_settings->value(key).toList();
    if (kept.isEmpty() || kept.size() != view.horizontalHeader()->count())
        return std::nullopt;
    QList<int> widths;
    for (const QVariant& width : kept)
        widths.append(width.toInt());
    return widths;
}

void keepColumnWidths(const QTableView& view)
{
    const QString key = gridKey(view);
    if (!g_settings || key.isEmpty())
        return;
    QVariantList widths;
    const QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        widths.append(header->sectionSize(column));
    g_settings->setValue(key, widths);
}

} // namespace layout_memory
