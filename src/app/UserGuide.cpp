#include "app/UserGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace user_guide {

QString folder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        program.filePath(QStringLiteral("../share/pelm/guide")),
        // The build tree's, made next to the program's folder (build/src/pelm).
        program.filePath(QStringLiteral("../guide")),
        QStringLiteral(PELM_BUILD_GUIDE),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("guide.md"))))
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString sectionOf(const QString& functionName)
{
    // Sections by the functions they tell of; the rest open at the beginning.
    static const std::pair<const char*, const char*> kSections[] = {
        {"labBuild", "登记资料"},      {"labRoom", "登记资料"},
        {"labOwner", "登记资料"},      {"labOwnerRoom", "登记资料"},
        {"labImport", "登记资料"},     {"labChargeType", "登记资料"},
        {"labCharge", "收费"},         {"labReceipt", "收费"},
        {"labAccount", "收费"},        {"labDerate", "收费"},
        {"labMeter", "抄表"},          {"labCashierDay", "收银日结"},
        {"labManage", "每月物管费"},   {"labOwe", "欠费"},
        {"labBackup", "数据备份"},     {"labAbout", "关于"},
        {"labOper", "登录"},           {"labAdjust", "账目核对"},
        {"labMonthClose", "账目核对"}, {"labMonthReopen", "账目核对"},
        {"labAudit", "账目核对"},
    };
    for (const auto& [name, section] : kSections) {
        if (functionName == QLatin1StringView(name))
            return QString::fromUtf8(section);
    }
    return {};
}

} // namespace user_guide
