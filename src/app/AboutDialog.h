#pragma once

#include <QDialog>
#include <QSqlDatabase>

// The small "关于..." window: the product with its version, the database it works
// on (the file, or the server and database) and that database's schema version,
// its makers and how to reach them.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(const QSqlDatabase& db, QWidget* parent = nullptr);
};
