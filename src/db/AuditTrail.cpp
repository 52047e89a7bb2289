#include "db/AuditTrail.h"

#include "core/Clock.h"
#include "core/Decimal2.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Sql.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <QSysInfo>

#include <map>

namespace audit_trail {
namespace {

// ---- Who writes on each connection ---------------------------------------------

struct ConnectionState
{
    Actor actor;
    int unlogged = 0;
    int raw = 0;
};

QMutex stateMutex;
QHash<QString, ConnectionState> states;

template <class Change> void changeState(const QSqlDatabase& db, Change change)
{
    const QMutexLocker lock(&stateMutex);
    change(states[db.connectionName()]);
}

ConnectionState stateOf(const QSqlDatabase& db)
{
    const QMutexLocker lock(&stateMutex);
    return states.value(db.connectionName());
}

const QString kInserted = QStringLiteral("新增");
const QString kChanged = QStringLiteral("修改");
const QString kDeleted = QStringLiteral("删除");
const QString kStarted = QStringLiteral("启用");
const QString kFirstHash = QString(64, u'0');

// ---- The audited tables ----------------------------------------------------------

struct AuditedTable
{
    const schema::Table* table = nullptr;
    QString name;
    QString keyColumn;
    bool autoNumber = false;
    int keyIndex = -1;     // of the key among the columns
    int ownerIndex = -1;   // owner_id, where the table has one
    int takeIndex = -1;    // take_id: the owner is the fee record's
    int receiptIndex = -1; // receipt_id: the owner is the receipt's
    QString selectList;    // every column, quoted, in the schema's order
};

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

const QHash<QString, AuditedTable>& auditedTables()
{
    static const QHash<QString, AuditedTable> all = [] {
        QHash<QString, AuditedTable> tables;
        for (const schema::Table& t : schema::tables()) {
            if (!t.audited)
                continue;
            AuditedTable a;
            a.table = &t;
            a.name = QString::fromLatin1(t.name);
            QStringList columns;
            for (int i = 0; i < int(t.columns.size()); ++i) {
                const schema::Column& c = t.columns[std::size_t(i)];
                const QString name = QString::fromLatin1(c.name);
                columns << quoted(name);
                if (c.type == schema::ColumnType::AutoNumber || c.key) {
                    a.keyColumn = name;
                    a.keyIndex = i;
                    a.autoNumber = c.type == schema::ColumnType::AutoNumber;
                } else if (name == u"owner_id") {
                    a.ownerIndex = i;
                } else if (name == u"take_id") {
                    a.takeIndex = i;
                } else if (name == u"receipt_id") {
                    a.receiptIndex = i;
                }
            }
            a.selectList = columns.join(u", ");
            tables.insert(a.name, a);
        }
        return tables;
    }();
    return all;
}

const AuditedTable& audited(const QString& table)
{
    const auto it = auditedTables().constFind(table.toLower());
    if (it == auditedTables().cend())
        throw DbError(QStringLiteral("表%1不记操作日志。").arg(table));
    return *it;
}

// ---- Rows as the log holds them ----------------------------------------------------

// A row's values as the log compares and shows them, the same on either engine:
// numbers (money in hundredths) as whole numbers, texts without the blanks a
// fixed-width column pads them with, no password but a fingerprint of its hash.
QVariant canonical(const schema::Column& column, const QVariant& stored)
{
    using T = schema::ColumnType;
    if (stored.isNull())
        return {};
    switch (column.type) {
    case T::AutoNumber:
    case T::Integer:
    case T::SmallInteger:
    case T::Byte:
    case T::Decimal:
        return stored.toLongLong();
    case T::Float:
        return stored.toDouble();
    case T::Char: {
        QString text = stored.toString();
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    }
    case T::Text:
    case T::Memo:
    case T::DateTime:
        break;
    }
    if (QLatin1StringView(column.name) == QLatin1StringView("password"))
        return QString::fromLatin1(
            QCryptographicHash::hash(stored.toString().toUtf8(), QCryptographicHash::Sha256)
                .toHex()
                .left(12));
    return stored.toString();
}

void appendJsonString(QString& out, const QString& text)
{
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

struct Image
{
    QVariant key;
    QVariantList values; // canonical, in the schema's order
    QString json;
    QVariant ownerId;
};

QString jsonOf(const AuditedTable& t, const QVariantList& values)
{
    QString json = QStringLiteral("{");
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            json += u',';
        appendJsonString(json, QString::fromLatin1(t.table->columns[std::size_t(i)].name));
        json += u':';
        const QVariant& v = values[i];
        if (v.isNull())
            json += QStringLiteral("null");
        else if (v.typeId() == QMetaType::LongLong)
            json += QString::number(v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            json += QString::number(v.toDouble(), 'g', 17);
        else
            appendJsonString(json, v.toString());
    }
    return json + u'}';
}

Image imageOf(const AuditedTable& t, const QSqlQuery& q)
{
    Image image;
    const int count = int(t.table->columns.size());
    image.values.reserve(count);
    for (int i = 0; i < count; ++i)
        image.values << canonical(t.table->columns[std::size_t(i)], q.value(i));
    image.key = image.values[t.keyIndex];
    if (t.ownerIndex >= 0)
        image.ownerId = image.values[t.ownerIndex];
    image.json = jsonOf(t, image.values);
    return image;
}

// The rows of `t` that meet `condition`, in the order of their keys.
QList<Image> imagesWhere(const QSqlDatabase& db, const AuditedTable& t, const QString& condition,
                         const QVariantList& values)
{
    QList<Image> images;
    QSqlQuery q = sql::exec(db,
                            u"select " + t.selectList + u" from " + quoted(t.name) + u" where " + condition +
                                u" order by " + quoted(t.keyColumn),
                            values);
    while (q.next())
        images << imageOf(t, q);
    return images;
}

std::optional<Image> imageByKey(const QSqlDatabase& db, const AuditedTable& t, const QVariant& key)
{
    QList<Image> found = imagesWhere(db, t, quoted(t.keyColumn) + u" = ?", {key});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// The owner a row of a line table concerns: its receipt's or its fee record's.
QVariant ownerOf(const QSqlDatabase& db, const AuditedTable& t, const QVariantList& values)
{
    if (t.ownerIndex >= 0)
        return values.value(t.ownerIndex);
    if (t.receiptIndex >= 0 && !values.value(t.receiptIndex).isNull())
        return sql::scalar(db, QStringLiteral("select owner_id from receipt where receipt_id = ?"),
                           {values.value(t.receiptIndex)});
    if (t.takeIndex >= 0 && !values.value(t.takeIndex).isNull())
        return sql::scalar(db, QStringLiteral("select owner_id from charge_take where take_id = ?"),
                           {values.value(t.takeIndex)});
    return {};
}

// ---- What changed, in words ---------------------------------------------------------

QString shown(const schema::Column& column, const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("空");
    if (QLatin1StringView(column.name) == QLatin1StringView("password"))
        return QStringLiteral("******");
    if (column.type == schema::ColumnType::Decimal)
        return Decimal2::fromHundredths(value.toLongLong()).toString(2);
    return value.toString();
}

QString changesOf(const AuditedTable& t, const QVariantList& before, const QVariantList& after)
{
    QStringList parts;
    for (int i = 0; i < int(t.table->columns.size()); ++i) {
        const schema::Column& c = t.table->columns[std::size_t(i)];
        const QVariant b = before.value(i);
        const QVariant a = after.value(i);
        const QString label = QString::fromUtf8(c.label);
        if (before.isEmpty()) {
            if (!a.isNull())
                parts << label + u'：' + shown(c, a);
        } else if (after.isEmpty()) {
            if (!b.isNull())
                parts << label + u'：' + shown(c, b);
        } else if (b != a) {
            parts << label + u'：' + shown(c, b) + QStringLiteral(" → ") + shown(c, a);
        }
    }
    return parts.join(QStringLiteral("；"));
}

// ---- Appending ----------------------------------------------------------------------

struct Entry
{
    QString table;
    QString rowKey;
    QVariant ownerId;
    QString action;
    QString before;
    QString after;
    QString changes;
};

QString hashOf(const QString& previous, const QStringList& fields)
{
    const QByteArray text = (previous + u'\n' + fields.join(QChar(0x1f))).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QVariant stored(const QString& value)
{
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

QString lastHash(const QSqlDatabase& db)
{
    const QVariant last =
        sql::scalar(db, QStringLiteral("select hash from audit_log order by audit_id desc limit 1"));
    return last.isValid() && !last.isNull() ? last.toString().trimmed() : kFirstHash;
}

// Entries per insert statement: 11 values each. The statement is prepared once
// for the full batches and once for the rest.
constexpr int kEntriesPerStatement = 50;

void append(const QSqlDatabase& db, const QList<Entry>& entries)
{
    if (entries.isEmpty())
        return;
    // Under the write transaction's lock: no other workstation appends between
    // the last hash read and the entries written after it.
    Transaction transaction(db);
    const ConnectionState state = stateOf(db);
    const Clock& clock = state.actor.clock ? *state.actor.clock : Clock::system();
    const QString at = clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString opCode = state.actor.opCode.trimmed();
    // Writes before anyone logged in (the default rows, an upgrade) name the machine too.
    const QString workstation =
        (state.actor.workstation.isEmpty() ? workstationName() : state.actor.workstation).trimmed();
    QString previous = lastHash(db);
    const QString head = QStringLiteral("insert into audit_log (logged_at, op_code, workstation, table_name, "
                                        "row_key, owner_id, action, before, after, changes, hash) values ");
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::optional<sql::Prepared> batch;
    QVariantList values;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        previous = hashOf(previous, {at, opCode, workstation, e.table, e.rowKey, text(e.ownerId), e.action,
                                     e.before, e.after, e.changes});
        values << at << stored(opCode) << stored(workstation) << e.table << stored(e.rowKey)
               << (e.ownerId.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : e.ownerId) << e.action
               << stored(e.before) << stored(e.after) << stored(e.changes) << previous;
        const qsizetype written = values.size() / 11;
        const bool last = i + 1 == entries.size();
        if (written < kEntriesPerStatement && !last)
            continue;
        if (written == kEntriesPerStatement) {
            if (!batch)
                batch.emplace(db, head + QStringList(kEntriesPerStatement, row).join(u", "));
            batch->run(values);
        } else {
            sql::exec(db, head + QStringList(written, row).join(u", "), values);
        }
        values.clear();
    }
    transaction.commit();
}

Entry entryOf(const QSqlDatabase& db, const AuditedTable& t, const Image* before, const Image* after)
{
    const Image& any = after ? *after : *before;
    Entry e;
    e.table = t.name;
    e.rowKey = text(any.key);
    e.ownerId = t.ownerIndex >= 0 ? any.ownerId : ownerOf(db, t, any.values);
    e.action = !before ? kInserted : !after ? kDeleted : kChanged;
    e.before = before ? before->json : QString();
    e.after = after ? after->json : QString();
    e.changes =
        changesOf(t, before ? before->values : QVariantList(), after ? after->values : QVariantList());
    return e;
}

} // namespace

// ---- Public ---------------------------------------------------------------------------

void setActor(const QSqlDatabase& db, const Actor& actor)
{
    changeState(db, [&](ConnectionState& s) { s.actor = actor; });
}

QString workstationName()
{
    static const QString name = QSysInfo::machineHostName();
    return name;
}

bool isAudited(const QString& table)
{
    return auditedTables().contains(table.toLower());
}

Unlogged::Unlogged(QSqlDatabase db) : m_db(std::move(db))
{
    changeState(m_db, [](ConnectionState& s) { ++s.unlogged; });
}

Unlogged::~Unlogged()
{
    changeState(m_db, [](ConnectionState& s) { --s.unlogged; });
}

bool isUnlogged(const QSqlDatabase& db)
{
    return stateOf(db).unlogged > 0;
}

bool mayWriteRaw(const QSqlDatabase& db)
{
    const ConnectionState s = stateOf(db);
    return s.unlogged > 0 || s.raw > 0;
}

RawWrite::RawWrite(QSqlDatabase db) : m_db(std::move(db))
{
    changeState(m_db, [](ConnectionState& s) { ++s.raw; });
}

RawWrite::~RawWrite()
{
    changeState(m_db, [](ConnectionState& s) { --s.raw; });
}

RowChanges::RowChanges(QSqlDatabase db, QString table, const QString& column, const QVariant& value)
    : m_db(std::move(db)), m_table(std::move(table))
{
    changeState(m_db, [](ConnectionState& s) { ++s.raw; });
    if (isUnlogged(m_db)) {
        m_recorded = true;
        return;
    }
    const AuditedTable& t = audited(m_table);
    for (const Image& image : imagesWhere(m_db, t, quoted(column) + u" = ?", {value}))
        m_rows.append({image.key, image.json, image.values});
}

RowChanges::~RowChanges()
{
    changeState(m_db, [](ConnectionState& s) { --s.raw; });
}

void RowChanges::renamed(const QVariant& key)
{
    if (m_rows.size() == 1)
        m_rows.first().key = key;
}

void RowChanges::record()
{
    if (m_recorded)
        return;
    m_recorded = true;
    const AuditedTable& t = audited(m_table);
    QList<Entry> entries;
    for (const Row& row : m_rows) {
        const std::optional<Image> after = imageByKey(m_db, t, row.key);
        if (after && after->json == row.before)
            continue;
        Image before;
        before.key = row.key;
        before.values = row.values;
        before.json = row.before;
        before.ownerId = t.ownerIndex >= 0 ? row.values.value(t.ownerIndex) : QVariant();
        entries << entryOf(m_db, t, &before, after ? &*after : nullptr);
    }
    append(m_db, entries);
}

void recordInserted(const QSqlDatabase& db, const QString& table, const QVariant& key)
{
    if (isUnlogged(db))
        return;
    const AuditedTable& t = audited(table);
    if (const std::optional<Image> image = imageByKey(db, t, key))
        append(db, {entryOf(db, t, nullptr, &*image)});
}

void recordInsertedWhere(const QSqlDatabase& db, const QString& table, const QString& condition,
                         const QVariantList& values)
{
    if (isUnlogged(db))
        return;
    const AuditedTable& t = audited(table);
    QList<Entry> entries;
    for (const Image& image : imagesWhere(db, t, condition, values))
        entries << entryOf(db, t, nullptr, &image);
    append(db, entries);
}

void recordStart(const QSqlDatabase& db)
{
    QList<Entry> entries;
    for (const schema::Table& table : schema::tables()) {
        if (!table.audited)
            continue;
        const AuditedTable& t = audited(QString::fromLatin1(table.name));
        QJsonObject known;
        const qlonglong rows = sql::scalar(db, u"select count(*) from " + quoted(t.name)).toLongLong();
        known.insert(QStringLiteral("rows"), rows);
        if (t.autoNumber) {
            known.insert(QStringLiteral("max_key"),
                         sql::scalar(db, u"select coalesce(max(" + quoted(t.keyColumn) + u"), 0) from " +
                                             quoted(t.name))
                             .toLongLong());
        } else {
            QJsonArray keys;
            QSqlQuery q = sql::exec(db, u"select " + quoted(t.keyColumn) + u" from " + quoted(t.name) +
                                            u" order by " + quoted(t.keyColumn));
            while (q.next())
                keys.append(q.value(0).toString().trimmed());
            known.insert(QStringLiteral("keys"), keys);
        }
        Entry e;
        e.table = t.name;
        e.action = kStarted;
        e.after = QString::fromUtf8(QJsonDocument(known).toJson(QJsonDocument::Compact));
        e.changes = QStringLiteral("启用操作日志时已有%1条记录").arg(rows);
        entries << e;
    }
    append(db, entries);
}

QList<std::pair<QString, QString>> tableCaptions()
{
    QList<std::pair<QString, QString>> captions;
    for (const schema::Table& t : schema::tables()) {
        if (t.audited)
            captions.append({QString::fromLatin1(t.name), QString::fromUtf8(t.label)});
    }
    return captions;
}

QList<ListColumn> columns()
{
    using K = ListColumn::Kind;
    return {
        {QStringLiteral("audit_id"), QStringLiteral("序号"), K::Number},
        {QStringLiteral("logged_at"), QStringLiteral("时间"), K::Code},
        {QStringLiteral("op_code"), QStringLiteral("操作员"), K::Code},
        {QStringLiteral("workstation"), QStringLiteral("工作站"), K::Code},
        {QStringLiteral("table_caption"), QStringLiteral("资料"), K::Code},
        {QStringLiteral("row_key"), QStringLiteral("记录"), K::Code},
        {QStringLiteral("owner_name"), QStringLiteral("住户")},
        {QStringLiteral("action"), QStringLiteral("操作"), K::Code},
        {QStringLiteral("changes"), QStringLiteral("变更内容")},
    };
}

ListQuery list(const Filter& filter)
{
    QString caption = QStringLiteral("case a.table_name");
    QVariantList values;
    for (const auto& [table, label] : tableCaptions()) {
        caption += QStringLiteral(" when ? then ?");
        values << table << label;
    }
    caption += QStringLiteral(" else a.table_name end");
    QStringList where;
    if (filter.from) {
        where << QStringLiteral("a.logged_at >= ?");
        values << filter.from->toString(Qt::ISODate);
    }
    if (filter.to) {
        where << QStringLiteral("a.logged_at < ?");
        values << filter.to->addDays(1).toString(Qt::ISODate);
    }
    if (!filter.opCode.trimmed().isEmpty()) {
        where << QStringLiteral("a.op_code = ?");
        values << filter.opCode.trimmed();
    }
    if (filter.ownerId) {
        where << QStringLiteral("a.owner_id = ?");
        values << *filter.ownerId;
    }
    if (!filter.ownerName.isEmpty()) {
        where << sql::containsCondition(QStringLiteral("o.owner_name"));
        values << sql::containsPattern(filter.ownerName);
    }
    if (!filter.table.isEmpty()) {
        where << QStringLiteral("a.table_name = ?");
        values << filter.table;
    }
    return {u"(select a.audit_id, a.logged_at, a.op_code, a.workstation, a.table_name, " + caption +
                u" as table_caption, a.row_key, a.owner_id, o.owner_name, a.action, a.before, a.after, "
                u"a.changes, a.hash from audit_log a left join owner_info o on o.owner_id = a.owner_id" +
                (where.isEmpty() ? QString() : u" where " + where.join(QStringLiteral(" and "))) + u") l",
            {},
            values,
            {QStringLiteral("l.audit_id")}};
}

QList<Fault> chainFaults(const QSqlDatabase& db)
{
    QList<Fault> faults;
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select audit_id, logged_at, op_code, workstation, table_name, "
                                     "row_key, owner_id, action, before, after, changes, hash "
                                     "from audit_log order by audit_id"));
    QString previous = kFirstHash;
    while (q.next()) {
        QStringList fields;
        // Exactly as written: a remark may end in blanks or a new line.
        for (int i = 1; i <= 10; ++i)
            fields << (q.value(i).isNull() ? QString() : q.value(i).toString());
        const QString stored = q.value(11).toString();
        if (hashOf(previous, fields) != stored) {
            faults.append({QStringLiteral("audit_log"), q.value(0).toString(),
                           QStringLiteral("操作日志第%1条与前面的记录接不上：这一条或它前面的记录"
                                          "在程序之外被改动或删除。")
                               .arg(q.value(0).toString())});
        }
        previous = stored;
    }
    return faults;
}

namespace {

// What the log says a table holds: each row by its key, as its last entry left
// it (an empty text: deleted), and the rows there before the log began.
struct Expected
{
    std::map<QString, std::pair<QString, QString>> rows; // key: the entry's number and its values
    qlonglong knownUpTo = 0;                             // auto-numbered tables: keys up to it
    QSet<QString> knownKeys;                             // tables keyed by typed values
};

Expected expectedOf(const QSqlDatabase& db, const AuditedTable& t)
{
    Expected expected;
    {
        QSqlQuery start = sql::exec(db,
                                    QStringLiteral("select after from audit_log where table_name = ? "
                                                   "and action = ? order by audit_id"),
                                    {t.name, kStarted});
        while (start.next()) {
            const QJsonObject known = QJsonDocument::fromJson(start.value(0).toString().toUtf8()).object();
            expected.knownUpTo = std::max(expected.knownUpTo, qlonglong(known.value(u"max_key").toInteger()));
            for (const QJsonValue key : known.value(u"keys").toArray())
                expected.knownKeys.insert(key.toString());
        }
    }
    if (t.autoNumber) {
        // The last entry of every row, found through the index on table and key.
        QSqlQuery q =
            sql::exec(db,
                      QStringLiteral("select a.row_key, a.audit_id, a.action, a.after from audit_log a "
                                     "join (select row_key, max(audit_id) as last_id from audit_log "
                                     "where table_name = ? and row_key is not null group by row_key) l "
                                     "on a.audit_id = l.last_id"),
                      {t.name});
        while (q.next()) {
            const bool gone = q.value(2).toString().trimmed() == kDeleted;
            expected.rows[text(q.value(0))] = {q.value(1).toString(),
                                               gone ? QString() : q.value(3).toString()};
        }
        return expected;
    }
    // A typed key may change: the entries are followed in order.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select audit_id, action, before, after from audit_log "
                                           "where table_name = ? and action <> ? order by audit_id"),
                            {t.name, kStarted});
    const QString keyName = t.keyColumn;
    const auto keyIn = [&](const QString& json) {
        return QJsonDocument::fromJson(json.toUtf8()).object().value(keyName).toString().trimmed();
    };
    while (q.next()) {
        const QString before = q.value(2).toString();
        const QString after = q.value(3).toString();
        if (!before.isEmpty())
            expected.rows.erase(keyIn(before));
        if (!after.isEmpty())
            expected.rows[keyIn(after)] = {q.value(0).toString(), after};
        else
            expected.rows[keyIn(before)] = {q.value(0).toString(), QString()};
    }
    return expected;
}

} // namespace

