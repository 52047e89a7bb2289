#include "charging/ChargingFunctions.h"

#include "charging/AdjustScreen.h"
#include "charging/CashierDayScreen.h"
#include "charging/ChargeTypesScreen.h"
#include "charging/DepositsScreen.h"
#include "charging/DerateScreen.h"
#include "charging/DeviceTypesScreen.h"
#include "charging/FeeCollectionScreen.h"
#include "charging/MeterReadingsScreen.h"
#include "charging/MonthCloseScreen.h"
#include "charging/MonthlyRunScreen.h"
#include "charging/OwnerAccountScreen.h"
#include "charging/ReceiptsScreen.h"
#include "charging/RegisterImportScreen.h"

namespace {

using G = RightsGroup;

// group, position, entry, caption, the rights editor's boxes, screen[, modal, title]
constexpr FunctionRow kFunctions[] = {
    {G::Charge, 1, "labManage", "物管费自动生成", nullptr, "cbxManageW", makeScreen<MonthlyRunScreen>},
    {G::Charge, 2, "labCharge", "各种费用收取", "cbxChargeR", "cbxChargeW", makeScreen<FeeCollectionScreen>,
     true},
    {G::Charge, 3, "labBail", "住户保证金", "cbxBailR", "cbxBailW", makeScreen<DepositsScreen>},
    // Browsing the register; editing it is the right to void any receipt.
    {G::Charge, 4, "labReceipt", "收据登记", "cbxReceiptR", "cbxReceiptW", makeScreen<ReceiptsScreen>},
    // Browsing the cashiers' days; editing them is closing a day.
    {G::Charge, 5, "labCashierDay", "收银日结", "cbxCashierDayR", "cbxCashierDayW",
     makeScreen<CashierDayScreen>},
    // Browsing an owner's account and statement; editing it is taking money on account.
    {G::Charge, 6, "labAccount", "住户账户", "cbxAccountR", "cbxAccountW", makeScreen<OwnerAccountScreen>},
    // Browsing the reductions; editing them is taking an amount off a bill.
    {G::Charge, 7, "labDerate", "费用减免", "cbxDerateR", "cbxDerateW", makeScreen<DerateScreen>},
    // Browsing the rooms and their readings and writing the reading sheet; editing is storing readings.
    {G::Charge, 8, "labMeter", "抄表录入", "cbxMeterR", "cbxMeterW", makeScreen<MeterReadingsScreen>},
    // Editing is taking an office's registers and opening balances in from its files.
    {G::Charge, 9, "labImport", "资料导入", "cbxImportR", "cbxImportW", makeScreen<RegisterImportScreen>},
    // Browsing the adjustments; editing them is correcting the amount of a bill.
    {G::Charge, 10, "labAdjust", "费用调整", "cbxAdjustR", "cbxAdjustW", makeScreen<AdjustScreen>},
    // Browsing the closed months; editing them is closing a month.
    {G::Charge, 11, "labMonthClose", "月结", "cbxMonthCloseR", "cbxMonthCloseW",
     makeScreen<MonthCloseScreen>},
    // Opening the latest closed month again: a right of its own.
    {G::Charge, 12, "labMonthReopen", "反月结", nullptr, "cbxMonthReopenW", makeScreen<MonthReopenScreen>},
    {G::Para, 2, "labChargeType", "收费类别", "cbxChargeTypeR", "cbxChargeTypeW",
     makeScreen<ChargeTypesScreen>},
    {G::Para, 3, "labPara", "设备类别", "cbxParaR", "cbxParaW", makeScreen<DeviceTypesScreen>},
};

} // namespace

std::span<const FunctionRow> chargingFunctions()
{
    return kFunctions;
}
