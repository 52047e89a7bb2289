#include "output/ExportDescription.h"
#include "output/MemoryRecordSource.h"
#include "output/TableFile.h"
#include "output/WorkbookWriter.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Tables brought in from a spreadsheet program: CSV in the encodings a Chinese
// office writes, and the first sheet of an .xlsx, pelm's own export included,
// all read to the same cell texts.
class TestTableFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void csvCells_data();
    void csvCells();
    void sameRowsFromEveryEncodingAndAWorkbook();
    void refusals();

private:
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_dir;
};

using Rows = table_file::Rows;

void TestTableFile::csvCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("plain, CR LF") << "a,b\r\nc,d\r\n" << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("no end of line") << "a,b" << Rows{{"a", "b"}};
    QTest::newRow("empty cells kept") << "a,,\n,b,\n" << Rows{{"a", "", ""}, {"", "b", ""}};
    QTest::newRow("quoted comma, quote and line break") << "\"1,5\",\"他说\"\"好\"\"\",\"两\n行\"\n"
                                                        << Rows{{"1,5", "他说\"好\"", "两\n行"}};
    QTest::newRow("an empty line stays a row") << "a\n\nb\n" << Rows{{"a"}, {}, {"b"}};
    QTest::newRow("a quoted empty cell") << "\"\"\n" << Rows{{""}};
}

void TestTableFile::csvCells()
{
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    QCOMPARE(table_file::parseCsv(text), rows);
}

void TestTableFile::sameRowsFromEveryEncodingAndAWorkbook()
{
    const QString text = QStringLiteral("房号,住户,上次读数,本次读数\r\n101,甲公司（北京）,1200,1320.5\r\n"
                                        "102,\"乙,丙 公司\",88,\r\n");
    const Rows expected{{"房号", "住户", "上次读数", "本次读数"},
                        {"101", "甲公司（北京）", "1200", "1320.5"},
                        {"102", "乙,丙 公司", "88", ""}};
    QStringEncoder gb18030("GB18030");
    QVERIFY(gb18030.isValid());
    const QByteArray chinese = gb18030.encode(text);
    QVERIFY(chinese != text.toUtf8()); // a different encoding indeed
    for (const auto& [name, bytes] : {std::pair{QString("gb18030.csv"), chinese},
                                      {QString("bom.CSV"), QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
                                      {QString("utf8.csv"), text.toUtf8()}}) {
        const Checked<Rows> rows = table_file::read(file(name, bytes));
        QVERIFY2(rows.ok(), qPrintable(name));
        QCOMPARE(rows.value(), expected);
    }

    // pelm's own export: the title in row 1, the captions in row 3, numbers,
    // amounts and dates as cells of their kinds.
    ExportDescription d;
    d.title = QStringLiteral("抄表单");
    d.titleWidth = 4;
    d.columns = {ExportColumn::text("房号", "room"), ExportColumn::text("住户", "owner"),
                 ExportColumn::plain("上次读数", "previous"),
                 ExportColumn::plain("金额", "amount", FieldFormat::Decimal),
                 ExportColumn::date("日期", "day")};
    MemoryRecordSource source({"room", "owner", "previous", "amount", "day"},
                              {{"0101", "甲公司（北京）", "1200", qlonglong(123450), "2026-12-01"},
                               {"102", "乙,丙 公司", "88", qlonglong(5), QVariant()}});
    const QString path = m_dir.filePath("export.xlsx");
    QCOMPARE(WorkbookWriter(d).write(source, path).outcome, WorkbookWriter::Outcome::Written);
    const Checked<Rows> sheet = table_file::read(path);
    QVERIFY(sheet.ok());
    QCOMPARE(sheet.value().value(0).value(0), QString("抄表单"));
    QCOMPARE(sheet.value().value(2), (QStringList{"房号", "住户", "上次读数", "金额", "日期"}));
    QCOMPARE(sheet.value().value(3), (QStringList{"0101", "甲公司（北京）", "1200", "1234.5", "2026-12-01"}));
    QCOMPARE(sheet.value().value(4).mid(0, 4), (QStringList{"102", "乙,丙 公司", "88", "0.05"}));
}

void TestTableFile::refusals()
{
    QCOMPARE(table_file::read(m_dir.filePath("none.csv")).refusal().text, QString("无法读取文件none.csv！"));
    QCOMPARE(table_file::read(file("sheet.xls", "x")).refusal().text,
             QString("只能导入 .xlsx 或 .csv 文件：sheet.xls"));
    QCOMPARE(table_file::read(file("fake.xlsx", "not a zip")).refusal().text,
             QString("文件fake.xlsx不是有效的Excel工作簿（.xlsx）！"));
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
