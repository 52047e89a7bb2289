#include "charging/CashierDay.h"

#include "charging/Receipt.h"
#include "core/CapitalAmount.h"

namespace cashier_day {
namespace {

ReportItem field(const QString& name, double x, double y, double width,
                 Qt::Alignment placement = Qt::AlignLeft, FieldFormat format = FieldFormat::Plain)
{
    return ReportItem::inColumn(name, x, y, width, placement, std::nullopt, format);
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy年MM月dd日"));
}

} // namespace

MemoryRecordSource rows(const QSqlDatabase& db, const QString& opCode, const QDate& day)
{
    const receipt_store::DayTotals totals = receipt_store::dayTotals(db, opCode, day);
    const std::optional<receipt_store::DayClose> closed = receipt_store::closing(db, opCode, day);
    const QString name = receipt_store::operatorName(db, opCode);
    const QString state =
        closed ? QStringLiteral("已日结（%1 由 %2 结账）")
                     .arg(closed->closedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), closed->closedBy)
               : QStringLiteral("未日结");
    const QVariantList shared{
        name.isEmpty() ? opCode : QStringLiteral("%1（%2）").arg(name, opCode),
        dayText(day),
        state,
        QStringLiteral("收据 %1 张，作废 %2 张，补打 %3 次")
            .arg(totals.receipts)
            .arg(totals.voids)
            .arg(totals.reprints),
        capitalAmount(totals.total),
    };
    QList<QVariantList> result;
    const auto add = [&](const QString& way, int receipts, int voids, Money amount) {
        result << (QVariantList{way, receipts, voids, QVariant(qlonglong(amount.hundredths()))} + shared);
    };
    // Every way the office chooses, then any other a receipt was stored with, so that the rows add up.
    QStringList ways = receipt_store::payWays();
    for (const QString& way : totals.byWay.keys()) {
        if (!ways.contains(way))
            ways << way;
    }
    for (const QString& way : ways) {
        const receipt_store::WayTotal total = totals.byWay.value(way);
        add(way, total.receipts, total.voids, total.amount);
    }
    add(QStringLiteral("合计"), totals.receipts, totals.voids, totals.total);
    return MemoryRecordSource({QStringLiteral("way"), QStringLiteral("receipts"), QStringLiteral("voids"),
                               QStringLiteral("amount"), QStringLiteral("operator"), QStringLiteral("day"),
                               QStringLiteral("state"), QStringLiteral("counts"), QStringLiteral("capital")},
                              result);
}

ReportLayout layout()
{
    ReportLayout l;
    l.name = QStringLiteral("rptCashierDay");
    l.title = QStringLiteral("收银日结单");
    l.font = ReportFont::arial(11);

    ReportBand& head = l.titleBand;
    head.height = 36;
    head.lines = BandLine::Bottom;
    head.items = {
        ReportItem::fixedText(l.title, 0, 0, ReportFont::arial(18, true)),
        ReportItem::fixedText(QStringLiteral("收款人："), 0, 12),
        field(QStringLiteral("operator"), 18, 12, 80),
        ReportItem::fixedText(QStringLiteral("日期："), 110, 12),
        field(QStringLiteral("day"), 124, 12, 66),
        field(QStringLiteral("state"), 0, 19, 190),
        ReportItem::fixedText(QStringLiteral("付款方式"), 2, 29, ReportFont::arial(11, true)),
        ReportItem::fixedText(QStringLiteral("收据张数"), 50, 29, ReportFont::arial(11, true)),
        ReportItem::fixedText(QStringLiteral("作废张数"), 90, 29, ReportFont::arial(11, true)),
        ReportItem::fixedText(QStringLiteral("金额（元）"), 150, 29, ReportFont::arial(11, true)),
    };
    head.items.front().width = 190;
    head.items.front().placement = Qt::AlignHCenter;

    l.detail.height = 7;
    l.detail.lines = BandLine::Bottom;
    l.detail.items = {
        field(QStringLiteral("way"), 2, 1.2, 44),
        field(QStringLiteral("receipts"), 50, 1.2, 36),
        field(QStringLiteral("voids"), 90, 1.2, 36),
        field(QStringLiteral("amount"), 130, 1.2, 58, Qt::AlignRight, FieldFormat::Decimal),
    };

    ReportBand summary;
    summary.height = 24;
    summary.items = {
        field(QStringLiteral("counts"), 0, 3, 190),
        ReportItem::fixedText(QStringLiteral("人民币大写："), 0, 10),
        field(QStringLiteral("capital"), 24, 10, 166),
        ReportItem::fixedText(QStringLiteral("收款人签字：____________    复核人签字：____________"), 0, 17),
    };
    l.summary = summary;
    return l;
}

ExportDescription exported(const QString& opCode, const QDate& day)
{
    ExportDescription d;
    d.title = QStringLiteral("收银日结 %1 %2").arg(opCode, day.toString(Qt::ISODate));
    d.titleWidth = 4;
    d.columnWidths = {{1, 14}, {4, 16}};
    d.columns = {
        ExportColumn::text(QStringLiteral("付款方式"), QStringLiteral("way")),
        ExportColumn::plain(QStringLiteral("收据张数"), QStringLiteral("receipts")),
        ExportColumn::plain(QStringLiteral("作废张数"), QStringLiteral("voids")),
        ExportColumn::plain(QStringLiteral("金额"), QStringLiteral("amount"), FieldFormat::Decimal),
    };
    return d;
}

} // namespace cashier_day
