/*
 * Turns a series entry and a model name into the path of a centre-line file and the key to seek in
 * it, and gives the bore text of metric shafts. The order is fixed: trimming and upper-casing, the
 * family rules, the family name for the path, and last the key. Series and model are rewritten in
 * place, so each step works on what the one before it left.
 */
#include "engine/centre_line.h"

#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <algorithm>

namespace {

// The model without its last `count` characters; a shorter model gives the empty text, not a
// failure.
QString dropLast(const QString& model, qsizetype count)
{
    return model.left(std::max<qsizetype>(0, model.size() - count));
}

QString removeFirst(const QString& text, const QString& part)
{
    qsizetype at = text.indexOf(part);
    if (at < 0)
        return text;
    return text.left(at) + text.mid(at + part.size());
}

// Families that share another family's file, and the model names they carry there.
void applyFamilyRules(QString& series, QString& model)
{
    if (series.contains(QLatin1String("KXJINS"))) {
        series = QStringLiteral("KXJ");
        model = removeFirst(model, QStringLiteral("INS"));
    }
    if (series.contains(QLatin1String("785INS"))) {
        series = QStringLiteral("785");
        model = removeFirst(model, QStringLiteral("INS"));
    }
    // GKRMAW also contains GKRM, so the longer code is tested first; otherwise only two of its
    // four suffix characters would go. GK12RMAW becomes GK12.
    if (series.contains(QLatin1String("GKRMAW"))) {
        series = QStringLiteral("GK");
        model = dropLast(model, 4);
    } else if (series.contains(QLatin1String("GKRM"))) {
        series = QStringLiteral("GK");
        model = dropLast(model, 2);
    }
    if (series.contains(QLatin1String("GKAW"))) {
        series = QStringLiteral("GK");
        model = dropLast(model, 2);
    }
    // Cuts an entry with a description down to the bare code, because centreLineKey compares it
    // for equality.
    if (series.contains(QLatin1String("585C")))
        series = QStringLiteral("585C");
    if (series.contains(QLatin1String("VJN"))) {
        series = QStringLiteral("VJN");
        model = dropLast(model, 3);
    }
}

// The family is the series code; a list entry "RX - description" names the family RX.
QString familyOf(const QString& series)
{
    if (series.contains(QLatin1String("VIB")))
        return series.left(6);
    qsizetype hyphen = series.indexOf(QLatin1Char('-'));
    if (hyphen < 0)
        return series;
    return vb::RTrim(series.left(hyphen));
}

// The family comes from catalogue text: it names a file inside Centline and nothing else.
bool isPlainFileName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool hasHundredsSeriesPrefix(const QString& model)
{
    for (const char* prefix : { "E", "7", "6", "KXJ", "KXG" })
        if (model.startsWith(QLatin1String(prefix)))
            return true;
    return model.startsWith(QLatin1Char('5')) && !model.endsWith(QLatin1String("BI"))
        && !model.endsWith(QLatin1String("AF"));
}

// The GK codes are folded here as well, since the family rules do not run when the caller supplies
// the file.
QString centreLineKey(QString& series, const QString& model)
{
    if (series.contains(QLatin1String("GKRM")) || series.contains(QLatin1String("GKAW")))
        series = QStringLiteral("GK");
    qsizetype hyphen = model.indexOf(QLatin1Char('-'));
    if (hyphen >= 0 && hasHundredsSeriesPrefix(model)) {
        // Series 585C with model 585-20 gives the key 585C.
        QString key = vb::Trim(model.left(hyphen)).toUpper();
        if (series == QLatin1String("585C"))
            key += QLatin1Char('C');
        return key;
    }
    // VIB2 and all that follows it become VIB: ABVIB2X gives ABVIB.
    qsizetype vib = model.indexOf(QLatin1String("VIB2"));
    if (vib >= 0)
        return vb::Trim(model.left(vib)).toUpper() + QStringLiteral("VIB");
    return model.toUpper();
}

} // namespace

bool FindCentreLineFile(QString& series, QString& model, QString& file, QString& key)
{
    // Trimmed as the catalogue's own code trims: blanks only.
    series = vb::Trim(series).toUpper();
    model = vb::Trim(model).toUpper();
    if (series.startsWith(QLatin1String("RBF"))) {
        series = QStringLiteral("KXG");
        // Four characters go, so a model of four or fewer becomes empty; with no key supplied, the
        // result is then false.
        model = model.mid(4);
    }
    if (file.isEmpty()) {
        applyFamilyRules(series, model);
        QString family = familyOf(series);
        // A family holding a slash leaves the file empty, which makes the function return false.
        if (isPlainFileName(family))
            file = platform::resolvePath(
                gDataPath, QStringLiteral("Centline/") + family + QStringLiteral("cl.dta"));
    }
    if (key.isEmpty())
        key = centreLineKey(series, model);
    return !file.isEmpty() && !key.isEmpty();
}

QString ShaftSizeText(int16_t diameter)
{
    // The fixed texts are not conversions: 28 / 25.4 would give about 1.1024, not 1.1875.
    switch (diameter) {
    case 28:
        return QStringLiteral("1.1875");
    case 38:
        return QStringLiteral("1.4375");
    case 42:
        return QStringLiteral("1.6875");
    case 48:
        return QStringLiteral("1.9375");
    case 55:
        return QStringLiteral("2.25");
    default:
        return vb::CStr(double(diameter) / 25.4);
    }
}
