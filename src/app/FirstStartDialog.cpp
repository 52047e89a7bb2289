#include "app/FirstStartDialog.h"

#include "core/Desktop.h"
#include "core/Messages.h"
#include "db/Database.h"
#include "gui/WidgetFactory.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString kFileFilter = QStringLiteral("物业管理数据库 (*.mdb);;所有文件 (*)");

QLineEdit* placeEdit(QWidget* parent, const char* name)
{
    QLineEdit* edit = widgets::lineEdit(parent, name);
    edit->setMinimumWidth(360);
    return edit;
}

} // namespace

FirstStartDialog::FirstStartDialog(Messages& messages, Desktop& desktop, Open open, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_desktop(desktop), m_open(std::move(open))
{
    setObjectName(QStringLiteral("TFirstStartFrm"));
    setWindowTitle(QStringLiteral("物业管理系统 - 首次使用"));

    m_new = new QRadioButton(QStringLiteral("新建数据库文件"), this);
    m_new->setObjectName(QStringLiteral("rbNew"));
    m_existing = new QRadioButton(QStringLiteral("打开已有的数据库文件"), this);
    m_existing->setObjectName(QStringLiteral("rbOpen"));
    m_server = new QRadioButton(QStringLiteral("连接数据库服务器（多台电脑共用）"), this);
    m_server->setObjectName(QStringLiteral("rbServer"));
    auto* choice = new QButtonGroup(this);
    for (QRadioButton* button : {m_new, m_existing, m_server})
        choice->addButton(button);

    m_newFile = placeEdit(this, "edtNewFile");
    m_existingFile = placeEdit(this, "edtOpenFile");
    m_connection = placeEdit(this, "edtServer");
    m_connection->setPlaceholderText(QStringLiteral("例如 postgresql://服务器/pelm 或 service=pelm"));
    QPushButton* browseNew = widgets::button(this, "btnNewFile", QStringLiteral("浏览…"));
    QPushButton* browseExisting = widgets::button(this, "btnOpenFile", QStringLiteral("浏览…"));

    // A database already at the proposed place is most likely this office's:
    // opening it is offered first.
    const QString proposed = proposedFile();
    if (QFileInfo::exists(proposed)) {
        m_existingFile->setText(QDir::toNativeSeparators(proposed));
        m_existing->setChecked(true);
    } else {
        m_newFile->setText(QDir::toNativeSeparators(proposed));
        m_new->setChecked(true);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(m_new, 0, 0, 1, 2);
    grid->addWidget(m_newFile, 1, 0);
    grid->addWidget(browseNew, 1, 1);
    grid->addWidget(m_existing, 2, 0, 1, 2);
    grid->addWidget(m_existingFile, 3, 0);
    grid->addWidget(browseExisting, 3, 1);
    grid->addWidget(m_server, 4, 0, 1, 2);
    grid->addWidget(m_connection, 5, 0, 1, 2);

    QPushButton* ok = widgets::button(this, "btnOk", QStringLiteral("确定"));
    ok->setDefault(true);
    QPushButton* cancel = widgets::button(this, "btnCancel", QStringLiteral("退出"));

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("还没有选定物业管理数据库。请新建一个，或打开已有的数据库。"
                                            "以后启动时会自动打开这里选定的数据库。"),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addLayout(widgets::buttonRow({ok, cancel}));

    // Typing in a place chooses its way.
    connect(m_newFile, &QLineEdit::textEdited, m_new, [this] { m_new->setChecked(true); });
    connect(m_existingFile, &QLineEdit::textEdited, m_existing, [this] { m_existing->setChecked(true); });
    connect(m_connection, &QLineEdit::textEdited, m_server, [this] { m_server->setChecked(true); });
    connect(browseNew, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("新建数据库文件"),
                                                          m_newFile->text(), kFileFilter);
        if (!path.isEmpty()) {
            m_newFile->setText(QDir::toNativeSeparators(path));
            m_new->setChecked(true);
        }
    });
    connect(browseExisting, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.chooseFileToOpen(QStringLiteral("打开数据库文件"), kFileFilter);
        if (!path.isEmpty()) {
            m_existingFile->setText(QDir::toNativeSeparators(path));
            m_existing->setChecked(true);
        }
    });
    connect(ok, &QPushButton::clicked, this, &FirstStartDialog::take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FirstStartDialog::proposedFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents.isEmpty() ? QDir::homePath() : documents)
        .filePath(QStringLiteral("物业管理/") + QString::fromLatin1(database_file::kDefaultFileName));
}

QString FirstStartDialog::placeTyped() const
{
    if (m_server->isChecked())
        return m_connection->text().trimmed();
    const QString path = (m_new->isChecked() ? m_newFile : m_existingFile)->text().trimmed();
    return path.isEmpty() ? path : QDir::fromNativeSeparators(path);
}

void FirstStartDialog::take()
{
    const QString place = placeTyped();
    if (place.isEmpty()) {
        m_messages.error(m_server->isChecked() ? QStringLiteral("请输入数据库服务器的连接！")
                                               : QStringLiteral("请输入数据库文件的位置！"));
        return;
    }
    if (m_server->isChecked() != database::isServer(place)) {
        m_messages.error(m_server->isChecked()
                             ? QStringLiteral("这不是数据库服务器的连接（写法见输入框中的例子）！")
                             : QStringLiteral("这是数据库服务器的连接，请选“连接数据库服务器”！"));
        return;
    }
    if (m_new->isChecked()) {
        QDir().mkpath(QFileInfo(place).absolutePath());
        if (const QString error = database::create(place); !error.isEmpty()) {
            m_messages.error(error);
            return;
        }
    }
    if (const QString error = m_open(place); !error.isEmpty()) {
        m_messages.error(error);
        return;
    }
    m_place = place;
    accept();
}
