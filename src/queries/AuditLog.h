#pragma once

#include "output/ExportDescription.h"
#include "output/ReportLayout.h"

// How the operations log is exported and printed, by its screen and by `pelm
// audit`: the entries as listed (audit_trail::list), what changed in words, and
// in the workbook the row before and after as stored.
namespace audit_log {

ExportDescription exported();
ReportLayout layout();

} // namespace audit_log
