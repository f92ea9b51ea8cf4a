// The cart's Submittal and Combined Submittal buttons on a cart of rated fans and products sold
// without a selection: which line they work on, the messages that stop them, and the pages the
// previews show, read back as items.
#include "cart/cart_window_fixture.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"
#include "engine/engine_globals.h"
#include "engine/plenum_answers.h"
#include "platform/gui/data_control.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "submittals/cart_submittals.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/rpt_combined.h"
#include "submittals/submittal_preparation.h"
#include "support/pdf_pages.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlField>

using namespace testing_support;
using platform::Page;
using platform::PageItem;

namespace {

const char* const kMissingFanLine
    = "Internal Error - Could not find the Fan/Blower Entry for the Current Group";
const char* const kNoDuty
    = "You must place the fan back on the workbench and enter CFM and SP before you can generate a submittal";
const char* const kNoDutyCombined
    = "You must place the fan back on the workbench and enter CFM and SP before you "
      "can generate a combined submittal of all fans.";
const QString kMissingGraphic = QStringLiteral("The page graphic is missing for that product - ");

// What a preview showed: its report's name, tag and pages.
struct ShownPreview {
    QString report;
    QString tag;
    QList<Page> pages;
};

class CartSubmittalTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        InstallCartSubmittals();
        mCurves = SubmittalCurves();
        SubmittalCurves().drawBeltDrive = [this](FanPoint&) { drawCurve(); };
        SubmittalCurves().drawDirectDrive = [this](const DirectDrivePoint&) { drawCurve(); };
    }

    void TearDown() override
    {
        SubmittalCurves() = mCurves;
        CartWindowTest::TearDown();
    }

    // The curve windows' graph file, counted.
    void drawCurve()
    {
        ++mCurvesDrawn;
        const QString reports = QDir(gDataPath).filePath(QStringLiteral("REPORTS"));
        QDir().mkpath(reports);
        QFile graph(QDir(reports).filePath(QStringLiteral("ZEPGRAPH.SVG")));
        ASSERT_TRUE(graph.open(QIODevice::WriteOnly));
        graph.write(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
            "<rect x=\"10\" y=\"10\" width=\"380\" height=\"280\" fill=\"none\" stroke=\"black\"/></svg>");
    }

    // A rated fan line in group `groupId` of the project: the clinic's plenum supply fan with its
    // duty, under another tag.
    int32_t addRatedFan(int32_t orderId, int32_t groupId, const QString& tag, QVariantMap overrides = {})
    {
        const QSqlRecord fan
            = gPriceDb
                  ->rows(QStringLiteral(
                             "Select d.* from [Order Details] d join [Orders] o on o.[Order ID]=d.[Order ID] "
                             "where o.[Reference]=? and d.[Type]='BLOWERS' and d.[Group ID]=1"),
                      { QString::fromLatin1(demodata::kProjectClinic) })
                  .value(0);
        QVariantMap fields;
        for (int i = 0; i < fan.count(); ++i)
            if (fan.fieldName(i) != QLatin1String("Order Detail ID"))
                fields.insert(fan.fieldName(i), fan.value(i));
        fields.insert(QStringLiteral("Order ID"), orderId);
        fields.insert(QStringLiteral("Group ID"), groupId);
        fields.insert(QStringLiteral("Tag"), tag);
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            fields.insert(it.key(), it.value());
        return int32_t(insert(QStringLiteral("Order Details"), fields));
    }

    // A product sold without a selection, as the cart holds it: a BLOWERS line of its series.
    int32_t addProduct(int32_t orderId, int32_t groupId, const QString& series, const QString& model)
    {
        return addLine(orderId, groupId, QStringLiteral("BLOWERS"), 1, 500, 300, 400,
            { { "Series", series }, { "Item Name", model } });
    }

    // A page picture of the icons folder, a flat colour that the test recognises.
    void writeIcon(const QString& file, QColor colour)
    {
        QImage image(170, 220, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(gDataPath).filePath(QStringLiteral("icons/") + file), "JPG"));
    }

    void removeIcon(const QString& file)
    {
        QFile::remove(QDir(gDataPath).filePath(QStringLiteral("icons/") + file));
    }

    // Records each preview the command shows, in place of its modal loop.
    void expectPreviews(int count)
    {
        for (int i = 0; i < count; ++i)
            dialogs().nextModalSteps.push_back([this] {
                platform::Report* report = CartSubmittalPreview();
                EXPECT_NE(report, nullptr);
                if (report)
                    mShown.push_back({ report->name(), report->tag, report->pages() });
                return 0;
            });
    }

    // The settings dialog's answer: OK as it opens.
    void answerSettingsOk()
    {
        dialogs().nextModalSteps.push_back([] {
            frmCombinedSubmittalSettings::instance()->cmdOK_Click();
            return 1;
        });
    }

    void expectMessage() { messages().setNextAnswer(platform::ResultOk); }

    QStringList modalWindows() const
    {
        QStringList windows;
        for (const QString& call : dialogs().calls)
            if (call.startsWith(QLatin1String("modal:")))
                windows << call.mid(6);
        return windows;
    }

    // The cart on the project with every line in the grid, by group.
    frmCart* cartWithAllLines(int32_t orderId)
    {
        frmCart* form = loadCart(orderId);
        form->chkBlowerSummary->setChecked(false);
        form->chkBlowerSummary_Click();
        return form;
    }

    frmCart* cartOn(int32_t orderId, int32_t detailId)
    {
        frmCart* form = cartWithAllLines(orderId);
        EXPECT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Order Detail ID]"), detailId));
        return form;
    }

    SubmittalCurveWindows mCurves;
    int mCurvesDrawn = 0;
    QList<ShownPreview> mShown;
};

