#pragma once

#include <QList>

#include <optional>

class QSettings;
class QTableView;
class QWidget;

// What the windows remember between runs: each window's size and place, and the
// column widths the operator set by hand in each grid, kept by the windows' and
// grids' object names. Only the running program remembers: main() hands over the
// user's settings; tests and batch work leave it off, so they neither read nor
// change what an operator's windows remember.
namespace layout_memory {

// Remembers in `settings` from now on; null: remembers nothing. The settings
// outlive every window.
void use(QSettings* settings);

// Gives a top-level window the size and place it had when it was last closed
// (on a screen that is there); false when none is remembered.
bool restoreWindow(QWidget& window);
// Keeps the window's size and place.
void keepWindow(const QWidget& window);
// restoreWindow(), then keepWindow() whenever the window is hidden or closed.
bool follow(QWidget& window);

// The widths of a grid's columns as the operator last set them; none when not
// remembered or when the grid's columns changed since.
std::optional<QList<int>> columnWidths(const QTableView& view);
void keepColumnWidths(const QTableView& view);

} // namespace layout_memory
