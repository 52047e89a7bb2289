#include "queries/AuditLog.h"

#include "db/AuditTrail.h"

namespace audit_log {

ExportDescription exported()
{
    ExportDescription d;
    d.title = QStringLiteral("操作日志");
    d.columnWidths = {{1, 8}, {2, 20}, {9, 60}, {10, 40}, {11, 40}};
    d.columns = ExportColumn::listed(audit_trail::columns());
    d.columns << ExportColumn::text(QStringLiteral("修改前"), QStringLiteral("before"))
              << ExportColumn::text(QStringLiteral("修改后"), QStringLiteral("after"));
    return d;
}

ReportLayout layout()
{
    ReportLayout l;
    l.name = QStringLiteral("rptAudit");
    l.title = QStringLiteral("操作日志");
    l.font = ReportFont::arial(8);
    ReportBand& head = l.titleBand;
    head.height = 20;
    head.lines = BandLine::Bottom;
    ReportItem title = ReportItem::fixedText(l.title, 0, 0, ReportFont::arial(16, true));
    title.width = 196;
    title.placement = Qt::AlignHCenter;
    head.items << title;
    struct Column
    {
        const char* caption;
        const char* field;
        double x;
        double width;
    };
    static constexpr Column kColumns[] = {
        {"时间", "logged_at", 0, 30},     {"操作员", "op_code", 31, 12},  {"资料", "table_caption", 44, 16},
        {"记录", "row_key", 61, 12},      {"住户", "owner_name", 74, 26}, {"操作", "action", 101, 8},
        {"变更内容", "changes", 110, 86},
    };
    l.detail.height = 5;
    l.detail.lines = BandLine::Bottom;
    for (const Column& c : kColumns) {
        head.items << ReportItem::fixedText(QString::fromUtf8(c.caption), c.x, 14,
                                            ReportFont::arial(9, true));
        l.detail.items << ReportItem::inColumn(QString::fromLatin1(c.field), c.x, 0.5, c.width);
    }
    l.pageFooter.height = 7;
    l.pageFooter.lines = BandLine::Top;
    l.pageFooter.items = {ReportItem::fixedText(l.title, 0, 1.5),
                          ReportItem::printDate(QStringLiteral("打印日期："), 120, 1.5),
                          ReportItem::pageNumber(176, 1.5)};
    return l;
}

} // namespace audit_log
