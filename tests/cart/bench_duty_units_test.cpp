// The workbench and the cart's grids in the units on screen: with SI units on, the duty boxes
// and the duty columns show and read l/s, Pa, watts, degrees C and metres under captions that name
// them, and every line keeps CFM, in. wg, BHP, degrees F and feet, so that a project means the same
// in either unit system.

#include "bench_restore_fixture.h"
#include "engine_rating.h"

#include "engine/belt_drive_rating.h"
#include "engine/fan_point.h"
#include "platform/gui/data_grid.h"
#include "support/test_support.h"

#include <QGroupBox>

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

using testing_support::BenchRestoreTest;
using testing_support::messages;

namespace {

class BenchDutyUnitsTest : public BenchRestoreTest {
protected:
    // The cart window opened again in the units given, as after the units are switched.
    void reopen(bool metric)
    {
        gMetricUnits = metric;
        gImperialUnits = !metric;
        mForm->unload();
        mForm = loadCart(mOrder);
        mForm->txtWorkBenchRPM->clear();
        mForm->mNoRpmNoticeShown = true;
        messages().clear();
    }

    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < 7; ++i)
            texts << mForm->findChild<QLabel*>(QStringLiteral("lblWorkBenchInput%1").arg(i))->text();
        return texts;
    }

    // The duty boxes: airflow, pressure, altitude, temperature, power.
    QStringList boxes() const
    {
        return { mForm->txtWorkBenchCFM->text(), mForm->txtWorkBenchSP->text(),
            mForm->txtWorkBenchAltitude->text(), mForm->txtWorkBenchTemperature->text(),
            mForm->txtWorkBenchHP->text() };
    }

    void choose785_10()
    {
        const int blowerId
            = gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='785-10'"))
                  .toInt();
        ASSERT_GT(blowerId, 0);
        chooseModel(QStringLiteral("785"), blowerId);
        ASSERT_EQ(mForm->txtModel->text(), QStringLiteral("785-10"));
    }

    void typeDuty(const char* airflow, const char* pressure, const char* temperature, const char* altitude)
    {
        mForm->txtWorkBenchCFM->setText(QLatin1String(airflow));
        mForm->txtWorkBenchSP->setText(QLatin1String(pressure));
        mForm->txtWorkBenchTemperature->setText(QLatin1String(temperature));
        mForm->txtWorkBenchAltitude->setText(QLatin1String(altitude));
        mForm->txtWorkBenchSP_LostFocus();
    }

    // 785-10 rated by the engine, which takes the air in the units on screen.
    static FanPoint rated(float cfm, float sp, float temperature, float altitude)
    {
        return EngineRating(QStringLiteral("785"), QStringLiteral("785-10"), cfm, sp, temperature, altitude);
    }

    // The duty a placed line keeps.
    QList<double> keptDuty(int32_t group) const
    {
        const QList<QSqlRecord> rows = gPriceDb->rows(
            QStringLiteral("select [CFM], [SP], [BHP], [Temperature], [Altitude] from [Order Details] "
                           "where [Order ID]=? and [Group ID]=? and [Type]='BLOWERS'"),
            { mOrder, group });
        if (rows.size() != 1)
            return {};
        QList<double> figures;
        for (int c = 0; c < 5; ++c)
            figures << platform::numberOf(rows.first().value(c));
        return figures;
    }

    QString gridCell(const char* heading) const
    {
        platform::DataGridModel* grid = mForm->tgrdOrderDetails->gridModel();
        const int column = grid->columnByCaption(QLatin1String(heading));
        return column < 0 ? QStringLiteral("<no column>") : grid->data(grid->index(0, column)).toString();
    }
};