QList<Fault> rowFaults(const QSqlDatabase& db)
{
    QList<Fault> faults;
    for (const schema::Table& table : schema::tables()) {
        if (!table.audited)
            continue;
        const AuditedTable& t = audited(QString::fromLatin1(table.name));
        Expected expected = expectedOf(db, t);
        const QString caption = QString::fromUtf8(table.label);
        const auto fault = [&](const QString& key, const QString& what) {
            faults.append({t.name, key, QStringLiteral("%1 %2=%3：%4").arg(caption, t.keyColumn, key, what)});
        };
        // The rows the log knows, and any row past what it knew when it began.
        QString condition = QStringLiteral("1 = 1");
        QVariantList values;
        if (t.autoNumber) {
            condition = quoted(t.keyColumn) + u" > ?";
            values << expected.knownUpTo;
        }
        QSet<QString> seen;
        const auto compare = [&](const Image& image) {
            const QString key = text(image.key);
            seen.insert(key);
            const auto it = expected.rows.find(key);
            if (it == expected.rows.end()) {
                if (t.autoNumber || !expected.knownKeys.contains(key))
                    fault(key, QStringLiteral("不在操作日志中（在程序之外新增）。"));
                return;
            }
            if (it->second.second.isEmpty())
                fault(key, QStringLiteral("操作日志第%1条已删除，记录却还在。").arg(it->second.first));
            else if (it->second.second != image.json)
                fault(
                    key,
                    QStringLiteral("与操作日志第%1条记下的不符（在程序之外被修改）。").arg(it->second.first));
        };
        for (const Image& image : imagesWhere(db, t, condition, values))
            compare(image);
        if (t.autoNumber) {
            // The rows the log knows from before where it began, a few hundred at a time.
            QStringList older;
            for (const auto& [key, last] : expected.rows) {
                if (!seen.contains(key))
                    older << key;
            }
            for (qsizetype from = 0; from < older.size(); from += 500) {
                const QStringList part = older.mid(from, 500);
                QVariantList keys;
                for (const QString& key : part)
                    keys << key.toLongLong();
                for (const Image& image :
                     imagesWhere(db, t,
                                 quoted(t.keyColumn) + u" in (" +
                                     QStringList(part.size(), QStringLiteral("?")).join(u", ") + u')',
                                 keys))
                    compare(image);
            }
        }
        for (const auto& [key, last] : expected.rows) {
            if (!seen.contains(key) && !last.second.isEmpty())
                fault(key,
                      QStringLiteral("已不在（在程序之外被删除），操作日志第%1条还记着它。").arg(last.first));
        }
    }
    return faults;
}

} // namespace audit_trail
