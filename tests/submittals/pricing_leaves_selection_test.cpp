// Pricing as a whole leaves Blower Selection as it found it: a 785-10 searched at 2000 CFM and
// 1.0 in. wg (944 l/s at 249 Pa in SI), with its own drive and the curve window set to a given
// blower speed of 1800 RPM, goes through Pricing opened on every demo project and every command
// of the cart run on every line (the line's submittal, its options dialog closed, its drive
// changed and the change cancelled, the workbench round trip unchanged and with another motor,
// Place & Copy, the Combined Submittal, the quotation, the order and its e-mail), Pricing
// closed: every figure of the selection and its curve window is what it was. Then the
// selection's Curve Zoom, quick submittal and Configure Fan still show and hand over its own fan.
#include "cart/cart_commands.h"
#include "cart/cart_window_fixture.h"
#include "cart/fake_order_layout.h"
#include "cart/transfer_to_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "demodata/quotation_projects.h"
#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "platform/app_settings.h"
#include "platform/gui/data_control.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "selection/cart_transfer_seam.h"
#include "selection/drive_seam.h"
#include "selection/frm_graph.h"
#include "selection/frm_model_notes.h"
#include "selection/product_tree.h"
#include "selection/quick_submittal_seam.h"
#include "shell/gui/frm_email.h"
#include "shell/main_window_seam.h"
#include "submittals/cart_submittals.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submitl.h"
#include "submittals/submittal_preparation.h"
#include "support/selection_figures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

using namespace testing_support;

// The windows a cart command opens, closed by the user's step.
void CloseSubmittalWindow()
{
    if (Submitl::isLoaded())
        Submitl::instance()->cmdClose_Click();
}

// The line's submittal window opened, `act` done in it, the window closed.
void InSubmittalWindow(frmCart& cart, std::function<void(Submitl&)> act)
{
    dialogs().nextModalSteps.push_back([act] {
        if (Submitl::isLoaded())
            act(*Submitl::instance());
        CloseSubmittalWindow();
        return 0;
    });
    cart.cmdSubmittal_Click();
}

// The drive windows the user closed, with Use Drive or Cancel.
int sDriveWindowsClosed = 0;

// The drive window of the submittal's Change, closed by Use Drive or Cancel.
void ChangeDrive(Submitl& window, bool useDrive)
{
    if (!window.cmdDrives->isVisibleTo(&window) || !window.cmdDrives->isEnabled())
        return;
    dialogs().nextModalSteps.push_back([useDrive] {
        if (DriveSl2::isLoaded()) {
            ++sDriveWindowsClosed;
            if (useDrive)
                DriveSl2::instance()->cmdSelect_Click();
            else
                DriveSl2::instance()->cmdClose_Click();
        }
        return 0;
    });
    window.cmdDrives_Click();
}

// The next larger motor the bench offers ticked, as the user's click does.
void TickLargerMotor(frmCart& cart)
{
    float chosen = 0;
    for (int line = 1; line <= gTreeItemCount; ++line)
        if (gTreeItems[size_t(line)].Category == QLatin1String("Motor HP")
            && gTreeItems[size_t(line)].Selected)
            chosen = gTreeItems[size_t(line)].MotorHp;
    for (int line = 1; line <= gTreeItemCount; ++line) {
        const TreeItem& item = gTreeItems[size_t(line)];
        if (item.Category != QLatin1String("Motor HP") || item.MotorHp <= chosen)
            continue;
        const int node = cart.pvTree->findKey(TreeNodeKey(line));
        if (node < 0)
            return;
        cart.pvTree->setCheckState(node, 1);
        cart.pvTree_NodeCheck(node);
        return;
    }
}

// The bench fan dropped without placing it.
void DropBenchFan(frmCart& cart)
{
    if (cart.BenchHasFan())
        cart.cboList->setCurrentIndex(-1);
}

