#include "output/TableFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <memory>

namespace table_file {
namespace {

Refusal unreadable(const QString& path)
{
    return Refusal{QStringLiteral("无法读取文件%1！").arg(QFileInfo(path).fileName())};
}

Refusal notAWorkbook(const QString& path)
{
    return Refusal{QStringLiteral("文件%1不是有效的Excel工作簿（.xlsx）！").arg(QFileInfo(path).fileName())};
}

// The parts of a zip package, read whole, by name.
struct Package
{
    QHash<QString, QByteArray> parts;
    bool ok = false;
};

Package unzipped(const QString& path)
{
    Package package;
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen64(QFile::encodeName(path).constData()),
                                                      unzClose);
    if (!zip)
        return package;
    int status = unzGoToFirstFile(zip.get());
    while (status == UNZ_OK) {
        char name[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return package;
        QByteArray data;
        char buffer[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(zip.get(), buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip.get());
        if (n < 0)
            return package;
        package.parts.insert(QString::fromUtf8(name), data);
        status = unzGoToNextFile(zip.get());
    }
    package.ok = status == UNZ_END_OF_LIST_OF_FILE;
    return package;
}

// The path inside the package of the workbook's first sheet.
QString firstSheet(const Package& package)
{
    QString relation;
    {
        QXmlStreamReader xml(package.parts.value(QStringLiteral("xl/workbook.xml")));
        while (relation.isEmpty() && xml.readNextStartElement() && !xml.hasError()) {
            if (xml.name() == u"sheet") {
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (a.name() == u"id")
                        relation = a.value().toString();
                }
            } else if (xml.name() != u"workbook" && xml.name() != u"sheets") {
                xml.skipCurrentElement();
            }
        }
    }
    QXmlStreamReader rels(package.parts.value(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (rels.readNextStartElement() && !rels.hasError()) {
        if (rels.name() != u"Relationship")
            continue;
        if (rels.attributes().value(QLatin1StringView("Id")) == relation) {
            const QString target = rels.attributes().value(QLatin1StringView("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
        rels.skipCurrentElement();
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QStringList sharedStrings(const QByteArray& part)
{
    QStringList strings;
    QXmlStreamReader xml(part);
    QString current;
    bool inString = false;
    bool inPhonetic = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"si") {
                inString = true;
                current.clear();
            } else if (xml.name() == u"rPh") {
                inPhonetic = true;
            } else if (xml.name() == u"t" && inString && !inPhonetic) {
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si") {
                strings << current;
                inString = false;
            } else if (xml.name() == u"rPh") {
                inPhonetic = false;
            }
        }
    }
    return strings;
}

// Whether a number format shows a date: the built-in date formats, or a format
// of the workbook's own with a day or a year outside quoted text.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    QString bare;
    bool quoted = false;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted)
            bare += c.toLower();
    }
    bare.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    return bare.contains(u'y') || bare.contains(u'd');
}

// For each cell style of the workbook, whether it shows a date.
QList<bool> dateStyles(const QByteArray& part)
{
    QHash<int, QString> formats;
    QList<bool> styles;
    QXmlStreamReader xml(part);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                formats.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1StringView("formatCode")).toString());
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (xml.name() == u"xf" && inCellFormats) {
                const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
                styles << isDateFormat(id, formats.value(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellFormats = false;
        }
    }
    return styles;
}

// "C12": the column, from 0, and the row, from 1.
std::pair<int, int> cellPlace(QStringView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    return {column - 1, ref.mid(i).toInt()};
}

QString dateOfSerial(const QString& stored)
{
    bool ok = false;
    const double serial = stored.toDouble(&ok);
    if (!ok)
        return stored;
    // Day 1 is 1900-01-01, and the spreadsheet counts a 29 February 1900 that never was.
    const QDate day = QDate(1899, 12, 30).addDays(qint64(serial));
    return day.toString(Qt::ISODate);
}

} // namespace

Checked<Rows> read(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return readWorkbook(path);
    if (suffix != u"csv")
        return Refusal{QStringLiteral("只能导入 .xlsx 或 .csv 文件：%1").arg(QFileInfo(path).fileName())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(path);
    return parseCsv(decodeCsv(file.readAll()));
}

QString decodeCsv(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder chinese("GB18030");
    if (!chinese.isValid())
        return text; // without the codec, what UTF-8 made of it
    return chinese.decode(bytes);
}

Rows parseCsv(const QString& text)
{
    Rows rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool any = false; // the line holds something, if only a separator
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            if (any || !cell.isEmpty()) {
                row << cell;
                rows << row;
            } else {
                rows << QStringList();
            }
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
        }
    }
    if (any || !cell.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

Checked<Rows> readWorkbook(const QString& path)
{
    if (!QFileInfo(path).isReadable())
        return unreadable(path);
    const Package package = unzipped(path);
    if (!package.ok || !package.parts.contains(QStringLiteral("xl/workbook.xml")))
        return notAWorkbook(path);
    const QStringList strings = sharedStrings(package.parts.value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> dates = dateStyles(package.parts.value(QStringLiteral("xl/styles.xml")));
    const QString sheetPath = firstSheet(package);
    if (!package.parts.contains(sheetPath))
        return notAWorkbook(path);

    Rows rows;
    QXmlStreamReader xml(package.parts.value(sheetPath));
    int nextRow = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int r = xml.attributes().hasAttribute(QLatin1StringView("r"))
                              ? xml.attributes().value(QLatin1StringView("r")).toInt()
                              : nextRow;
            nextRow = r + 1;
            while (rows.size() < r)
                rows << QStringList();
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value(QLatin1StringView("t")).toString();
        const int style = a.value(QLatin1StringView("s")).toInt();
        int column = int(rows.isEmpty() ? 0 : rows.last().size());
        if (a.hasAttribute(QLatin1StringView("r")))
            column = cellPlace(a.value(QLatin1StringView("r"))).first;
        QString value;
        bool hasValue = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hasValue = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!hasValue)
            continue;
        if (type == u"s")
            value = strings.value(value.toInt());
        else if (type == u"b")
            value = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if ((type.isEmpty() || type == u"n") && dates.value(style))
            value = dateOfSerial(value);
        if (rows.isEmpty())
            rows << QStringList();
        QStringList& row = rows.last();
        while (row.size() <= column)
            row << QString();
        row[column] = value;
    }
    if (xml.hasError())
        return notAWorkbook(path);
    return rows;
}

} // namespace table_file
