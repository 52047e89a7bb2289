#include "commands/ImportCommands.h"

#include "charging/ChargeType.h"
#include "charging/MeterReadings.h"
#include "charging/RegisterImport.h"
#include "commands/Invocation.h"
#include "commands/OperatorLogin.h"
#include "output/TableFile.h"
#include "output/TableImport.h"
#include "output/WorkbookWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace import_commands {
namespace {

const operator_login::Needed kFeeCollection{RightsGroup::Charge, 2, QStringLiteral("各种费用收取"),
                                            Access::Edit};

QString requiredValue(const Invocation& invocation, const QString& option, const QString& example)
{
    const std::optional<QString> given = invocation.value(option);
    if (!given || given->trimmed().isEmpty())
        badUsage(QStringLiteral("需要 --%1，如 --%1 %2。").arg(option, example));
    return given->trimmed();
}

qlonglong meteredType(const QSqlDatabase& db, const QString& name)
{
    const qlonglong id = Invocation::findNamed(db, QStringLiteral("charge_type"), QStringLiteral("type_id"),
                                               QStringLiteral("type_name"), name, QStringLiteral("收费类别"));
    const std::optional<ChargeType> type = charge_type_store::load(db, id);
    if (!type || type->rule() != BillingRule::Meter)
        refuseCommand(QStringLiteral("收费类别“%1”不是按表读数收费的。").arg(name));
    return id;
}

// Next to the file: "readings.csv" → "readings-错误.xlsx".
QString errorsBeside(const QString& file)
{
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-错误.xlsx"));
}

} // namespace

int importFile(Invocation& invocation)
{
    const QStringList arguments = invocation.arguments();
    if (arguments.size() != 2)
        badUsage(QStringLiteral("用法：pelm import readings|buildings|rooms|owners 文件"));
    const bool readings = arguments[0] == u"readings";
    const std::optional<register_import::Kind> kind = register_import::kindNamed(arguments[0]);
    if (!readings && !kind)
        badUsage(
            QStringLiteral("未知的导入：%1。可用的有：readings、buildings、rooms、owners").arg(arguments[0]));
    const QString path = arguments[1];
    const QString typeName =
        readings ? requiredValue(invocation, QStringLiteral("type"), QStringLiteral("电费")) : QString();
    const std::optional<QString> dayGiven = invocation.value(QStringLiteral("day"));
    const QDate day =
        dayGiven ? Invocation::day(QStringLiteral("day"), *dayGiven, false) : QDate::currentDate();
    table_import::Options options;
    options.dryRun = invocation.options().isSet(QStringLiteral("dry-run"));
    options.goodRowsOnly = invocation.options().isSet(QStringLiteral("good-only"));
    options.progress = [&](int done, int) {
        invocation.console().progress(QStringLiteral("已检查"), done);
        return true;
    };
    const Checked<table_file::Rows> rows = table_file::read(path);
    if (!rows.ok())
        refuseCommand(rows.refusal().text);

    Checked<table_import::Report> checked = Refusal{};
    if (readings) {
        operator_login::logIn(invocation, kFeeCollection);
        const QSqlDatabase db = invocation.db();
        const meter_readings::Batch batch{meteredType(db, typeName), day,
                                          invocation.options().isSet(QStringLiteral("accept-jumps"))};
        checked = table_import::run(db, rows.value(), meter_readings::requiredHeadings(),
                                    meter_readings::writer(db, batch), options);
    } else {
        // The register's own screen's edit right: 大楼资料, 房间资料, 住户登记.
        static const QStringList functions{QStringLiteral("大楼资料"), QStringLiteral("房间资料"),
                                           QStringLiteral("住户登记")};
        const int position = int(*kind) + 1;
        operator_login::logIn(invocation,
                              {RightsGroup::Base, position, functions[position - 1], Access::Edit});
        const QSqlDatabase db = invocation.db();
        checked =
            table_import::run(db, rows.value(), register_import::requiredHeadings(*kind),
                              register_import::writer(db, *kind, {day, invocation.operatorCode()}), options);
    }
    invocation.console().progressDone();
    if (!checked.ok())
        refuseCommand(checked.refusal().text);
    const table_import::Report& report = checked.value();

    QString errors;
    if (!report.refused.isEmpty()) {
        for (const table_import::Refused& r : report.refused)
            invocation.console().refuse(QStringLiteral("第%1行：%2").arg(r.line).arg(r.reason));
        errors = invocation.value(QStringLiteral("errors")).value_or(errorsBeside(path));
        if (!table_import::writeRefused(report, errors))
            refuseCommand(QStringLiteral("无法写出错误行文件%1。").arg(errors));
        invocation.console().say(QStringLiteral("错误的行已写到 %1。").arg(errors));
    }
    invocation.console().say((options.dryRun ? QStringLiteral("试导入：") : QString()) +
                             table_import::summary(report));
    invocation.console().summary({{QStringLiteral("command"), QStringLiteral("import")},
                                  {QStringLiteral("kind"), arguments[0]},
                                  {QStringLiteral("dryRun"), options.dryRun},
                                  {QStringLiteral("added"), report.added},
                                  {QStringLiteral("changed"), report.changed},
                                  {QStringLiteral("unchanged"), report.unchanged},
                                  {QStringLiteral("refused"), int(report.refused.size())},
                                  {QStringLiteral("stored"), report.stored},
                                  {QStringLiteral("errors"), errors}});
    // Refused rows that kept the file from being stored are a refusal.
    return !options.dryRun && !report.stored ? exit_status::kRefused : exit_status::kDone;
}

int readingSheet(Invocation& invocation)
{
    invocation.noArguments();
    const QString typeName = requiredValue(invocation, QStringLiteral("type"), QStringLiteral("电费"));
    const QString output = requiredValue(invocation, QStringLiteral("output"), QStringLiteral("抄表单.xlsx"));
    if (QFileInfo(output).suffix().toLower() != u"xlsx")
        badUsage(QStringLiteral("抄表单写成 .xlsx 文件。"));
    operator_login::logIn(invocation,
                          {RightsGroup::Charge, 2, QStringLiteral("各种费用收取"), Access::Browse});
    const QSqlDatabase db = invocation.db();
    const qlonglong typeId = meteredType(db, typeName);
    std::optional<qlonglong> building;
    if (const auto given = invocation.value(QStringLiteral("building")))
        building = Invocation::findNamed(db, QStringLiteral("garden"), QStringLiteral("garden_id"),
                                         QStringLiteral("garden_name"), *given, QStringLiteral("大楼"));
    MemoryRecordSource rows = meter_readings::sheet(db, typeId, building);
    if (rows.rowCount() == 0)
        refuseCommand(QStringLiteral("没有需要抄表的房间。"));
    const WorkbookWriter::Result written =
        WorkbookWriter(meter_readings::sheetExported(typeName)).write(rows, output);
    if (written.outcome != WorkbookWriter::Outcome::Written)
        refuseCommand(QStringLiteral("无法写出文件%1。").arg(output));
    invocation.console().say(QStringLiteral("已写出 %1 个房间的抄表单：%2").arg(rows.rowCount()).arg(output));
    invocation.console().summary({{QStringLiteral("command"), QStringLiteral("reading-sheet")},
                                  {QStringLiteral("rooms"), int(rows.rowCount())},
                                  {QStringLiteral("file"), output}});
    return exit_status::kDone;
}

} // namespace import_commands
