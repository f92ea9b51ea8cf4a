// The submittal's options, notes and dimensions blocks on page 2, the certification marks at the
// foot of page 1, and the option picture pages 3 to 7.
#include "submittals/rpt_submittal.h"

#include "engine/engine_globals.h"
#include "engine/series_rules.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/report_page.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/frm_amca_rating_info.h"
#include "shell/globals.h"
#include "submittals/submittal_preparation.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Positions and sizes are in twips, 1440 to the inch, so the printable width is 7.5 inches.
constexpr double kPrintWidth = 10800;
// Limits the picture list, not the printed pages. The list starts with one empty entry, so the
// check in fillOptionBlock stops adding once 100 pictures stand behind it.
constexpr int kMaxPictureEntries = 100;
// Has to agree with the sections built for pages 3 to 7 and with the five date labels below. A
// larger value would have fillExtraPages ask for sections that buildOptionSections never makes.
constexpr int kMaxPicturePages = 5;
// Option names longer than this switch the option fields to the smaller type.
constexpr int kLongOptionName = 85;

// The date label of each picture page, pages 3 to 7, as the layout names them.
const char* const kPageDateLabels[] = { "lblDate3", "lblDate2", "lblDate5", "lblDate6", "lblDate7" };

QString recordText(const QSqlRecord& record, const QString& column)
{
    return textOf(record.value(column));
}

} // namespace

// Joins the data path, the icons folder, the name and the extension, which must bring its own dot.
// A rejected name and an absent file both give an empty string, so callers need only test for
// empty.
QString rptSubmittal::iconFile(const QString& name, const QString& extension)
{
    // The names come from price and catalogue tables: they may name a file of icons, nothing else.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name.contains(QLatin1Char(':')))
        return QString();
    const QString path = resolvePath(resolvePath(gDataPath, QStringLiteral("icons")), name + extension);
    return fileExists(path) ? path : QString();
}

