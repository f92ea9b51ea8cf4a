/*
 * Turns a series and model into the key its dimension record is listed under, reads that record's
 * label and value pairs from SIZES.DTA, and lays them out as two lines of equal length.
 * FindModelSizes runs the variant rules first, then the fixed-performance mapping, whose tests
 * work on the names the first step leaves. Failures while reading are thrown and shown by
 * FindModelSizes, so the arrays keep the pairs stored up to then. BuildDimensionsRtf is a separate
 * later step: it takes the filled arrays and needs text.Series set beforehand.
 */
#include "engine/dimensions.h"

#include "engine/series_rules.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

namespace {

// Last usable index of the 20-element arrays, since index 0 stays empty; it bounds both the
// reading and the printing loop, so it must change together with the array types.
constexpr int kLastPair = 19;

// Mid and Left of a 1-based position: a start beyond the text gives "", a length beyond it the rest.
QString mid(const QString& text, qsizetype start, qsizetype length)
{
    return text.mid(start - 1, length);
}

bool isOneOf(const QString& text, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (text == QLatin1String(name))
            return true;
    return false;
}

// Rules 1-13 of the look-up: names the record of a variant is listed under.
void applyVariantRules(QString& series, QString& model)
{
    // The longer "VIB2" has to be tested first because it contains "VIB"; the other way round
    // "BC12VIB2" would become "BC122" instead of "BC12-2".
    if (model.contains(QLatin1String("VIB2")))
        model.replace(QLatin1String("VIB2"), QLatin1String("-2"));
    else if (model.contains(QLatin1String("VIB")))
        model.remove(QLatin1String("VIB"));
    if (model.startsWith(QLatin1String("ERH-D")))
        model = QStringLiteral("ERH-D-") + mid(model, 7, 2);
    // Five characters or fewer are already a key and keep their series; a longer name is cut to
    // five, and names starting "GKDI" are left out of the rule.
    if (model.size() > 5 && model.startsWith(QLatin1String("GK"))
        && !model.startsWith(QLatin1String("GKDI"))) {
        model = model.left(5);
        series = QStringLiteral("GK");
    }
    if (series == QLatin1String("VJNUDEC")) {
        series = QStringLiteral("VJNUD");
        model = model.left(9);
    }
    if (series == QLatin1String("VJNDDEC")) {
        series = QStringLiteral("VJNDD");
        model = model.left(9);
    }
    if (isOneOf(series, { "V2NDD-EC", "V2NUD-EC" }))
        model = model.left(9);
    if (series == QLatin1String("RV")) {
        series = QStringLiteral("R");
        model = QStringLiteral("R") + mid(model, 3, 2);
    }
    // The +1 keeps the zero and drops the text from the "T" on: "KTZ-D-10T3" becomes "KTZ-D-10".
    if (series == QLatin1String("KTZ-D") && model.contains(QLatin1String("0T")))
        model = model.left(model.indexOf(QLatin1String("0T")) + 1);
    if (isOneOf(series, { "Q-EC", "Q-V" })) {
        series = QStringLiteral("Q");
        model = QStringLiteral("Q") + mid(model, 2, 2);
    }
    if (isOneOf(series, { "VN-EC", "VN-V" })) {
        series = QStringLiteral("VN");
        model = model.left(4);
    }
    if (isOneOf(series, { "R-EC", "R-V" })) {
        series = QStringLiteral("R");
        model = QStringLiteral("R") + mid(model, 3, 2);
        // A one-digit size brings its dash along: "RX8-B2" gives "R" plus "8-", which is replaced
        // by the two-digit "RX08". That name then takes the "RX" branch of the one-letter series
        // in keyAndSize.
        if (model == QLatin1String("R8-"))
            model = QStringLiteral("RX08");
    }
    // This test guarantees that the indexOf below finds "DD". The series is compared whole, so the
    // order of the table does not matter; a series outside it keeps its model uncut.
    if (model.contains(QLatin1String("DD"))) {
        static const std::pair<const char*, const char*> kDdSeries[]
            = { { "785DDI-EC", "785" }, { "785DD-EC", "785" }, { "5785DD-EC", "5785" }, { "485DD-EC", "485" },
                  { "285DD-EC", "285" }, { "RKRDD-EC", "RKR" } };
        for (const auto& [from, to] : kDdSeries) {
            if (series == QLatin1String(from)) {
                series = QLatin1String(to);
                model = model.left(model.indexOf(QLatin1String("DD")));
                break;
            }
        }
    }
}

// The size is used only by applyWallFanKey, to build the model key of a wall fan; for other series
// only the key counts. It is empty where the whole model serves as key.
struct KeyAndSize {
    QString key;
    QString size;
};

// The key model k and the size s of a fixed-performance model, by the series code.
KeyAndSize keyAndSize(const QString& series, const QString& model)
{
    const QString third = mid(model, 3, 1);
    const QString fourth = mid(model, 4, 1);
    // The length of the series code tells where the size digits start in the model, so the
    // exceptions ("RX" models ending in "H", "VNB") must be tested before the general case of
    // their length.
    const qsizetype length = series.size();
    if (series == QLatin1String("RX") && model.endsWith(QLatin1Char('H')))
        return { model, {} };
    if (length == 2 && series != QLatin1String("PG"))
        return third == QLatin1String("-") ? KeyAndSize { model.left(5), mid(model, 4, 2) }
                                           : KeyAndSize { model.left(4), mid(model, 3, 2) };
    if (series == QLatin1String("PG")) {
        if (third == QLatin1String("-"))
            return { model.left(5), mid(model, 4, 2) };
        // The record's key has a dash, so one is put in when the model lacks it: "PG12" gives key
        // "PG-12" and, from position 4 of that key, size "12".
        QString key = model.left(2) + QLatin1Char('-') + mid(model, 3, 2);
        return { key, mid(key, 4, 2) };
    }
    if (series == QLatin1String("VNB"))
        return { model, mid(model, 5, 3) };
    if (length == 3 && !isOneOf(series, { "EDD", "GFV", "PFV" }))
        return fourth == QLatin1String("-") ? KeyAndSize { model.left(6), mid(model, 5, 2) }
                                            : KeyAndSize { model.left(5), mid(model, 4, 2) };
    if (isOneOf(series, { "GFV", "PFV" })) {
        if (fourth == QLatin1String("-"))
            return { model.left(6), mid(model, 5, 2) };
        // Same insertion for a three-letter code: "GFV12" gives key "GFV-12" and size "12".
        QString key = model.left(3) + QLatin1Char('-') + mid(model, 4, 2);
        return { key, mid(key, 5, 2) };
    }
    if (length == 1) {
        if (model.startsWith(QLatin1String("RX")))
            return { model.left(4), mid(model, 3, 2) };
        if (model != QLatin1String("R8-B2"))
            return { model.left(3), mid(model, 2, 2) };
        return { QStringLiteral("R08"), QStringLiteral("8") };
    }
    return { model, {} };
}

// The record of a wall fan is listed by drive letter and sub-model code, not by model name.
bool applyWallFanKey(QString& series, QString& model, const QString& givenModel, const QString& size)
{
    QString letter;
    if (isOneOf(series, { "MWV", "MW", "NG" }))
        letter = QStringLiteral("B");
    else if (isOneOf(series, { "VDD", "DDQ", "DDR" }))
        letter = QStringLiteral("D");
    else
        return false;
    // "F" stands when none of the marks below is found. The tests run in sequence without else, so
    // a later match overrides an earlier one: "RJB" wins over "RJS", and that over "BGS".
    QString code = QStringLiteral("F");
    if (givenModel.contains(QLatin1String("BGX")) || givenModel.contains(QLatin1String("BGS")))
        code = QStringLiteral("BGS");
    if (givenModel.contains(QLatin1String("RJX")) || givenModel.contains(QLatin1String("RJS")))
        code = QStringLiteral("RJS");
    if (givenModel.contains(QLatin1String("RJB")))
        code = QStringLiteral("RJB");
    // For series "MW" and model "MW12BGX" the size is "12", so the record is looked up as series
    // "BGS-B", model "BGS12".
    series = code + QLatin1Char('-') + letter;
    model = code + size;
    return true;
}

// A failure of the reading; FindModelSizes shows its text in a plain box and keeps what it read.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names the record being read in a failure's text: "The dimension record of BI-12 in ...".
QString recordName(const QString& modelKey, const QString& path)
{
    return QStringLiteral("The dimension record of %1 in %2").arg(modelKey, QDir::toNativeSeparators(path));
}

// Called before a field is read, so that a file cut off inside the matching record is reported by
// name instead of being read past its end.
void requireMore(const vb::InputReader& reader, const QString& record)
{
    if (reader.atEnd())
        throw ReadError((record + QStringLiteral(" ends before its last field.")).toStdString());
}

// Reads the pairs of the matching record into 1..n; a 20th pair has no place.
void readPairs(
    vb::InputReader& reader, DimensionLabels& labels, DimensionValues& values, const QString& record)
{
    requireMore(reader, record);
    const int count = vb::CInt(reader.readNumber());
    // A count of zero or less stores nothing. With a count of 20, the first 19 pairs are stored
    // and the throw comes at i = 20, before that pair is read.
    for (int i = 1; i <= count; ++i) {
        if (i > kLastPair)
            throw ReadError(QStringLiteral("%1 has %2 dimensions; only the first %3 are shown.")
                                .arg(record)
                                .arg(count)
                                .arg(kLastPair)
                                .toStdString());
        requireMore(reader, record);
        // The label is stored before its value is known. If the file ends between the two, the
        // value stays zero and BuildDimensionsRtf leaves the pair out.
        labels[size_t(i)] = reader.readText();
        requireMore(reader, record);
        values[size_t(i)] = Currency::fromDouble(reader.readNumber());
    }
}

// Scans the file from the top and stops at the first record whose two keys match, so a later
// duplicate is not seen. Reaching the end without a match is no failure: the arrays just stay
// empty.
void readSizesFile(
    const QString& seriesKey, const QString& modelKey, DimensionLabels& labels, DimensionValues& values)
{
    const QString path = platform::resolvePath(gDataPath, QStringLiteral("SIZES.DTA"));
    if (!QFileInfo(path).isFile())
        throw ReadError(QStringLiteral("The dimension file %1 was not found.")
                            .arg(QDir::toNativeSeparators(path))
                            .toStdString());
    vb::InputReader reader(platform::readTextFile(path));
    reader.readLine(); // header
    while (!reader.atEnd()) {
        const QString series = reader.readText();
        if (reader.atEnd())
            return; // a blank last line holds no record
        const QString model = reader.readText();
        if (series == seriesKey && model == modelKey) {
            readPairs(reader, labels, values, recordName(modelKey, path));
            return;
        }
        // Drops the rest of a record that does not match, its pairs included, without parsing it.
        // This relies on a record taking up one line.
        reader.readLine();
    }
}

// "56-18" found in a name: the text from there on becomes the full frame range.
void replaceTail(QString& name, const char* found, const QString& replacement)
{
    qsizetype at = name.indexOf(QLatin1String(found));
    if (at >= 0)
        name = name.left(at) + replacement;
}

// Expands the short forms found in labels; a label without any of them is returned unchanged, and
// an empty one stays empty, which BuildDimensionsRtf uses to skip it.
QString printedName(const QString& label, const QString& series)
{
    QString name = label;
    replaceTail(name, "56-18", QStringLiteral("(56-184 Fr)"));
    replaceTail(name, "213-21", QStringLiteral("(213-215 Fr)"));
    replaceTail(name, "213-28", QStringLiteral("(213-286 Fr)"));
    replaceTail(name, "254-28", QStringLiteral("(254-286 Fr)"));
    replaceTail(name, "Standa", QStringLiteral(" Standard ") + series);
    replaceTail(name, "EXPF-4", QStringLiteral(" EXPF ") + series + QStringLiteral("-4"));
    return name;
}

QString blanks(qsizetype count)
{
    return QString(count, QLatin1Char(' '));
}

// RTF sizes are in half points: more than 110 characters gives 7 points, 96 to 110 gives 8, fewer
// gives 9. The font has a fixed width because the columns are aligned with blanks alone.
QString rtfHeader(qsizetype valuesLength)
{
    const char* size = valuesLength > 110 ? "\\fs14 " : valuesLength >= 96 ? "\\fs16 " : "\\fs18 ";
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"
                          "\\viewkind4\\uc1\\pard\\lang1033\\f0")
        + QLatin1String(size);
}

} // namespace

