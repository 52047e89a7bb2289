#include "commands/AuditCommand.h"

#include "commands/Invocation.h"
#include "commands/ListCommands.h"
#include "commands/OperatorLogin.h"
#include "db/AuditTrail.h"
#include "queries/AuditLog.h"

namespace audit_command {

int run(Invocation& invocation)
{
    invocation.noArguments();
    const QString path = invocation.value(QStringLiteral("output")).value_or(QStringLiteral("-"));
    audit_trail::Filter filter;
    if (const std::optional<Period> period = invocation.period()) {
        filter.from = period->first;
        filter.to = period->last;
    }
    filter.opCode = invocation.value(QStringLiteral("by")).value_or(QString()).trimmed();
    if (const std::optional<QString> table = invocation.value(QStringLiteral("table"))) {
        for (const auto& [name, caption] : audit_trail::tableCaptions()) {
            if (*table == name || *table == caption)
                filter.table = name;
        }
        if (filter.table.isEmpty()) {
            QStringList known;
            for (const auto& [name, caption] : audit_trail::tableCaptions())
                known << caption;
            badUsage(
                QStringLiteral("未知的资料：%1。可用的有：%2").arg(*table, known.join(QStringLiteral("、"))));
        }
    }
    return list_commands::writeList(
        invocation, QStringLiteral("audit"),
        [&] {
            operator_login::logIn(invocation,
                                  {RightsGroup::Query, 4, QStringLiteral("操作日志"), Access::Browse});
            const QSqlDatabase db = invocation.db();
            if (const std::optional<QString> owner = invocation.value(QStringLiteral("owner")))
                filter.ownerId =
                    Invocation::findNamed(db, QStringLiteral("owner_info"), QStringLiteral("owner_id"),
                                          QStringLiteral("owner_name"), *owner, QStringLiteral("住户"));
            const ListQuery list = audit_trail::list(filter);
            return ListOutput{audit_log::exported(), audit_log::layout(), list.statement(), list.values};
        },
        path);
}

} // namespace audit_command