// A product page: a picture across the sheet.
bool HasPicture(const Page& page)
{
    return std::any_of(page.items.begin(), page.items.end(),
        [](const PageItem& item) { return item.kind == PageItem::Picture && item.rect.width() > 10000; });
}

bool HasItemNamed(const QList<Page>& pages, const QString& name)
{
    for (const Page& page : pages)
        for (const PageItem& item : page.items)
            if (item.name == name)
                return true;
    return false;
}

// The stamp of a page: its text item "Page i of n" in the stamp's box.
const PageItem* Stamp(const Page& page)
{
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && item.text.startsWith(QLatin1String("Page ")) && item.name.isEmpty()
            && qFuzzyCompare(item.rect.left(), 720.0))
            return &item;
    return nullptr;
}

TEST(CartSubmittalRules, DutyNeedsBothFiguresNonZero)
{
    const struct {
        const char* name;
        const char* cfm;
        const char* sp;
        bool duty;
    } cases[] = {
        { "both_set", "6000", "2.5", true },
        { "negative_values_pass", "-500", "-1", true },
        { "leading_number_of_text", "1200 cfm", ".75in", true },
        { "cfm_zero", "0", "2.5", false },
        { "sp_empty", "6000", "", false },
        { "cfm_not_a_number", "abc", "1", false },
        { "both_zero", "0.0", "0", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FanLineHasDuty(QString::fromLatin1(c.cfm), QString::fromLatin1(c.sp)), c.duty);
    }
}

