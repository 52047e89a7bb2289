#pragma once

#include "app/FunctionTable.h"
#include "app/PasswordHash.h"
#include "app/RightsTable.h"
#include "support/TestDatabase.h"

// Stores an operator who may use and change everything, with the password "1",
// so that no entry of the main window is greyed out.
inline void addOperatorWithEveryRight(TestDatabase& t, const QString& code, const QString& name)
{
    const auto every = rights_table::strings(functionTable(), [](const FunctionRow&) {
        return RightsTicks{true, true};
    });
    QVariantList values{code, name, password_hash::hash(QStringLiteral("1"))};
    for (const QString& string : every)
        values << string;
    t.exec("insert into operator (op_code, op_name, password, popebase, popeadmin, popecharge, popemanage, "
           "popequery, popepara) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           values);
}
