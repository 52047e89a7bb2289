#pragma once

#include <QString>

// The user guide: a Markdown file (guide.md, with its pictures under images/)
// installed beside the program, shown by the help window.
namespace user_guide {

// The folder that holds guide.md: the installed one (../share/pelm/guide from the
// program), else the one the build made; empty when neither is there.
QString folder();

// The heading of the section that tells of a function, by the object name of
// its entry on the main window ("labCharge"); empty for the guide's beginning.
QString sectionOf(const QString& functionName);

} // namespace user_guide