TEST_F(CartSubmittalTest, GraphicPathsStayInsideTheIconsFolder)
{
    const QString icons = QDir(gDataPath).filePath(QStringLiteral("icons"));
    writeIcon(QStringLiteral("CE-80.jpg"), Qt::white);
    QFile outside(QDir(gDataPath).filePath(QStringLiteral("Outside.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    const struct {
        const char* name;
        QString graphic;
        QString path; // empty: refused
    } cases[] = {
        { "jpg_ending_kept_in_any_case", QStringLiteral("ABC.JPG"), icons + QStringLiteral("/ABC.JPG") },
        { "jpg_added", QStringLiteral("ABC"), icons + QStringLiteral("/ABC.jpg") },
        { "pdf_name_gets_jpg_added", QStringLiteral("ABC.pdf"), icons + QStringLiteral("/ABC.pdf.jpg") },
        { "full_path_inside_icons", icons + QStringLiteral("/CE-80.jpg"),
            icons + QStringLiteral("/CE-80.jpg") },
        { "full_path_elsewhere", outside.fileName(), QString() },
        { "climbing_out", QStringLiteral("../Outside"), QString() },
        { "dots_alone", QStringLiteral(".."), QString() },
        { "empty", QString(), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleGraphicPath(c.graphic), c.path);
    }
    EXPECT_EQ(NumberedGraphicPath(QStringLiteral("6J_Page"), 12), icons + QStringLiteral("/6J_Page12.jpg"));
    EXPECT_EQ(NumberedGraphicPath(QStringLiteral("../6J_Page"), 1), QString());
}

TEST_F(CartSubmittalTest, OptionLineWorksOnItsGroupsFanLine)
{
    const int32_t order = addProject();
    const int32_t fan = addRatedFan(order, 1, QStringLiteral("SF-1"));
    const int32_t option = addLine(order, 1, QStringLiteral("OPTION"), 1, 120, 60, 80);
    addRatedFan(order, 2, QStringLiteral("SF-2"));
    frmCart* form = cartOn(order, option);

    form->cmdSubmittal_Click();

    EXPECT_EQ(form->datOrderDetails->recordset().key().toInt(), fan) << "the grid stays on the fan line";
    EXPECT_EQ(gSubmittal.DetailId, fan);
    EXPECT_EQ(gSelModel, form->datOrderDetails->recordset().text(QStringLiteral("Item Name")));
    EXPECT_EQ(gSelSeries, QStringLiteral("XQJ-AF"));
    EXPECT_EQ(mCurvesDrawn, 1) << "the fan was prepared";
    EXPECT_EQ(modalWindows(), QStringList { QStringLiteral("Submitl") });
}

TEST_F(CartSubmittalTest, GroupWithoutFanLineIsReported)
{
    const int32_t order = addProject();
    addRatedFan(order, 1, QStringLiteral("SF-1"));
    const int32_t orphan = addLine(order, 7, QStringLiteral("OPTION"), 1, 120, 60, 80);
    frmCart* form = cartOn(order, orphan);
    expectMessage();

    form->cmdSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(kMissingFanLine) });
    EXPECT_EQ(messages().shown().value(0).icon(), int(platform::MsgInformation));
    EXPECT_EQ(form->datOrderDetails->recordset().key().toInt(), orphan);
    EXPECT_EQ(mCurvesDrawn, 0);
    EXPECT_TRUE(modalWindows().isEmpty());
}

TEST_F(CartSubmittalTest, RatedFanWithoutDutyGetsNoSubmittal)
{
    const int32_t order = addProject();
    const int32_t fan = addRatedFan(order, 1, QStringLiteral("SF-1"), { { "SP", QVariant() } });
    frmCart* form = cartOn(order, fan);
    expectMessage();

    form->cmdSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(kNoDuty) });
    EXPECT_EQ(mCurvesDrawn, 0) << "nothing prepared";
    EXPECT_TRUE(modalWindows().isEmpty());
}

TEST_F(CartSubmittalTest, SingleProductGraphicShowsItsPicture)
{
    const int32_t order = addProject();
    const int32_t product = addProduct(order, 1, QStringLiteral("ZG"), QStringLiteral("ZG-24"));
    writeIcon(QStringLiteral("ZG.jpg"), Qt::darkCyan);
    frmCart* form = cartOn(order, product);
    expectPreviews(1);

    form->cmdSubmittal_Click();

    ASSERT_EQ(mShown.size(), 1);
    EXPECT_EQ(mShown[0].report, QStringLiteral("rptFullImage"));
    EXPECT_EQ(mShown[0].tag, QStringLiteral("ZG-24 Submittal"));
    ASSERT_EQ(mShown[0].pages.size(), 1);
    EXPECT_TRUE(HasPicture(mShown[0].pages[0]));
    EXPECT_EQ(Stamp(mShown[0].pages[0]), nullptr) << "a single picture is not stamped";
    EXPECT_EQ(mCurvesDrawn, 0);
}

TEST_F(CartSubmittalTest, MissingSingleGraphicNamesThePathLookedFor)
{
    const int32_t order = addProject();
    const int32_t product = addProduct(order, 1, QStringLiteral("GZ"), QStringLiteral("GZ-16"));
    removeIcon(QStringLiteral("GZ.jpg"));
    frmCart* form = cartOn(order, product);
    expectMessage();

    form->cmdSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(),
        QStringList { kMissingGraphic + QDir::toNativeSeparators(SingleGraphicPath(QStringLiteral("GZ"))) });
    EXPECT_TRUE(modalWindows().isEmpty()) << "no preview";
}

