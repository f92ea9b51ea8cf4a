/*
 * Turns a series and model into the picture file to show, the icon of a series, or the submittal
 * document of a product. Picture names are first derived by text rules and then tried as files in
 * sub-folders of gDataPath, the model's own picture before that of its series. The arrangement
 * globals gArrangementDrawing, gRotationText and gArrangementKey steer the GK and 885 results, so
 * the arrangement has to be stored before a drawing is looked up. The product documents come from
 * tables in gPriceDb instead.
 */
#include "engine/model_pictures.h"

#include "engine/engine_globals.h"
#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/text_helpers.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Characters from position (1-based) on, or count of them, as the catalogue rules count.
QString Mid(const QString& text, int position, int count = -1)
{
    return text.mid(position - 1, count);
}

bool IsOneOf(const QString& text, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (text == QLatin1String(name))
            return true;
    return false;
}

// Case-sensitive, and takes the ending off once at most; a name without it stays as it is.
void DropEnding(QString& name, const char* ending)
{
    if (name.endsWith(QLatin1String(ending)))
        name.chop(static_cast<int>(qstrlen(ending)));
}

// The model's own name: the size families that share one drawing, and the build suffixes
// (insulated, all-weather, restaurant) that do not change the drawing.
QString ModelName(const QString& model)
{
    // Some rules below test the untouched model and others test m, the name so far, so their order
    // matters.
    QString m = model;
    // Keeps only characters 7 and 8 after the prefix: "ERH-D-12X" becomes "ERH-D-12".
    if (model.startsWith(QLatin1String("ERH-D")))
        m = QStringLiteral("ERH-D-") + Mid(model, 7, 2);
    if (IsOneOf(m, { "J300E", "J100E", "J250E", "J200E", "J150E" }))
        m = QStringLiteral("BJ100");
    if (IsOneOf(m, { "J300LE", "J100LE", "J250LE", "J200LE", "J150LE" }))
        m = QStringLiteral("BJ100L");
    if (IsOneOf(m, { "J700", "J400", "J500" }))
        m = QStringLiteral("BJ400");
    if (IsOneOf(m, { "J700L", "J400L", "J500L" }))
        m = QStringLiteral("BJ400L");
    if (IsOneOf(m, { "J1500", "J900" }))
        m = QStringLiteral("BJ900");
    if (IsOneOf(m, { "J1500L", "J900L" }))
        m = QStringLiteral("BJ900L");
    if (IsOneOf(m, { "RX10", "RX08" }))
        m = QStringLiteral("RX08_10");
    // INS comes off before AW and RM, so a name ending in "AWINS" loses both endings.
    DropEnding(m, "INS");
    if (model.startsWith(QLatin1String("EF")))
        m = QStringLiteral("E") + Mid(model, 3);
    if (model.startsWith(QLatin1String("GFV")))
        m = model.left(5);
    DropEnding(m, "RMAW");
    DropEnding(m, "AW");
    DropEnding(m, "RM");
    return m;
}

// The series name before the direct-drive and wall-fan rules.
QString SeriesName(const QString& series, const QString& mname)
{
    // Every rule compares the series as passed in, not s, so the rules do not chain; when several
    // match, the last one decides.
    QString s = series;
    if (IsOneOf(series, { "Q-EC", "Q-V" }))
        s = QStringLiteral("Q");
    if (IsOneOf(series, { "R-EC", "R-V" }))
        s = QStringLiteral("R");
    if (IsOneOf(series, { "VN-EC", "VN-V" }))
        s = QStringLiteral("VN");
    // This series takes its picture name from the model. The three tests do not exclude each
    // other, so a later match replaces an earlier one; with no match the name stays "VN8".
    if (series == QLatin1String("VN8")) {
        if (mname.contains(QLatin1String("GFV")))
            s = QStringLiteral("GFV");
        if (mname.contains(QLatin1String("PFV")))
            s = QStringLiteral("PFV");
        if (mname.contains(QLatin1String("PG")))
            s = QStringLiteral("PG");
    }
    if (series.startsWith(QLatin1String("EF")))
        s = QStringLiteral("E") + Mid(series, 3);
    if (series.startsWith(QLatin1String("XRH-B")))
        s = QStringLiteral("XRH-B");
    if (series.startsWith(QLatin1String("ERH-D")))
        s = QStringLiteral("ERH-D");
    if (series.startsWith(QLatin1String("785INS")))
        s = QStringLiteral("785");
    if (series.startsWith(QLatin1String("KXJINS")))
        s = QStringLiteral("KXJ");
    if (series == QLatin1String("KXG"))
        s = QStringLiteral("785");
    if (series == QLatin1String("KXG-2"))
        s = QStringLiteral("785-2");
    if (IsOneOf(series, { "VJNDDV", "VJNDDEC" }))
        s = QStringLiteral("VJNDD");
    if (IsOneOf(series, { "VJNUDV", "VJNUDEC" }))
        s = QStringLiteral("VJNUD");
    if (IsOneOf(series, { "XQJDP", "XQJDC", "XQJDL" }))
        s = QStringLiteral("XQJDD");
    return s;
}

