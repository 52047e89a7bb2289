// The two engines' dialects without a server: the schema rendered for each, a
// server's refusals read by their SQLSTATE, and a server that cannot be used.
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

class TestDialects : public QObject
{
    Q_OBJECT

private slots:
    void bothRenderingsHoldTheSchema_data();
    void bothRenderingsHoldTheSchema();
    void serverRefusalsReadByState_data();
    void serverRefusalsReadByState();
    void serverThatCannotBeUsed_data();
    void serverThatCannotBeUsed();
    void placeChosenInOrder();
};

namespace {

// The rules each column must carry on an engine: what its type does not hold
// by itself.
QList<schema::Rule> rulesOf(const schema::Column& c, SqlDialect::Engine engine)
{
    using schema::ColumnType;
    using schema::Rule;
    const bool file = engine == SqlDialect::Engine::Sqlite;
    switch (c.type) {
    case ColumnType::AutoNumber:
        return {};
    case ColumnType::Integer:
        return file ? QList{Rule::Number, Rule::Range} : QList<Rule>{};
    case ColumnType::SmallInteger:
    case ColumnType::Byte:
    case ColumnType::Decimal:
        return file ? QList{Rule::Number, Rule::Range} : QList{Rule::Range};
    case ColumnType::Float:
        return file ? QList{Rule::Number} : QList<Rule>{};
    case ColumnType::DateTime:
        return {Rule::Date};
    case ColumnType::Memo:
        return file ? QList{Rule::Characters} : QList<Rule>{};
    case ColumnType::Text:
    case ColumnType::Char: {
        QList<Rule> rules{Rule::Length};
        if (file)
            rules << Rule::Characters;
        if (c.key)
            rules << Rule::NotBlank;
        return rules;
    }
    }
    return {};
}

} // namespace

void TestDialects::bothRenderingsHoldTheSchema_data()
{
    QTest::addColumn<SqlDialect::Engine>("engine");
    QTest::newRow("file") << SqlDialect::Engine::Sqlite;
    QTest::newRow("server") << SqlDialect::Engine::Postgres;
}

// Every table, every column with its key, and every named rule, in each engine's
// rendering of the one description.
void TestDialects::bothRenderingsHoldTheSchema()
{
    QFETCH(SqlDialect::Engine, engine);
    const QStringList statements = SqlDialect::of(engine).createStatements();
    for (const schema::Table& table : schema::tables()) {
        const QString name = QString::fromLatin1(table.name);
        const auto created = std::find_if(statements.cbegin(), statements.cend(), [&](const QString& s) {
            return s.startsWith("CREATE TABLE \"" + name + "\" (");
        });
        QVERIFY2(created != statements.cend(), qPrintable(name));
        for (const schema::Column& column : table.columns) {
            const QString columnName = QString::fromLatin1(column.name);
            QVERIFY2(created->contains("\n    \"" + columnName + "\" "), qPrintable(name + '.' + columnName));
            if (column.key || column.type == schema::ColumnType::AutoNumber) {
                const qsizetype at = created->indexOf("\"" + columnName + "\" ");
                QVERIFY(created->indexOf("PRIMARY KEY", at) < created->indexOf('\n', at));
            }
            for (const schema::Rule rule : rulesOf(column, engine)) {
                const QString check =
                    "CONSTRAINT \"" + schema::checkName(name, columnName, rule) + "\" CHECK";
                QVERIFY2(created->contains(check), qPrintable(check));
            }
        }
    }
    for (const schema::Index& index : schema::indexes()) {
        const QString on = " ON \"" + QString::fromLatin1(index.table) + "\" ";
        const QString create = index.unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX";
        QVERIFY2(std::any_of(statements.cbegin(), statements.cend(),
                             [&](const QString& s) { return s.startsWith(create) && s.contains(on); }),
                 index.table);
    }
}

