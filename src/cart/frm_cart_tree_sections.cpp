// The first sections of the workbench tree build: the blower line, the motor branch with its
// mounting line, and the model's options and parts. The accessory groups that end the build are
// in frm_cart_tree_accessories.cpp.

#include "cart/frm_cart.h"
#include "cart/frm_cart_tree_columns.h"
#include "cart/workbench_tree.h"
#include "engine/series_rules.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>

namespace {

// The horsepower alternatives: the caption's figure and the value the lines carry. The values
// are the catalogue's Single figures (1/6 is 0.167, 1/3 is 0.33), which the motor look-ups match.
struct HpAlternative {
    // The caption figure. The build adds " HP" to it, so "1 1/2" is shown as "1 1/2 HP".
    const char* text;
    // Kept as float because it is compared for equality with catalogue figures cast to float. As a
    // double, 0.167 would not equal 0.167f.
    float value;
};
// Must stay in ascending order: the loop that reads this table stops at the first value above the
// model's maximum, so an entry out of order could be lost.
constexpr HpAlternative kHpAlternatives[] { { "1/6", 0.167f }, { "1/4", 0.25f }, { "1/3", 0.33f },
    { "1/2", 0.5f }, { "3/4", 0.75f }, { "1", 1.0f }, { "1 1/2", 1.5f }, { "2", 2.0f }, { "3", 3.0f },
    { "5", 5.0f }, { "7 1/2", 7.5f }, { "10", 10.0f }, { "15", 15.0f }, { "20", 20.0f }, { "25", 25.0f } };

// A frame caption often names a pair of sizes, while the line carries one number, the first of the
// pair: "143/145" is kept as 143.
struct FrameAlternative {
    const char* text;
    int16_t frame;
};
constexpr FrameAlternative kFrameAlternatives[] { { "48", 48 }, { "56", 56 }, { "143/145", 143 },
    { "182/184", 182 }, { "213/215", 213 }, { "254/256", 254 }, { "284/286", 284 }, { "324/326", 324 } };
// These two tables give both the caption and the stored value, and their order is the order of the
// lines in the tree. That is why 1750 stands before 3450 and 1200.
constexpr int16_t kVoltsAlternatives[] { 115, 200, 208, 230, 460, 575 };
constexpr int16_t kRpmAlternatives[] { 1750, 3450, 1200 };

// The models of the square inline families whose speed-controlled builds have options of their own.
const QStringList& QvModels()
{
    // Compared as whole, case-sensitive strings with the model's size stem, so a new model has to
    // be entered exactly as its stem reads. The list is built once, on first use.
    static const QStringList models { "Q12-1V", "Q12-1VHE", "Q14-1V", "Q14-1VHE", "Q16-1V", "Q16-1VHE",
        "Q18-1V", "Q20-1V", "Q24-1V" };
    return models;
}
const QStringList& VnvModels()
{
    static const QStringList models { "VN12-1V", "VN12-1VHE", "VN14-1V", "VN14-1VHE", "VN16-1V", "VN16-1VHE",
        "VN18-1V", "VN20-1V", "VN24-1V" };
    return models;
}

// A motor head or alternative line of the branch.
TreeItem& AppendMotorLine(int16_t& line, const QString& category, const QString& caption, bool alternative)
{
    // AppendTreeLine moves line on to the new entry, so callers can store line as a marker
    // straight after this call. A heading sits at level 2 and cannot be selected; an alternative
    // sits at level 3 with a radio button. The returned reference lets the caller fill in the one
    // motor value that the alternative stands for.
    TreeItem& item = AppendTreeLine(line);
    item.Category = category;
    item.Caption = caption;
    item.Level = alternative ? 3 : 2;
    item.HasRadioButton = alternative;
    item.Selectable = alternative;
    item.InTree = true;
    return item;
}

} // namespace

QString TreePriceCaption(const QString& text, double multiplier, const Currency& price)
{
    // The price stays the price of one piece and is not multiplied: multiplier 2 and price 12.5
    // read as "2 x" followed by 12.50 in the currency format. A multiplier of 1, 0 or an empty
    // text read as 0 takes the plain form below.
    if (multiplier > 1)
        return text + QStringLiteral(": ") + vb::CStr(multiplier) + QStringLiteral(" x ")
            + vb::Format(price.toDouble(), QStringLiteral("Currency"));
    return text + QStringLiteral(": ") + vb::Format(price.toDouble(), QStringLiteral("Currency"));
}

