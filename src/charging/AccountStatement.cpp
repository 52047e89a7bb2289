#include "charging/AccountStatement.h"

#include "charging/FeeRecord.h"
#include "db/PinyinCollation.h"
#include "db/Sql.h"
#include "output/ReportPaginator.h"

#include <QSqlQuery>

#include <algorithm>

namespace account_statement {
namespace {

// The day a receipt line counts on: the receipt's, or for a payment made before
// receipts existed, its bill's.
const QString kPaidOn = QStringLiteral("substr(case when r.receipt_year = 0 then coalesce(c.bill_date, "
                                       "r.issued_at) else r.issued_at end, 1, 10)");

Money money(const QVariant& stored)
{
    return Decimal2::fromDb(stored).value_or(Money());
}

// The order things happened in: by day, a day's bills first, then receipts,
// voids, reductions and adjustments in the order they were made.
bool happenedBefore(const Line& a, const Line& b)
{
    if (a.day != b.day)
        return a.day < b.day;
    const bool aBill = a.kind == u"账单";
    const bool bBill = b.kind == u"账单";
    if (aBill != bBill)
        return aBill;
    if (a.madeAt != b.madeAt)
        return a.madeAt < b.madeAt;
    // Made in one second: receipts and voids, then reductions, then adjustments.
    const auto rank = [](const Line& line) {
        return line.kind == u"调整" ? 2 : line.kind == u"减免" ? 1 : 0;
    };
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    return a.sequence < b.sequence;
}

QString joinedRooms(const QSqlDatabase& db, qlonglong ownerId)
{
    QStringList rooms;
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select distinct room_id from owner_rooms where owner_id = ? order by room_id"),
        {ownerId});
    while (q.next())
        rooms << q.value(0).toString().trimmed();
    return rooms.join(QStringLiteral("、"));
}

QString periodText(const Period& period)
{
    return QStringLiteral("%1 至 %2")
        .arg(period.first.toString(Qt::ISODate), period.last.toString(Qt::ISODate));
}

QVariant hundredths(Money amount)
{
    return QVariant(qlonglong(amount.hundredths()));
}

// An amount a line moves, blank where it moves none.
QVariant moved(Money amount)
{
    return amount == Money() ? QVariant() : hundredths(amount);
}

ReportItem field(const QString& name, double x, double y, double width,
                 Qt::Alignment placement = Qt::AlignLeft, FieldFormat format = FieldFormat::Plain)
{
    return ReportItem::inColumn(name, x, y, width, placement, std::nullopt, format);
}

struct Column
{
    const char* caption;
    const char* name;
    double x;
    double width;
    bool amount;
};

constexpr Column kColumns[] = {
    {"日期", "day", 0, 20, false},
    {"摘要", "kind", 21, 10, false},
    {"单据/费用", "reference", 32, 24, false},
    {"说明", "detail", 57, 46, false},
    {"应收", "billed", 104, 18, true},
    {"收款", "paid", 123, 18, true},
    {"减免", "reduced", 142, 16, true},
    {"预存", "prepaid", 159, 16, true},
    {"欠款余额", "balance", 176, 20, true},
};

} // namespace

