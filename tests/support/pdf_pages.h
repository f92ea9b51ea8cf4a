#pragma once
// Reads a PDF back for a test with poppler's tools: its page count and sizes (pdfinfo), the
// text of a page and the place of each word on it (pdftotext), so that a test checks what a
// reader of the file would see.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testing_support {

inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// -1 when the file is no PDF that pdfinfo can read.
inline int pdfPageCount(const QString& path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), { path });
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The size of every page in points (1/72 inch).
inline QList<QSizeF> pdfPageSizes(const QString& path)
{
    const int pages = pdfPageCount(path);
    QList<QSizeF> sizes;
    if (pages <= 0)
        return sizes;
    const QString info = runTool(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), path });
    QRegularExpression line(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The text of one page (1-based), as a PDF reader extracts it.
inline QString pdfPageText(const QString& path, int page)
{
    return runTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
            QStringLiteral("-") });
}

struct PdfWord {
    QString text;
    QRectF box; // in points from the page's top left corner
};

// The words of one page (1-based) in reading order with their boxes, as poppler lays them out
// from the fonts in the file.
inline QList<PdfWord> pdfPageWords(const QString& path, int page)
{
    const QString html = runTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page), path, QStringLiteral("-") });
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({ text,
            QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())) });
    }
    return words;
}

} // namespace testing_support
