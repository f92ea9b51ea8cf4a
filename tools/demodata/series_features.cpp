/*
 * Builds the records of the series features table in memory and writes them out as a DBF file.
 * Sources gathers one FeatureSource per record from the demo catalogue, an extra plenum entry and
 * the menu-only series, and Row turns each of them into texts and flags. The rich texts are
 * assembled from whole pieces and stop before they outgrow their field, while the certification
 * statements are plain text chosen by the certification value. Values are matched to columns by
 * position, so Row and the field list in SeriesFeaturesTable must change together.
 */
#include "demodata/series_features.h"

#include "demodata/demo_catalogue.h"

#include "platform/db_error.h"
#include "platform/gui/rtf_reader.h"

#include <QDir>
#include <QStringList>

namespace demodata {
namespace {

using platform::DbfField;
using platform::DbfTable;

constexpr int kTextWidth = 254; // the widest character field of a FoxPro table
// Serves both as the declared width of HEADING and as the length Row cuts the heading to, so the
// two cannot drift apart.
constexpr int kHeadingWidth = 80;

DbfField Text(const char* name, int width)
{
    return { QString::fromLatin1(name), 'C', width, 0 };
}
DbfField Logical(const char* name)
{
    return { QString::fromLatin1(name), 'L', 1, 0 };
}

// What a row is made from: a series of the demo catalogue, or one the AMCA menu lists that the
// demo does not sell.
struct FeatureSource {
    QString code;
    QString title;
    FanType type;
    bool beltDrive;
    Certification certification;
    // Kept with its underscores, as in "Equipment_Blowers"; SectionName turns them into spaces
    // where the text is shown.
    QString section; // catalogue section, as the first part of the web page's path
    // Used twice: as the last bullet of FEAT_RTF, which is left out when this is empty, and uncut
    // as the NOTES field.
    QString notes;
    // For catalogue series this is true for a direct drive whatever its listing, and for a belt
    // drive when the series is UL listed.
    bool etl;
};

// Series of the AMCA menu that the demo catalogue does not sell, with the menu's descriptions.
const QList<FeatureSource>& MenuOnlySeries()
{
    static const QList<FeatureSource> series {
        { QStringLiteral("685-2"), QStringLiteral("Twin FC DWDI Blower"), FanType::ForwardCurved, true,
            Certification::None, QStringLiteral("Equipment_Blowers"),
            QStringLiteral("Two wheels on one shaft in a common frame."), false },
        { QStringLiteral("585-2"), QStringLiteral("Twin Heavy Duty FC DWDI Blower"), FanType::ForwardCurved,
            true, Certification::None, QStringLiteral("Equipment_Blowers"),
            QStringLiteral("Two wheels on one shaft; class II construction available."), false },
    };
    return series;
}

// The wheel's wording for both the second bullet of FEAT_RTF and the start of SUB, so a change
// here shows in both. A value that no case handles gives an empty text.
QString WheelText(FanType type)
{
    switch (type) {
    case FanType::ForwardCurved:
        return QStringLiteral("Forward curved DWDI wheel");
    case FanType::BackwardInclined:
        return QStringLiteral("Backward inclined wheel, non-overloading");
    case FanType::Airfoil:
        return QStringLiteral("Airfoil wheel, non-overloading");
    case FanType::Plenum:
        return QStringLiteral("Unhoused airfoil wheel with inlet cone");
    case FanType::Radial:
        return QStringLiteral("Radial blade wheel for dusty air");
    case FanType::MixedFlow:
        return QStringLiteral("Mixed flow wheel in a round housing");
    case FanType::DirectDrive:
        return QStringLiteral("Forward curved DWDI wheel on the motor shaft");
    case FanType::Propeller:
        return QStringLiteral("Propeller on the motor shaft in a venturi panel");
    }
    return {};
}

QString SectionName(const QString& section)
{
    // replace() works in place, so it runs on a copy and the caller's section keeps its
    // underscores.
    return QString(section).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// RTF that must fit one field: the items are added in order while they fit.
QString FittedRtf(const QString& head, const QStringList& items)
{
    const QString tail = QStringLiteral("}");
    QString rtf = head;
    for (const QString& item : items) {
        // The closing brace is counted before an item is accepted, so adding it at the end cannot
        // push the text past 254. The first item that does not fit ends the list, even if a later
        // one is shorter. Items are dropped whole because a cut inside one could split a control
        // word or leave bold or colour switched on.
        if (rtf.size() + item.size() + tail.size() > kTextWidth)
            break;
        rtf += item;
    }
    return rtf + tail;
}

// The order of the items is their priority, since FittedRtf drops from the end: the notes go first
// and the title line last. For "685-2" the head takes 17 characters, the items 38, 39, 47 and 56
// and the brace 1, which makes 198 of 254 when escaping adds nothing.
QString FeaturesRtf(const FeatureSource& s)
{
    QStringList items;
    items << QStringLiteral("\\b ") + platform::RtfEscape(s.code + QStringLiteral(" - ") + s.title)
            + QStringLiteral("\\b0\\par ");
    // The first space after \bullet ends the control word and is swallowed by the reader; the
    // second is the visible gap before the text.
    items << QStringLiteral("\\bullet  ") + platform::RtfEscape(WheelText(s.type)) + QStringLiteral("\\par ");
    items << QStringLiteral("\\bullet  ")
            + (s.beltDrive ? QStringLiteral("Belt drive, adjustable motor base")
                           : QStringLiteral("Direct drive"))
            + QStringLiteral("\\par ");
    if (!s.notes.isEmpty())
        items << QStringLiteral("\\bullet  ") + platform::RtfEscape(s.notes) + QStringLiteral("\\par ");
    return FittedRtf(QStringLiteral("{\\rtf1\\ansi\\fs16 "), items);
}

QString CommonRtf(const FeatureSource& s)
{
    QStringList items;
    // \cf1 is the green of the colour table in the head below: the table's leading semicolon
    // leaves entry 0 as the default colour, so the green is entry 1. The item switches colour and
    // bold off again, so the next one starts plain.
    items << QStringLiteral("\\cf1\\b Standard construction\\b0\\cf0\\par ");
    items << QStringLiteral("Galvanized steel, bolted or lock-seamed; wheel statically and dynamically "
                            "balanced\\par ");
    if (s.beltDrive)
        items << QStringLiteral("\\i Permanently lubricated ball bearings\\i0\\par ");
    items << QStringLiteral("Catalogue section: ") + platform::RtfEscape(SectionName(s.section))
            + QStringLiteral("\\par ");
    return FittedRtf(QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red0\\green128\\blue0;}\\fs16 "), items);
}

// The qualifying statement: a heading line, then the statement itself.
QString SealStatement(const FeatureSource& s)
{
    // The sound and air statement nearly fills its field: heading 44, this sentence 78 without the
    // code and the closing sentence 122 make 244, so a code of ten characters, the width of
    // SERIES, reaches exactly 254. Any longer wording here needs a cut elsewhere.
    const QString licence = QStringLiteral("Tarno Industries certifies that the %1 Series is licensed to "
                                           "bear the AMCA Seal.")
                                .arg(s.code);
    switch (s.certification) {
    case Certification::SoundAndAir:
        return QStringLiteral("AMCA Licensed for Sound and Air Performance\n") + licence
            + QStringLiteral(
                "\nThe ratings shown are based on tests to AMCA Publications 211 and 311 and comply "
                "with the AMCA Certified Ratings Program.");
    case Certification::AirOnly:
        return QStringLiteral("AMCA Licensed for Air Performance\n") + licence
            + QStringLiteral("\nThe air performance ratings are based on tests to AMCA Publication 211 and "
                             "comply with the AMCA Certified Ratings Program.");
    case Certification::None:
        break;
    }
    return {};
}

// The counterpart of SealStatement: a series without certification gets this text and an empty
// seal statement, a certified one the reverse, so one record does not carry both.
QString MakerStatement(const FeatureSource& s)
{
    if (s.certification != Certification::None)
        return {};
    return QStringLiteral(
        "Not AMCA Licensed\nPerformance ratings of the %1 Series are based on tests at the Tarno "
        "laboratory to the methods of AMCA Standard 210.\nThe ratings are not licensed under the "
        "AMCA Certified Ratings Program.")
        .arg(s.code);
}

// A one-sentence form for the narrower AMCA_PRI field, without the heading line of SealStatement.
// Its longer variant is 108 characters plus the code, within the 160 of the field. An uncertified
// series gets an empty text.
QString ResultStatement(const FeatureSource& s)
{
    switch (s.certification) {
    case Certification::SoundAndAir:
        return QStringLiteral(
            "Tarno Industries certifies that the %1 Series is licensed to bear the AMCA Seal for "
            "Sound and Air Performance.")
            .arg(s.code);
    case Certification::AirOnly:
        return QStringLiteral(
            "Tarno Industries certifies that the %1 Series is licensed to bear the AMCA Seal for "
            "Air Performance.")
            .arg(s.code);
    case Certification::None:
        break;
    }
    return {};
}

QList<FeatureSource> Sources()
{
    QList<FeatureSource> sources;
    for (const SeriesInfo& s : DemoSeries()) {
        // One series has no features row, as a series added to the catalogue before its texts:
        // the picker then shows no features pane for it.
        if (s.code == QLatin1String("KXJINS"))
            continue;
        // The first part of the page's path is the section; a path without a slash is taken whole.
        sources.append({ s.code, s.title, s.type, s.beltDrive, s.certification,
            s.webPage.section(QLatin1Char('/'), 0, 0), s.notes, !s.beltDrive || s.ulListed });
    }
    // The picker looks the plenum series up by the code before their "-": one row for both.
    for (const FeatureSource& source : QList<FeatureSource>(sources)) {
        if (source.code == QLatin1String("XQJ-AF")) {
            FeatureSource plenum = source;
            plenum.code = QStringLiteral("XQJ");
            plenum.title = QStringLiteral("SWSI Plenum Fans");
            sources.append(plenum);
        }
    }
    for (const FeatureSource& extra : MenuOnlySeries()) {
        // A series that the catalogue has come to hold already has its entry from the first loop;
        // this check prevents a second row with the same code.
        if (!FindSeries(extra.code))
            sources.append(extra);
    }
    return sources;
}

QVariantList Row(const FeatureSource& s)
{
    // The sound flag implies the air flag: sound and air sets both, air only sets just the second,
    // and no certification clears both.
    const bool sound = s.certification == Certification::SoundAndAir;
    const bool air = s.certification != Certification::None;
    // The economy line's row was added without its air flag ever being set (left empty).
    const QVariant airFlag = s.code == QLatin1String(kSeriesWithoutAirFlag) ? QVariant() : QVariant(air);
    return {
        s.code,
        FeaturesRtf(s),
        CommonRtf(s),
        ResultStatement(s),
        sound,
        airFlag,
        SealStatement(s),
        MakerStatement(s),
        QStringLiteral("HVAC Catalogue 2023 - ") + SectionName(s.section),
        // The field holds 80 characters; a longer code of a larger catalogue's series is cut.
        (s.code + QStringLiteral(" Series - ") + s.title).left(kHeadingWidth),
        WheelText(s.type) + (s.beltDrive ? QStringLiteral(", belt drive") : QStringLiteral(", direct drive")),
        s.notes,
        s.etl,
    };
}

} // namespace

DbfTable SeriesFeaturesTable()
{
    DbfTable table;
    // Names, types and widths in the order of the values Row returns; a column added, moved or
    // removed here needs the same change there.
    table.fields = {
        Text("SERIES", 10),
        Text("FEAT_RTF", kTextWidth),
        Text("COMM_RTF", kTextWidth),
        Text("AMCA_PRI", 160),
        Logical("AMCA_SOUND"),
        Logical("AMCA_AIR"),
        Text("AMCA_SEAL", kTextWidth),
        Text("TARNO_SEAL", kTextWidth),
        Text("CATALOGUE", 80),
        Text("HEADING", kHeadingWidth),
        Text("SUB", 80),
        Text("NOTES", kTextWidth),
        Logical("ETL"),
    };
    for (const FeatureSource& s : Sources())
        table.rows.append(Row(s));
    return table;
}

void WriteSeriesFeatures(const QString& databaseFolder)
{
    platform::writeDbf(QDir(databaseFolder).filePath(QStringLiteral("SerFeatr.Dbf")), SeriesFeaturesTable());
}

} // namespace demodata