// Runs as the last step of buildBlockSections and lays out controls that are mostly still empty.
// The fill and format methods find them again by name, so a control renamed here must be renamed
// there too.
void rptSubmittal::buildOptionSections()
{
    // Options: code, part number and description side by side, one option a line.
    ReportSection& options = *groupFooter(QStringLiteral("GroupFooter3"));
    options.height = 720;
    addBlockHeading(options, QStringLiteral("lblOptionsTitle"), 60, QStringLiteral("Options"));
    ReportControl& warning = options.addLabel(QStringLiteral("lblIMFD_VFDWarning"), { 2400, 60, 8400, 280 },
        QStringLiteral("*** VFD required to operate at the desired performance ***"));
    warning.bold = true;
    warning.fontSize = 9;
    warning.foreColor = QColor(192, 0, 0);
    warning.backColor = Qt::white;
    warning.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // Stays hidden until fillVfdWarning has compared the series.
    warning.visible = false;
    // The three fields tile the print width without gaps: 0 + 300, 300 + 2100 = 2400, and 2400 +
    // 8400 = 10800.
    const struct {
        const char* name;
        double left;
        double width;
    } optionFields[] = {
        { "txtOptionCode", 0, 300 },
        { "txtOptionPartNumber", 300, 2100 },
        { "txtOptionDescription", 2400, 8400 },
    };
    for (const auto& f : optionFields) {
        ReportControl& field
            = options.addField(QString::fromUtf8(f.name), { f.left, 420, f.width, 260 }, QString());
        field.fontSize = 10;
        field.canGrow = true;
        // fillOptionBlock breaks the text into lines itself, measured against this field's width.
        // Wrapping again at print time could put part numbers and names out of step, so the field
        // only grows downwards.
        field.wordWrap = false;
    }

    // The user's notes.
    ReportSection& notes = *groupFooter(QStringLiteral("GroupFooter4"));
    notes.height = 720;
    addBlockHeading(notes, QStringLiteral("lblNotesTitle"), 60, QStringLiteral("Notes"));
    ReportControl& userNotes
        = notes.addField(QStringLiteral("txtUserNotes"), { 0, 420, kPrintWidth, 260 }, QString());
    userNotes.fontSize = 9;
    userNotes.canGrow = true;

    // Dimensions: the drawing, the dimension table, the series notes and the ETL mark.
    ReportSection& dimensions = *groupFooter(QStringLiteral("GroupFooter1"));
    dimensions.height = 7872;
    addBlockHeading(dimensions, QStringLiteral("lblDimensionsTitle"), 60, QStringLiteral("Dimensions"));
    ReportControl& modelCaption = dimensions.addLabel(
        QStringLiteral("lblDimensionModelTitle"), { 2340, 90, 800, 240 }, QStringLiteral("Model:"));
    modelCaption.bold = true;
    modelCaption.fontSize = 9;
    modelCaption.backColor = Qt::white;
    ReportControl& model = dimensions.addField(
        QStringLiteral("Field84"), { 3140, 90, 2600, 240 }, QStringLiteral("Item Name"));
    model.fontSize = 9;
    model.backColor = Qt::white;
    model.wordWrap = false;
    ReportControl& unit = dimensions.addLabel(
        QStringLiteral("lblMeasurement"), { 9300, 90, 1500, 240 }, QStringLiteral("(Inches)"));
    unit.fontSize = 9;
    unit.backColor = Qt::white;
    unit.alignment = Qt::AlignRight | Qt::AlignTop;
    dimensions.addPicture(QStringLiteral("imgDrawing"), { 0, 420, kPrintWidth, 5310 });
    // This line and the figures below it get their rich text from Detail_Format, which looks both
    // up by name.
    dimensions.addRichText(QStringLiteral("rtfDimTitleLine"), { 0, 5790, kPrintWidth, 300 }, QString());
    dimensions.addRichText(QStringLiteral("rtfDimensions"), { 0, 6090, kPrintWidth, 300 }, QString());
    dimensions.addLine(QStringLiteral("lnSeriesNotes"), { 0, 6450 }, { kPrintWidth, 6450 });
    const struct {
        const char* name;
        double top;
        double height;
        bool bold;
    } seriesTexts[] = {
        { "txtSub", 6510, 240, true },
        { "txtHeading", 6750, 240, false },
        { "txtNotes", 6990, 840, false },
    };
    for (const auto& t : seriesTexts) {
        ReportControl& field
            = dimensions.addField(QString::fromUtf8(t.name), { 0, t.top, 9360, t.height }, QString());
        field.fontSize = 8;
        field.bold = t.bold;
    }
    dimensions.addPicture(QStringLiteral("imgETL"), { 9540, 6510, 1260, 1260 });

    // Picture pages 3 to 7: the page heading, then one option picture over the whole page.
    for (int page = 3; page <= 7; ++page) {
        // One section for each picture page. fillExtraPages makes a section visible when it has a
        // picture for it.
        ReportSection& section = *groupFooter(QStringLiteral("GroupFooterPage%1").arg(page));
        section.height = 12600;
        const QString suffix = QString::number(page);
        ReportControl& logo = section.addPicture(QStringLiteral("imgLogoPage") + suffix, { 0, 0, 2160, 500 });
        if (!gMakerLogo.isEmpty() && fileExists(gMakerLogo))
            logo.picture = LoadPicture(gMakerLogo);
        ReportControl& title = section.addLabel(QStringLiteral("lblSubmittalPage") + suffix,
            { 3240, 60, 4320, 420 }, QStringLiteral("SUBMITTAL"));
        title.bold = true;
        title.fontSize = 16;
        title.alignment = Qt::AlignHCenter | Qt::AlignTop;
        ReportControl& dateCaption = section.addLabel(
            QStringLiteral("lblDateTitlePage") + suffix, { 7920, 40, 620, 240 }, QStringLiteral("Date:"));
        dateCaption.bold = true;
        dateCaption.fontSize = 9;
        // The date labels do not follow the page numbers, so the table is indexed by page - 3:
        // page 4 takes entry 1, which is lblDate2.
        section.addLabel(QString::fromUtf8(kPageDateLabels[page - 3]), { 8560, 40, 2240, 240 }, QString())
            .fontSize
            = 9;
        // Both %1 marks take the same number, so page 3 reads "Page 3 of 3" until fillExtraPages
        // writes the real total.
        section
            .addLabel(QStringLiteral("lblPage") + suffix, { 8560, 280, 2240, 240 },
                QStringLiteral("Page %1 of %1").arg(page))
            .fontSize
            = 9;
        section.addLine(QStringLiteral("lnPage") + suffix, { 0, 540 }, { kPrintWidth, 540 });
        // The picture ends at 660 + 11880 = 12540, just inside the section's height of 12600.
        section.addPicture(
            QStringLiteral("GroupFooterPage%1Image").arg(page), { 0, 660, kPrintWidth, 11880 });
    }
}

