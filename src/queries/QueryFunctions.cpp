#include "queries/QueryFunctions.h"

#include "queries/ArrearsScreen.h"
#include "queries/AuditLogScreen.h"
#include "queries/IncomeByTypeScreen.h"
#include "queries/PaymentRecordsScreen.h"

namespace {

using G = RightsGroup;

// group, position, entry, caption, the rights editor's boxes, screen[, modal, title]
constexpr FunctionRow kFunctions[] = {
    {G::Query, 1, "labHistory", "缴费记录清单", "cbxHistoryR", nullptr, makeScreen<PaymentRecordsScreen>,
     false, "历史缴费记录查询！"},
    {G::Query, 2, "labMonthTake", "各类费用收入", "cbxMonthTakeR", nullptr, makeScreen<IncomeByTypeScreen>},
    {G::Query, 3, "labOwe", "欠费清单", "cbxOweR", nullptr, makeScreen<ArrearsScreen>},
    // Every write of money and of what it is computed from, who made it and where.
    {G::Query, 4, "labAudit", "操作日志", "cbxAuditR", nullptr, makeScreen<AuditLogScreen>},
};

} // namespace

std::span<const FunctionRow> queryFunctions()
{
    return kFunctions;
}
