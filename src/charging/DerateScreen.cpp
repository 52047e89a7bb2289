#include "charging/DerateScreen.h"

#include "charging/OwnerAccount.h"

DerateScreen::DerateScreen(const ScreenContext& context, QWidget* parent)
    : BillLinesScreen(context, parent,
                      {"TDerateFrm", QStringLiteral("费用减免"), QStringLiteral("减免记录"), "dbgDerates",
                       owner_account::reductionColumns(), owner_account::reductionsOf, "btnDerate",
                       QStringLiteral("减免 &j"), QStringLiteral("请先在列表中选择要减免的费用！")})
{
}

bool DerateScreen::putLine(qlonglong takeId, int)
{
    const std::optional<QString> typed =
        messages().askText(QStringLiteral("减免"), QStringLiteral("第%1号费用减免金额（元）：").arg(takeId));
    if (!typed)
        return false;
    const Checked<Money> amount = owner_account::typedAmount(*typed);
    if (!amount.ok()) {
        refuse(amount.refusal());
        return false;
    }
    const std::optional<QString> reason =
        messages().askText(QStringLiteral("减免"), QStringLiteral("减免原因："));
    if (!reason)
        return false;
    bool stored = false;
    run([&] {
        const Checked<> reduced = owner_account::reduce(
            db(), {takeId, amount.value(), *reason, context().op.code}, context().clock->now());
        if (!reduced.ok())
            refuse(reduced.refusal());
        stored = reduced.ok();
    });
    return stored;
}
