// The cart's Submittal and Combined Submittal buttons on a cart of rated fans and products sold
// without a selection: which line they work on, the messages that stop them, and the pages the
// previews show, read back as items.
#include "cart/bench_drive.h"
#include "cart/cart_totals.h"
#include "cart/cart_window_fixture.h"
#include "cart/engine_rating.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"
#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/plenum_answers.h"
#include "engine/sound.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_graph.h"
#include "submittals/cart_submittals.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/rpt_combined.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submitl.h"
#include "submittals/submittal_preparation.h"
#include "support/chart_picture_items.h"
#include "support/drive_window_state.h"
#include "support/pdf_pages.h"
#include "support/selection_figures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlField>
#include <QTableView>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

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

// The Submittal window's answer that opens its drive change: Change, then Close.
void AnswerSubmittalWithDriveChange()
{
    dialogs().nextModalSteps.push_back([] {
        Submitl::instance()->cmdDrives_Click();
        Submitl::instance()->cmdClose_Click();
        return 0;
    });
}

class CartSubmittalTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        InstallCartSubmittals();
        mCurves = SubmittalCurves();
        SubmittalCurves().drawBeltDrive = [this](FanPoint&, const CurveRpmOption&) { drawCurve(); };
        SubmittalCurves().drawDirectDrive = [this](const DirectDrivePoint&) { drawCurve(); };
    }

    void TearDown() override
    {
        if (mSavedDrive)
            DriveWindow() = *mSavedDrive;
        if (mSavedRunner)
            Submitl::reportRunner() = *mSavedRunner;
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
                if (mOnShown)
                    mOnShown();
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

    // The [Order ID] of the demo project of that reference, priced in US dollars, whose kept
    // lines open the real drive window (the test's own seam is back after the test).
    int32_t demoOrderWithDriveWindow(const char* reference)
    {
        if (!mSavedDrive)
            mSavedDrive = DriveWindow();
        InstallDriveWindowSeam();
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        return demoOrder(reference);
    }

    // The [Order ID] of the demo project of that reference.
    static int32_t demoOrder(const char* reference)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                { QString::fromLatin1(reference) })
            .toInt();
    }

    // The fan line of the tag taken onto the workbench and placed in the cart again unchanged;
    // answers the bench's unit price.
    static QString placeBack(frmCart* form, const QString& tag)
    {
        EXPECT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), tag));
        form->cmdEdit_Click();
        EXPECT_TRUE(form->BenchHasFan());
        const QString price = form->txtUnitPrice->text();
        form->cmdSendToCart_Click();
        EXPECT_FALSE(form->BenchHasFan());
        return price;
    }

    frmCart* cartOn(int32_t orderId, int32_t detailId)
    {
        frmCart* form = cartWithAllLines(orderId);
        EXPECT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Order Detail ID]"), detailId));
        return form;
    }

    // The documents of kept lines made for real, as the demo's US prices have them: the real curve
    // drawings and drive window, and the line submittal's preview, whose pages are answered.
    QList<Page>& printForReal()
    {
        SubmittalCurves() = mCurves;
        if (!mSavedDrive)
            mSavedDrive = DriveWindow();
        InstallDriveWindowSeam();
        if (!mSavedRunner)
            mSavedRunner = Submitl::reportRunner();
        Submitl::reportRunner().preview = [this](rptSubmittal& report) {
            report.run();
            mPrinted = report.pages();
        };
        gSoundLevel = 3;
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        return mPrinted;
    }

    // The cart on the project, the Submittal of the fan line of the tag previewed from its window;
    // its pages in mPrinted. Null when the project has no such line.
    // The Combined Submittal of every line of the order, answered OK and previewed once.
    void combinedSubmittalOf(int32_t orderId)
    {
        frmCart* form = cartWithAllLines(orderId);
        answerSettingsOk();
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
    }

    frmCart* previewSubmittalOf(int32_t orderId, const QString& tag)
    {
        frmCart* form = cartWithAllLines(orderId);
        if (!form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), tag))
            return nullptr;
        mPrinted.clear();
        dialogs().nextModalSteps.push_back([] {
            Submitl::instance()->cmdPreview_Click();
            return 0;
        });
        form->cmdSubmittal_Click();
        return form;
    }

    // The blower selection's 785-10 at the duty (CFM, in. wg), as its search, its drive window and
    // its details leave it, in the units of the case.
    static void select785(bool si, float cfm, float sp)
    {
        gMetricUnits = si;
        gImperialUnits = !si;
        gSelSeries = QStringLiteral("785");
        gSelModel = QStringLiteral("785-10");
        gSelCfm = cfm;
        gSelSp = sp;
        const FanPoint rated = EngineRating(gSelSeries, gSelModel, cfm, sp, si ? 21.1f : 70, 0);
        ASSERT_GT(rated.RPM, 0);
        gSelRpm = float(vb::Int(rated.RPM + 0.5f));
        gSelBhp = rated.BHP;
        gSelStaticEfficiency = rated.StaticEfficiency * 100;
        gSelDensityFactor = rated.DensityFactor;
        gRotationText = QStringLiteral("CW TH");
        ResetDriveResult();
        gDrive.Model = gDrive.FormModel = gSelModel;
        gDrive.MotorPulley = QStringLiteral("1VL34");
        gDrive.BlowerPulley = QStringLiteral("AK64");
        gDrive.Belt = QStringLiteral("A33");
        gDrive.MotorFrame = 56;
        gDrive.MotorHp = QStringLiteral("0.75");
        gDrive.MotorRpm = QStringLiteral("1725");
        gDrive.RequiredRpm = vb::CStrSingle(gSelRpm);
        gDrive.FormActive = true;
        LoadSoundData(gSelSeries, gSelModel);
    }

    SubmittalCurveDrawings mCurves;
    std::optional<DriveWindowSeam> mSavedDrive;
    std::optional<Submitl::ReportRunner> mSavedRunner;
    QList<Page> mPrinted;
    int mCurvesDrawn = 0;
    QList<ShownPreview> mShown;
    // Run while each preview is shown.
    std::function<void()> mOnShown;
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
        // The products window's rule: the sheet's picture, not "ABC.pdf.jpg".
        { "pdf_name_becomes_its_jpg", QStringLiteral("ABC.pdf"), icons + QStringLiteral("/ABC.jpg") },
        { "pdf_ending_without_a_dot", QStringLiteral("ABCPDF"), icons + QStringLiteral("/ABCjpg") },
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
    // The fan of the selection windows, which the kept line's submittal leaves as it is.
    gSelSeries = QStringLiteral("GK");
    gSelModel = QStringLiteral("GK-20");

    form->cmdSubmittal_Click();

    EXPECT_EQ(form->datOrderDetails->recordset().key().toInt(), fan) << "the grid stays on the fan line";
    EXPECT_EQ(gSubmittal.DetailId, fan);
    EXPECT_EQ(gSelModel, QStringLiteral("GK-20"));
    EXPECT_EQ(gSelSeries, QStringLiteral("GK"));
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
    // The user's line: the second row (the first fan's). The pages are made line by line, and the
    // grid is back on the user's line when they are shown and after.
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    const auto usersLine = form->datOrderDetails->bookmark();
    const int usersRow = form->tgrdOrderDetails->currentIndex().row();
    std::optional<int> rowWhileShown;
    mOnShown = [&] { rowWhileShown = form->tgrdOrderDetails->currentIndex().row(); };

    form->cmdCombinedSubmittal_Click();

    EXPECT_EQ(form->datOrderDetails->bookmark(), usersLine);
    EXPECT_EQ(form->tgrdOrderDetails->currentIndex().row(), usersRow);
    EXPECT_EQ(rowWhileShown, std::optional<int>(usersRow));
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
    // The pages were made line by line, the last for SF-2; the grid is back on the user's SF-1.
    EXPECT_EQ(gSubmittal.DetailId,
        gPriceDb->scalar(QStringLiteral("select [Order Detail ID] from [Order Details] where [Tag]='SF-2'"))
            .toInt());
    EXPECT_EQ(form->datOrderDetails->recordset().text(QStringLiteral("Tag")), QStringLiteral("SF-1"));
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
        // The printed pressure, in. wg and Pa: 2.5 x 249.08 = 622.7 -> 623, 2.75 x 249.08 = 684.97 -> 685.
        const char* sp;
        const char* spSi;
        bool corrected; // the corrected pressure and the wall note print
        Drawn drawn; // what the curve drawing saw (the airflow only where a loss is drawn)
    } cases[] = {
        { "kept_without_answers", {}, 0.4, -1, "2.5", "623", false, { 0, 6000, 1 } },
        { "kept_with_answers",
            { { "Plenum Outlet Loss", 0.25 }, { "Plenum RPM Factor", 1.04 }, { "Plenum BHP Factor", 1.07 } },
            0, 1, "2.5 (CF 2.75)", "623 (CF 685)", true, { 0.25, 6000, 1.04 } },
    };
    // The rest of the performance rows, the line's own figures in each unit: 6000 CFM x 0.4719474 =
    // 2831.68 -> 2832 l/s; 5.8 HP x 745.701 = 4325.07 -> 4325 W.
    const struct {
        const char* item;
        const char* inchPound;
        const char* si;
    } rows[] = {
        { "txtCFM", "6000", "2832" },
        { "txtHP", "5.8", "4325 (5.8 HP)" },
        { "txtRPM", "1219", "1219" },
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
            line.insert(QStringLiteral("RPM"), 1219);
            line.insert(QStringLiteral("BHP"), 5.8);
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
            SubmittalCurves().drawBeltDrive = [&](FanPoint&, const CurveRpmOption&) {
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
            EXPECT_EQ(ItemText(pages, QStringLiteral("txtSP")), QString::fromLatin1(metric ? c.spSi : c.sp));
            for (const auto& row : rows)
                EXPECT_EQ(ItemText(pages, QString::fromLatin1(row.item)),
                    QString::fromLatin1(metric ? row.si : row.inchPound))
                    << row.item;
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
    const int32_t order = demoOrder(demodata::kProjectSubmittals);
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
    expectPreviews(1);
    form->cmdSubmittal_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList());
    ASSERT_EQ(mShown.size(), 2);
    EXPECT_EQ(mShown[1].pages.size(), 4);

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
    const int32_t order = demoOrder(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    gSoundLevel = 3;
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        frmCart* form = cartWithAllLines(order);
        placeBack(form, QStringLiteral("EF-10"));
        messages().clear();

        mShown.clear();
        answerSettingsOk();
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
        // Every page picture of the demo's products is there: nothing is said.
        EXPECT_EQ(messages().shownTexts(), QStringList());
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

namespace {

// Pages kept as a PDF for a person to look at, when ZEPHAL_TEST_PICTURES names a folder.
void KeepPdf(const QList<Page>& pages, const QString& name)
{
    const QString file = pictureFile(name);
    QString error;
    if (!file.isEmpty())
        EXPECT_TRUE(platform::WritePdf(pages, file, name, &error)) << error.toStdString();
}

// Every document of a kept line, printed between the blower selection's search and its own
// documents: the demo hospital's fans printed from the cart (the boiler room exhaust EF-10 alone,
// with its drive chosen and its curve drawn on the real curve window, then the whole cart)
// leave the selection's 785-10 at 2000 CFM and 1.0 in. wg (1000 l/s at 250 Pa in SI) as they
// found it, and its own quick submittal then prints its own duty.
TEST_F(CartSubmittalTest, AKeptLinesDocumentsLeaveTheSelectionAsItWas)
{
    // The real curve drawings and drive window, which write the selection's figures.
    QList<Page>& printed = printForReal();
    const int32_t order = demoOrder(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);

    const struct {
        const char* name;
        bool si;
        // The duty as kept by the selection (CFM, in. wg) and as its documents print it.
        float cfm;
        float sp;
        const char* cfmText;
        const char* spText;
    } cases[] = {
        { "inch-pound", false, 2000, 1.0f, "2000", "1" },
        // 1000 l/s / 0.4719474 l/s per CFM = 2118.88 CFM; 250 Pa / 249.08 Pa per in. wg.
        { "SI", true, float(1000 / 0.4719474439326437), float(250 / 249.08), "1000", "250" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(select785(c.si, c.cfm, c.sp));
        const QStringList selection = SelectionFigures();

        frmCart* form = previewSubmittalOf(order, QStringLiteral("EF-10"));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
        ASSERT_FALSE(printed.isEmpty()) << "the kept line was printed";
        KeepPdf(printed, QStringLiteral("kept-line-EF-10-%1.pdf").arg(c.si ? "SI" : "IP"));
        EXPECT_NE(printed[0].findText(QStringLiteral("EF-10")), nullptr);
        EXPECT_EQ(SelectionFigures(), selection) << "after the single submittal";

        answerSettingsOk();
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
        EXPECT_EQ(SelectionFigures(), selection) << "after the combined submittal";
        form->unload();
        messages().clear();

        // The selection's own quick submittal prints its own duty, and a second preview the same.
        frmQuickSubmittal* quick = frmQuickSubmittal::instance();
        quick->Form_Load();
        for (int preview = 1; preview <= 2; ++preview) {
            SCOPED_TRACE(preview);
            printed.clear();
            ASSERT_TRUE(quick->PreviewSubmittal(true));
            KeepPdf(printed, QStringLiteral("quick-785-10-%1-%2.pdf").arg(c.si ? "SI" : "IP").arg(preview));
            EXPECT_EQ(ItemText(printed, QStringLiteral("txtCFM")), QString::fromLatin1(c.cfmText));
            EXPECT_EQ(ItemText(printed, QStringLiteral("txtSP")), QString::fromLatin1(c.spText));
            EXPECT_EQ(ItemText(printed, QStringLiteral("txtRPM")), vb::CStrSingle(gSelRpm));
            EXPECT_EQ(SelectionFigures(), selection) << "after the quick submittal";
        }
        quick->unload();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
        messages().clear();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The drive window the user left open from the blower selection, a motor picked and calculated,
// while a kept line's submittal, the Combined Submittal and the submittal's drive change each work
// a drive window of their own: the user's stays the same window, shown, with what was picked and
// calculated in it.
TEST_F(CartSubmittalTest, DocumentsLeaveTheUsersOpenDriveWindowAsItWas)
{
    printForReal();
    const int32_t order = demoOrderWithDriveWindow(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    // The user's drive window of the case.
    QPointer<DriveSl2> user;
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        { "kept line's submittal",
            [&] { EXPECT_NE(previewSubmittalOf(order, QStringLiteral("EF-10")), nullptr); } },
        { "Combined Submittal", [&] { combinedSubmittalOf(order); } },
        { "drive change",
            [&] {
                frmCart* form = cartWithAllLines(order);
                ASSERT_TRUE(
                    form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-11")));
                AnswerSubmittalWithDriveChange();
                const DriveSl2* shownForTheChange = nullptr;
                dialogs().nextModalSteps.push_back([&shownForTheChange] {
                    DriveSl2* window = DriveSl2::instance();
                    shownForTheChange = window;
                    window->cmdClose_Click();
                    return int(QDialog::Accepted);
                });
                form->cmdSubmittal_Click();
                EXPECT_NE(shownForTheChange, nullptr);
                EXPECT_NE(shownForTheChange, user.data());
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDriveResult();
        DriveWindowSeam& drive = DriveWindow();
        drive.load();
        ASSERT_TRUE(drive.selectSeries(QStringLiteral("785")));
        ASSERT_TRUE(drive.selectModel(QStringLiteral("785-10")));
        drive.setRequiredRpm(QStringLiteral("1450"));
        drive.selectMotorHp(0.5f, true);
        drive.showFromBlowerScreen(nullptr);
        user = DriveSl2::instance();
        const QStringList before = testing_support::PickTheNextMotorAndCalculate(*user);

        c.run();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing_support::ExpectTheUsersWindowAsItWasAndUnload(user, before);
        if (frmCart::isLoaded())
            frmCart::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages().clear();
    }
}

// The curve titles of the pages that draw a fan curve, each with the speed its model information
// gives.
struct PageCurve {
    QString title;
    QString rpm;
};
QList<PageCurve> PageCurves(const QList<Page>& pages)
{
    QList<PageCurve> curves;
    for (const Page& page : pages) {
        const PageItem* graph = nullptr;
        const PageItem* rpm = nullptr;
        for (const PageItem& item : page.items) {
            if (item.name == QLatin1String("imgGraph") && !item.data.isEmpty())
                graph = &item;
            else if (item.name == QLatin1String("txtRPM"))
                rpm = &item;
        }
        if (graph)
            curves.push_back(
                { ChartPictureTitle(QString::fromUtf8(graph->data)), rpm ? rpm->text : QString() });
    }
    return curves;
}

// Curve Zoom of the selection's 785-10 left open on a given blower speed of 1500 RPM with a note:
// the demo hospital's EF-10 submittal and the Combined Submittal print each kept fan's own curve
// at the standard option, its title giving the speed the page's model information gives, and the
// window stays as the user left it; the selection's quick submittal then draws the 1500 RPM curve
// around its own operating point. In either units.
TEST_F(CartSubmittalTest, KeptLinesPrintTheirOwnCurveWhateverCurveZoomHolds)
{
    QList<Page>& printed = printForReal();
    const int32_t order = demoOrder(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    const QString note = QStringLiteral("Inlet box by others");
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        ASSERT_NO_FATAL_FAILURE(select785(si, 2000, 1.0f));
        const QPointer<frmGraph> zoom = frmGraph::instance();
        zoom->show();
        zoom->optRPMType[5]->setChecked(true);
        zoom->optRPMType_Click(5);
        zoom->txtSpecifiedBlowerRPM->setText(QStringLiteral("1500"));
        zoom->cmdApply_Click();
        zoom->txtUserNotes->setPlainText(note);
        const QString zoomed = zoom->GraphLarge->title();
        ASSERT_TRUE(zoomed.contains(QLatin1String(": Specified Blower RPM=1500"))) << zoomed.toStdString();
        const auto expectZoomAsLeft = [&zoom, &zoomed, &note] {
            ASSERT_TRUE(zoom) << "Curve Zoom was closed";
            EXPECT_TRUE(zoom->isVisible());
            EXPECT_EQ(zoom->selectedRpmOption(), 5);
            EXPECT_EQ(zoom->txtSpecifiedBlowerRPM->text(), QStringLiteral("1500"));
            EXPECT_EQ(zoom->txtUserNotes->toPlainText(), note);
            EXPECT_EQ(zoom->GraphLarge->title(), zoomed);
        };

        frmCart* form = previewSubmittalOf(order, QStringLiteral("EF-10"));
        ASSERT_NE(form, nullptr);
        expectZoomAsLeft();
        mShown.clear();
        answerSettingsOk();
        expectPreviews(1);
        form->cmdCombinedSubmittal_Click();
        expectZoomAsLeft();
        form->unload();
        messages().clear();
        ASSERT_EQ(mShown.size(), 1);
        KeepPdf(printed, QStringLiteral("zoom-open-EF-10-%1.pdf").arg(si ? "SI" : "IP"));
        KeepPdf(mShown[0].pages, QStringLiteral("zoom-open-combined-%1.pdf").arg(si ? "SI" : "IP"));
        QList<PageCurve> kept = PageCurves(printed);
        ASSERT_EQ(kept.size(), 1) << "the EF-10 submittal draws one curve";
        const QList<PageCurve> combined = PageCurves(mShown[0].pages);
        EXPECT_GE(combined.size(), 3) << "the hospital's rated fans";
        kept += combined;
        for (const PageCurve& curve : kept) {
            SCOPED_TRACE(curve.title.toStdString());
            EXPECT_FALSE(curve.title.contains(QLatin1String("Specified"))) << "a kept line's curve";
            EXPECT_TRUE(curve.title.contains(QLatin1String("Model "))) << "the standard option's long title";
            EXPECT_TRUE(curve.title.endsWith("RPM=" + curve.rpm));
        }

        // The selection's own quick submittal: its own operating point, with the window's speed.
        frmQuickSubmittal* quick = frmQuickSubmittal::instance();
        quick->Form_Load();
        printed.clear();
        ASSERT_TRUE(quick->PreviewSubmittal(true));
        quick->unload();
        KeepPdf(printed, QStringLiteral("zoom-open-quick-785-10-%1.pdf").arg(si ? "SI" : "IP"));
        const QList<PageCurve> own = PageCurves(printed);
        ASSERT_EQ(own.size(), 1);
        EXPECT_TRUE(own[0].title.startsWith("TARNO 785-10: Specified Blower RPM=1500\n"))
            << own[0].title.toStdString();
        EXPECT_TRUE(own[0].title.endsWith("RPM=" + vb::CStrSingle(gSelRpm))) << own[0].title.toStdString();
        EXPECT_EQ(own[0].rpm, vb::CStrSingle(gSelRpm));
        expectZoomAsLeft();
        zoom->unload();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
        messages().clear();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The figures each fan's page 1 prints, by its tag: airflow, pressure, speed, power, and whether
// its curve is drawn.
QMap<QString, QStringList> FiguresByTag(const QList<Page>& pages)
{
    QMap<QString, QStringList> figures;
    for (const Page& page : pages) {
        QString tag;
        QMap<QString, QString> texts;
        bool curve = false;
        for (const PageItem& item : page.items) {
            if (item.name == QLatin1String("txtEquipmentTag"))
                tag = item.text;
            else if (item.name == QLatin1String("imgGraph"))
                curve = !item.data.isEmpty();
            else
                texts.insert(item.name, item.text);
        }
        if (tag.isEmpty())
            continue;
        figures.insert(tag,
            { texts.value(QStringLiteral("txtCFM")), texts.value(QStringLiteral("txtSP")),
                texts.value(QStringLiteral("txtRPM")), texts.value(QStringLiteral("txtHP")),
                curve ? QStringLiteral("curve") : QStringLiteral("no curve") });
    }
    return figures;
}

// A duty no document can rate or draw, typed on the Order tab of the demo hospital's EF-10 (a
// GK-20): 1E+39 in. wg (no single-precision figure, infinite in pascals) and 1E+06 in. wg (rated
// far past the model's top speed, a pressure axis of a million divisions). The Combined
// Submittal says so once, naming the line, and prints every other fan's pages with its curve and
// its figures as before; the line's own Submittal says so once and shows no window. Either units.
TEST_F(CartSubmittalTest, ADutyNoDocumentCanRateOrDrawIsSaidOnceAndTheRestPrints)
{
    printForReal();
    const int32_t order = demoOrder(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    gSoundLevel = 3;
    const struct {
        const char* name;
        double sp; // in. wg
        bool si;
        const char* box;
    } cases[] = {
        { "1E+39 in. wg", 1e39, false,
            "The duty of EF-10 (GK-20), 3530 CFM at 1E+39 in. wg, cannot be rated or drawn: no submittal "
            "page is made for it. Correct its CFM or SP on the cart's Order tab." },
        // 1E+39 x 249.08 Pa to the seven digits a rating holds: no tail of the single-precision factor.
        { "1E+39 in. wg in SI", 1e39, true,
            "The duty of EF-10 (GK-20), 1666 l/s at 2.4908E+41 Pa, cannot be rated or drawn: no "
            "submittal page is made for it. Correct its CFM or SP on the cart's Order tab." },
        { "1E+06 in. wg", 1e6, false,
            "The duty of EF-10 (GK-20), 3530 CFM at 1000000 in. wg, cannot be rated or drawn: no submittal "
            "page is made for it. Correct its CFM or SP on the cart's Order tab." },
        { "1E+06 in. wg in SI", 1e6, true,
            "The duty of EF-10 (GK-20), 1666 l/s at 249080000 Pa, cannot be rated or drawn: no submittal "
            "page is made for it. Correct its CFM or SP on the cart's Order tab." },
    };
    const QString ef10 = QStringLiteral("EF-10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.si;
        gImperialUnits = !c.si;
        // The pages of the project as sold.
        const QVariant sold = gPriceDb->scalar(
            QStringLiteral("select [SP] from [Order Details] where [Order ID]=? and [Tag]=?"),
            { order, ef10 });
        mShown.clear();
        combinedSubmittalOf(order);
        frmCart::instance()->unload();
        ASSERT_EQ(mShown.size(), 1);
        QMap<QString, QStringList> expected = FiguresByTag(mShown[0].pages);
        ASSERT_TRUE(expected.contains(ef10));
        expected.remove(ef10);
        ASSERT_EQ(expected.size(), 2) << "EF-11 and SF-2A, SF-2B";
        for (const QStringList& figures : expected)
            EXPECT_EQ(figures.last(), QStringLiteral("curve"));
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();

        gPriceDb->execute(QStringLiteral("update [Order Details] set [SP]=? where [Order ID]=? and [Tag]=?"),
            { c.sp, order, ef10 });
        mShown.clear();
        expectMessage();
        combinedSubmittalOf(order);
        EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromUtf8(c.box) });
        ASSERT_EQ(mShown.size(), 1);
        KeepPdf(mShown[0].pages,
            QStringLiteral("duty-not-rated-%1-%2.pdf").arg(vb::CStr(c.sp), c.si ? "SI" : "IP"));
        EXPECT_EQ(FiguresByTag(mShown[0].pages), expected);
        // The product's pictures follow the computed pages, all stamped.
        EXPECT_TRUE(HasPicture(mShown[0].pages.last()));
        ASSERT_NE(Stamp(mShown[0].pages.last()), nullptr);
        EXPECT_EQ(
            Stamp(mShown[0].pages.last())->text, QStringLiteral("Page %1 of %1").arg(mShown[0].pages.size()));
        frmCart::instance()->unload();
        messages().clear();

        // The line's own Submittal: the same one box, and no window.
        dialogs().calls.clear();
        expectMessage();
        frmCart* form = cartWithAllLines(order);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), ef10));
        form->cmdSubmittal_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromUtf8(c.box) });
        EXPECT_TRUE(modalWindows().isEmpty()) << modalWindows().join('|').toStdString();
        form->unload();
        messages().clear();
        gPriceDb->execute(QStringLiteral("update [Order Details] set [SP]=? where [Order ID]=? and [Tag]=?"),
            { sold, order, ef10 });
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The demo hospital's EF-11, a GK-20 sold on a 1-1/2 HP TEFC motor of frame 145 at 1750 RPM: the
// drive window of its submittal opens on that motor (not on the 56 frame the submittal's own drive
// run takes for that power); closed without a drive it leaves the line's drive, and the bench then
// prices the fan as the cart does; Use Drive puts the drive chosen on the line, and from then on the
// cart's row and totals carry the price the bench gives that drive, so that placing the fan again
// unchanged moves nothing.
TEST_F(CartSubmittalTest, AKeptLinesDriveChangeStartsFromItsMotor)
{
    const int32_t order = demoOrderWithDriveWindow(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    const auto fanLine = [order] {
        const QSqlRecord row
            = gPriceDb
                  ->rows(QStringLiteral("select * from [Order Details] where [Order ID]=? and "
                                        "[Tag]='EF-11' and [Type]='BLOWERS'"),
                      { order })
                  .value(0);
        QStringList drive;
        for (const char* column : { "Motor Pulley", "Blower Pulley", "Bushing", "Belt", "Turns Open",
                 "Motor Position", "Motor RPM", "Price" })
            drive << platform::textOf(row.value(QLatin1String(column)));
        return drive;
    };
    // One EF-11 as the cart prices it: its group's lines per fan.
    const auto cartUnit = [order] {
        const QSqlRecord row
            = gPriceDb
                  ->rows(
                      QStringLiteral("select [Group ID], [Quantity] from [Order Details] where [Order ID]=? "
                                     "and [Tag]='EF-11' and [Type]='BLOWERS'"),
                      { order })
                  .value(0);
        return ReadGroupSummary(*gPriceDb, order, row.value(0), row.value(1).toDouble()).unitList;
    };
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        frmCart* form = cartWithAllLines(order);
        const QString benchPrice = placeBack(form, QStringLiteral("EF-11"));
        const QStringList sold = fanLine();
        ASSERT_FALSE(sold[0].isEmpty());

        for (const bool use : { false, true }) {
            SCOPED_TRACE(use ? "Use Drive" : "Cancel");
            messages().clear();
            ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-11")));
            QString shownDrive;
            // The cart behind the open dialog, against the disk.
            QString cartWhileOpen;
            QString diskWhileOpen;
            dialogs().nextModalSteps.push_back([&shownDrive, &cartWhileOpen, &diskWhileOpen, form, order] {
                Submitl::instance()->cmdDrives_Click();
                shownDrive = Submitl::instance()->lblDrive->text() + "|"
                    + Submitl::instance()->txtMotorPulley->text();
                cartWhileOpen = form->txtTarnoPrice->text();
                diskWhileOpen = ReadCartTotals(*gPriceDb, order).list.toString();
                Submitl::instance()->cmdClose_Click();
                return 0;
            });
            QString motor;
            QString chosen;
            dialogs().nextModalSteps.push_back([&motor, &chosen, use] {
                DriveSl2* window = DriveSl2::instance();
                motor = window->bhpSelect->currentText().trimmed() + "|" + window->mtrFrSelect->currentText()
                    + "|" + (window->op1mtrrpm[1]->isChecked() ? "1750" : "other");
                if (!use) {
                    window->cmdClose_Click();
                    return int(QDialog::Accepted);
                }
                window->cmdCalculate_Click();
                chosen = window->txtMtrPulleyDisplay->text().trimmed();
                window->cmdSelect_Click();
                return DriveSl2::kDriveUsed;
            });
            const Currency unitBefore = cartUnit();
            const Currency listBefore = Currency::fromDouble(form->txtTarnoPrice->text().toDouble());
            form->cmdSubmittal_Click();
            EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
            EXPECT_EQ(motor, "1.50|143T 145T Fr|1750");
            if (!use) {
                EXPECT_EQ(shownDrive, "Auto Select|" + sold[0]);
                EXPECT_EQ(fanLine(), sold);
                // The bench prices the fan with the drive it was sold with, as the cart does.
                EXPECT_EQ(placeBack(form, QStringLiteral("EF-11")), benchPrice);
                EXPECT_EQ(fanLine(), sold);
            } else {
                ASSERT_FALSE(chosen.isEmpty());
                EXPECT_EQ(shownDrive, "User Selected|" + chosen);
                EXPECT_EQ(fanLine().value(0), chosen);
                // A 145T shaft takes a 7/8 in. bore, never the 5/8 in. of a 56 frame.
                EXPECT_FALSE(chosen.contains(QStringLiteral("X58"))) << chosen.toStdString();
                // The cart's totals move with the line; the bench gives the drive the price the
                // cart now keeps, and placing the fan unchanged keeps it.
                const Currency unit = cartUnit();
                EXPECT_EQ(Currency::fromDouble(form->txtTarnoPrice->text().toDouble()) - listBefore,
                    unit - unitBefore);
                EXPECT_EQ(cartWhileOpen, diskWhileOpen);
                ASSERT_TRUE(
                    form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-11")));
                form->cmdEdit_Click();
                EXPECT_EQ(
                    form->txtUnitPrice->text(), vb::Format(unit.toDouble(), QStringLiteral("Currency")));
                form->cmdSendToCart_Click();
                EXPECT_EQ(cartUnit(), unit);
                EXPECT_EQ(fanLine().value(0), chosen);
            }
        }
        form->unload();
        messages().clear();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// A six-pole motor of 1-1/2 HP sits in a 182 frame, which the drive window does not list for that
// HP: the window opened for such a line offers and chooses the line's frame, so the drive found
// fits the motor's 1-1/8 in. shaft.
TEST_F(CartSubmittalTest, AKeptLinesDriveChangeOffersItsMotorsFrame)
{
    const int32_t order = demoOrderWithDriveWindow(demodata::kProjectSubmittals);
    ASSERT_GT(order, 0);
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        frmCart* form = cartWithAllLines(order);
        messages().clear();
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("RF-1")));
        AnswerSubmittalWithDriveChange();
        QString motor;
        QStringList frames;
        QString chosen;
        QStringList framesOfAnotherHp;
        dialogs().nextModalSteps.push_back([&] {
            DriveSl2* window = DriveSl2::instance();
            motor = window->bhpSelect->currentText().trimmed() + "|" + window->mtrFrSelect->currentText()
                + "|"
                + (window->op1mtrrpm[3]->isChecked() ? window->txtRPMOther->text()
                                                     : QStringLiteral("not other"));
            for (int i = 0; i < window->mtrFrSelect->count(); ++i)
                frames << window->mtrFrSelect->itemText(i);
            window->cmdCalculate_Click();
            chosen = window->txtMtrPulley->text();
            // An HP the user picks lists the frames of that HP: the line's frame is offered no longer.
            window->bhpSelect->setCurrentIndex(window->bhpSelect->findText(QStringLiteral(" 2.00")));
            window->bhpSelect->setCurrentIndex(window->bhpSelect->findText(QStringLiteral(" 1.50")));
            for (int i = 0; i < window->mtrFrSelect->count(); ++i)
                framesOfAnotherHp << window->mtrFrSelect->itemText(i);
            window->cmdClose_Click();
            return int(QDialog::Accepted);
        });
        form->cmdSubmittal_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(motor, "1.50|182T 184T Fr|1200");
        EXPECT_EQ(frames, QStringList({ "56 (56H) Fr", "143T 145T Fr", "182T 184T Fr" }));
        // The motor sheave is bored for the 182 frame's shaft.
        EXPECT_TRUE(chosen.contains(QStringLiteral(" x 1-1/8 "))) << chosen.toStdString();
        EXPECT_EQ(framesOfAnotherHp, QStringList({ "56 (56H) Fr", "143T 145T Fr" }));
        form->unload();
        messages().clear();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The combined submittal prints the project block the Cart tab shows, typed into its boxes and
// not yet stored, in inch-pound and SI units alike.
TEST_F(CartSubmittalTest, CombinedSubmittalPrintsTheProjectTheCartTabShows)
{
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        const int32_t order = addProject({ { "Reference", "Addendum 2" } });
        addRatedFan(order, 1, QStringLiteral("SF-1"));
        addRatedFan(order, 2, QStringLiteral("SF-2"));
        frmCart* form = loadCart(order);
        const struct {
            const char* item;
            QLineEdit* box;
            QPlainTextEdit* lines;
            const char* text;
        } fields[] = {
            { "txtProjectNumber", form->txtProjectNumber, nullptr, "P-2417" },
            { "txtProjectName", form->txtProjectName, nullptr, "Riverside Library" },
            { "txtLocation", form->txtLocation, nullptr, "Duluth, MN" },
            { "txtEngineer", form->txtEngineer, nullptr, "Hale Engineering" },
            { "txtArchitect", form->txtArchitect, nullptr, "Brandt & Moe" },
            { "txtContractor", nullptr, form->txtContractor, "Lakehead Mechanical" },
            { "txtSubmittedBy", nullptr, form->txtSubmittedBy, "Northstar Air Systems" },
        };
        for (const auto& field : fields) {
            if (field.box)
                field.box->setText(QString::fromLatin1(field.text));
            else
                field.lines->setPlainText(QString::fromLatin1(field.text));
        }
        mShown.clear();
        answerSettingsOk();
        expectPreviews(1);

        form->cmdCombinedSubmittal_Click();

        ASSERT_EQ(mShown.size(), 1);
        const QList<Page>& pages = mShown[0].pages;
        KeepPdf(pages, QStringLiteral("combined-project-%1.pdf").arg(si ? "SI" : "IP"));
        // Each fan's first page carries the block.
        QList<int> firstPages;
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].findText(QStringLiteral("SF-1")) || pages[i].findText(QStringLiteral("SF-2")))
                firstPages << i;
        ASSERT_EQ(firstPages.size(), 2);
        for (const int page : firstPages) {
            SCOPED_TRACE(page);
            for (const auto& field : fields)
                EXPECT_EQ(ItemText({ pages[page] }, QString::fromLatin1(field.item)),
                    QString::fromLatin1(field.text))
                    << field.item;
            EXPECT_EQ(
                ItemText({ pages[page] }, QStringLiteral("txtReference")), QStringLiteral("Addendum 2"));
        }
        form->unload();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

} // namespace

// The drives the open drive window's Calculate finds, in the window's order, as "motor sheave /
// blower sheave / belt"; the window is then cancelled.
QStringList CalculateAndCancel()
{
    QStringList drives;
    DriveSl2* window = DriveSl2::instance();
    window->cmdCalculate_Click();
    for (int i = 0; i < window->mDriveCount; ++i) {
        const drives::DriveRow& row = window->mDrives[size_t(i)];
        drives << row[drives::ColMotorSheave] + " / " + row[drives::ColBlowerSheave] + " / "
                + row[drives::ColBelt].section(QStringLiteral(" \\"), 0, 0);
    }
    window->cmdClose_Click();
    return drives;
}

// The drives a kept fan line's Submittal > Change > Calculate offers.
QStringList OfferedBySubmittalChange(frmCart& form, int32_t detailId)
{
    QStringList drives;
    if (!form.datOrderDetails->findFirst(QStringLiteral("[Order Detail ID]"), detailId)) {
        ADD_FAILURE() << "no line " << detailId;
        return drives;
    }
    AnswerSubmittalWithDriveChange();
    dialogs().nextModalSteps.push_back([&drives] {
        drives = CalculateAndCancel();
        return int(QDialog::Accepted);
    });
    form.cmdSubmittal_Click();
    dialogs().nextModalSteps.clear();
    return drives;
}

// The same drive change as the Submittal window's Change makes it for the line, without the
// submittal's preparation around it.
QStringList OfferedByChange(const QSqlRecord& line)
{
    QStringList drives;
    dialogs().nextModalSteps.push_back([&drives] {
        drives = CalculateAndCancel();
        return int(QDialog::Accepted);
    });
    const DriveSl2::FanMotor motor = MotorOfFanLine(line);
    ChangeDriveOfFan(nullptr, line.value(QStringLiteral("Series")).toString(),
        line.value(QStringLiteral("Item Name")).toString(),
        vb::CStrSingle(float(vb::Val(line.value(QStringLiteral("RPM")).toString()))),
        std::nextafter(float(vb::Val(line.value(QStringLiteral("HP")).toString())),
            std::numeric_limits<float>::infinity()),
        true, &motor);
    dialogs().nextModalSteps.clear();
    return drives;
}

// Every belt-driven fan line kept in the demo projects: Change > Calculate offers the drives of
// the line's own shaft, its bearing's minimum blower pulley applied, whatever the blower selection
// shows: never opened (through the Submittal window), opened with no fan, or a fan of each shaft
// the component table holds with its drive taken. The supply fans of the clinic and the hospital
// (1-11/16 in. shaft, bearing HP 5) get the 36 drives from 2VP42 / 2BK57 / B64, never the 39 from
// 2VP36 / 2BK50 / B62 below the bearing's minimum pulley.
TEST_F(CartSubmittalTest, AKeptLinesDriveListIsItsOwnShaftsWhateverTheSelectionShows)
{
    demoOrderWithDriveWindow(demodata::kProjectClinic);
    struct Line {
        QSqlRecord row;
        QString name;
    };
    QList<Line> lines;
    for (const QSqlRecord& row : gPriceDb->rows(QStringLiteral(
             "select d.*, o.[Reference] from [Order Details] d join [Orders] o on o.[Order ID]=d.[Order ID] "
             "where d.[Type]='BLOWERS' and not d.[Direct Drive] and not o.[System] "
             "order by d.[Order ID], d.[Group ID]"))) {
        const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
        if (!NeedsComputedSubmittal(text("Series")) || ModelWithoutBeltDrive(text("Item Name"))
            || !FanLineHasDuty(text("CFM"), text("SP")))
            continue;
        lines.push_back({ row,
            text("Reference") + " " + text("Tag") + " " + text("Item Name") + " shaft "
                + text("Shaft Diameter") });
    }
    ASSERT_GE(lines.size(), 20);
    const auto offered = [&lines](bool throughTheSubmittal) {
        QStringList all;
        frmCart* form = nullptr;
        int32_t shown = 0;
        for (const Line& line : lines) {
            const int32_t order = line.row.value(QStringLiteral("Order ID")).toInt();
            if (throughTheSubmittal && order != shown) {
                shown = order;
                if (form)
                    form->unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                gOrderId = order;
                form = frmCart::instance();
                form->Form_Load();
                form->chkBlowerSummary->setChecked(false);
                form->chkBlowerSummary_Click();
            }
            const QStringList drives = throughTheSubmittal
                ? OfferedBySubmittalChange(*form, line.row.value(QStringLiteral("Order Detail ID")).toInt())
                : OfferedByChange(line.row);
            all << line.name + ": " + QString::number(drives.size()) + " drives from " + drives.value(0);
            all << drives;
        }
        if (form)
            form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return all;
    };

    // The workbench's drive pricing of the clinic's supply fans, searched anew (the fan is then
    // placed back unchanged).
    const int32_t clinic = demoOrder(demodata::kProjectClinic);
    const auto benchDrive = [this, clinic] {
        frmCart* form = cartWithAllLines(clinic);
        EXPECT_TRUE(
            form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("SF-1A, SF-1B")));
        form->cmdEdit_Click();
        const bool stored = SelectBenchDriveUnseen(form->cboSeries->currentText(), form->txtModel->text(),
                                form->txtWorkBenchRPM->text(), form->mMotorHp, form->mMotorFrame,
                                form->txtShaftDiameter->text())
            == UnseenDrive::Stored;
        const QString drive = stored ? gDrive.MotorPulley + " / " + gDrive.BlowerPulley + " / " + gDrive.Belt
                                     : QStringLiteral("none");
        form->cmdSendToCart_Click(); // placed back as it was
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return drive;
    };

    // The drive the supply fans' submittal chooses unseen when none is held, as its window shows
    // it.
    const auto documentDrive = [this, clinic] {
        ResetDriveResult();
        frmCart* form = cartWithAllLines(clinic);
        EXPECT_TRUE(
            form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("SF-1A, SF-1B")));
        QString drive;
        dialogs().nextModalSteps.push_back([&drive] {
            drive = gDrive.MotorPulley + " / " + gDrive.BlowerPulley + " / " + gDrive.Belt;
            Submitl::instance()->cmdClose_Click();
            return 0;
        });
        form->cmdSubmittal_Click();
        dialogs().nextModalSteps.clear();
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return drive;
    };

    ASSERT_FALSE(Blowersl::isLoaded());
    const QString documentNeverOpened = documentDrive();
    EXPECT_TRUE(documentNeverOpened.contains(QStringLiteral("2VP42 x 1-1/8 / M-2BK57SDS")))
        << documentNeverOpened.toStdString();
    const QStringList neverOpened = offered(true);
    const QString benchNeverOpened = benchDrive();
    EXPECT_TRUE(benchNeverOpened.contains(QStringLiteral("2VP42 x 1-1/8 / M-2BK57SDS")))
        << benchNeverOpened.toStdString();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
    for (const QString& supplyFans :
        { QString::fromLatin1(demodata::kProjectClinic) + " SF-1A, SF-1B XQJ-24 shaft 1.6875",
            QString::fromLatin1(demodata::kQuoteHospital) + " SF-2A, SF-2B XQJ-24 shaft 1.6875" })
        EXPECT_TRUE(neverOpened.contains(supplyFans + ": 36 drives from 2VP42 / 2BK57 / B64"))
            << supplyFans.toStdString();
    EXPECT_EQ(offered(false), neverOpened);

    // The shafts of the component table, as a fan's drive taken in the blower selection leaves
    // them; and the selection opened with no fan.
    QPointer<Blowersl> selection = Blowersl::instance();
    QStringList shafts { QString() };
    for (const QSqlRecord& row : gDbfDb->rows(QStringLiteral("select distinct [ShaftDia] from [COMPON]"))) {
        const double inches
            = drives::BoreFractionValue(row.value(0).toString().remove(QLatin1Char('"')).trimmed());
        if (inches > 0)
            shafts << vb::CStr(inches);
    }
    ASSERT_GE(shafts.size(), 4);
    for (const QString& shaft : shafts) {
        SCOPED_TRACE("the selection's shaft " + shaft.toStdString());
        selection->setShaft(shaft, QString());
        EXPECT_EQ(offered(false), neverOpened);
        EXPECT_EQ(benchDrive(), benchNeverOpened);
        EXPECT_EQ(documentDrive(), documentNeverOpened);
    }
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
    selection->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The drive windows in memory, once the windows unloaded are gone.
int DriveWindowsInMemory()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<DriveSl2*>(widget))
            ++count;
    return count;
}

// A kept line's documents and its drive change each work the real drive window of their own,
// loaded for them: afterwards none of those windows is loaded or left in memory.
TEST_F(CartSubmittalTest, DocumentsLeaveNoDriveWindowOfTheirOwn)
{
    printForReal();
    const int32_t order = demoOrderWithDriveWindow(demodata::kQuoteHospital);
    ASSERT_GT(order, 0);
    int loads = 0;
    const std::function<void()> realLoad = DriveWindow().load;
    DriveWindow().load = [&loads, realLoad] {
        realLoad();
        ++loads;
    };
    const auto changeDrive = [this, order](bool use) {
        frmCart* form = cartWithAllLines(order);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-11")));
        AnswerSubmittalWithDriveChange();
        dialogs().nextModalSteps.push_back([use] {
            DriveSl2* window = DriveSl2::instance();
            if (!use) {
                window->cmdClose_Click();
                return int(QDialog::Accepted);
            }
            window->cmdCalculate_Click();
            window->cmdSelect_Click();
            return DriveSl2::kDriveUsed;
        });
        form->cmdSubmittal_Click();
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        { "kept line's submittal",
            [&] { EXPECT_NE(previewSubmittalOf(order, QStringLiteral("EF-10")), nullptr); } },
        { "Combined Submittal", [&] { combinedSubmittalOf(order); } },
        { "drive change cancelled", [&] { changeDrive(false); } },
        { "drive change used", [&] { changeDrive(true); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDriveResult(); // no drive held: the documents choose one
        ASSERT_FALSE(DriveSl2::isLoaded());
        const int before = DriveWindowsInMemory();
        loads = 0;
        c.run();
        EXPECT_GT(loads, 0) << "the real drive window was used";
        if (frmCart::isLoaded())
            frmCart::instance()->unload();
        EXPECT_FALSE(DriveSl2::isLoaded());
        EXPECT_EQ(DriveWindowsInMemory(), before);
        dialogs().nextModalSteps.clear();
        messages().clear();
    }
}