TEST_F(BenchDutyUnitsTest, AnSiBenchShowsReadsAndKeepsOneUnit)
{
    reopen(true);
    EXPECT_EQ(captions(), QStringList({ "l/s:", "Pa:", "Alt. m:", "Temp. °C:", "Watts:", "RPM:", "SE %:" }));
    // A new fan starts at standard air in the units on screen, not at 70 degrees C.
    EXPECT_EQ(mForm->txtWorkBenchTemperature->text(), QStringLiteral("21.1"));
    choose785_10();

    // 708 l/s is 1500 CFM (1500.16, kept whole); 125 Pa is 0.5018 in. wg; 300 m is 984 ft.
    typeDuty("708", "125", "21.1", "300");
    const FanPoint expected = rated(1500, float(125 / 249.08), 21.1F, 300);
    ASSERT_TRUE(expected.Valid);
    EXPECT_EQ(mForm->txtWorkBenchRPM->text(), vb::CStr(vb::Int(expected.RPM)));
    // The 785-10 takes 0.20 BHP there: 0.20 hp x 745.7 W/hp = 149.1 W, shown as a whole watt.
    EXPECT_NEAR(expected.BHP, 0.20, 0.005);
    EXPECT_EQ(mForm->txtWorkBenchHP->text(), QStringLiteral("149"));
    // Rated at 70 degrees C the fan would turn faster: the box is read as Celsius once only.
    EXPECT_NE(rated(1500, float(125 / 249.08), 70, 300).RPM, expected.RPM);

    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    const int32_t group = gBenchGroupId;
    const QList<double> kept = keptDuty(group);
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(kept[0], 1500);
    EXPECT_NEAR(kept[1], 125 / 249.08, 1e-6);
    EXPECT_NEAR(kept[2], expected.BHP, 1e-6);
    EXPECT_NEAR(kept[3], 69.98, 1e-9);
    EXPECT_EQ(kept[4], 984);

    // The grid gives the row in l/s, Pa and watts under headings that say so.
    mForm->datOrderDetails->refresh();
    EXPECT_EQ(gridCell("l/s"), QStringLiteral("708"));
    EXPECT_EQ(gridCell("Pa"), QStringLiteral("125"));
    EXPECT_EQ(gridCell("Watts"), QStringLiteral("149"));
    if (const QString file = testing_support::pictureFile(QStringLiteral("cart-grid-si.png"));
        !file.isEmpty()) {
        mForm->tgrdOrderDetails->resize(1400, 200);
        EXPECT_TRUE(mForm->tgrdOrderDetails->grab().save(file));
    }

    // Taken back onto the bench it reads as typed, and placed again unchanged it keeps its duty to
    // the digit, not the duty its rounded texts would give.
    loadGroup(group);
    EXPECT_EQ(boxes(), QStringList({ "708", "125", "300", "21.1", "149" }));
    if (const QString file = testing_support::pictureFile(QStringLiteral("bench-si.png")); !file.isEmpty())
        EXPECT_TRUE(mForm->frameInputs->grab().save(file));
    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_EQ(keptDuty(gBenchGroupId), kept);
    EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

// A fan placed in inch-pound units (as every demo project holds them: 70 degrees F, 1000 ft) reads
// in SI as the same air, and a line placed in SI reads in inch-pound units as the same air.
TEST_F(BenchDutyUnitsTest, AFanMeansTheSameAirInEitherUnits)
{
    EXPECT_EQ(captions(), QStringList({ "CFM:", "SP:", "Altitude:", "Temp:", "BHP:", "RPM:", "SE %:" }));
    EXPECT_EQ(mForm->txtWorkBenchTemperature->text(), QStringLiteral("70"));
    choose785_10();
    typeDuty("1500", "0.5", "70", "1000");
    const FanPoint inchPound = rated(1500, 0.5F, 70, 1000);
    ASSERT_TRUE(inchPound.Valid);
    EXPECT_EQ(mForm->txtWorkBenchRPM->text(), vb::CStr(vb::Int(inchPound.RPM)));
    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    const int32_t group = gBenchGroupId;
    const QList<double> kept = keptDuty(group);
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(kept[3], 70);
    EXPECT_EQ(kept[4], 1000);

    reopen(true);
    loadGroup(group);
    // 1500 CFM is 707.92 l/s, 0.5 in. wg 124.54 Pa, 1000 ft 304.8 m.
    // The 0.20 BHP kept reads as 149 W (0.20 x 745.7 = 149.1).
    EXPECT_NEAR(kept[2], 0.20, 0.005);
    EXPECT_EQ(boxes(), QStringList({ "708", "125", "305", "21.1", "149" }));
    // Rated again in SI from what the boxes hold: the same fan at the same air.
    mForm->txtWorkBenchTemperature_LostFocus();
    EXPECT_EQ(mForm->txtWorkBenchRPM->text(), vb::CStr(vb::Int(inchPound.RPM)));
    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_EQ(keptDuty(gBenchGroupId), kept);
    EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

// The Order tab's fan grid, where the duty is typed for the order, reads it in the units on
// screen too: 125 typed under "Pa" is kept as 0.5018 in. wg, not as 125 in. wg; a text that is
// no figure is refused in either.
TEST_F(BenchDutyUnitsTest, TheOrderGridReadsTheDutyInTheUnitsOnScreen)
{
    const int32_t fan = addLine(mOrder, 1, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5,
        { { "CFM", 2500 }, { "SP", 1.5 }, { "RPM", 1100 } });
    for (const bool si : { true, false }) {
        SCOPED_TRACE(si ? "SI" : "IP");
        gPriceDb->execute(
            QStringLiteral("update [Order Details] set [CFM]=2500, [SP]=1.5 where [Order Detail ID]=?"),
            { fan });
        reopen(si);
        platform::DataGridModel* grid = mForm->tgrdCFM_SP_RPM->gridModel();
        mForm->datOrderDetails->refresh();
        ASSERT_GE(grid->rowCount(), 1);
        const int airflow = grid->columnByCaption(si ? QStringLiteral("l/s") : QStringLiteral("CFM"));
        const int pressure = grid->columnByCaption(si ? QStringLiteral("Pa") : QStringLiteral("SP"));
        ASSERT_GE(airflow, 0);
        ASSERT_GE(pressure, 0);
        // 2500 CFM is 1179.87 l/s; 1.5 in. wg 373.62 Pa.
        EXPECT_EQ(grid->data(grid->index(0, airflow)).toString(), si ? "1180" : "2500");
        EXPECT_EQ(grid->data(grid->index(0, pressure)).toString(), si ? "374" : "1.5");
        // An edit starts from the figure shown.
        EXPECT_EQ(grid->data(grid->index(0, pressure), Qt::EditRole).toString(), si ? "374" : "1.5");
        // A text that is no figure is refused in the field's terms in either units, not read as 0,
        // naming the column by its heading.
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_FALSE(grid->setData(grid->index(0, airflow), QStringLiteral("lots")));
        EXPECT_EQ(messages().shownTexts(),
            QStringList { QStringLiteral("The text 'lots' cannot be stored in '%1': it takes a number.")
                              .arg(si ? "l/s" : "CFM") });
        EXPECT_EQ(
            platform::numberOf(gPriceDb->scalar(
                QStringLiteral("select [CFM] from [Order Details] where [Order Detail ID]=?"), { fan })),
            2500);
        ASSERT_TRUE(
            grid->setData(grid->index(0, pressure), si ? QStringLiteral("125") : QStringLiteral("0.75")));
        ASSERT_TRUE(
            grid->setData(grid->index(0, airflow), si ? QStringLiteral("944") : QStringLiteral("2000")));
        const QSqlRecord row
            = gPriceDb
                  ->rows(QStringLiteral("select [CFM], [SP] from [Order Details] where [Order Detail ID]=?"),
                      { fan })
                  .value(0);
        // 944 l/s is 2000.22 CFM, kept whole.
        EXPECT_EQ(platform::numberOf(row.value(0)), 2000);
        EXPECT_NEAR(platform::numberOf(row.value(1)), si ? 125 / 249.08 : 0.75, 1e-6);
        EXPECT_EQ(grid->data(grid->index(0, pressure)).toString(), si ? "125" : "0.75");
    }
    EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

} // namespace