TEST_F(CartSubmittalTest, NumberedPagesWithOneMissingGiveOneMessageAndTheOthers)
{
    const int32_t order = addProject();
    const int32_t product = addProduct(order, 1, QStringLiteral("6J"), QStringLiteral("6J-60"));
    writeIcon(QStringLiteral("6J_Page1.jpg"), Qt::red);
    writeIcon(QStringLiteral("6J_Page2.jpg"), Qt::green);
    removeIcon(QStringLiteral("6J_Page3.jpg"));
    writeIcon(QStringLiteral("6J_Page4.jpg"), Qt::blue);
    frmCart* form = cartOn(order, product);
    expectMessage();
    expectPreviews(1);

    form->cmdSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(), QStringList { kMissingGraphic + QStringLiteral("6J_Page") })
        << "the graphic's name, not the page file";
    ASSERT_EQ(mShown.size(), 1);
    EXPECT_EQ(mShown[0].report, QStringLiteral("rptCombined"));
    EXPECT_TRUE(mShown[0].tag.isEmpty());
    ASSERT_EQ(mShown[0].pages.size(), 3);
    // Pages 1, 2 and 4 in that order: the centre of each picture has its file's colour.
    const QList<QColor> colours { Qt::red, Qt::green, Qt::blue };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasPicture(mShown[0].pages[i]));
        EXPECT_EQ(Stamp(mShown[0].pages[i]), nullptr);
        const QImage image = platform::renderPageImage(mShown[0].pages[i], 20);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_LT(std::abs(centre.red() - colours[i].red()) + std::abs(centre.green() - colours[i].green())
                + std::abs(centre.blue() - colours[i].blue()),
            60);
    }
}

TEST_F(CartSubmittalTest, CombinedSubmittalComputedPagesFirstThenEachProductOnceAllStamped)
{
    const int32_t order = addProject();
    // Grid order is by group: a product, two rated fans of the same model, the same product
    // again, a product with a single graphic.
    addProduct(order, 1, QStringLiteral("6J"), QStringLiteral("6J-60"));
    addRatedFan(order, 2, QStringLiteral("SF-1"));
    addLine(order, 2, QStringLiteral("OPTION"), 1, 120, 60, 80);
    addRatedFan(order, 3, QStringLiteral("SF-2"));
    addProduct(order, 4, QStringLiteral("6J"), QStringLiteral("6J-72"));
    addProduct(order, 5, QStringLiteral("ZG"), QStringLiteral("ZG-24"));
    for (int page : { 1, 2, 3, 4 })
        writeIcon(QStringLiteral("6J_Page%1.jpg").arg(page), Qt::gray);
    writeIcon(QStringLiteral("ZG.jpg"), Qt::darkCyan);
    // A save request left from an earlier submittal must not make the runs save.
    gSubmittal.FileName = QStringLiteral("Left Over.RDF");
    gSubmittal.AsPdf = false;
    frmCart* form = cartWithAllLines(order);
    answerSettingsOk();
    expectPreviews(1);

    form->cmdCombinedSubmittal_Click();

    ASSERT_EQ(mShown.size(), 1);
    EXPECT_EQ(mShown[0].report, QStringLiteral("rptCombined"));
    const QList<Page>& pages = mShown[0].pages;
    // Each rated fan's pages begin with its own page 1 (its tag); the products' five pictures follow.
    QList<int> firstPages;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].findText(QStringLiteral("SF-1")) || pages[i].findText(QStringLiteral("SF-2")))
            firstPages << i;
    ASSERT_EQ(firstPages.size(), 2);
    EXPECT_EQ(firstPages[0], 0);
    EXPECT_NE(pages[0].findText(QStringLiteral("SF-1")), nullptr) << "grid order";
    EXPECT_NE(pages[firstPages[1]].findText(QStringLiteral("SF-2")), nullptr);
    const int computed = 2 * firstPages[1];
    ASSERT_EQ(pages.size(), computed + 5) << "the 6J pages once, then ZG";
    for (int i = 0; i < computed; ++i)
        EXPECT_FALSE(HasPicture(pages[i])) << i;
    for (int i = computed; i < pages.size(); ++i)
        EXPECT_TRUE(HasPicture(pages[i])) << i;

    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        const PageItem* stamp = Stamp(pages[i]);
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->text, QStringLiteral("Page %1 of %2").arg(i + 1).arg(total));
        EXPECT_EQ(stamp->fontFamily, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(stamp->fontSize, 9);
        EXPECT_EQ(stamp->rect, QRectF(720, pages[i].paperSize.height() - 1008, 4320, 360));
    }
    EXPECT_TRUE(gSubmittal.FileName.isEmpty());
    EXPECT_FALSE(QDir(gDataPath).exists(QStringLiteral("Reports/Left Over.RDF")));
    EXPECT_FALSE(QDir(gDataPath).exists(QStringLiteral("REPORTS/Left Over.RDF")));
    EXPECT_EQ(gSubmittal.DetailId, form->datOrderDetails->recordset().key().toInt())
        << "the grid stays on the last rated fan";
    EXPECT_EQ(form->datOrderDetails->recordset().text(QStringLiteral("Tag")), QStringLiteral("SF-2"));
}

