#pragma once

#include <QDialog>

#include <functional>

class Desktop;
class Messages;
class QLineEdit;
class QRadioButton;

// Shown when pelm starts and nothing names a database (no --database, no
// setting, no pelm.mdb in the working folder): make a new database file (in the
// documents folder by default), open an existing one, or connect to a server.
// "确定" makes the new file first, then tries the place with `open`; a place
// that cannot be used is explained and the dialog stays, with what was typed.
class FirstStartDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens the database at a place; returns an empty text, else why it cannot be used.
    using Open = std::function<QString(const QString& place)>;

    FirstStartDialog(Messages& messages, Desktop& desktop, Open open, QWidget* parent = nullptr);

    // Where a new database is proposed: pelm.mdb in a folder "物业管理" of the
    // user's documents.
    static QString proposedFile();

    // The place opened, after Accepted.
    const QString& place() const { return m_place; }

private:
    void take();
    QString placeTyped() const;

    Messages& m_messages;
    Desktop& m_desktop;
    Open m_open;
    QRadioButton* m_new;
    QRadioButton* m_existing;
    QRadioButton* m_server;
    QLineEdit* m_newFile;
    QLineEdit* m_existingFile;
    QLineEdit* m_connection;
    QString m_place;
};