// A command of the cart: run on one fan line (its group current in the cart grid), or once on
// the project.
struct CartCommand {
    const char* name;
    std::function<void(frmCart&)> onLine;
    std::function<void(frmCart&)> onProject;
};

const QList<CartCommand>& CartCommands()
{
    static const QList<CartCommand> commands {
        { "line submittal",
            [](frmCart& cart) { InSubmittalWindow(cart, [](Submitl& w) { w.cmdPreview_Click(); }); },
            nullptr },
        { "submittal options closed", [](frmCart& cart) { InSubmittalWindow(cart, [](Submitl&) {}); },
            nullptr },
        { "drive change accepted",
            [](frmCart& cart) { InSubmittalWindow(cart, [](Submitl& w) { ChangeDrive(w, true); }); },
            nullptr },
        { "drive change cancelled",
            [](frmCart& cart) { InSubmittalWindow(cart, [](Submitl& w) { ChangeDrive(w, false); }); },
            nullptr },
        { "workbench round trip unchanged",
            [](frmCart& cart) {
                cart.cmdEdit_Click();
                cart.cmdSendToCart_Click();
                DropBenchFan(cart);
            },
            nullptr },
        { "workbench round trip with a larger motor",
            [](frmCart& cart) {
                cart.cmdEdit_Click();
                TickLargerMotor(cart);
                cart.cmdSendToCart_Click();
                DropBenchFan(cart);
            },
            nullptr },
        { "Place & Copy",
            [](frmCart& cart) {
                cart.cmdEdit_Click();
                cart.cmdCopy_Click();
                DropBenchFan(cart);
            },
            nullptr },
        { "Combined Submittal", nullptr,
            [](frmCart& cart) {
                dialogs().nextModalSteps.push_back([] {
                    frmCombinedSubmittalSettings::instance()->cmdOK_Click();
                    return 1;
                });
                cart.cmdCombinedSubmittal_Click();
            } },
        { "quotation", nullptr, [](frmCart& cart) { cart.cmdPreviewQuotation_Click(); } },
        { "order", nullptr, [](frmCart& cart) { cart.cmdPreviewOrder_Click(); } },
        { "e-mailed order", nullptr,
            [](frmCart& cart) {
                dialogs().nextModalSteps.push_back([] {
                    if (frmEmail::isLoaded())
                        frmEmail::instance()->cmdCancel_Click();
                    return 0;
                });
                cart.cmdEmailOrder_Click();
            } },
    };
    return commands;
}

