#pragma once

#include <QWidget>

class QTextBrowser;

// The user guide in a window of its own ("使用帮助"), rendered from its Markdown
// with its pictures. It opens at a section (a heading of the guide) or at the
// beginning; links in the guide move within it.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // `folder` holds guide.md (user_guide::folder()); empty: the guide is missing,
    // and the window says so.
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    // Scrolls to the heading `section`; the beginning when empty or not found.
    // Returns whether the section was found.
    bool showSection(const QString& section);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
