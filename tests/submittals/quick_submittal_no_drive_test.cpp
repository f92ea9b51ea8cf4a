// The quick submittal of a belt-driven fan whose needed motor (1.1 x BHP) is above the largest
// motor its drive catalogue lists: the unseen drive search finds no drive, so no motor follows one,
// and the page says "No Matching Brulex Motor" instead of the smallest motor of the catalogue.
// The first demo model of every belt-drive series that reaches such a duty on its curve is tried
// (near the top of its speed range every one does), at the point of its highest power there.
#include "cart/cart_window_fixture.h"
#include "cart/engine_rating.h"
#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_rules.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/quick_submittal_seam.h"
#include "shell/globals.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submitl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace testing_support;

// A model of the drive window and the duty near the top of its speed where it needs a motor
// above the largest the window lists.
struct TooLargeForItsMotors {
    QString series;
    QString model;
    float largestMotor = 0;
    float cfm = 0;
    float sp = 0;
};

class QuickSubmittalWithoutDrive : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mDrive = DriveWindow();
        mQuick = QuickSubmittal();
        mRunner = Submitl::reportRunner();
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        gMotorHpFactor = 1.1f; // as the start-up sets it
        gSoundLevel = 3;
        InstallDriveWindowSeam();
        QuickSubmittal().show = [](QWidget* owner) { ShowQuickSubmittal(owner); };
        Submitl::reportRunner().preview = [this](rptSubmittal& report) {
            report.run();
            mPrinted = report.pages();
        };
    }

    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        DriveWindow() = mDrive;
        QuickSubmittal() = mQuick;
        Submitl::reportRunner() = mRunner;
        CartWindowTest::TearDown();
    }

    // The first belt-drive model of each series of the drive window whose catalogue curve, run at
    // 98 % of the model's top speed, needs at its point of highest power a motor above the largest the
    // window offers (fan laws: CFM with the speed, pressure with its square, power with its cube).
    static QList<TooLargeForItsMotors> modelsTooLargeForTheirMotors()
    {
        QList<TooLargeForItsMotors> found;
        const DriveSl2::SetAside aside;
        DriveSl2* window = DriveSl2::instance();
        const auto pairs = window->mSeriesModels;
        QStringList seriesFound;
        for (const auto& [series, model] : pairs) {
            if (seriesFound.contains(series) || IsEcMotorSeries(series) || IsQuickPlenumSeries(series)
                || SeriesNeedsArrangement(series))
                continue;
            FanPoint point;
            point.Series = series;
            point.Model = model;
            if (!LoadModelCurve(point) || gModel.RefRpm <= 0)
                continue;
            const float speed = 0.98f * float(vb::Val(gModel.Texts[1])) / gModel.RefRpm;
            int top = 0;
            for (int i = 1; i <= gModel.PointCount; ++i)
                if (gModel.Curve[2][size_t(i)] > 0
                    && (top == 0 || gModel.Curve[3][size_t(i)] > gModel.Curve[3][size_t(top)]))
                    top = i;
            if (top == 0)
                continue;
            const float bhp = gModel.Curve[3][size_t(top)] * speed * speed * speed;
            const float cfm = gModel.Curve[1][size_t(top)] * speed;
            const float sp = gModel.Curve[2][size_t(top)] * speed * speed;
            // The largest motor is the last of the window's motor list for the model.
            if (!DriveWindow().selectSeries(series) || !DriveWindow().selectModel(model)
                || window->bhpSelect->count() == 0)
                continue;
            const float largest = float(vb::Val(window->bhpSelect->itemText(window->bhpSelect->count() - 1)));
            if (largest <= 0 || 1.1f * bhp <= largest * 1.02f)
                continue;
            found.push_back({ series, model, largest, cfm, sp });
            seriesFound << series;
        }
        window->unload();
        return found;
    }

    // The blower selection with one result row, the fan at its rating, as its search leaves it.
    Blowersl* selectionOf(const TooLargeForItsMotors& fan, const FanPoint& rated)
    {
        Blowersl* f = Blowersl::instance();
        f->txtCFM->setText(vb::CStrSingle(fan.cfm));
        f->txtSP->setText(vb::CStrSingle(fan.sp));
        gSelCfm = fan.cfm;
        gSelSp = fan.sp;
        gSelDensityFactor = rated.DensityFactor;
        QSignalBlocker quiet(f->grdModels);
        QSignalBlocker quietSelection(f->grdModels->selectionModel());
        f->grdModels->setColumnCount(std::max(11, f->grdModels->columnCount()));
        f->grdModels->setRowCount(1);
        const QStringList cells = { "1", fan.model, "", "", "",
            vb::CStrSingle(float(vb::Int(rated.RPM + 0.5f))), vb::CStrSingle(float(vb::Round(rated.BHP, 2))),
            vb::CStrSingle(rated.StaticEfficiency * 100), "80", "12.5", "1" };
        for (int c = 0; c < cells.size(); ++c)
            f->grdModels->setItem(0, c, new QTableWidgetItem(cells[c]));
        f->grdModels->setCurrentCell(0, 1);
        f->mRankSeries[1] = fan.series;
        f->mRankModel[1] = fan.model;
        f->mRankCount = 1;
        // The row shown offers its drives, as showing a belt-drive row's details does.
        f->Command7[4]->setEnabled(true);
        return f;
    }

    // The quick submittal of the selection's fan previewed and closed; the motor block as printed
    // and the part number box of the window.
    QStringList quickSubmittal(Blowersl* selection)
    {
        mPrinted.clear();
        QString partNumberBox;
        dialogs().nextModalSteps.push_back([&partNumberBox] {
            frmQuickSubmittal* quick = frmQuickSubmittal::instance();
            partNumberBox = quick->txtMotorPartNumber->text();

            quick->PreviewSubmittal(true);
            quick->cmdClose_Click();
            return 0;
        });
        selection->Command7_Click(5);
        dialogs().nextModalSteps.clear();
        QStringList motor { partNumberBox };
        for (const char* name : { "txtMotorHPandType", "txtMotorVoltsPhase", "txtFrame", "txtMotorPosition",
                 "txtMotorPartNumber" })
            motor << printedText(QLatin1String(name));
        return motor;
    }

    QString printedText(const QString& name) const
    {
        for (const platform::Page& page : mPrinted)
            for (const platform::PageItem& item : page.items)
                if (item.name == name)
                    return item.text;
        return QStringLiteral("(not printed)");
    }

    DriveWindowSeam mDrive;
    QuickSubmittalSeam mQuick;
    Submitl::ReportRunner mRunner;
    QList<platform::Page> mPrinted;
};