Statement of(const QSqlDatabase& db, qlonglong ownerId, const Period& period, const QDate& today)
{
    Statement s;
    s.ownerId = ownerId;
    s.period = period;
    s.ownerName =
        sql::scalar(db, QStringLiteral("select owner_name from owner_info where owner_id = ?"), {ownerId})
            .toString()
            .trimmed();
    s.rooms = joinedRooms(db, ownerId);
    const QString first = period.first.toString(Qt::ISODate);
    // A statement to today holds what the books hold: a bill dated later too.
    const QString after =
        period.last >= today ? QStringLiteral("9999-99") : period.last.addDays(1).toString(Qt::ISODate);
    // Where a line falls: -1 before the period, 0 within it, 1 after it.
    const auto place = [&](const QString& day) {
        return day.isEmpty() || day < first ? -1 : day < after ? 0 : 1;
    };
    QList<Line> lines;
    // Adds a line to the period, or what it moves to the opening balance.
    const auto take = [&](const QString& day, Line line) {
        const int where = place(day);
        if (where < 0) {
            s.opening += line.billed + line.adjusted - line.paid - line.reduced;
            s.prepaidOpening += line.prepaid;
        } else if (where == 0) {
            line.day = QDate::fromString(day, Qt::ISODate);
            lines << line;
        }
    };
    {
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("select substr(c.bill_date, 1, 10), t.type_name, t.take_type, "
                                               "c.start_num, c.end_num, c.remarks, c.should_pay, c.adjusted, "
                                               "c.take_id from charge_take c left join charge_type t "
                                               "on t.type_id = c.type_id where c.owner_id = ?"),
                                {ownerId});
        while (q.next()) {
            Line line;
            line.kind = QStringLiteral("账单");
            line.reference = q.value(1).toString().trimmed();
            line.detail = fee_store::whatFor(q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString(), q.value(5).toString());
            // As billed on its day: adjustments made since are lines of their own.
            line.billed = money(q.value(6)) - money(q.value(7));
            line.sequence = q.value(8).toLongLong();
            take(q.value(0).toString(), line);
        }
    }
    {
        QSqlQuery q =
            sql::exec(db,
                      u"select r.receipt_no, r.voids_id, r.pay_way, " + kPaidOn +
                          u", cast(sum(case when l.take_id is null then 0 else l.amount end) as bigint), "
                          u"cast(sum(case when l.take_id is null then l.amount else 0 end) as bigint), "
                          u"r.issued_at, r.receipt_id "
                          u"from receipt r join receipt_line l on l.receipt_id = r.receipt_id "
                          u"left join charge_take c on c.take_id = l.take_id where r.owner_id = ? "
                          u"group by r.receipt_id, r.receipt_no, r.voids_id, r.pay_way, r.issued_at, " +
                          kPaidOn,
                      {ownerId});
        while (q.next()) {
            Line line;
            line.kind = q.value(1).isNull() ? QStringLiteral("收据") : QStringLiteral("冲红");
            line.reference = q.value(0).toString().trimmed();
            line.detail = q.value(2).toString().trimmed();
            line.paid = money(q.value(4));
            line.prepaid = money(q.value(5));
            line.madeAt = q.value(6).toString();
            line.sequence = q.value(7).toLongLong();
            take(q.value(3).toString(), line);
        }
    }
    // Reductions and adjustments of the owner's bills, on the day they were made.
    const auto madeLines = [&](const QString& table, const QString& key, const QString& kind,
                               Money Line::*amount) {
        QSqlQuery q =
            sql::exec(db,
                      u"select substr(d.made_at, 1, 10), t.type_name, d.reason, d.amount, d.made_at, d." +
                          key + u" from " + table +
                          u" d join charge_take c on c.take_id = d.take_id "
                          u"left join charge_type t on t.type_id = c.type_id where c.owner_id = ?",
                      {ownerId});
        while (q.next()) {
            Line line;
            line.kind = kind;
            line.reference = q.value(1).toString().trimmed();
            line.detail = q.value(2).toString().trimmed();
            line.*amount = money(q.value(3));
            line.madeAt = q.value(4).toString();
            line.sequence = q.value(5).toLongLong();
            take(q.value(0).toString(), line);
        }
    };
    madeLines(QStringLiteral("derate_line"), QStringLiteral("derate_id"), QStringLiteral("减免"),
              &Line::reduced);
    madeLines(QStringLiteral("adjust_line"), QStringLiteral("adjust_id"), QStringLiteral("调整"),
              &Line::adjusted);

    std::sort(lines.begin(), lines.end(), happenedBefore);
    Money owed = s.opening;
    Money held = s.prepaidOpening;
    for (Line& line : lines) {
        owed += line.billed + line.adjusted - line.paid - line.reduced;
        held += line.prepaid;
        line.balance = owed;
        s.bills += line.billed;
        s.adjustments += line.adjusted;
        s.payments += line.paid;
        s.reductions += line.reduced;
    }
    s.closing = owed;
    s.prepaidClosing = held;
    s.lines = lines;
    return s;
}

