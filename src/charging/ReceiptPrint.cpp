#include "charging/ReceiptPrint.h"

#include "charging/ChargeType.h"
#include "charging/FeeRecord.h"
#include "charging/OwnerAccount.h"
#include "core/CapitalAmount.h"
#include "db/Sql.h"
#include "output/ReportPaginator.h"

#include <QSqlQuery>

namespace receipt_print {
namespace {

// A5 landscape within margins of 10 mm: 190 mm by 128 mm to print on.
constexpr double kWidth = 190;
constexpr double kItemX = 2;
constexpr double kDetailX = 52;
constexpr double kAmountX = 146;
constexpr double kAmountWidth = 42;

ReportItem field(const QString& name, double x, double y, double width,
                 Qt::Alignment placement = Qt::AlignLeft, std::optional<ReportFont> itemFont = {})
{
    return ReportItem::inColumn(name, x, y, width, placement, std::move(itemFont));
}

ReportItem text(const QString& words, double x, double y, std::optional<ReportFont> itemFont = {})
{
    return ReportItem::fixedText(words, x, y, std::move(itemFont));
}

QString joined(const QSqlDatabase& db, const QString& statement, qlonglong ownerId)
{
    QStringList values;
    QSqlQuery q = sql::exec(db, statement, {ownerId});
    while (q.next())
        values << q.value(0).toString().trimmed();
    return values.join(QStringLiteral("、"));
}

} // namespace

ReportLayout layout(const QString& copy, const QString& number)
{
    ReportLayout l;
    l.name = QStringLiteral("rptReceipt");
    l.title = QStringLiteral("收据");
    l.pageSize = QPageSize(QPageSize::A5);
    l.orientation = QPageLayout::Landscape;
    l.font = ReportFont::arial(11);

    ReportBand& head = l.titleBand;
    head.height = 46;
    head.lines = BandLine::Bottom;
    head.items = {
        field(QStringLiteral("estate"), 0, 0, kWidth, Qt::AlignHCenter, ReportFont::arial(12, true)),
        field(QStringLiteral("heading"), 0, 5, kWidth, Qt::AlignHCenter, ReportFont::arial(18, true)),
        field(QStringLiteral("mark"), 0, 14, 100, Qt::AlignLeft, ReportFont::arial(11, true)),
        text(copy, 150, 14),
        text(QStringLiteral("收据号："), 0, 20),
        field(QStringLiteral("receipt_no"), 18, 20, 60),
        text(QStringLiteral("日期："), 120, 20),
        field(QStringLiteral("issued_on"), 134, 20, 56),
        text(QStringLiteral("交款人："), 0, 26),
        field(QStringLiteral("payer"), 18, 26, 172),
        text(QStringLiteral("房号："), 0, 32),
        field(QStringLiteral("rooms"), 18, 32, 172),
        text(QStringLiteral("收费项目"), kItemX, 40, ReportFont::arial(11, true)),
        text(QStringLiteral("期间或读数"), kDetailX, 40, ReportFont::arial(11, true)),
        text(QStringLiteral("金额（元）"), kAmountX + 14, 40, ReportFont::arial(11, true)),
    };

    l.detail.height = 7;
    l.detail.lines = BandLine::Bottom;
    l.detail.items = {
        field(QStringLiteral("item"), kItemX, 1.2, kDetailX - kItemX - 2),
        field(QStringLiteral("detail"), kDetailX, 1.2, kAmountX - kDetailX - 2),
        field(QStringLiteral("amount"), kAmountX, 1.2, kAmountWidth, Qt::AlignRight),
    };

    // A receipt of many lines runs on: every page names its receipt and copy.
    l.pageFooter.height = 7;
    l.pageFooter.lines = BandLine::Top;
    l.pageFooter.items = {
        text(QStringLiteral("收据号 %1  %2").arg(number, copy), 0, 1.5, ReportFont::arial(9)),
        ReportItem::pageNumber(150, 1.5, ReportFont::arial(9))};

    ReportBand summary;
    summary.height = 30;
    summary.items = {
        text(QStringLiteral("合计："), kDetailX, 2, ReportFont::arial(11, true)),
        field(QStringLiteral("total"), kAmountX, 2, kAmountWidth, Qt::AlignRight,
              ReportFont::arial(11, true)),
        text(QStringLiteral("人民币大写："), 0, 9),
        field(QStringLiteral("capital"), 24, 9, 166),
        text(QStringLiteral("付款方式："), 0, 16),
        field(QStringLiteral("pay_way"), 20, 16, 60),
        text(QStringLiteral("收款人："), 120, 16),
        field(QStringLiteral("operator"), 136, 16, 54),
        field(QStringLiteral("note"), 0, 23, kWidth),
    };
    l.summary = summary;
    return l;
}

MemoryRecordSource rows(const QSqlDatabase& db, const Receipt& receipt, int reprint)
{
    const QString estate =
        joined(db,
               QStringLiteral("select distinct g.garden_name from owner_rooms r "
                              "join rooms_info i on i.room_id = r.room_id "
                              "join garden g on g.garden_id = i.garden_id where r.owner_id = ? order by 1"),
               receipt.ownerId);
    const QString rooms = joined(
        db, QStringLiteral("select distinct room_id from owner_rooms where owner_id = ? order by room_id"),
        receipt.ownerId);
    const QString payer =
        sql::scalar(db, QStringLiteral("select owner_name from owner_info where owner_id = ?"),
                    {receipt.ownerId})
            .toString()
            .trimmed();
    QString operatorName = receipt_store::operatorName(db, receipt.opCode);
    if (operatorName.isEmpty())
        operatorName = receipt.opCode;

    QStringList marks;
    QString note;
    if (receipt.isVoid()) {
        const std::optional<Receipt> voided = receipt_store::load(db, receipt.voidsId);
        marks << QStringLiteral("冲红");
        note =
            QStringLiteral("作废收据 %1，原因：%2").arg(voided ? voided->number : QString(), receipt.remark);
    } else if (!receipt.remark.isEmpty()) {
        note = QStringLiteral("备注：") + receipt.remark;
    }
    if (reprint > 0)
        marks << QStringLiteral("补打 第%1次").arg(reprint);

    const QVariantList shared{
        receipt.isVoid() ? QStringLiteral("收据（冲红）") : QStringLiteral("收    据"),
        marks.join(QStringLiteral("  ")),
        estate,
        receipt.number,
        receipt.isHistorical() ? QString()
                               : receipt.issuedAt.date().toString(QStringLiteral("yyyy年MM月dd日")),
        payer,
        rooms,
        receipt.total.toString(),
        capitalAmount(receipt.total),
        receipt.payWay,
        operatorName,
        note,
    };
    QList<QVariantList> result;
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select t.type_name, t.take_type, c.start_num, c.end_num, c.remarks, "
                                 "l.amount, l.take_id is null from receipt_line l "
                                 "left join charge_take c on c.take_id = l.take_id "
                                 "left join charge_type t on t.type_id = c.type_id "
                                 "where l.receipt_id = ? order by l.line_id"),
                  {receipt.id});
    while (q.next()) {
        const Money amount = Decimal2::fromDb(q.value(5)).value_or(Money());
        QVariantList row = shared;
        if (q.value(6).toBool()) {
            // Money put on the owner's account, used for bills, or given back.
            row << (amount > Money() || receipt.isVoid()            ? QStringLiteral("预存款")
                    : receipt.payWay == owner_account::prepaidWay() ? QStringLiteral("使用预存款")
                                                                    : QStringLiteral("退预存款"))
                << QString();
        } else {
            row << q.value(0).toString().trimmed()
                << fee_store::whatFor(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                      q.value(4).toString());
        }
        row << amount.toString();
        result << row;
    }
    return MemoryRecordSource({QStringLiteral("heading"), QStringLiteral("mark"), QStringLiteral("estate"),
                               QStringLiteral("receipt_no"), QStringLiteral("issued_on"),
                               QStringLiteral("payer"), QStringLiteral("rooms"), QStringLiteral("total"),
                               QStringLiteral("capital"), QStringLiteral("pay_way"),
                               QStringLiteral("operator"), QStringLiteral("note"), QStringLiteral("item"),
                               QStringLiteral("detail"), QStringLiteral("amount")},
                              result);
}