// Copies the notes even when they are empty; GroupFooter4_Format later reads this field to decide
// whether the block prints.
void rptSubmittal::fillUserNotes()
{
    setText(QStringLiteral("txtUserNotes"), recordText(mLine, QStringLiteral("User Notes")));
}

// Collects the group's option lines in one pass, gathering names, part numbers and picture files,
// then wraps the two columns so that they stay level. It also leaves mExtraPages and
// mExtraPageCount behind for fillExtraPages, which must therefore run later.
void rptSubmittal::fillOptionBlock()
{
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral(
            "Select * from [Order Details] where [Group ID]=? and ([Type]='OPTION' or [Type]='VFD' or "
            "[Type]='USER') and [Order ID]=? order by [Order Detail ID]"),
        { mGroupId, mOrderId });
    const QString stem = ModelSizeStem(gSelModel);
    const bool vjnSeries = gSelSeries.left(3).compare(QLatin1String("VJN"), Qt::CaseInsensitive) == 0;

    QStringList names;
    QStringList partNumbers;
    int longestName = 0;
    int picturesAdded = 0;
    // The empty first entry makes picture numbers start at 1, so entry k belongs to page k + 2.
    mExtraPages = QStringList { QString() };
    // A page found under both the reference and the code (an explosion-proof option of a VJN
    // fan) is one page, printed once.
    auto addPicture = [this, &picturesAdded](const QString& path) {
        if (path.isEmpty() || mExtraPages.size() > kMaxPictureEntries || mExtraPages.contains(path))
            return;
        mExtraPages.append(path);
        ++picturesAdded;
    };
    // Each pass adds exactly one entry to names and one to partNumbers, even when nothing is found
    // in the index. The wrapping below pairs them by position and relies on this.
    for (int i = 0; i < lines.size(); ++i) {
        const QSqlRecord& line = lines[i];
        const QString itemName = recordText(line, QStringLiteral("Item Name"));
        const QString code = recordText(line, QStringLiteral("Code"));
        names << itemName;
        longestName = std::max(longestName, int(itemName.size()));

        // Four lookups, each tried only when the one before found nothing: reference with model
        // size, reference alone, part number with model size, part number alone. The order
        // matters, because a row for this model size must win over a general one.
        QList<QSqlRecord> index = gPriceDb->rows(
            QStringLiteral("Select * from [Option Index] where [Reference]=? and [Model]=?"), { code, stem });
        if (index.isEmpty())
            index = gPriceDb->rows(
                QStringLiteral("Select * from [Option Index] where [Reference]=?"), { code });
        // The workbench stores a fan's rotation line under the option's own part number (ROT-20),
        // not its reference: it is the same option, with the same reference and page.
        if (index.isEmpty())
            index = gPriceDb->rows(
                QStringLiteral("Select * from [Option Index] where [Part Number]=? and [Model]=?"),
                { code, stem });
        if (index.isEmpty())
            index = gPriceDb->rows(
                QStringLiteral("Select * from [Option Index] where [Part Number]=?"), { code });
        const QString reference
            = index.isEmpty() ? QString() : recordText(index.first(), QStringLiteral("Reference"));
        // An option that the index lacks, or whose row has no reference, prints the code stored on
        // the order line.
        partNumbers << (reference.isEmpty() ? code : reference);

        // A .jpg named after the reference settles the matter. Only without one are the .emf files
        // tried, and an empty reference also ends up there because iconFile returns an empty path
        // for it.
        const QString page = iconFile(reference, QStringLiteral(".jpg"));
        if (!page.isEmpty()) {
            addPicture(page);
        } else {
            if (code == QLatin1String("GX-XP") || code == QLatin1String("TXP"))
                addPicture(iconFile(reference, QStringLiteral(".emf")));
            // Not an alternative to the test above: an explosion-proof option of a VJN fan tries
            // both files, and addPicture drops the second if the path is the same.
            if (vjnSeries)
                addPicture(iconFile(code, QStringLiteral(".emf")));
        }
    }
    // With seven pictures found, five pages print and the last two are left out. When extra pages
    // are switched off the count is 0, although mExtraPages still holds the paths.
    mExtraPageCount = gSubmittal.ExtraPages ? std::min(picturesAdded, kMaxPicturePages) : 0;

    // Has to come before the wrapping below, which measures with each field's current type size.
    // One name of 86 characters is enough to set all three columns smaller.
    if (longestName > kLongOptionName) {
        for (const char* name : { "txtOptionPartNumber", "txtOptionCode", "txtOptionDescription" }) {
            if (ReportControl* field = control(QString::fromUtf8(name)))
                field->fontSize = 9;
        }
    }
    // A name or part number wider than its field goes on over the lines below it, and the other
    // column keeps those lines empty, so that every option's part number stays beside its name.
    QStringList descriptionLines;
    QStringList partNumberLines;
    const ReportControl* descriptionField = control(QStringLiteral("txtOptionDescription"));
    const ReportControl* partNumberField = control(QStringLiteral("txtOptionPartNumber"));
    if (descriptionField && partNumberField) {
        const auto wrap = [](const ReportControl& field, const QString& text) {
            return WrapTwipsText(TwipsFont(field.fontFamily, field.fontSize, field.bold, field.italic), text,
                field.rect.width());
        };
        for (int i = 0; i < names.size(); ++i) {
            QStringList name = wrap(*descriptionField, names[i]);
            QStringList partNumber = wrap(*partNumberField, partNumbers[i]);
            // If a name wraps to three lines and its part number to one, the part number gets two
            // empty lines, so the next option starts level in both columns.
            const qsizetype rows = std::max(name.size(), partNumber.size());
            while (name.size() < rows)
                name << QString();
            while (partNumber.size() < rows)
                partNumber << QString();
            descriptionLines << name;
            partNumberLines << partNumber;
        }
    }
    const QString lineBreak = QStringLiteral("\r\n");
    setText(QStringLiteral("txtOptionCode"), QString());
    setText(QStringLiteral("txtOptionDescription"), descriptionLines.join(lineBreak));
    setText(QStringLiteral("txtOptionPartNumber"), partNumberLines.join(lineBreak));
}