TEST_F(CartSubmittalTest, CombinedDoNotPrintBoxesHideTheirBlocksOnEveryFan)
{
    const int32_t order = addProject();
    addRatedFan(order, 1, QStringLiteral("SF-1"));
    addRatedFan(order, 2, QStringLiteral("SF-2"));
    frmCart* form = loadCart(order);
    for (bool hide : { false, true }) {
        SCOPED_TRACE(hide);
        mShown.clear();
        dialogs().nextModalSteps.push_back([hide] {
            frmCombinedSubmittalSettings* settings = frmCombinedSubmittalSettings::instance();
            settings->chkDoNotPrintMotorInformation->setChecked(hide);
            settings->chkDoNotPrintDriveInformation->setChecked(hide);
            settings->cmdOK_Click();
            return 1;
        });
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
        ASSERT_EQ(mShown.size(), 1);
        EXPECT_EQ(HasItemNamed(mShown[0].pages, QStringLiteral("lblMotorDataTitle")), !hide);
        if (hide)
            EXPECT_FALSE(HasItemNamed(mShown[0].pages, QStringLiteral("lblDriveInformationTitle")));
    }
    // The lines' own choices are left as they were.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                          "([Hide Motor] or [Hide Drives])"),
                      { order })
                  .toInt(),
        0);
}

// The text a named item printed on the first page that has it; "<none>" when no page does.
QString ItemText(const QList<Page>& pages, const QString& name)
{
    for (const Page& page : pages)
        for (const PageItem& item : page.items)
            if (item.name == name)
                return item.text;
    return QStringLiteral("<none>");
}