TEST_F(QuickSubmittalWithoutDrive, EveryModelBeyondItsLargestMotorPrintsNoMatchingMotor)
{
    QList<TooLargeForItsMotors> fans = modelsTooLargeForTheirMotors();
    // The fan of the report: 9.82 BHP needs 10.80 HP, the XQJ-24-II's largest motor is 10 HP.
    fans.push_front({ QStringLiteral("XQJ"), QStringLiteral("XQJ-24-II"), 10, 12500, 2.75f });
    ASSERT_GE(fans.size(), 2);
    QStringList tried;
    for (const TooLargeForItsMotors& fan : fans) {
        SCOPED_TRACE(
            (fan.model + " at " + vb::CStrSingle(fan.cfm) + " CFM " + vb::CStrSingle(fan.sp)).toStdString());
        const FanPoint rated = EngineRating(fan.series, fan.model, fan.cfm, fan.sp, 70, 0);
        if (rated.RPM <= 0 || 1.1f * rated.BHP <= fan.largestMotor)
            continue; // the rating stops short of the catalogue's power
        tried << fan.model;
        Blowersl* selection = selectionOf(fan, rated);
        ResetDriveResult();
        const QStringList motor = quickSubmittal(selection);
        EXPECT_TRUE(gDrive.MotorHp.isEmpty()) << "no drive was found: " << gDrive.MotorHp.toStdString();
        EXPECT_EQ(motor,
            QStringList(
                { "No Matching Brulex Motor", "No Matching Brulex Motor", "", "", "(not printed)", "n/a" }))
            << motor.join(QStringLiteral(" | ")).toStdString();
        // Nothing is said about the drive or the motor: the page says it.
        for (const QString& text : messages().shownTexts())
            EXPECT_FALSE(text.contains(QStringLiteral("rive")) || text.contains(QStringLiteral("otor")))
                << text.toStdString();
        messages().clear();
    }
    EXPECT_TRUE(tried.contains(QStringLiteral("XQJ-24-II")));
    std::cout << "models tried: " << tried.join(QStringLiteral(", ")).toStdString() << std::endl;
}

} // namespace