void rptSubmittal::fillVfdWarning()
{
    // An exact, case-sensitive match: other KTZ series do not show the warning.
    setShown(QStringLiteral("lblIMFD_VFDWarning"), gSelSeries == QLatin1String("KTZ-D"));
}

// Reads the series' feature row for the notes and the certification marks, then lets
// wall-proximity factors overrule the seal. Only after that are the pictures and statement placed,
// since the graph's height depends on the final seal and statement.
void rptSubmittal::fillSeriesNotesAndCertification()
{
    QString statement;
    QString etlPicture;
    // The seal is a global, so one left from an earlier series would otherwise print with this
    // one.
    gAmcaSeal.clear();
    const QList<QSqlRecord> rows
        = gDbfDb->rows(QStringLiteral("Select * from [SerFeatr] where [Series]=?"), { gSelSeries });
    if (rows.isEmpty()) {
        for (const char* name : { "txtHeading", "txtSub", "txtNotes" })
            setText(QString::fromUtf8(name), QString());
    } else {
        const QSqlRecord& row = rows.first();
        setText(QStringLiteral("txtHeading"), recordText(row, QStringLiteral("Heading")));
        setText(QStringLiteral("txtSub"), recordText(row, QStringLiteral("Sub")));
        setText(QStringLiteral("txtNotes"), recordText(row, QStringLiteral("Notes")));
        statement = recordText(row, QStringLiteral("AMCA_Seal"));
        if (boolOf(row.value(QStringLiteral("ETL"))))
            etlPicture = gEtlLogo;
        // At most one seal is chosen, and sound takes precedence when the row has both flags set.
        if (boolOf(row.value(QStringLiteral("Amca_Sound"))))
            gAmcaSeal = gAmcaSoundAirSeal;
        else if (boolOf(row.value(QStringLiteral("Amca_Air"))))
            gAmcaSeal = gAmcaAirSeal;
        // Tests the seal's path and not the flags, so a flagged series whose seal path is empty
        // also takes this other statement.
        if (gAmcaSeal.isEmpty())
            statement = recordText(row, QStringLiteral("Tarno_Seal"));
    }

    // Wall-proximity factors change the rated performance: the certified ratings no longer hold.
    if (gSelModel.contains(QLatin1String("XQJ-")) && gPlenumApplyWallFactors) {
        // Skips the four characters of "XQJ-", so "XQJ-20" gives size 20.
        const double size = vb::Val(gSelModel.mid(4));
        // Keeps the index into the factor arrays within 1 to kLastPlenumSize. A model without a
        // readable size fails here and keeps its seal.
        if (size >= 1 && size <= kLastPlenumSize) {
            const int n = int(std::nearbyint(size));
            // Two factors of exactly 1 change nothing, so the certified ratings still stand.
            if (!(gPlenumRpmFactor[n] == 1 && gPlenumBhpFactor[n] == 1)) {
                statement = QStringLiteral("AMCA Certified Ratings are not applicable when Wall Proximity "
                                           "Correction Factors are used.");
                // The empty seal sends the code below down its branch without a seal, where this
                // statement is still printed.
                gAmcaSeal.clear();
            }
        }
    }

    ReportControl* seal = control(QStringLiteral("imgAMCALogo"));
    if (!gAmcaSeal.isEmpty()) {
        loadStepPicture(QStringLiteral("imgAMCALogo"), gAmcaSeal);
        setText(QStringLiteral("txtACMAStatement"), statement);
    } else {
        setText(QStringLiteral("txtACMAStatement"), statement);
        ReportControl* graph = control(QStringLiteral("imgGraph"));
        if (seal && graph) {
            seal->picture = Picture();
            // The curve takes the seal's place: to its middle under a statement, else to its foot.
            const double bottom
                = seal->rect.top() + (statement.isEmpty() ? seal->rect.height() : seal->rect.height() / 2);
            // Only the height changes; the graph's top stays put. With a seal at 9000 of height
            // 1000 and a graph starting at 4000, the height becomes 5500 under a statement and
            // 6000 without one.
            graph->rect.setHeight(bottom - graph->rect.top());
        }
    }

    if (etlPicture.isEmpty()) {
        if (ReportControl* etl = control(QStringLiteral("imgETL")))
            etl->picture = Picture();
    } else {
        loadStepPicture(QStringLiteral("imgETL"), etlPicture);
    }
}