QList<Balance> balances(const QSqlDatabase& db, const Period& period, const QDate& today)
{
    const QString first = period.first.toString(Qt::ISODate);
    const QString after =
        period.last >= today ? QStringLiteral("9999-99") : period.last.addDays(1).toString(Qt::ISODate);
    // Before the period, and within it, for each of bills, payments, reductions and adjustments.
    const auto split = [](const QString& day, const QString& amount) {
        return QStringLiteral("cast(coalesce(sum(case when %1 is null or %1 < ? then %2 else 0 end), 0) "
                              "as bigint) as before_p, "
                              "cast(coalesce(sum(case when %1 >= ? and %1 < ? then %2 else 0 end), 0) "
                              "as bigint) as within_p")
            .arg(day, amount);
    };
    const auto made = [&](const QString& table) -> QString {
        return u"(select c.owner_id, " +
               split(QStringLiteral("substr(d.made_at, 1, 10)"), QStringLiteral("d.amount")) + u" from " +
               table + u" d join charge_take c on c.take_id = d.take_id group by c.owner_id)";
    };
    const QString statement =
        u"select o.owner_id, coalesce(b.before_p, 0), coalesce(b.within_p, 0), "
        u"coalesce(p.before_p, 0), coalesce(p.within_p, 0), coalesce(d.before_p, 0), "
        u"coalesce(d.within_p, 0), coalesce(a.before_p, 0), coalesce(a.within_p, 0) from owner_info o "
        u"left join (select owner_id, " +
        split(QStringLiteral("bill_date"),
              QStringLiteral("(coalesce(should_pay, 0) - coalesce(adjusted, 0))")) +
        u" from charge_take group by owner_id) b on b.owner_id = o.owner_id "
        u"left join (select r.owner_id, " +
        split(kPaidOn, QStringLiteral("l.amount")) +
        u" from receipt r join receipt_line l on l.receipt_id = r.receipt_id "
        u"join charge_take c on c.take_id = l.take_id group by r.owner_id) p on p.owner_id = o.owner_id "
        u"left join " +
        made(QStringLiteral("derate_line")) +
        u" d on d.owner_id = o.owner_id "
        u"left join " +
        made(QStringLiteral("adjust_line")) +
        u" a on a.owner_id = o.owner_id "
        u"order by o.owner_id";
    QList<Balance> result;
    QVariantList values;
    for (int i = 0; i < 4; ++i)
        values << first << first << after;
    QSqlQuery q = sql::exec(db, statement, values);
    while (q.next()) {
        Balance b;
        b.ownerId = q.value(0).toLongLong();
        b.bills = money(q.value(2));
        b.payments = money(q.value(4));
        b.reductions = money(q.value(6));
        b.adjustments = money(q.value(8));
        b.opening = money(q.value(1)) + money(q.value(7)) - money(q.value(3)) - money(q.value(5));
        b.closing = b.opening + b.bills + b.adjustments - b.payments - b.reductions;
        result << b;
    }
    return result;
}

QList<qlonglong> ownersOfBuilding(const QSqlDatabase& db, qlonglong gardenId)
{
    QList<qlonglong> owners;
    QSqlQuery q = sql::exec(db,
                            u"select o.owner_id from owner_info o "
                            u"where o.owner_id in (select r.owner_id from owner_rooms r "
                            u"join rooms_info i on i.room_id = r.room_id where i.garden_id = ?) order by " +
                                pinyin::byName(QStringLiteral("o.owner_name")) + u", o.owner_id",
                            {gardenId});
    while (q.next())
        owners << q.value(0).toLongLong();
    return owners;
}

MemoryRecordSource rows(const Statement& s)
{
    const QVariantList shared{
        s.ownerName,
        s.rooms,
        periodText(s.period),
        hundredths(s.opening),
        hundredths(s.bills),
        hundredths(s.payments),
        hundredths(s.reductions),
        hundredths(s.adjustments),
        hundredths(s.closing),
        hundredths(s.prepaidOpening),
        hundredths(s.prepaidClosing),
    };
    QList<QVariantList> result;
    result << (QVariantList{s.period.first.toString(Qt::ISODate), QStringLiteral("期初"), QString(),
                            QStringLiteral("期初欠款"), QVariant(), QVariant(), QVariant(),
                            moved(s.prepaidOpening), hundredths(s.opening)} +
               shared);
    for (const Line& line : s.lines) {
        result << (QVariantList{line.day.toString(Qt::ISODate), line.kind, line.reference, line.detail,
                                moved(line.billed + line.adjusted), moved(line.paid), moved(line.reduced),
                                moved(line.prepaid), hundredths(line.balance)} +
                   shared);
    }
    QStringList fields;
    for (const Column& c : kColumns)
        fields << QString::fromLatin1(c.name);
    fields << QStringLiteral("owner") << QStringLiteral("rooms") << QStringLiteral("period")
           << QStringLiteral("opening") << QStringLiteral("bills") << QStringLiteral("payments")
           << QStringLiteral("reductions") << QStringLiteral("adjustments") << QStringLiteral("closing")
           << QStringLiteral("prepaid_opening") << QStringLiteral("prepaid_closing");
    return MemoryRecordSource(fields, result);
}

