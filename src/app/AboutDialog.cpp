#include "app/AboutDialog.h"

#include "app/BuiltInPicture.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(const QSqlDatabase& db, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TaboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(builtInPicture(QSize(160, 120))));

    // The database's version is read now; a database that cannot be read says so
    // instead of keeping the window from opening.
    QString version;
    try {
        version = QString::number(database::schemaVersion(db));
    } catch (const DbError& e) {
        version = e.text();
    }
    auto* lines = new QVBoxLayout;
    const std::pair<const char*, QString> texts[] = {
        {"labVersion", QStringLiteral("pelm 物业管理系统 %1").arg(QCoreApplication::applicationVersion())},
        {"labDatabase", QStringLiteral("数据库：%1").arg(database::describe(db))},
        {"labSchema", QStringLiteral("数据库版本：%1").arg(version)},
        {"labQt", QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))},
        {"labAuthor", QStringLiteral("作者：pelm 开发组")},
        {"labPhone", QStringLiteral("联系电话：(020) 0000-0000")},
        {"labMail", QStringLiteral("电子邮件：support@pelm.invalid")},
    };
    for (const auto& [name, text] : texts) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1StringView(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
    }

    auto* close = new QPushButton(QStringLiteral("确定"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(lines);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(close, 0, Qt::AlignRight);
}