Currency TreePriceOf(const QVariant& value)
{
    // Text after the number is ignored, so "12.50 each" gives 12.5, and text that does not begin
    // with a number gives 0.
    return Currency::fromDouble(vb::Val(platform::textOf(value)));
}

QString TreePriceField()
{
    // The result is put into SQL text as a column name, which cannot be bound as a parameter.
    // Returning one of two literals keeps the content of gPriceField out of the statement; a value
    // other than "Canada Price" means the US column.
    return gPriceField == QLatin1String("Canada Price") ? QStringLiteral("Canada Price")
                                                        : QStringLiteral("US Price");
}

QString TreeCountryField()
{
    // Chosen separately from the price column, by gPriceCountry, and also placed in SQL as a name,
    // hence the two literals.
    return gPriceCountry == QLatin1String("Canada") ? QStringLiteral("Canada") : QStringLiteral("US");
}

// Starts the tree from the model chosen in cboList: the blower line, then the motor branch, then
// the mounting line, with line moving on at each append. It also fills mTreeModelRow, which
// PVLoadOptionAndPartLines reads, so it has to run first. It returns false, before it changes a
// box, a marker or a line, when no model is chosen or its row is not found.
bool frmCart::PVLoadBlowerAndMotorLines(int16_t& line)
{
    using platform::boolOf;
    using platform::textOf;
    if (cboList->currentIndex() < 0)
        return false;
    // The list entry carries the Blower ID as its data; the row is found by that and not by the
    // text shown.
    const QList<QSqlRecord> rows
        = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Blower ID]=?"),
            { cboList->currentData().toLongLong() });
    if (rows.isEmpty())
        return false;
    const QSqlRecord& row = rows.first();

    const QString description = textOf(row.value(QStringLiteral("Description")));
    const QString model = textOf(row.value(QStringLiteral("Model")));
    if (txtBlowerDescription)
        txtBlowerDescription->setText(description);
    // Passing through a number tidies the text; a Null or non-numeric diameter shows as 0.
    txtShaftDiameter->setText(vb::CStr(vb::Val(textOf(row.value(QStringLiteral("Shaft Diameter"))))));
    // The box gets the trimmed model, which pvTree_NodeSelected later uses as the key for the
    // blower's picture. mTreeModelRow keeps the model as stored, because the parts query compares
    // it with the index.
    txtModel->setText(model.trimmed());
    // A Null drive flag is no drive, as a Null motor, drives or mounting flag is none.
    mTreeModelRow.Series = textOf(row.value(QStringLiteral("Series")));
    mTreeModelRow.Model = model;
    mTreeModelRow.WheelSize = textOf(row.value(QStringLiteral("Wheel Size")));
    mTreeModelRow.Vfd = boolOf(row.value(QStringLiteral("VFD")));

    TreeItem& blower = AppendTreeLine(line);
    blower.Category = QStringLiteral("BLOWER");
    blower.ListPrice = TreePriceOf(row.value(TreePriceField()));
    blower.Caption = (description.isEmpty() ? model : description) + QStringLiteral(":  ")
        + vb::Format(blower.ListPrice.toDouble(), QStringLiteral("Currency"));
    blower.Level = 0;
    blower.InTree = true;

    mDrivesWithoutMotor = false;
    const QString series = cboSeries->currentText();
    // These two series are offered three motor types instead of five: two-speed ODP and explosion
    // proof are left out below.
    const bool allTypes = series != QLatin1String("VJNUB") && series != QLatin1String("VJNDB");
    const bool mounting = boolOf(row.value(QStringLiteral("Mounting")));

    // Without a motor the whole branch is left out, and MotorLine is the only motor marker written
    // here. Drives offered without a motor are remembered in mDrivesWithoutMotor, which was reset
    // above for each build.
    if (!boolOf(row.value(QStringLiteral("Motor")))) {
        gTreeMarkers.MotorLine = -1;
        if (boolOf(row.value(QStringLiteral("Drives"))))
            mDrivesWithoutMotor = true;
    } else {
        TreeItem& motor = AppendTreeLine(line);
        motor.Category = QStringLiteral("Motor/Drives");
        motor.Caption = motor.Category;
        motor.Level = 1;
        motor.HasCheckBox = true;
        motor.Selectable = true;
        motor.InTree = true;
        gTreeMarkers.MotorLine = line;

        const QString type = QStringLiteral("Motor Type");
        AppendMotorLine(line, type, type, false);
        gTreeMarkers.MotorTypeLine = line;
        for (const char* name : { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" }) {
            const QString text = QLatin1String(name);
            if (!allTypes
                && (text == QLatin1String("ODP Two Speed") || text == QLatin1String("Explosion Proof")))
                continue;
            AppendMotorLine(line, type, text, true).MotorType = text;
        }

        const QString phase = QStringLiteral("Motor Phase");
        AppendMotorLine(line, phase, phase, false);
        gTreeMarkers.MotorPhaseLine = line;
        for (const char* name : { "1 Phase", "3 Phase" })
            AppendMotorLine(line, phase, QLatin1String(name), true).PhaseText = QLatin1String(name);

        const QString hp = QStringLiteral("Motor HP");
        AppendMotorLine(line, hp, hp, false);
        gTreeMarkers.MotorHpLine = line;
        // The horsepowers this model cannot have mounted at the factory, under its listed text.
        QList<float> notMounted;
        for (const QSqlRecord& r :
            gPriceDb->rows(
                QStringLiteral("Select [HP] from [Not Mounted] where [Model]=?"), { cboList->currentText() }))
            notMounted << float(platform::numberOf(r.value(0)));
        // Both limits are compared as Single, so a maximum of the 1/3 HP figure offers that line.
        const float minimum = float(vb::Val(textOf(row.value(QStringLiteral("Minimum HP")))));
        const QVariant maximumValue = row.value(QStringLiteral("Maximum HP"));
        // A Null maximum means that no horsepower is offered: the heading stays but gets no
        // alternatives. A Null minimum reads as 0 and so sets no lower limit.
        const bool hasMaximum = !maximumValue.isNull() && maximumValue.isValid();
        const float maximum = hasMaximum ? float(platform::numberOf(maximumValue)) : 0.0f;
        for (const HpAlternative& alternative : kHpAlternatives) {
            // Both limits are inclusive. A minimum of 0.25 and a maximum of 1 give 1/4, 1/3, 1/2,
            // 3/4 and 1 HP; at 1 1/2 the check below ends the loop.
            if (hasMaximum && minimum <= alternative.value && maximum >= alternative.value) {
                TreeItem& item = AppendMotorLine(
                    line, hp, QLatin1String(alternative.text) + QStringLiteral(" HP"), true);
                item.MotorHp = alternative.value;
                // Factory mounting needs both the model's own Mounting flag and a horsepower that
                // is absent from the Not Mounted list.
                item.MountingAllowed = mounting && !notMounted.contains(alternative.value);
            }
            if (hasMaximum && maximum < alternative.value)
                break;
        }

        const QString frame = QStringLiteral("Motor Frame Size");
        AppendMotorLine(line, frame, frame, false);
        gTreeMarkers.MotorFrameLine = line;
        for (const FrameAlternative& alternative : kFrameAlternatives)
            AppendMotorLine(line, frame, QLatin1String(alternative.text), true).Frame = alternative.frame;

        const QString volts = QStringLiteral("Motor Volts");
        AppendMotorLine(line, volts, volts, false);
        gTreeMarkers.MotorVoltsLine = line;
        for (int16_t value : kVoltsAlternatives)
            AppendMotorLine(line, volts, QString::number(value), true).Volts = value;

        const QString rpm = QStringLiteral("Motor RPM");
        AppendMotorLine(line, rpm, rpm, false);
        gTreeMarkers.MotorRpmLine = line;
        for (int16_t value : kRpmAlternatives)
            AppendMotorLine(line, rpm, QString::number(value), true).Rpm = value;
        // Closes the last group, the speeds, which has no following heading to mark its end.
        gTreeMarkers.LastMotorLine = line;
    }

    // Tested apart from the motor, so a model flagged for mounting gets this line even when it has
    // no motor branch. It is a level 1 line beside Motor/Drives, not under it.
    if (mounting) {
        TreeItem& item = AppendTreeLine(line);
        item.Category = QStringLiteral("MOUNTING");
        item.Caption = QStringLiteral("Motor and Drives Mounted");
        item.Level = 1;
        item.HasCheckBox = true;
        item.Selectable = true;
        item.InTree = true;
        gTreeMarkers.MountingLine = line;
    } else {
        gTreeMarkers.MountingLine = -1;
    }
    return true;
}

