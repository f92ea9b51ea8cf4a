#pragma once
// A coil program folder with test records in it, and the quick selector loaded on it (which
// loads the design window), fresh for each test.

#include "coils/engine/coil_state.h"
#include "coils/form1.h"
#include "coils/form3.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace coil_test {

// HTdata.txt with 276 records and PDdata.txt with 66, each record's fin factors carrying its
// record number (FinFactor4 = n + 0.04, ... FinFactor20 = n + 0.20), so that a test can tell
// which record the engine took.
inline void WriteTestRecords(const QString& folder, int htRecords = 276, int pdRecords = 66)
{
    QStringList ht;
    for (int n = 1; n <= htRecords; ++n) {
        QStringList f = { QString::number(n), "\"Coil\"", "\"Test\"", "\"Lab, 1\"", "\"Record\"", "0", "40",
            "0.05", "-0.00002", "45", "0.04", "-0.00001", "50", "0.03", "-0.00001" };
        for (int fins = 4; fins <= 20; fins += 2)
            f << QString::number(n + fins / 100.0);
        ht << f.join(QLatin1Char(','));
    }
    QStringList pd;
    for (int n = 1; n <= pdRecords; ++n) {
        QStringList f = { QString::number(n), "1.8", "4.9" };
        for (int fins = 4; fins <= 20; fins += 2)
            f << QString::number(n + fins / 100.0);
        for (int fins = 4; fins <= 20; fins += 2)
            f << QString::number(n + 0.5 + fins / 100.0);
        f << "1"
          << "1.1"
          << "1.2";
        pd << f.join(QLatin1Char(','));
    }
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("HTdata.txt"), ht));
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("PDdata.txt"), pd));
}

// The coil program's own state and title, with the program folder pointing at a temporary one.
class CoilProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationTitle(coils::coilProgramTitle());
        qputenv("KELVANE_HOME", mFolder.path().toUtf8());
    }
    void TearDown() override
    {
        destroyForm3();
        qunsetenv("KELVANE_HOME");
    }
    testing_support::TempFolder mFolder;
};

// The quick selector loaded on a folder with test records; form is the design window.
class Form1Test : public CoilProgramTest {
protected:
    void SetUp() override
    {
        CoilProgramTest::SetUp();
        WriteTestRecords(mFolder.path());
        ASSERT_TRUE(createForm3()->Form_Load());
        form = form1();
        ASSERT_NE(form, nullptr);
    }

    // Picks a list entry as the user would: the entry's text, then its selection handling.
    static void Pick(coils::CoilCombo* combo, const QString& entry)
    {
        int index = combo->entries().indexOf(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setListIndex(index);
    }

    // A hot-water coil that the calculation accepts: 24 x 36 in., 4 rows, 10 fins/inch; 20 gal/min
    // in 8 circuits of 3/8 in tube is 7.73 ft/s, inside the tested 0.1 to 8 ft/s.
    void EnterHotWaterCoil()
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
    }

    bool Marked(const coils::CoilCombo* combo) const
    {
        return combo->backColor() == coils::kSystemWindowBackground;
    }
    QStringList MarkedEntries() const
    {
        QStringList names;
        for (const coils::CoilCombo* combo : form->entries())
            if (Marked(combo))
                names << combo->objectName();
        return names;
    }
    static QColor Grey() { return QColor(128, 128, 128); }

    Form1* form = nullptr;
};

} // namespace coil_test
