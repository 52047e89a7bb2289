#include "app/HelpWindow.h"

#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("THelpFrm"));
    setWindowTitle(QStringLiteral("使用帮助"));
    m_browser->setObjectName(QStringLiteral("txtGuide"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Wide enough for the pictures of the widest screens.
    resize(1060, 740);

    if (folder.isEmpty()) {
        m_browser->setPlainText(QStringLiteral("找不到使用说明（guide.md）。请重新安装物业管理系统。"));
        return;
    }
    m_browser->setSearchPaths({folder});
    m_browser->setSource(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("guide.md"))),
                         QTextDocument::MarkdownResource);
}

bool HelpWindow::showSection(const QString& section)
{
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (!section.isEmpty() && block.blockFormat().headingLevel() > 0 &&
            block.text().trimmed() == section) {
            QTextCursor cursor(block);
            m_browser->setTextCursor(cursor);
            // The heading at the top of the window, not merely somewhere on it.
            QScrollBar* bar = m_browser->verticalScrollBar();
            bar->setValue(bar->maximum());
            m_browser->ensureCursorVisible();
            return true;
        }
    }
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->verticalScrollBar()->setValue(0);
    return section.isEmpty();
}