// Direct-drive EC builds share the pictures of their belt-drive series.
QString DirectDriveSeriesName(const QString& series, const QString& sname)
{
    if (IsOneOf(series, { "785DDI-EC", "785DD-EC" }))
        return QStringLiteral("785");
    if (series == QLatin1String("5785DD-EC"))
        return QStringLiteral("5785");
    if (series == QLatin1String("485DD-EC"))
        return QStringLiteral("485");
    if (series == QLatin1String("285DD-EC"))
        return QStringLiteral("285");
    if (series == QLatin1String("RKRDD-EC"))
        return QStringLiteral("RKR");
    if (series == QLatin1String("RKEDD-EC"))
        return QStringLiteral("RKE");
    // A series not listed keeps the name that SeriesName gave it.
    return sname;
}

// Wall fans: the sub-model code in the model names the picture; the photo of an "X" build is
// the photo of its standard build.
QString WallFanName(const QString& model, bool drawing, bool directDrive)
{
    struct Code {
        const char* code;
        const char* drawingName;
        const char* photoName;
    };
    static const Code kCodes[] = { { "RJS", "RJS", "RJS" }, { "BGS", "BGS", "BGS" }, { "RJB", "RJB", "RJB" },
        { "RJX", "RJX", "RJS" }, { "BGX", "BGX", "BGS" } };
    // The first code in table order found anywhere in the model wins. A model with "BGX" gives
    // "BGX" for a drawing and "BGS" for a photo, or "BGS_DD" for the photo when directDrive is
    // set.
    for (const Code& c : kCodes) {
        if (model.contains(QLatin1String(c.code))) {
            QString name = QLatin1String(drawing ? c.drawingName : c.photoName);
            return directDrive ? name + QStringLiteral("_DD") : name;
        }
    }
    return directDrive ? QStringLiteral("VDD") : QStringLiteral("F");
}

// A picture name comes from the catalogue or from the arrangement table; one that could leave
// its folder (a separator, a parent step, a drive) is no picture name.
bool IsPlainFileName(const QString& name)
{
    // An empty name is refused too, since it would resolve to the folder itself. Two dots are
    // refused anywhere in the name, not only as a path step.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && !name.contains(QLatin1String(".."))
        && name != QLatin1String(".");
}

// The file of the data folder's sub-folder under that name, as spelled on disk; "" when none.
QString ExistingPicture(const QString& folder, const QString& name)
{
    if (!IsPlainFileName(name))
        return {};
    const QString path = platform::resolvePath(gDataPath, folder + QLatin1Char('/') + name);
    return platform::fileExists(path) ? path : QString();
}

