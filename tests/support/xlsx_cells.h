#pragma once
// Reads the cells of the first sheet of an .xlsx workbook back for a test: the workbook is
// unpacked with the unzip tool and its sheet and shared-string XML parsed. Values come back as
// the file holds them: texts resolved from the shared strings, numbers as their XML text.

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testing_support {

inline QByteArray xlsxPart(const QString& workbook, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), workbook, part });
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct XlsxCell {
    QString value; // the text, or the number as written
    bool isText = false;
    int style = 0; // the cell's format index (0: none)
};

// Cells by reference ("A1", "J2"); columns by letter with their widths in "colWidths".
struct XlsxSheet {
    QHash<QString, XlsxCell> cells;
    QHash<int, double> colWidths; // 1-based column -> width in characters
    QString text(const QString& ref) const { return cells.value(ref).value; }
    bool has(const QString& ref) const { return cells.contains(ref); }
};

inline XlsxSheet readXlsxSheet(const QString& workbook)
{
    QStringList shared;
    QXmlStreamReader strings(xlsxPart(workbook, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QLatin1String("t") && inItem) {
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            // Control characters are stored escaped as _xHHHH_.
            current.replace(QLatin1String("_x000D_"), QLatin1String("\r"));
            shared << current;
            inItem = false;
        }
    }

    XlsxSheet sheet;
    QXmlStreamReader xml(xlsxPart(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    XlsxCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("col")) {
            const int first = xml.attributes().value(QLatin1String("min")).toInt();
            const int last = xml.attributes().value(QLatin1String("max")).toInt();
            for (int c = first; c <= last; ++c)
                sheet.colWidths[c] = xml.attributes().value(QLatin1String("width")).toDouble();
        } else if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cell = XlsxCell {};
            cell.isText = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
            cell.style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            cell.value = cell.isText ? shared.value(v.toInt()) : v;
            sheet.cells.insert(ref, cell);
        }
    }
    return sheet;
}

} // namespace testing_support