PlacedReport placed(const QSqlDatabase& db, const Receipt& receipt, int reprint)
{
    PlacedReport result;
    MemoryRecordSource source = rows(db, receipt, reprint);
    for (const QString& copy : {QStringLiteral("第一联 存根"), QStringLiteral("第二联 交款人")}) {
        PlacedReport one =
            ReportPaginator(layout(copy, receipt.number)).paginate(source, receipt.issuedAt.date());
        if (result.pages.isEmpty())
            result.pageLayout = one.pageLayout;
        result.pages << one.pages;
    }
    result.title = QStringLiteral("收据 ") + receipt.number;
    return result;
}

ReportLayout registerList()
{
    ReportLayout l;
    l.name = QStringLiteral("rptReceipts");
    l.title = QStringLiteral("收据登记表");
    l.font = ReportFont::arial(10);
    l.titleBand.height = 22;
    l.titleBand.lines = BandLine::Bottom;
    ReportItem title = text(l.title, 0, 0, ReportFont::arial(16, true));
    title.width = kWidth;
    title.placement = Qt::AlignHCenter;
    l.titleBand.items << title << ReportItem::printDate(QStringLiteral("打印日期："), 140, 9);
    struct Column
    {
        const char* caption;
        const char* name;
        double x;
        double width;
        FieldFormat format = FieldFormat::Plain;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    const Column columns[] = {
        {"收据号", "receipt_no", 0, 25},
        {"开票时间", "issued_at", 26, 30, FieldFormat::DateTime},
        {"住户名称", "owner_name", 57, 50},
        {"付款方式", "pay_way", 108, 17},
        {"金额", "total", 126, 22, FieldFormat::Decimal, Qt::AlignRight},
        {"状态", "state", 150, 14},
        {"操作员", "op_code", 166, 24},
    };
    l.detail.height = 6;
    l.detail.lines = BandLine::Bottom;
    for (const Column& c : columns) {
        l.titleBand.items << text(QString::fromUtf8(c.caption), c.x, 16, ReportFont::arial(10, true));
        l.detail.items << ReportItem::inColumn(QString::fromUtf8(c.name), c.x, 1, c.width, c.alignment,
                                               std::nullopt, c.format);
    }
    ReportBand summary;
    summary.height = 10;
    summary.items = {text(QStringLiteral("张数："), 0, 2), ReportItem::count(12, 2),
                     text(QStringLiteral("金额合计："), 90, 2),
                     ReportItem::sum(QStringLiteral("total"), FieldFormat::Decimal, 126, 2)};
    summary.items.last().width = 22;
    summary.items.last().placement = Qt::AlignRight;
    l.summary = summary;
    return l;
}

} // namespace receipt_print