class PricingLeavesTheSelection : public CartWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mCartWindow = CartWindow();
        mTransfer = CartTransfer();
        mDrive = DriveWindow();
        mQuick = QuickSubmittal();
        mCurves = SubmittalCurves();
        mRunner = Submitl::reportRunner();
        gMetricUnits = GetParam();
        gImperialUnits = !GetParam();
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        gCanadaPricing = false;
        gSoundLevel = 3;
        gMotorHpFactor = 1.1f; // as the start-up sets it
        gDefaultMultiplier = 52;
        gLatestDataVersion = gDataVersion;
        // The closing's reminders to send the order are switched off as a user does once.
        platform::SaveSetting(
            QStringLiteral("DontShowWarnings"), QStringLiteral("EmailOrder"), QStringLiteral("Yes"));
        platform::SaveSetting(
            QStringLiteral("DontShowWarnings"), QStringLiteral("FaxOrder"), QStringLiteral("Yes"));

        RegisterCartCommands(MainWindowSeam());
        InstallCartSubmittals();
        InstallDriveWindowSeam();
        QuickSubmittal().show = [](QWidget* owner) { ShowQuickSubmittal(owner); };
        Submitl::reportRunner().preview = [this](rptSubmittal& report) {
            report.run();
            mPrinted = report.pages();
            ++mReportsRun;
        };
        Submitl::reportRunner().print = Submitl::reportRunner().preview;
        mOrderLayouts.install();
        mQuotationLayouts.install();
        // The series note of a KTZ-D fan placed in the cart is closed by the user.
        QObject::connect(&mCloseNotes, &QTimer::timeout, [] {
            if (frmModelNotes::isLoaded() && frmModelNotes::instance()->isVisible())
                frmModelNotes::instance()->cmdClose_Click();
        });
        mCloseNotes.start(0);
    }

    void TearDown() override
    {
        mCloseNotes.stop();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        CartReports().order = nullptr;
        FakeQuotationLayouts::uninstall();
        CartWindow() = mCartWindow;
        CartTransfer() = mTransfer;
        DriveWindow() = mDrive;
        QuickSubmittal() = mQuick;
        SubmittalCurves() = mCurves;
        Submitl::reportRunner() = mRunner;
        gMetricUnits = false;
        gImperialUnits = true;
        CartWindowTest::TearDown();
    }

    // The blower selection searched for the 785 family at the duty of the case, its 785-10 row
    // chosen.
    Blowersl* searchedSelection()
    {
        Blowersl* window = Blowersl::instance();
        const int family = window->pvTree->findKey(QStringLiteral("785-Z"));
        EXPECT_GE(family, 0);
        window->pvTree_NodeClick(family);
        window->cmdContinueSelection_Click();
        window->txtCFM->setText(GetParam() ? QStringLiteral("944") : QStringLiteral("2000"));
        window->txtSP->setText(GetParam() ? QStringLiteral("249") : QStringLiteral("1"));
        window->command5_Click();
        for (int row = 0; row < window->grdModels->rowCount(); ++row) {
            const int position = window->grdModels->item(row, 10)->text().toInt();
            if (position < 1 || window->mRankModel[size_t(position)] != QLatin1String("785-10"))
                continue;
            window->grdModels->setCurrentCell(row, 1);
            window->grdModels_Click(row + 1, 1);
            return window;
        }
        ADD_FAILURE() << "785-10 is not among the results";
        return window;
    }

    // Curve Zoom of the chosen row, `act` done on it before it closes; its title as drawn.
    QString curveZoom(Blowersl* window, std::function<void(frmGraph&)> act = nullptr)
    {
        window->Command7_Click(3);
        EXPECT_TRUE(frmGraph::isLoaded());
        if (!frmGraph::isLoaded())
            return QString();
        frmGraph* graph = frmGraph::instance();
        graph->cmdDraw_Click();
        if (act)
            act(*graph);
        const QString title = graph->GraphLarge->title();
        graph->cmdClose_Click();
        return title;
    }

    // The selection's Quick Submittal printed and closed; the texts of its pages (none when it
    // printed nothing).
    QString quickSubmittal(Blowersl* window)
    {
        mPrinted.clear();
        dialogs().nextModalSteps.push_back([] {
            frmQuickSubmittal* quick = frmQuickSubmittal::instance();
            quick->PreviewSubmittal(true);
            quick->cmdClose_Click();
            return 0;
        });
        window->Command7_Click(5);
        dialogs().nextModalSteps.clear();
        QString printed;
        for (const platform::Page& page : mPrinted)
            printed += page.texts().join(QLatin1Char('\n'));
        return printed;
    }

    // Pricing opened from the main window on a project, `inside` run in it, Pricing closed.
    void pricing(int32_t order, std::function<void(frmCart&)> inside)
    {
        gOrderId = order;
        dialogs().nextModalSteps.push_back([inside] {
            inside(*frmCart::instance());
            return 0;
        });
        TransferSelectionToCart(true, true, false);
        dialogs().nextModalSteps.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CartWindowSeam mCartWindow;
    CartTransferSeam mTransfer;
    DriveWindowSeam mDrive;
    QuickSubmittalSeam mQuick;
    SubmittalCurveDrawings mCurves;
    Submitl::ReportRunner mRunner;
    FakeOrderLayouts mOrderLayouts;
    FakeQuotationLayouts mQuotationLayouts;
    QTimer mCloseNotes;
    QList<platform::Page> mPrinted;
    int mReportsRun = 0;
};