// Puts the pictures found by fillOptionBlock on their pages, the first on page 3, and then
// corrects the page numbers. Without extra pages it leaves everything as it was.
void rptSubmittal::fillExtraPages()
{
    // Starts at 1 to pass over the empty first entry; the second condition keeps the index inside
    // the list.
    for (int k = 1; k <= mExtraPageCount && k < mExtraPages.size(); ++k) {
        if (ReportSection* page = groupFooter(QStringLiteral("GroupFooterPage%1").arg(k + 2)))
            page->visible = true;
        loadStepPicture(QStringLiteral("GroupFooterPage%1Image").arg(k + 2), mExtraPages[k]);
    }
    if (mExtraPageCount > 0) {
        // The total is the pictures plus the two fixed pages, so two pictures give "Page 1 of 4".
        // Labels of picture pages that are not printed are rewritten too.
        for (int page = 1; page <= 7; ++page)
            setText(QStringLiteral("lblPage%1").arg(page),
                QStringLiteral("Page %1 of %2").arg(page).arg(mExtraPageCount + 2));
    }
}

// Drops the whole notes block, heading included, when there is no text. It needs fillUserNotes to
// have run first, and notes made only of spaces still count as text.
void rptSubmittal::GroupFooter4_Format()
{
    ReportControl* notes = control(QStringLiteral("txtUserNotes"));
    if (ReportSection* section = groupFooter(QStringLiteral("GroupFooter4")))
        section->visible = notes && !notes->text.isEmpty();
}
