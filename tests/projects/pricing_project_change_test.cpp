// Pricing and the project finder together, on the demo folder: whatever path changes the project
// Pricing shows (another project opened, one added in the finder, one imported, a new one after
// the pricing file is closed), with a fan on the workbench or only a workbench loaded before, the
// fan is placed at the basis stored on the row of the project it goes into; values typed but not
// applied do not count, and the lines already stored keep their figures. The project Pricing
// shows cannot be deleted in the finder, and an opening that meets a project deleted under an
// earlier version starts a new project instead of a half-loaded window.

#include "finder_fixture.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "demodata/price_projects.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"
#include "projects/project_commands.h"
#include "projects/project_file_commands.h"
#include "projects/register_project_files.h"
#include "support/pdf_pages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>

namespace {

using namespace testing_support;

// The demo's EC duct blower: $1,890 in the US price list.
constexpr const char* kSeries = "785DD-EC";
constexpr const char* kModel = "785DD-EC10";

// How the project shown changes.
enum class Change { Open, AddNew, Import, NewAfterClose, DeleteRefused };

class PricingProjectChange : public FinderTest {
protected:
    bool keepDemoProjects() const override { return true; }

    void SetUp() override
    {
        FinderTest::SetUp();
        gInfoBackColor = 0x80000018;
        gRequiredFieldColor = 0x00C0C0FF;
        gSoundLevel = 3;
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        useNewProjectDefaults();
        ProjectFinder().showModal = nullptr;
        RegisterProjectCommands();
        RegisterProjectFileServices();
        mSchool = idOf(demodata::kProjectSchool);
        mClinic = idOf(demodata::kProjectClinic);
        ASSERT_GT(mSchool, 0);
        ASSERT_GT(mClinic, 0);
    }

    void TearDown() override
    {
        if (frmCart::isLoaded()) {
            frmCart* form = frmCart::instance();
            {
                const QSignalBlocker quiet(form->cboList);
                form->cboList->setCurrentIndex(-1);
            }
            form->unload();
        }
        // The closing's own questions (the order reminders, a new default) are not under test.
        messages().clear();
        ProjectServices().exportProject = nullptr;
        ProjectServices().importProject = nullptr;
        FinderTest::TearDown();
    }

    // A new project's basis, unlike every demo project's: 40 %, 10 %, Method A.
    static void useNewProjectDefaults()
    {
        gDefaultMultiplier = 40;
        gDefaultMarkUp = 10;
        gDefaultMarkUpMethod = 0;
    }

    int32_t idOf(const char* reference)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                { QString::fromLatin1(reference) })
            .toInt();
    }

    // Pricing opened on Westgate (48 %, 25 %, Method B), its workbench loaded with New Fan.
    frmCart* openOnSchool()
    {
        gOrderId = mSchool;
        frmCart* form = frmCart::instance();
        form->Form_Load();
        form->cmdAddNew_Click();
        return form;
    }

    void chooseFan(frmCart* form, const char* tag)
    {
        const int series = form->cboSeries->findText(QString::fromLatin1(kSeries));
        ASSERT_GE(series, 0);
        form->cboSeries->setCurrentIndex(series);
        const int model = form->cboList->findText(QString::fromLatin1(kModel));
        ASSERT_GE(model, 0);
        form->cboList->setCurrentIndex(model);
        form->txtTag->setText(QString::fromLatin1(tag));
    }

    // The finder, as Pricing opens it, working through the given steps on its own window.
    void inFinder(frmCart* form, std::function<void(frmFindOrder*)> steps)
    {
        mInputs->nextModalSteps.push_back([steps] {
            steps(frmFindOrder::instance());
            return 1;
        });
        form->OpenProject();
    }

    // The unit [Cost] and [Quote] of each blower line of the project with this tag.
    QList<QPair<double, double>> placed(int32_t orderId, const char* tag)
    {
        QList<QPair<double, double>> figures;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Cost], [Quote] from [Order Details] where [Order ID]=? and "
                                "[Type]='BLOWERS' and [Tag]=? order by [Order Detail ID]"),
                 { orderId, QString::fromLatin1(tag) }))
            figures.append({ row.value(0).toDouble(), row.value(1).toDouble() });
        return figures;
    }

    // The cost and quote of every stored line of the project, in stored order.
    QStringList storedFigures(int32_t orderId)
    {
        QStringList figures;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("select [Order Detail ID], [Cost], [Quote] from [Order Details] "
                                          "where [Order ID]=? order by [Order Detail ID]"),
                { orderId }))
            figures << QStringLiteral("%1:%2:%3")
                           .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
        return figures;
    }

    int32_t mSchool = 0;
    int32_t mClinic = 0;
};