// The order of the list is the order of preference; an empty result means that no candidate
// exists.
QString FirstExisting(std::initializer_list<std::pair<const char*, QString>> candidates)
{
    for (const auto& [folder, name] : candidates) {
        const QString path = ExistingPicture(QLatin1String(folder), name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

// Works from general to special: model name, series name, direct-drive names, drawing-only names,
// then the GK, RV and wall-fan rules. The later steps overwrite sname, so moving one changes which
// rule wins. ModelName has to run first because SeriesName reads its result.
ModelPictureNames DeriveModelPictureNames(
    const QString& series, const QString& model, int16_t kind, bool directDrive)
{
    const bool drawing = kind == kPictureDrawing;
    ModelPictureNames n;
    n.mname = ModelName(model);
    n.sname = SeriesName(series, n.mname);
    // "DD" may stand anywhere in the model. The part before it is cut from the untouched model, so
    // "VJN120-DD" gives "VJN120-" with its hyphen, and a model that starts with "DD" gives an
    // empty mname, which sends the file search straight to the series.
    const int dd = model.indexOf(QLatin1String("DD"));
    if (dd >= 0) {
        n.mname = model.left(dd);
        n.sname = DirectDriveSeriesName(series, n.sname);
    }
    if (drawing) {
        // Compares model rather than mname, because mname has already lost its "DD" part here.
        if (n.sname == QLatin1String("VJNDD") && IsOneOf(model, { "VJN120-DD", "VJN105-DD" }))
            n.sname = QStringLiteral("VJN105_120_DD");
        if (n.sname == QLatin1String("585AF"))
            n.sname = QStringLiteral("585BI");
        if (n.sname == QLatin1String("KTZ"))
            n.sname = IsOneOf(n.mname, { "KTZ-B500", "KTZ-B400" }) ? QStringLiteral("KTZ-B400-500")
                                                                   : QStringLiteral("KTZ-B560-1250");
        // "KTZD4" matches every size that begins with 4, so "KTZD450" takes the smaller drawing
        // and "KTZD560" the larger one.
        if (n.sname == QLatin1String("KTZ-D"))
            n.sname = n.mname.contains(QLatin1String("KTZD500")) || n.mname.contains(QLatin1String("KTZD4"))
                ? QStringLiteral("KTZ-D-400-500")
                : QStringLiteral("KTZ-D-560-1120");
    }
    // The GK variants share one name, but those beginning with "GKDI" keep their own. Only
    // restaurant drawings depend on the rotation. The test looks for "CCW" because "CW" is also
    // contained in "CCW" and would match both directions.
    if (n.sname.startsWith(QLatin1String("GK")) && !n.sname.startsWith(QLatin1String("GKDI"))) {
        const bool restaurant = n.sname.contains(QLatin1String("RM"));
        if (drawing && restaurant)
            n.sname = gRotationText.contains(QLatin1String("CCW")) ? QStringLiteral("GKRMCCW")
                                                                   : QStringLiteral("GKRMCW");
        else
            n.sname = restaurant ? QStringLiteral("GKRM") : QStringLiteral("GK");
    }
    if (series == QLatin1String("RV"))
        n.sname = QStringLiteral("R");
    // Runs last so that it replaces whatever the rules above made of sname. The "_DD" ending
    // follows the directDrive argument, not a "DD" in the model.
    if (IsOneOf(series, { "MW", "NG", "MWV", "VDD", "DDQ", "DDR" }))
        n.sname = WallFanName(model, drawing, directDrive);
    return n;
}

// Tries the model's picture, then a .jpg under the model's name in icons, and last the picture of
// the series. The path stays empty when none of them exists.
ModelPictureFile FindModelPictureFile(
    const QString& series, const QString& model, int16_t kind, bool directDrive)
{
    const bool drawing = kind == kPictureDrawing;
    const ModelPictureNames n = DeriveModelPictureNames(series, model, kind, directDrive);
    ModelPictureFile found;
    if (!n.mname.isEmpty()) {
        // These two families show the drawing of the arrangement chosen last instead of one named
        // after the model. With no arrangement stored the name is empty, ExistingPicture returns
        // nothing and the search goes on with the icon. The caption flag is set only when the
        // arrangement's own file was found, so a fallback picture is captioned with the model.
        if (drawing && (n.sname == QLatin1String("885") || n.sname == QLatin1String("GK"))) {
            found.path = ExistingPicture(QStringLiteral("drawing"), gArrangementDrawing);
            found.arrangementCaption = !found.path.isEmpty();
        } else if (drawing) {
            found.path = ExistingPicture(QStringLiteral("drawing"), n.mname + QStringLiteral(".wmf"));
        } else {
            found.path = ExistingPicture(QStringLiteral("photo"), n.mname + QStringLiteral("Q.BMP"));
        }
        if (found.path.isEmpty())
            found.path = ExistingPicture(QStringLiteral("icons"), n.mname + QStringLiteral(".jpg"));
        if (!found.path.isEmpty())
            return found;
    }
    // Reached with an empty mname or when no model picture exists. A drawing has one candidate
    // here; a photo has four, with the icons folder before the photo folder.
    if (drawing)
        found.path = ExistingPicture(QStringLiteral("drawing"), n.sname + QStringLiteral(".wmf"));
    else
        found.path = FirstExisting({ { "icons", n.sname + QStringLiteral(".JPG") },
            { "icons", n.sname + QStringLiteral("Q.JPG") }, { "photo", n.sname + QStringLiteral("Q.JPG") },
            { "photo", n.sname + QStringLiteral("Q.BMP") } });
    return found;
}

// arrangementCaption is meant to be the flag FindModelPictureFile returned with the picture; it
// has no effect when model is empty.
QString DrawingCaption(const QString& series, const QString& model, bool arrangementCaption)
{
    if (model.isEmpty())
        return QStringLiteral("Drawing for Series ") + series;
    return QStringLiteral("Drawing for Model ") + (arrangementCaption ? gArrangementKey : model);
}

// Any kind other than kPictureDrawing is worded as a photo.
QString NoPictureMessage(const QString& series, const QString& model, int16_t kind)
{
    const QString what = kind == kPictureDrawing ? QStringLiteral("No Drawing Available for ")
                                                 : QStringLiteral("No Photo Available for ");
    return model.isEmpty() ? what + QStringLiteral("Series ") + series
                           : what + QStringLiteral("Model ") + model;
}

namespace {

// Changes the caller's string in place. "JL" has to be tested before "J", because a name beginning
// with "JL" also begins with "J" and would get the wrong icon.
void NormaliseIconSeries(QString& series)
{
    if (series.startsWith(QLatin1String("JL")))
        series = QStringLiteral("BJ100L");
    else if (series.startsWith(QLatin1String("J")))
        series = QStringLiteral("BJ100");
    if (IsOneOf(series, { "785DD-EC", "785DDI-EC" }))
        series = QStringLiteral("785");
    if (series == QLatin1String("5785DD-EC"))
        series = QStringLiteral("5785");
    if (series == QLatin1String("485DD-EC"))
        series = QStringLiteral("485");
    if (series == QLatin1String("285DD-EC"))
        series = QStringLiteral("285");
    if (series == QLatin1String("RKRDD-EC"))
        series = QStringLiteral("RKR");
    if (series == QLatin1String("RKEDD-EC"))
        series = QStringLiteral("RKE");
    if (IsOneOf(series, { "XQJDP", "XQJDC", "XQJDL" }))
        series = QStringLiteral("XQJDD");
    if (series == QLatin1String("5785VIB"))
        series = QStringLiteral("5785");
    if (series == QLatin1String("785INS"))
        series = QStringLiteral("785");
}

// Only the part before the first blank names the icon. A missing small icon falls back to the
// full-size one, tried as .jpg, .bmp and .ico in that order.
QString SeriesIconFile(const QString& series, bool small)
{
    const int blank = series.indexOf(QLatin1Char(' '));
    const QString base = blank >= 0 ? series.left(blank) : series;
    if (small) {
        const QString path = ExistingPicture(QStringLiteral("icons"), base + QStringLiteral("_sm.jpg"));
        if (!path.isEmpty())
            return path;
    }
    return FirstExisting({ { "icons", base + QStringLiteral(".jpg") },
        { "icons", base + QStringLiteral(".bmp") }, { "icons", base + QStringLiteral(".ico") } });
}

} // namespace

// The caller's series is left normalised, even when no icon is found: "785INS" comes back as
// "785".
QString SeriesIconPath(QString& series, bool small)
{
    NormaliseIconSeries(series);
    const QString path = SeriesIconFile(series, small);
    if (!path.isEmpty())
        return path;
    // The length test spares a plain "GK" a second search for the files just missed.
    if (series.size() > 2 && series.startsWith(QLatin1String("GK"))
        && !series.startsWith(QLatin1String("GKDI")))
        return SeriesIconFile(QStringLiteral("GK"), small);
    if (series.startsWith(QLatin1String("EBD")))
        return SeriesIconFile(QStringLiteral("E"), small);
    return {};
}

namespace {

// The product row's [Submittal] (and [Pages]) of a product table; false when no row matches.
bool ProductRow(const QString& sql, const QString& key, QString& submittal, double* pages = nullptr)
{
    // Without a price database the answer is the same as for a product that has no row.
    if (!gPriceDb)
        return false;
    QSqlQuery query = gPriceDb->select(sql, { key });
    if (!query.next())
        return false;
    // Written only when a row matches, so a caller that starts with an empty string can tell a
    // miss by its still being empty.
    submittal = platform::textOf(query.value(QStringLiteral("Submittal")));
    if (pages)
        *pages = vb::Val(platform::textOf(query.value(QStringLiteral("Pages"))));
    return true;
}

} // namespace

// The series picks the rule, and the result takes several forms: a document name, a full path for
// GQF, "Yes" or an empty string. "Yes" comes back when a table looked up by model has no such row,
// or when the other listed series are asked without a model. pages is written only where a branch
// sets it, so the caller has to give it a start value.
QString FindProductDocuments(const QString& series, const QString& model, int16_t& pages)
{
    QString submittal;
    auto productByModel = [&](const char* table) {
        // A placeholder can stand for a value but not for a table name, so the table is put into
        // the text from the literals below, while the model is bound.
        if (ProductRow(QStringLiteral("Select * from [%1] where [Model]=?").arg(QLatin1String(table)), model,
                submittal)) {
            pages = 1;
            return submittal;
        }
        return QStringLiteral("Yes");
    };
    if (IsOneOf(series, { "RL", "BLQ", "RLX" }))
        return productByModel("BLQ Fans");
    if (series == QLatin1String("BSZ"))
        return productByModel("BSZ Fans");
    if (series == QLatin1String("BQ"))
        return productByModel("Industrial Ceiling Fans");
    // No table is read here: the series itself is the document name.
    if (IsOneOf(series, { "ZG", "GZ" })) {
        if (model.isEmpty())
            return QStringLiteral("Yes");
        pages = 1;
        return series;
    }
    if (IsOneOf(series, { "6JEC", "6J", "8J", "8JEC", "3JEC", "3J", "3JMPEC", "5J", "5JEC" })) {
        if (model.isEmpty())
            return QStringLiteral("Yes");
        pages = 4;
        // The name is built from the series, so "6J" gives "6J_Page".
        return series + QStringLiteral("_Page");
    }
    if (IsOneOf(series, { "FFPRO", "FF", "FFSILENT", "WYT", "WYQ" })) {
        if (model.isEmpty())
            return QStringLiteral("Yes");
        // The row is found by series, so all models of one series share a document and its page
        // count.
        double pageCount = 0;
        if (!ProductRow(QStringLiteral("Select * from [Inline Fans] where [Series]=?"), series, submittal,
                &pageCount))
            return QString();
        pages = vb::CInt(pageCount);
        return submittal;
    }
    if (series == QLatin1String("GQF")) {
        if (model.isEmpty())
            return QStringLiteral("Yes");
        // Set before the look-up, so pages is 0 on every later way out of this branch.
        pages = 0;
        // The return value is not needed, because submittal stays empty without a row and the next
        // test covers that together with an empty field.
        ProductRow(QStringLiteral("Select * from [Bathroom Fans] where [Model]=?"), model, submittal);
        if (submittal.isEmpty())
            return QString();
        // Only the three letters are cut and the dot stays: "A1.PDF" becomes "A1.jpg".
        if (submittal.endsWith(QLatin1String("PDF"), Qt::CaseInsensitive))
            submittal = submittal.chopped(3) + QStringLiteral("jpg");
        // The name comes from a table and is joined to a folder next, so it must pass the same
        // test as the picture names.
        if (!IsPlainFileName(submittal))
            return QString();
        // This picture lies under gAppPath, not gDataPath, which is why ExistingPicture cannot be
        // used for it.
        const QString path = platform::resolvePath(gAppPath, QStringLiteral("Zephal.dta/icons/") + submittal);
        return FileExists(path) ? path : QString();
    }
    return QString();
}
