#include "charging/AdjustScreen.h"

#include "charging/Adjustment.h"
#include "db/QueryListModel.h"

AdjustScreen::AdjustScreen(const ScreenContext& context, QWidget* parent)
    : BillLinesScreen(context, parent,
                      {"TAdjustFrm", QStringLiteral("费用调整"), QStringLiteral("调整记录"), "dbgAdjusts",
                       adjustment_store::columns(), adjustment_store::ofOwner, "btnAdjust",
                       QStringLiteral("调整 &t"), QStringLiteral("请先在列表中选择要调整的费用！")})
{
}

bool AdjustScreen::putLine(qlonglong takeId, int row)
{
    const Money now = Decimal2::fromDb(bills()->value(row, QStringLiteral("should_pay"))).value_or(Money());
    const std::optional<QString> typed =
        messages().askText(QStringLiteral("费用调整"),
                           QStringLiteral("第%1号费用调整后的应付款（元）：").arg(takeId), now.toString());
    if (!typed)
        return false;
    const Checked<Money> amount = adjustment_store::typedAmount(*typed);
    if (!amount.ok()) {
        refuse(amount.refusal());
        return false;
    }
    const std::optional<QString> reason =
        messages().askText(QStringLiteral("费用调整"), QStringLiteral("调整原因："));
    if (!reason)
        return false;
    bool stored = false;
    run([&] {
        const Checked<Money> adjusted = adjustment_store::adjust(
            db(), {takeId, amount.value(), *reason, context().op.code}, context().clock->now());
        if (!adjusted.ok())
            refuse(adjusted.refusal());
        stored = adjusted.ok();
    });
    return stored;
}