// Each path that changes the project shown, with a fan on the bench when it changes and with a
// bench that was only loaded. The figures are the fan's $1,890 at the target's stored basis:
// Riverside 52 % and 30 % Method A gives 982.80 and 1,277.64; a new project's 40 % and 10 %
// Method A 756.00 and 831.60; the imported project's 60 % and 20 % Method B 1,134.00 and
// 1,417.50; Westgate, which stays shown when its deletion is refused, 48 % and 25 % Method B
// 907.20 and 1,209.60.
TEST_F(PricingProjectChange, TheFanIsPricedAtTheBasisOfTheProjectItIsPlacedIn)
{
    // A project of its own basis, written to a project file to import.
    const int32_t lofts = int32_t(insert(QStringLiteral("Orders"),
        { { "Reference", "Harbour Lofts" }, { "Multiplier", 60 }, { "Mark Up", 20 }, { "MarkUp Method", 1 },
            { "Active", -1 }, { "System", 0 } }));
    const QString file = QDir(mTemp.path()).filePath(QStringLiteral("Harbour Lofts.zpf"));
    mInputs->nextFileNames.push_back(file);
    messages().setNextAnswer(platform::ResultOk);
    ExportProject(lofts);
    messages().clear();

    struct Case {
        const char* name;
        Change change;
        bool fanOnBench;
        double cost;
        double quote;
    };
    const Case cases[] = {
        { "open_with_fan", Change::Open, true, 982.80, 1277.64 },
        { "open_empty_bench", Change::Open, false, 982.80, 1277.64 },
        { "add_new_with_fan", Change::AddNew, true, 756.00, 831.60 },
        { "add_new_empty_bench", Change::AddNew, false, 756.00, 831.60 },
        { "import_with_fan", Change::Import, true, 1134.00, 1417.50 },
        { "import_empty_bench", Change::Import, false, 1134.00, 1417.50 },
        { "new_after_close_with_fan", Change::NewAfterClose, true, 756.00, 831.60 },
        { "new_after_close_empty_bench", Change::NewAfterClose, false, 756.00, 831.60 },
        { "delete_refused_with_fan", Change::DeleteRefused, true, 907.20, 1209.60 },
        { "delete_refused_empty_bench", Change::DeleteRefused, false, 907.20, 1209.60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A closing before may have offered its multiplier as the new default.
        useNewProjectDefaults();
        const QStringList clinicBefore = storedFigures(mClinic);
        frmCart* form = openOnSchool();
        if (c.fanOnBench)
            chooseFan(form, "AB-1");
        switch (c.change) {
        case Change::Open:
            inFinder(form, [](frmFindOrder* finder) {
                finder->txtSearch->setText(QStringLiteral("Riverside"));
                finder->cmdSearch_Click();
                finder->cmdClose_Click();
            });
            break;
        case Change::AddNew:
            inFinder(form, [](frmFindOrder* finder) { finder->cmdAdd_Click(); });
            break;
        case Change::Import:
            mInputs->nextFileNames.push_back(file);
            messages().setNextAnswer(platform::ResultOk);
            form->CommandBarsFrame1_Execute(kCmdImportProject);
            break;
        case Change::NewAfterClose:
            // The fan on the bench is discarded with the pricing file.
            if (c.fanOnBench)
                messages().setNextAnswer(platform::ResultNo);
            form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(frmCart::isLoaded());
            messages().clear();
            form = frmCart::instance();
            form->Form_Load(); // a new project: its empty cart loads New Fan
            if (c.fanOnBench)
                chooseFan(form, "AB-1");
            break;
        case Change::DeleteRefused:
            messages().setNextAnswer(platform::ResultOk);
            inFinder(form, [](frmFindOrder* finder) {
                finder->txtSearch->setText(QStringLiteral("Westgate"));
                finder->cmdSearch_Click();
                finder->cmdDelete_Click();
                finder->cmdCancel_Click();
            });
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown().first().text,
                QStringLiteral(
                    "The project \"Westgate Middle School - Phase 2\" is open in Pricing and cannot "
                    "be deleted.  Select another project first, then delete this one."));
            EXPECT_EQ(messages().shown().first().icon(), platform::MsgExclamation);
            break;
        }
        const int32_t target = gOrderId;
        ASSERT_EQ(form->datOrders->recordset().number(QStringLiteral("[Order ID]")), target);
        if (!c.fanOnBench)
            chooseFan(form, "AB-1");
        // The bench shows the fan's list price, whatever the basis.
        EXPECT_EQ(form->txtUnitPrice->text(), QStringLiteral("$1,890.00"));
        // Typed, not applied: the stored basis prices the fan.
        form->txtNewMultiplier->setText(QStringLiteral("0.7"));
        form->txtNewMarkUp->setText(QStringLiteral("0.5"));
        messages().clear();

        messages().setNextAnswer(platform::ResultOk);
        form->cmdCopy_Click(); // Place & Copy Fan: one placed, its copy left on the bench
        form->txtTag->setText(QStringLiteral("AB-2"));
        form->cmdSendToCart_Click();
        EXPECT_EQ(messages().shownTexts(),
            QStringList { "Fan was placed in cart and an identical fan has been placed on the workbench." });

        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [Order ID]=?"), { target })
                .toInt(),
            1);
        for (const char* tag : { "AB-1", "AB-2" }) {
            const QList<QPair<double, double>> figures = placed(target, tag);
            ASSERT_EQ(figures.size(), 1) << tag;
            EXPECT_DOUBLE_EQ(figures.first().first, c.cost) << tag;
            EXPECT_DOUBLE_EQ(figures.first().second, c.quote) << tag;
        }
        // The lines stored before keep their figures.
        if (target != mClinic)
            EXPECT_EQ(storedFigures(mClinic), clinicBefore);

        // Back to the demo as it was for the next case.
        form->unload();
        messages().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPriceDb->execute(QStringLiteral("delete from [Order Details] where [Tag] in ('AB-1', 'AB-2')"));
        gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]>?"), { lofts });
    }
}