// A kept plenum line prints with the plenum answers it was selected with, whatever the wizard
// answered for the search on screen since: a line kept without answers prints and draws its
// catalogue curve although the search's answers mark its size unusable, and a line kept with
// answers prints its own corrected pressure and wall note after a start without any. The
// search keeps its own answers afterwards.
TEST_F(CartSubmittalTest, AKeptPlenumLinePrintsWithItsOwnAnswers)
{
    struct Drawn {
        double loss = -1;
        float cfm = 0;
        double rpmFactor = 0;
    };
    const struct {
        const char* name;
        QVariantMap kept; // the line's answer columns
        // The search's answers when the submittal is made.
        double sessionLoss;
        double sessionFactor;
        const char* sp; // the printed pressure
        bool corrected; // the corrected pressure and the wall note print
        Drawn drawn; // what the curve drawing saw (the airflow only where a loss is drawn)
    } cases[] = {
        { "kept_without_answers", {}, 0.4, -1, "2.5", false, { 0, 6000, 1 } },
        { "kept_with_answers",
            { { "Plenum Outlet Loss", 0.25 }, { "Plenum RPM Factor", 1.04 }, { "Plenum BHP Factor", 1.07 } },
            0, 1, "2.5 (CF 2.75)", true, { 0.25, 6000, 1.04 } },
    };
    for (const auto& c : cases) {
        for (const bool metric : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (metric ? " SI" : " I-P"));
            gMetricUnits = metric;
            gImperialUnits = !metric;
            const int32_t order = addProject();
            QVariantMap line = c.kept;
            line.insert(QStringLiteral("CFM"), 6000);
            line.insert(QStringLiteral("SP"), 2.5);
            addRatedFan(order, 1, QStringLiteral("SF-1"), line);
            const QString model = gPriceDb
                                      ->scalar(QStringLiteral("select [Item Name] from [Order Details] where "
                                                              "[Order ID]=? and [Type]='BLOWERS'"),
                                          { order })
                                      .toString();
            const int size = PlenumWheelSize(model);
            ASSERT_GT(size, 0) << model.toStdString();
            // The search on screen: another plenum's answers, at its own airflow.
            gSelCfm = 3100;
            gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
            gPlenumOutletLoss = c.sessionLoss;
            gPlenumRpmFactor.fill(1);
            gPlenumBhpFactor.fill(1);
            gPlenumRpmFactor[size] = gPlenumBhpFactor[size] = c.sessionFactor;
            const auto session = gPlenumRpmFactor;
            Drawn drawn;
            SubmittalCurves().drawBeltDrive = [&](FanPoint&) {
                drawn = { gPlenumOutletLoss, gSelCfm, gPlenumRpmFactor[size] };
                drawCurve();
            };
            frmCart* form = loadCart(order);
            mShown.clear();
            answerSettingsOk();
            expectPreviews(1);

            form->cmdCombinedSubmittal_Click();

            EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
            ASSERT_EQ(mShown.size(), 1);
            const QList<Page>& pages = mShown[0].pages;
            // SI prints pascals: the corrected pressure shows or not as in inch-pound units.
            const QString sp = ItemText(pages, QStringLiteral("txtSP"));
            if (metric)
                EXPECT_EQ(sp.contains(QStringLiteral("(CF ")), c.corrected) << sp.toStdString();
            else
                EXPECT_EQ(sp, QString::fromLatin1(c.sp));
            EXPECT_EQ(ItemText(pages, QStringLiteral("lblNoRating")), QStringLiteral("<none>"));
            EXPECT_TRUE(HasItemNamed(pages, QStringLiteral("imgGraph")));
            EXPECT_EQ(ItemText(pages, QStringLiteral("txtACMAStatement"))
                          .contains(QStringLiteral("Wall Proximity")),
                c.corrected);
            EXPECT_DOUBLE_EQ(drawn.loss, c.drawn.loss);
            // The loss is given at the line's airflow: the rewrite of the curve scales it from there.
            if (c.drawn.loss != 0)
                EXPECT_EQ(drawn.cfm, c.drawn.cfm);
            EXPECT_DOUBLE_EQ(drawn.rpmFactor, c.drawn.rpmFactor);
            // The search keeps its answers.
            EXPECT_EQ(gSelCfm, 3100);
            EXPECT_DOUBLE_EQ(gPlenumOutletLoss, c.sessionLoss);
            EXPECT_EQ(gPlenumRpmFactor, session);
            form->unload();
        }
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

TEST_F(CartSubmittalTest, CombinedSubmittalStopsAtAFanWithoutDuty)
{
    const int32_t order = addProject();
    addRatedFan(order, 1, QStringLiteral("SF-1"));
    addRatedFan(order, 2, QStringLiteral("SF-2"), { { "CFM", QStringLiteral("0") } });
    frmCart* form = loadCart(order);
    answerSettingsOk();
    expectMessage();

    form->cmdCombinedSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(kNoDutyCombined) });
    EXPECT_EQ(mCurvesDrawn, 0) << "nothing built";
    EXPECT_EQ(modalWindows(), QStringList { QStringLiteral("frmCombinedSubmittalSettings") });
}

TEST_F(CartSubmittalTest, ProductsOnlyCartNeedsNoDutyAndGivesOnlyPictures)
{
    const int32_t order = addProject();
    addProduct(order, 1, QStringLiteral("ZG"), QStringLiteral("ZG-24"));
    addProduct(order, 2, QStringLiteral("GZ"), QStringLiteral("GZ-16"));
    writeIcon(QStringLiteral("ZG.jpg"), Qt::darkCyan);
    removeIcon(QStringLiteral("GZ.jpg"));
    frmCart* form = loadCart(order);
    answerSettingsOk();
    expectMessage();
    expectPreviews(1);

    form->cmdCombinedSubmittal_Click();

    EXPECT_EQ(messages().shownTexts(),
        QStringList { kMissingGraphic + QDir::toNativeSeparators(SingleGraphicPath(QStringLiteral("GZ"))) });
    ASSERT_EQ(mShown.size(), 1);
    ASSERT_EQ(mShown[0].pages.size(), 1);
    EXPECT_TRUE(HasPicture(mShown[0].pages[0]));
    ASSERT_NE(Stamp(mShown[0].pages[0]), nullptr);
    EXPECT_EQ(Stamp(mShown[0].pages[0])->text, QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(mCurvesDrawn, 0);
}

} // namespace

