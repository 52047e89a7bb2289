#pragma once

#include "commands/ListCatalogue.h"

#include <QString>

#include <functional>

class Invocation;

// `pelm export LIST [filters] -o FILE.xlsx|FILE.csv|-` and `pelm print REPORT
// [filters] -o FILE.pdf`: a screen's list through the screen's own description,
// statement and layout, for an operator with the browse right of its function.
namespace list_commands {

int exportList(Invocation& invocation);
int printList(Invocation& invocation);

// Writes a list as those do, by the path's kind: .xlsx, .csv or - (CSV on
// standard output), or .pdf. The path is checked before `list` runs (which logs
// the operator in).
int writeList(Invocation& invocation, const QString& name, const std::function<ListOutput()>& list,
              const QString& path);

} // namespace list_commands