ReportLayout layout(const QString& ownerName)
{
    ReportLayout l;
    l.name = QStringLiteral("rptStatement");
    l.title = QStringLiteral("对账单");
    l.font = ReportFont::arial(9);

    ReportBand& head = l.titleBand;
    head.height = 34;
    head.lines = BandLine::Bottom;
    ReportItem title = ReportItem::fixedText(l.title, 0, 0, ReportFont::arial(18, true));
    title.width = 196;
    title.placement = Qt::AlignHCenter;
    head.items = {
        title,
        ReportItem::fixedText(QStringLiteral("住户："), 0, 11, ReportFont::arial(10)),
        field(QStringLiteral("owner"), 12, 11, 80),
        ReportItem::fixedText(QStringLiteral("期间："), 104, 11, ReportFont::arial(10)),
        field(QStringLiteral("period"), 116, 11, 80),
        ReportItem::fixedText(QStringLiteral("房号："), 0, 17, ReportFont::arial(10)),
        field(QStringLiteral("rooms"), 12, 17, 184),
        ReportItem::printDate(QStringLiteral("打印日期："), 150, 23),
    };
    for (const Column& c : kColumns) {
        ReportItem caption =
            ReportItem::fixedText(QString::fromUtf8(c.caption), c.x, 29, ReportFont::arial(9, true));
        if (c.amount) {
            caption.width = c.width;
            caption.placement = Qt::AlignRight;
        }
        head.items << caption;
    }

    l.detail.height = 6;
    l.detail.lines = BandLine::Bottom;
    for (const Column& c : kColumns) {
        l.detail.items << field(QString::fromLatin1(c.name), c.x, 1, c.width,
                                c.amount ? Qt::AlignRight : Qt::AlignLeft,
                                c.amount ? FieldFormat::Decimal : FieldFormat::Plain);
    }

    l.pageFooter.height = 7;
    l.pageFooter.lines = BandLine::Top;
    l.pageFooter.items = {ReportItem::fixedText(QStringLiteral("对账单  ") + ownerName, 0, 1.5),
                          ReportItem::pageNumber(170, 1.5)};

    ReportBand summary;
    summary.height = 29;
    const auto total = [](const char* caption, const char* name, double x, double y) {
        return QList<ReportItem>{
            ReportItem::fixedText(QString::fromUtf8(caption), x, y, ReportFont::arial(10)),
            field(QString::fromLatin1(name), x + 22, y, 30, Qt::AlignRight, FieldFormat::Decimal)};
    };
    summary.items << total("期初欠款：", "opening", 0, 3) << total("本期应收：", "bills", 66, 3)
                  << total("本期收款：", "payments", 132, 3) << total("本期减免：", "reductions", 0, 10)
                  << total("期末欠款：", "closing", 66, 10) << total("预存余额：", "prepaid_closing", 132, 10)
                  << total("本期调整：", "adjustments", 0, 17);
    l.summary = summary;
    return l;
}

PlacedReport placed(const QSqlDatabase& db, const QList<qlonglong>& ownerIds, const Period& period,
                    const QDate& printed)
{
    PlacedReport result;
    for (const qlonglong ownerId : ownerIds) {
        const Statement statement = of(db, ownerId, period, printed);
        MemoryRecordSource source = rows(statement);
        PlacedReport one = ReportPaginator(layout(statement.ownerName)).paginate(source, printed);
        if (result.pages.isEmpty()) {
            result.title = one.title;
            result.pageLayout = one.pageLayout;
        }
        result.pages << one.pages;
    }
    return result;
}

ExportDescription exported(const Statement& s)
{
    ExportDescription d;
    d.title = QStringLiteral("对账单 %1 %2").arg(s.ownerName, periodText(s.period));
    d.titleWidth = 9;
    d.columnWidths = {{1, 12}, {3, 14}, {4, 30}};
    for (const Column& c : kColumns) {
        const QString caption = QString::fromUtf8(c.caption);
        const QString name = QString::fromLatin1(c.name);
        if (c.amount)
            d.columns << ExportColumn::plain(caption, name, FieldFormat::Decimal);
        else if (name == u"day")
            d.columns << ExportColumn::date(caption, name);
        else
            d.columns << ExportColumn::text(caption, name);
    }
    return d;
}

} // namespace account_statement