namespace {

// The demo's submittal project: its products show their pages, and its fan without a duty
// stops the combined submittal before anything is built.
TEST_F(CartSubmittalTest, DemoProjectProductsAndTheFanWithoutDuty)
{
    const int32_t order = gPriceDb
                              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                                  { QString::fromLatin1(demodata::kProjectSubmittals) })
                              .toInt();
    ASSERT_GT(order, 0);
    frmCart* form = cartWithAllLines(order);
    const auto detailOf = [order](const QString& model) {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order Detail ID] from [Order Details] where [Order ID]=? "
                                    "and [Type]='BLOWERS' and [Item Name]=?"),
                { order, model })
            .toInt();
    };

    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Order Detail ID]"),
        detailOf(QString::fromLatin1(demodata::kSubmittalSingleGraphicModel))));
    expectPreviews(1);
    form->cmdSubmittal_Click();
    ASSERT_EQ(mShown.size(), 1);
    EXPECT_EQ(mShown[0].pages.size(), 1);

    ASSERT_TRUE(form->datOrderDetails->findFirst(
        QStringLiteral("[Order Detail ID]"), detailOf(QStringLiteral("6J-72"))));
    expectMessage();
    expectPreviews(1);
    form->cmdSubmittal_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { kMissingGraphic + QStringLiteral("6J_Page") });
    ASSERT_EQ(mShown.size(), 2);
    EXPECT_EQ(mShown[1].pages.size(), 3);

    messages().clear();
    answerSettingsOk();
    expectMessage();
    form->cmdCombinedSubmittal_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(kNoDutyCombined) });
    EXPECT_EQ(mShown.size(), 2) << "no combined preview";
    EXPECT_EQ(mCurvesDrawn, 0);
}

} // namespace

namespace {

// A kept fan of the demo's Northfield hospital job taken onto the workbench and placed back
// unchanged: the combined submittal, read from its PDF, prints the drive the fan was sold with
// (motor pulley 1VP44) beside its 145 frame motor, in inch-pound and SI units.
TEST_F(CartSubmittalTest, AKeptFanPlacedBackPrintsTheDriveItWasSoldWith)
{
    const int32_t order = gPriceDb
                              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                                  { QString::fromLatin1(demodata::kQuoteHospital) })
                              .toInt();
    ASSERT_GT(order, 0);
    gSoundLevel = 3;
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        frmCart* form = cartWithAllLines(order);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-10")));
        form->cmdEdit_Click();
        ASSERT_TRUE(form->BenchHasFan());
        form->cmdSendToCart_Click();
        ASSERT_FALSE(form->BenchHasFan());
        messages().clear();

        mShown.clear();
        answerSettingsOk();
        expectMessage(); // the demo's ceiling fan has no page pictures
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { kMissingGraphic + QStringLiteral("6J_Page") });
        ASSERT_EQ(mShown.size(), 1);
        const QString pdf = QDir(mTemp.path()).filePath(QStringLiteral("combined.pdf"));
        QString error;
        ASSERT_TRUE(platform::WritePdf(mShown[0].pages, pdf, QStringLiteral("Submittal"), &error))
            << error.toStdString();
        QString text;
        for (int page = 1; page <= testing_support::pdfPageCount(pdf); ++page)
            text += testing_support::pdfPageText(pdf, page);
        // The boiler room exhaust's pages: from its tag to the next fan's.
        const qsizetype from = text.indexOf(QStringLiteral("EF-10"));
        const QString fan = text.mid(from, text.indexOf(QStringLiteral("SF-2A"), from) - from);
        EXPECT_TRUE(fan.contains(QStringLiteral("1-1/2 HP TEFC, 1750 RPM, 3 Phase, 230/460 V, 145 Frame")))
            << fan.toStdString();
        EXPECT_TRUE(fan.contains(QStringLiteral("1VP44"))) << fan.toStdString();
        EXPECT_FALSE(fan.contains(QStringLiteral("1VP34"))) << fan.toStdString();
        form->unload();
        messages().clear();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

} // namespace