// Adds the options and then the parts of the model held in mTreeModelRow, continuing at the line
// where the blower and motor build stopped. The options are found with keys derived from series
// and model, the parts with the stored values. A heading is added only when its query returns
// rows.
void frmCart::PVLoadOptionAndPartLines(int16_t& line)
{
    using platform::textOf;
    // These lines are recognised only while the options are read, so the markers are cleared
    // first; otherwise a model without such options would keep the positions of an earlier build.
    gTreeMarkers.DischargeLine = -1;
    gTreeMarkers.RotationLine = -1;

    const QString& model = mTreeModelRow.Model;
    QString modelKey = ModelSizeStem(model);
    QString seriesKey = mTreeModelRow.Series;
    // For these two series the stem decides the key: Q12-1V is looked up under Q-V and VN12-1V
    // under VN-V. A stem in neither list keeps its plain series.
    if (seriesKey == QLatin1String("Q") || seriesKey == QLatin1String("VN")) {
        if (QvModels().contains(modelKey))
            seriesKey = QStringLiteral("Q-V");
        else if (VnvModels().contains(modelKey))
            seriesKey = QStringLiteral("VN-V");
    }
    // The price list indexes options under the whole series; the series rule cuts most series at
    // their first hyphen ("XQJ-AF" to "XQJ-"), a key under which a few options are indexed too.
    // Options are asked for under both, so that no option of the fan is missing from its tree.
    const QString wholeSeriesKey = seriesKey;
    QString code;
    // This call may shorten seriesKey, which is why the whole key was copied first. For the series
    // it accepts, the model is also reduced to the form used in the option index.
    if (IsFixedPerformanceSeries(seriesKey, code)) {
        if (modelKey.startsWith(QLatin1String("RX")) || modelKey.startsWith(QLatin1String("RG"))) {
            if (modelKey.endsWith(QLatin1Char('H')))
                modelKey.chop(1);
        } else if (!modelKey.startsWith(QLatin1String("ERH")) && !modelKey.startsWith(QLatin1String("VJN"))
            && !modelKey.startsWith(QLatin1String("BLQ"))) {
            // The cut counts from the length of the stored series, not of the shortened key: a
            // series of four characters keeps the first six of the stem. A stem that is already
            // shorter stays whole.
            modelKey = modelKey.left(mTreeModelRow.Series.size() + 2);
        }
        // A key cut off right at a hyphen is no usable model key, so the full model is used
        // instead.
        if (modelKey.endsWith(QLatin1Char('-')))
            modelKey = model;
    }
    const double wheel = Currency::fromDouble(vb::Val(mTreeModelRow.WheelSize)).toDouble();

    const QString price = TreePriceField();
    const QString country = TreeCountryField();
    // An option qualifies in one of three ways: by series alone, by series with the wheel size
    // inside inclusive limits, or by model key. The outer brackets make the country flag and the
    // disconnect switch exclusion apply to all three. Only column names go in through arg; the
    // seven values are bound in the order of the question marks, so a change to the conditions
    // needs the same change in the list.
    const QList<QSqlRecord> options = gPriceDb->rows(
        QStringLiteral(
            "Select [Option Index].[Part Number] as [Index Part], [Options].[Part Number] as [Option Part], "
            "[Reference], [Description], [Multiplier], [Exclusive], [Option Index].[%1] as [Price] "
            "from [Option Index] inner join [Options] on [Options].[Part Number]=[Option Index].[Part "
            "Number] "
            "where (([Option Index].[Series] in (?, ?) and not [By Wheel Size]) or ([Option Index].[Series] "
            "in (?, ?) and [By Wheel Size] and [Min Wheel Size]<=? and [Max Wheel Size]>=?) or [Model]=?) "
            "and "
            "[Options].[%2] and not [Disconnect Switch] order by [List Order], [Description]")
            .arg(price, country),
        { seriesKey, wholeSeriesKey, seriesKey, wholeSeriesKey, wheel, wheel, modelKey });

    const QString listText = cboList->currentText();
    if (!options.isEmpty()) {
        TreeItem& group = AppendTreeLine(line);
        group.Category = QStringLiteral("Blower Options");
        group.Caption = listText + QStringLiteral(" Options");
        group.Level = 1;
        group.InTree = true;
    }
    const bool shutteredModel = model.contains(QLatin1String("RJS")) || model.contains(QLatin1String("BGS"));
    for (const QSqlRecord& row : options) {
        const QVariant reference = row.value(QStringLiteral("Reference"));
        // MDX options belong only to models containing RJS or BGS. The skip comes before
        // AppendTreeLine, so it leaves no empty line behind.
        if (textOf(reference) == QLatin1String("MDX") && !shutteredModel)
            continue;
        TreeItem& item = AppendTreeLine(line);
        item.Category = QStringLiteral("OPTION");
        const QString description = textOf(row.value(QStringLiteral("Description")));
        // The markers depend on the wording of the catalogue description, so rewording it there
        // would lose them. If several options match, the last one is kept.
        if (description.contains(QLatin1String("Discharge Position")))
            gTreeMarkers.DischargeLine = line;
        if (description.contains(QLatin1String("Rotation"))
            && description.contains(QLatin1String("Orientation")))
            gTreeMarkers.RotationLine = line;
        const QString optionPart = textOf(row.value(QStringLiteral("Option Part")));
        // For these series four options are remembered by part number, so that their lines can be
        // reached without searching the tree.
        if (mUtilityBlowerSeries) {
            if (optionPart == QLatin1String("DRN"))
                mRestaurantIncludedLine1 = line;
            else if (optionPart == QLatin1String("RM-UL"))
                mRestaurantModelLine = line;
            else if (optionPart == QLatin1String("CL-DR"))
                mRestaurantIncludedLine2 = line;
            else if (optionPart == QLatin1String("W-H"))
                mRestaurantIncludedLine3 = line;
        }
        const QString indexPart = textOf(row.value(QStringLiteral("Index Part")));
        QString text = description;
        // The new wording is set only after the marker tests, which need the catalogue's own
        // description.
        if (indexPart == QLatin1String("IH-F")
            && (listText == QLatin1String("5720") || listText == QLatin1String("5720-2")))
            text = QStringLiteral(
                "Intake Hood with Bird Screen (for filtration also order the filter section)");
        text = OptionCaption(indexPart, reference, text);

        const double multiplier = vb::Val(textOf(row.value(QStringLiteral("Multiplier"))));
        item.ListPrice = TreePriceOf(row.value(QStringLiteral("Price")));
        // A single rotation option shows its text without a price; with a multiplier above 1 it is
        // captioned like other options. This relies on RotationLine having been set for this same
        // line above.
        if (multiplier <= 1 && gTreeMarkers.RotationLine == line)
            item.Caption = text.trimmed();
        else
            item.Caption = TreePriceCaption(text, multiplier, item.ListPrice);
        item.Selectable = true;
        // Category and part number together are what pvTree_NodeSelected uses to find the
        // description, notes and picture, here in the Options table.
        item.PartNumber = optionPart;
        item.Level = 2;
        // An option included with the fan is listed but has no box to tick. The test reads the
        // final caption text, so a change of wording there also changes the box.
        item.HasCheckBox = !text.contains(QLatin1String("Included with fan"));
        item.InTree = true;
        item.ExclusiveGroup = textOf(row.value(QStringLiteral("Exclusive")));
    }

    // Parts go by the model row's own series and model, not by the option keys.
    const QList<QSqlRecord> parts = gPriceDb->rows(
        QStringLiteral("Select [Parts].[Part Number] as [Part], [Description], [Multiplier], [Exclusive], "
                       "[Parts].[%1] as [Price] from [Part Index] inner join [Parts] on "
                       "[Parts].[Part Number]=[Part Index].[Part Number] where ([Part Index].[Series]=? or "
                       "[Model]=?) and [Parts].[%2] order by [Description]")
            .arg(price, country),
        { mTreeModelRow.Series, model });
    if (!parts.isEmpty()) {
        TreeItem& group = AppendTreeLine(line);
        group.Category = QStringLiteral("PARTS");
        group.Caption = QStringLiteral("Parts");
        group.Level = 1;
        group.InTree = true;
    }
    for (const QSqlRecord& row : parts) {
        TreeItem& item = AppendTreeLine(line);
        // This category sends pvTree_NodeSelected to the PARTS table instead of Options, so it has
        // to match the table that the part number comes from.
        item.Category = QStringLiteral("PART");
        item.ListPrice = TreePriceOf(row.value(QStringLiteral("Price")));
        // Unlike the rotation option, a part shows its price whatever its multiplier.
        item.Caption = TreePriceCaption(textOf(row.value(QStringLiteral("Description"))),
            vb::Val(textOf(row.value(QStringLiteral("Multiplier")))), item.ListPrice);
        item.Selectable = true;
        item.PartNumber = textOf(row.value(QStringLiteral("Part")));
        item.Level = 2;
        item.HasCheckBox = true;
        item.InTree = true;
        item.ExclusiveGroup = textOf(row.value(QStringLiteral("Exclusive")));
    }
}

QString frmCart::OptionCaption(
    const QString& /*partNumber*/, const QVariant& /*reference*/, const QString& text) const
{
    return text;
}