TEST_P(PricingLeavesTheSelection, EveryCartCommandOnEveryDemoLine)
{
    QList<int32_t> orders;
    for (const QSqlRecord& project : gPriceDb->rows(
             QStringLiteral("select [Order ID] from [Orders] where not [System] order by [Order ID]")))
        orders << project.value(0).toInt();
    ASSERT_GE(orders.size(), 20);
    const int32_t hospital
        = gPriceDb
              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                  { QString::fromLatin1(demodata::kQuoteHospital) })
              .toInt();

    // The selection: the search's 785-10, its drive chosen by Configure Fan, which hands it over
    // to Pricing on the hospital project; placed in the cart there, Pricing closed.
    Blowersl* selection = searchedSelection();
    gOrderId = hospital;
    QStringList handedOver;
    QStringList atOpening;
    const std::function<void()> openPricing = CartWindow().showModal;
    CartWindow().showModal = [&] {
        handedOver.clear();
        for (const QSqlRecord& row : gPriceDb->rows(QStringLiteral("select * from [Zephal Transfer]")))
            for (const char* column : { "Model", "Motor HP", "Motor Pulley", "Blower Pulley", "Belt",
                     "Bushing", "Frame", "Rotation", "CFM", "SP" })
                handedOver << row.value(QLatin1String(column)).toString();
        atOpening = SelectionFigures();
        openPricing();
    };
    dialogs().nextModalSteps.push_back([] {
        frmCart* cart = frmCart::instance();
        EXPECT_EQ(cart->cboList->currentText(), QStringLiteral("785-10"));
        cart->cmdSendToCart_Click();
        return 0;
    });
    selection->Command7_Click(8);
    dialogs().nextModalSteps.clear();
    ASSERT_FALSE(handedOver.isEmpty());
    EXPECT_EQ(handedOver[0], QStringLiteral("785-10"));
    EXPECT_EQ(gDrive.Model, QStringLiteral("785-10"));
    EXPECT_EQ(gDrive.MotorHp.toDouble(), 0.75) << gDrive.MotorHp.toStdString();
    EXPECT_EQ(SelectionFigures(), atOpening) << "after Pricing opened by Configure Fan";
    const QStringList ownHandOver = handedOver;

    // Curve Zoom set to a given blower speed of 1800 RPM.
    const QString zoomed = curveZoom(selection, [](frmGraph& graph) {
        graph.optRPMType[5]->setChecked(true);
        graph.optRPMType_Click(5);
        graph.txtSpecifiedBlowerRPM->setText(QStringLiteral("1800"));
        graph.cmdApply_Click();
    });
    ASSERT_EQ(gRpmOption, 5);
    ASSERT_EQ(gSpecifiedBlowerRpm, 1800.0);
    messages().clear();
    const QStringList before = SelectionFigures();
    sDriveWindowsClosed = 0;
    mReportsRun = 0;

    for (const CartCommand& command : CartCommands()) {
        for (const int32_t order : orders) {
            SCOPED_TRACE(
                QStringLiteral("%1 on order %2").arg(QLatin1String(command.name)).arg(order).toStdString());
            pricing(order, [&command, order](frmCart& cart) {
                if (command.onProject) {
                    command.onProject(cart);
                    return;
                }
                const QList<QSqlRecord> groups = gPriceDb->rows(
                    QStringLiteral("select distinct [Group ID] from [Order Details] where [Order ID]=? and "
                                   "[Type]='BLOWERS' order by [Group ID]"),
                    { order });
                for (const QSqlRecord& group : groups) {
                    if (!cart.datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group.value(0)))
                        continue;
                    command.onLine(cart);
                    dialogs().nextModalSteps.clear();
                }
            });
            EXPECT_EQ(SelectionFigures(), before) << "after Pricing closed";
            messages().clear();
        }
    }

    // The kept lines' submittals were printed and their drives changed on the drive window.
    EXPECT_GT(mReportsRun, 20);
    EXPECT_GT(sDriveWindowsClosed, 40);

    // The selection's own fan afterwards: Curve Zoom draws it at its own duty, with the speed
    // chosen; the quick submittal prints its own drive; Configure Fan hands over the same fan.
    EXPECT_EQ(curveZoom(selection), zoomed);
    if (!GetParam()) {
        EXPECT_TRUE(zoomed.contains(QStringLiteral("CFM=2000 SP=1 BHP=0.52"))) << zoomed.toStdString();
        EXPECT_TRUE(zoomed.contains(QStringLiteral("RPM=1136"))) << zoomed.toStdString();
        EXPECT_TRUE(zoomed.contains(QStringLiteral("Specified Blower RPM=1800"))) << zoomed.toStdString();
    }
    const QString motorPulley = gDrive.MotorPulley;
    const QString blowerPulley = gDrive.BlowerPulley;
    const QString printed = quickSubmittal(selection);
    ASSERT_FALSE(printed.isEmpty()) << "the quick submittal was printed";
    EXPECT_TRUE(printed.contains(QStringLiteral("785-10"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(motorPulley)) << motorPulley.toStdString();
    EXPECT_TRUE(printed.contains(blowerPulley)) << blowerPulley.toStdString();

    gOrderId = hospital;
    dialogs().nextModalSteps.push_back([] {
        DropBenchFan(*frmCart::instance());
        return 0;
    });
    selection->Command7_Click(8);
    dialogs().nextModalSteps.clear();
    EXPECT_EQ(handedOver, ownHandOver);
}

// Drives, Calculate, Next, Use Drive: the second drive is the fan's. Drives again, Calculate,
// Next, Cancel: the quick submittal still prints the second drive and Configure Fan hands it over
// to the cart, in both units.
TEST_P(PricingLeavesTheSelection, CancelledDriveWindowKeepsTheDriveOnTheDocuments)
{
    Blowersl* selection = searchedSelection();
    selection->Command7_Click(4);
    ASSERT_TRUE(DriveSl2::isLoaded());
    DriveSl2* drive = DriveSl2::instance();
    drive->cmdCalculate_Click();
    ASSERT_GE(drive->mDriveCount, 2);
    const QString firstMotorPulley = drive->txtMtrPulleyDisplay->text().trimmed();
    drive->cmdNext_Click();
    drive->cmdSelect_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString motorPulley = gDrive.MotorPulley;
    const QString blowerPulley = gDrive.BlowerPulley;
    ASSERT_NE(motorPulley, firstMotorPulley);

    selection->Command7_Click(4);
    ASSERT_TRUE(DriveSl2::isLoaded());
    drive = DriveSl2::instance();
    drive->cmdCalculate_Click();
    drive->cmdNext_Click();
    drive->cmdClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(DriveSl2::isLoaded());

    const QString printed = quickSubmittal(selection);
    ASSERT_FALSE(printed.isEmpty()) << "the quick submittal was printed";
    EXPECT_TRUE(printed.contains(motorPulley)) << motorPulley.toStdString();
    EXPECT_TRUE(printed.contains(blowerPulley)) << blowerPulley.toStdString();
    EXPECT_FALSE(printed.contains(firstMotorPulley)) << firstMotorPulley.toStdString();

    QStringList handedOver;
    CartWindow().showModal = [&] {
        for (const QSqlRecord& row : gPriceDb->rows(QStringLiteral("select * from [Zephal Transfer]")))
            handedOver << row.value(QStringLiteral("Motor Pulley")).toString()
                       << row.value(QStringLiteral("Blower Pulley")).toString();
    };
    selection->Command7_Click(8);
    EXPECT_EQ(handedOver, QStringList({ motorPulley, blowerPulley }));
}

INSTANTIATE_TEST_SUITE_P(Units, PricingLeavesTheSelection, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