namespace dimensions_detail {

// The variant rules must come first: "RV" with "RV12" becomes "R" with "R12", and the mapping then
// picks its branch by the new one-letter series.
void ApplySizesKeyRules(QString& series, QString& model)
{
    applyVariantRules(series, model);
    MapModelToSizesKey(series, model);
}

QString FigureText(Currency value)
{
    // Working on the integer avoids rounding doubts when counting decimals: 0.75 is 7500,
    // divisible by 100 but not by 1000, hence two places. Only whole values get a thousands
    // separator, so 1234.5 is written "1234.5".
    const int64_t raw = value.raw(); // ten-thousandths
    const char* pattern = raw % 10000 == 0 ? "#,###.0"
        : raw % 1000 == 0                  ? "#.0"
        : raw % 100 == 0                   ? "#.00"
        : raw % 10 == 0                    ? "#.000"
                                           : "#.0000";
    return vb::Format(value.toDouble(), QLatin1String(pattern));
}

QString RtfEscaped(const QString& text)
{
    QString rtf;
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            rtf += QLatin1Char('\\');
            rtf += ch;
        } else if (code < 0x80) {
            rtf += ch;
        } else {
            const QByteArray ansi = platform::toCp1252(QString(ch));
            if (ansi.size() == 1 && ansi[0] != '?')
                rtf += QStringLiteral("\\'%1").arg(uint8_t(ansi[0]), 2, 16, QLatin1Char('0'));
            else
                rtf += QStringLiteral("\\u%1?").arg(int16_t(code)); // RTF counts in signed 16 bits
        }
    }
    return rtf;
}

} // namespace dimensions_detail