void TestDialects::serverRefusalsReadByState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("told");
    QTest::newRow("a key used twice")
        << "23505"
        << "ERROR:  duplicate key value violates unique constraint \"rooms_info_pkey\"\n"
           "DETAIL:  Key (room_id)=(101) already exists.\n"
        << "房号已存在，请换一个。";
    QTest::newRow("a key used twice, with trailing blanks")
        << "23505"
        << "ERROR:  duplicate key value violates unique constraint \"rooms_info_pkey_blanks\"\n"
           "DETAIL:  Key (rtrim(room_id))=(101) already exists.\n"
        << "房号已存在，请换一个。";
    QTest::newRow("a key left empty")
        << "23502"
        << "ERROR:  null value in column \"room_id\" of relation \"rooms_info\" violates not-null constraint"
        << "房号不能为空。";
    QTest::newRow("a key left empty, named the other way round")
        << "23502"
        << "错误:  关系 \"rooms_info\" 的列 \"room_id\" 中的空值违反了非空约束"
        << "房号不能为空。";
    QTest::newRow("a date that is none")
        << "23514"
        << "ERROR:  new row for relation \"garden\" violates check constraint \"garden.finish_date.date\""
        << "竣工日期不是有效的日期。";
    QTest::newRow("too long a text")
        << "23514"
        << "ERROR:  new row for relation \"garden\" violates check constraint \"garden.garden_name.length\""
        << "大楼名称最多30个字符。";
    QTest::newRow("a transaction the server gave up")
        << "25P02"
        << "ERROR:  current transaction is aborted, commands ignored until end of transaction block"
        << "数据库服务器已中止这次保存，没有保存任何内容。";
    QTest::newRow("another workstation's lock") << "55P03"
                                                << "ERROR:  canceling statement due to lock timeout"
                                                << "数据库正忙，请稍后再试。";
    QTest::newRow("a lost connection") << "08006"
                                       << "server closed the connection unexpectedly"
                                       << "与数据库服务器的连接已断开，没有保存任何内容。";
    QTest::newRow("anything else, in the server's words") << "42601"
                                                          << "ERROR:  syntax error at or near \"x\""
                                                          << "ERROR:  syntax error at or near \"x\"";
}

void TestDialects::serverRefusalsReadByState()
{
    QFETCH(QString, state);
    QFETCH(QString, serverText);
    QFETCH(QString, told);
    const QSqlError error("QPSQL: Unable to create query", serverText, QSqlError::StatementError, state);
    const DbError e(error, SqlDialect::of(SqlDialect::Engine::Postgres));
    QVERIFY2(e.text().startsWith(told), qPrintable(e.text()));
}

void TestDialects::serverThatCannotBeUsed_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("told");
    QTest::newRow("no server there") << "host=/nonexistent/pelm dbname=estate"
                                     << "无法连接数据库服务器本机上的数据库estate。";
    QTest::newRow("a URI") << "postgresql://127.0.0.1:1/estate?connect_timeout=2"
                           << "无法连接数据库服务器127.0.0.1上的数据库estate。";
    QTest::newRow("a password on the command line") << "postgresql://clerk:secret@server/estate"
                                                    << "数据库连接中不能写密码";
}

// Refused with a Chinese message that names the server and the database, the
// connection left closed; a password never reaches the driver.
void TestDialects::serverThatCannotBeUsed()
{
    QFETCH(QString, connection);
    QFETCH(QString, told);
    QVERIFY(server_database::isConnection(connection));
    QString error;
    {
        const QSqlDatabase db = server_database::open(connection, "unusable", &error, 1000);
        QVERIFY(!db.isOpen());
    }
    QSqlDatabase::removeDatabase("unusable");
    QVERIFY2(error.startsWith(told), qPrintable(error));
}

// The command line wins, then the environment, then the shared settings file,
// then the database this user chose last, then pelm.mdb in the working folder.
void TestDialects::placeChosenInOrder()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("user"));
    const QString settings = dir.filePath("pelm.ini");
    {
        QSettings shared(settings, QSettings::IniFormat);
        shared.setValue("database", "service=pelm");
    }
    qputenv("PELM_SETTINGS", settings.toLocal8Bit());
    qputenv("PELM_DATABASE", "/data/estate.mdb");
    QCOMPARE(database::chosen("host=server dbname=pelm"), QString("host=server dbname=pelm"));
    QCOMPARE(database::chosen({}), QString("/data/estate.mdb"));
    qunsetenv("PELM_DATABASE");
    QCOMPARE(database::chosen({}), QString("service=pelm"));
    database::remember("mine.mdb");
    QCOMPARE(database::chosen({}), QString("service=pelm"));
    qputenv("PELM_SETTINGS", dir.filePath("none.ini").toLocal8Bit());
    QCOMPARE(database::chosen({}), QDir::current().absoluteFilePath("mine.mdb"));
    QSettings("pelm", "pelm").clear();
    QCOMPARE(database::named({}), QString());
    QCOMPARE(database::chosen({}), QString("pelm.mdb"));
    qunsetenv("PELM_SETTINGS");
}

QTEST_GUILESS_MAIN(TestDialects)
#include "tst_dialects.moc"