// Riverside's stored totals, its lines and its printed order add up at its own 52 % once a fan
// placed after the project changed joins them: list $29,725 + $1,890 = $31,615, cost
// $31,615 x 0.52 = $16,439.80.
TEST_F(PricingProjectChange, TheProjectsStoredTotalsAddUpAtItsMultiplier)
{
    frmCart* form = openOnSchool();
    inFinder(form, [](frmFindOrder* finder) {
        finder->txtSearch->setText(QStringLiteral("Riverside"));
        finder->cmdSearch_Click();
        finder->cmdClose_Click();
    });
    ASSERT_EQ(gOrderId, mClinic);
    chooseFan(form, "AB-1");
    messages().clear();
    form->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_EQ(placed(mClinic, "AB-1").size(), 1);
    form->datOrders->updateRecord();
    const QList<QSqlRecord> totals = gPriceDb->rows(
        QStringLiteral("select [Tarno List], [Tarno Cost] from [Orders] where [Order ID]=?"), { mClinic });
    ASSERT_EQ(totals.size(), 1);
    EXPECT_DOUBLE_EQ(totals.first().value(0).toDouble(), 31615.00);
    EXPECT_DOUBLE_EQ(totals.first().value(1).toDouble(), 16439.80);
    EXPECT_DOUBLE_EQ(
        gPriceDb
            ->scalar(QStringLiteral("select sum([Cost]*[Quantity]) from [Order Details] where [Order ID]=?"),
                { mClinic })
            .toDouble(),
        16439.80);

    // The printed order adds up too: its net cost is its list price at 52 %.
    form->ssTab->setCurrentIndex(kOrderTab);
    form->MarkOrderEmailed();
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_FALSE(printer().jobFiles.empty());
    const QString job = printer().jobFiles.back();
    const QString last = pdfPageText(job, pdfPageCount(job));
    EXPECT_TRUE(last.contains(QStringLiteral("List Price - Order 31,615.00"))) << last.toStdString();
    EXPECT_TRUE(last.contains(
        QRegularExpression(QStringLiteral("Net Cost @\\.52 \\(plus freight [0-9,]+ lbs\\) 16,439\\.80"))))
        << last.toStdString();
}

// An opening that meets a project deleted while it was current (an earlier version's finder let
// it go, and a fan was stored under it afterwards) starts a new project: a whole window on the
// default basis, with none of the lines left under no project.
TEST_F(PricingProjectChange, AnOpeningThatFindsItsProjectGoneStartsANewOne)
{
    const int32_t gone = int32_t(insert(QStringLiteral("Orders"),
        { { "Reference", "Gone" }, { "Multiplier", 52 }, { "Active", -1 }, { "System", 0 } }));
    gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { gone });
    insert(QStringLiteral("Order Details"),
        { { "Order ID", gone }, { "Group ID", 1 }, { "Type", "BLOWERS" }, { "Item Name", kModel },
            { "Quantity", 1 }, { "Price", 1890 }, { "Cost", 982.8 }, { "Quote", 1277.64 },
            { "Tag", "DEL-1" } });
    insert(QStringLiteral("Group Cursor"), { { "Order Id", gone }, { "Type", "BLOWERS" } });

    gOrderId = gone;
    frmCart* form = frmCart::instance();
    form->Form_Load();
    EXPECT_NE(gOrderId, gone);
    EXPECT_EQ(form->datOrders->recordset().number(QStringLiteral("[Order ID]")), gOrderId);
    EXPECT_EQ(form->txtNewMultiplier->text(), QStringLiteral("0.4"));
    EXPECT_EQ(form->datOrderDetails->rowCount(), 0);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Pricing Project:  ")))
        << form->windowTitle().toStdString();
    EXPECT_GT(form->cboSeries->count(), 0); // the workbench loaded for a new fan
    for (const char* table : { "Order Details", "Group Cursor" })
        EXPECT_EQ(
            gPriceDb
                ->scalar(
                    QStringLiteral("select count(*) from [%1] where [Order ID]=?").arg(QLatin1String(table)),
                    { gone })
                .toInt(),
            0)
            << table;

    chooseFan(form, "AB-1");
    messages().clear();
    form->cmdSendToCart_Click();
    const QList<QPair<double, double>> figures = placed(gOrderId, "AB-1");
    ASSERT_EQ(figures.size(), 1);
    EXPECT_DOUBLE_EQ(figures.first().first, 756.00);
    EXPECT_DOUBLE_EQ(figures.first().second, 831.60);
}

} // namespace