void MapModelToSizesKey(QString& series, QString& model)
{
    // Copies taken before the call below, so that both names can be put back exactly when the
    // series is not a fixed-performance one.
    const QString givenSeries = series;
    const QString givenModel = model;
    QString code;
    if (!IsFixedPerformanceSeries(series, code)) {
        series = givenSeries;
        model = givenModel;
        return;
    }
    const KeyAndSize key = keyAndSize(series, givenModel);
    // A wall fan has both names rewritten; otherwise only the model changes and the series stays.
    if (!applyWallFanKey(series, model, givenModel, key.size))
        model = key.key;
}

void FindModelSizes(QString series, QString model, DimensionLabels& labels, DimensionValues& values)
{
    // Cleared before anything can fail, so that figures of a previously shown model never remain.
    // The names are passed by value, so the key rules do not alter the caller's strings.
    labels.fill(QString());
    values.fill(Currency());
    try {
        dimensions_detail::ApplySizesKeyRules(series, model);
        readSizesFile(series, model, labels, values);
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void BuildDimensionsRtf(const DimensionLabels& labels, const DimensionValues& values, DimensionText& text)
{
    QString heading, valuesLine, rtfHeading;
    for (int i = 1; i <= kLastPair; ++i) {
        const QString name = printedName(labels[size_t(i)], text.Series);
        const Currency value = values[size_t(i)];
        // An empty slot fails this test too, so the loop can run over all 19 places without
        // knowing how many pairs were read.
        if (name.isEmpty() || value == Currency())
            continue;
        const QString figure = dimensions_detail::FigureText(value);
        // Widths come from the plain name, not the escaped one, because RTF control words take no
        // room on the line.
        const qsizetype a = name.size(), b = figure.size();
        const qsizetype difference = std::abs(a - b);
        // The shorter text is centred over or under the longer. Name "A" and figure "12.0" differ
        // by 3: 1.5 rounds to p = 2, leaving q = 1, so both columns are 6 wide with the two-blank
        // gap. A difference of 5 gives p = 2 and q = 3.
        const qsizetype p = difference == 0 ? 0 : vb::CInt(double(difference) / 2); // halves to even
        const qsizetype q = difference - p;
        // The blank after each control word ends it and is not printed. Padding is added outside
        // the underlined part, so only the name itself is underlined.
        const QString rtfName
            = QStringLiteral("\\ul ") + dimensions_detail::RtfEscaped(name) + QStringLiteral("\\ulnone ");
        if (a > b) {
            heading += name + blanks(2);
            valuesLine += blanks(p) + figure + blanks(q + 2);
            rtfHeading += rtfName + blanks(2);
        } else {
            heading += blanks(p) + name + blanks(q + 2);
            valuesLine += figure + blanks(2);
            rtfHeading += blanks(p) + rtfName + blanks(q + 2);
        }
    }
    text.LabelsText = heading;
    text.ValuesText = valuesLine;
    // One header, sized by the values line, serves both documents: with different font sizes the
    // names would no longer stand over their values. If no pair was printed, both are still
    // complete documents with an empty paragraph.
    const QString header = rtfHeader(valuesLine.size());
    text.LabelsRtf = header + rtfHeading + QStringLiteral("\\par }");
    text.ValuesRtf = header + dimensions_detail::RtfEscaped(valuesLine) + QStringLiteral("\\par }");
}
