#pragma once
// The match search window on a design window whose test records are all zero except the ones
// a test names, so that a configuration without records reads capacity 0.

#include "coils/form2.h"
#include "form1_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSet>
#include <ostream>

namespace coil_test {

// HTdata.txt and PDdata.txt with every record zero but those listed; a listed record carries its
// number in its fin factors (record n: n + 0.04 at 4 fins per inch ... n + 0.20 at 20), so that
// neighbouring records and fin densities rate differently.
inline void WriteOnlyRecords(const QString& folder, const QSet<int>& htRecords, const QSet<int>& pdRecords)
{
    QStringList ht;
    for (int n = 1; n <= 276; ++n) {
        QStringList f;
        if (htRecords.contains(n)) {
            f = QStringList { QString::number(n), "\"Coil\"", "\"Test\"", "\"Lab, 1\"", "\"Record\"", "0",
                "40", "0.05", "-0.00002", "45", "0.04", "-0.00001", "50", "0.03", "-0.00001" };
            for (int fins = 4; fins <= 20; fins += 2)
                f << QString::number(1 + (n % 7) / 10.0 + fins / 100.0);
        } else {
            for (int i = 1; i <= 24; ++i)
                f << (i >= 2 && i <= 5 ? QStringLiteral("\"\"") : QStringLiteral("0"));
        }
        ht << f.join(QLatin1Char(','));
    }
    QStringList pd;
    for (int n = 1; n <= 66; ++n) {
        QStringList f;
        if (pdRecords.contains(n)) {
            f = QStringList { QString::number(n), "1.8", "4.9" };
            for (int fins = 4; fins <= 20; fins += 2)
                f << QString::number(0.5 + fins / 20.0);
            for (int fins = 4; fins <= 20; fins += 2)
                f << QString::number(0.8 + fins / 20.0);
            f << "1"
              << "1.1"
              << "1.2";
        } else {
            for (int i = 1; i <= 24; ++i)
                f << QStringLiteral("0");
        }
        pd << f.join(QLatin1Char(','));
    }
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("HTdata.txt"), ht));
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("PDdata.txt"), pd));
}

// Hot-water heating records of the 1 x .866 3/8 pattern at 4 rows: Flat 88, Corrug. 94, Wave 100;
// its pressure-drop record at 4 rows is 28.
class Form2Test : public CoilProgramTest {
protected:
    void SetUp() override
    {
        CoilProgramTest::SetUp();
        WriteOnlyRecords(mFolder.path(), HtRecords(), PdRecords());
        ASSERT_TRUE(createForm3()->Form_Load());
        form = form1();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        destroyForm2();
        CoilProgramTest::TearDown();
    }
    virtual QSet<int> HtRecords() const { return { 88, 94, 100 }; }
    virtual QSet<int> PdRecords() const { return { 28 }; }

    static void Pick(coils::CoilCombo* combo, const QString& entry)
    {
        const int index = combo->entries().indexOf(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setListIndex(index);
    }

    // A 24 x 36 in. hot-water coil, 4 rows, 10 fins per inch, 20 gal/min of 185 F water in 8
    // circuits of 3/8 tube (7.73 ft/s: 5/16 tubes would exceed 8 ft/s), 60 F air, rated from 200
    // to 500 FPM by 50.
    void CalculateHotWaterCoil()
    {
        Pick(form->ComboCoilDutyType, "Hot Water");
        Pick(form->ComboCoilSurface, "Flat");
        Pick(form->ComboNumberOfRows, "4");
        Pick(form->ComboFinHeight, "24");
        Pick(form->ComboFinLength, "36");
        Pick(form->ComboFinDensity, "10");
        Pick(form->ComboNumberofCircuitsinParallel, "8");
        Pick(form->ComboGalPerMin, "20");
        Pick(form->ComboTempOfFluidInCoil, "185");
        Pick(form->ComboAirDryBulb, "60");
        form->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
    }

    // Clicks the capacity of step `row` in the design window's results and presses "Match Coil".
    Form2* OpenOnStep(int row)
    {
        // Moving onto the capacity cell, from wherever the grid's current cell is.
        form->grid1->setCurrentCell(row - 1, form->grid1->currentColumn() == 2 ? 1 : 2);
        form->grid1->setCurrentCell(row - 1, 2);
        EXPECT_TRUE(coils::coilState().gCellSelected);
        form->CmdFindMatchingCoils_Click();
        return form2();
    }

    // Ticks exactly these patterns and rows and sets the ranges.
    static void Choose(Form2* w, const QList<int>& patterns, const QList<int>& rows, const QString& minFins,
        const QString& maxFins, const QString& minPulled = "0", const QString& maxPulled = "0")
    {
        for (int i = 0; i < 11; ++i)
            w->CheckPat[i]->setChecked(patterns.contains(i));
        for (int i = 0; i < 6; ++i)
            w->CheckRow[i]->setChecked(rows.contains(i + 1));
        w->ComboMinFinDensity->setText(minFins);
        w->ComboMaxFinDensity->setText(maxFins);
        w->ComboMinTubesPulled->setText(minPulled);
        w->ComboMaxTubesPulled->setText(maxPulled);
    }

    static QStringList Row(const Form2* w, int row, int lastCol = 14)
    {
        QStringList cells;
        for (int c = 0; c <= lastCol; ++c)
            cells << w->Grid2->textMatrix(row, c);
        return cells;
    }

    // What a run must leave of the design as it found it.
    struct DesignSnapshot {
        QStringList texts;
        QStringList dutyList, surfaceList;
        bool cfm = false;
        double capacity = 0, airPd = 0, liquidPd = 0;
        bool operator==(const DesignSnapshot&) const = default;
    };
    DesignSnapshot Snapshot(int step) const
    {
        const coils::CoilEngineState& s = coils::coilState();
        DesignSnapshot d;
        for (const coils::CoilCombo* c :
            { form->ComboNumberOfRows, form->ComboCoilSurface, form->ComboFinDensity, form->ComboTubesPulled,
                form->ComboTubeSpacingAndSize, form->ComboFinHeight, form->ComboCoilDutyType,
                form->ComboAirWetBulb, form->ComboSpecificHeat })
            d.texts << c->text();
        d.dutyList = form->ComboCoilDutyType->entries();
        d.surfaceList = form->ComboCoilSurface->entries();
        d.cfm = form->OptCFMorFPM[0]->isChecked();
        d.capacity = s.gCapacity[step];
        d.airPd = s.gAirPressDrop[step];
        d.liquidPd = s.gLiquidPressDrop[step];
        return d;
    }

    // The design window's results as the user sees them: grid1 with its colour, the engine panel
    // and whether the results count as those of the entries.
    struct ResultsView {
        QStringList grid, trace;
        QColor textColor;
        bool current = false;
        bool operator==(const ResultsView&) const = default;
        friend void PrintTo(const ResultsView& v, std::ostream* os)
        {
            *os << (v.current ? "current " : "not current ") << v.textColor.name().toStdString() << "\n"
                << v.grid.join('\n').toStdString() << "\n"
                << v.trace.join('\n').toStdString();
        }
    };
    ResultsView Results() const
    {
        ResultsView v;
        for (int r = 0; r < form->grid1->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < form->grid1->cols(); ++c)
                cells << form->grid1->textMatrix(r, c);
            v.grid << cells.join('|');
        }
        for (int i = 0; i < form->List1->count(); ++i)
            v.trace << form->List1->item(i)->text();
        v.textColor = form->grid1->foreColor();
        v.current = form->ResultsCurrent();
        return v;
    }

    Form1* form = nullptr;
};

} // namespace coil_test
