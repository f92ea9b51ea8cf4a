// Coil job files: the 24 lines byte for byte, Save As / Open / Save on the design window,
// cancelled dialogs, files too short to be job files, and the error texts of a failed save.

#include "form1_fixture.h"

#include "coils/job_file.h"
#include "demodata/coil_records.h"
#include "platform/vb_numbers.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace coil_test;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class JobFileTest : public Form1Test {
protected:
    // A chilled-water coil on the "1 x .75 5/16" pattern, stepped by CFM.
    void EnterChilledWaterCoil()
    {
        Pick(form->ComboTubeSpacingAndSize, "1 x .75        5/16");
        Pick(form->ComboCoilDutyType, "Chilled Water");
        Pick(form->ComboCoilSurface, "Corrug.");
        Pick(form->ComboNumberOfRows, "6");
        Pick(form->ComboFinHeight, "18");
        form->ComboFinLength->setText("40.5");
        Pick(form->ComboFinDensity, "12");
        Pick(form->ComboNumberofCircuitsinParallel, "9");
        Pick(form->ComboGalPerMin, "25");
        Pick(form->ComboTempOfFluidInCoil, "45");
        Pick(form->ComboAirDryBulb, "80");
        Pick(form->ComboAirWetBulb, "67");
        form->OptCFMorFPM[0]->setChecked(true);
        form->ComboMinFaceVelocity->setText("1000");
        form->ComboVelocityStep->setText("250");
        form->ComboMaxfaceVelocity->setText("3000");
    }

    void SaveAs(const QString& path)
    {
        testing_support::dialogs().nextFileNames.push_back(path);
        form->MnuSaveAs_Click();
    }
    void Open(const QString& path)
    {
        testing_support::dialogs().nextFileNames.push_back(path);
        form->MnuOpen_Click();
    }
    // The rating at the first step: total capacity as rated and as corrected for the water,
    // leaving air dry and wet bulb.
    static std::vector<double> Rating()
    {
        const coils::CoilEngineState& st = coils::coilState();
        return { st.gCapacity[1], st.gCorrectedCapacity[1], st.gLeavingDryBulb[1], st.gLeavingWetBulb[1] };
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const coils::CoilCombo* combo : form->entries())
            texts << combo->text();
        texts << QString::number(form->OptCFMorFPM[0]->isChecked())
              << QString::number(form->OptCFMorFPM[1]->isChecked());
        return texts;
    }
};

} // namespace

TEST_F(JobFileTest, SaveAsWritesTheTwentyFourLinesExactly)
{
    EnterChilledWaterCoil();
    const QString path = mFolder.file("ahu-3.coi");
    SaveAs(path);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    // Chilled water sets specific heat and gravity to "1"; the condenser fields stay empty.
    const QByteArray expected
        = "Chilled Water\r\n0\r\n1 x .75        5/16\r\nWet\r\n6\r\n9\r\n18\r\n40.5\r\n12\r\n"
          "Corrug.\r\n25\r\n45\r\n1\r\n1\r\n80\r\n67\r\nTrue\r\nFalse\r\n1000\r\n250\r\n3000\r\n"
          "\r\n\r\n\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(form->jobFileName(), path);
    // Saving does not change the caption.
    EXPECT_EQ(form->windowTitle(), "Find Performance - Unsaved Design");
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "save:Save Coil Project as:" }));
}

TEST_F(JobFileTest, OpenGivesBackWhatWasSavedAndSaveWritesToIt)
{
    EnterChilledWaterCoil();
    form->ComboSpecificHeat->setText("1.00");
    const QStringList saved = Texts();
    const QString path = mFolder.file("ahu 3.coi");
    SaveAs(path);

    // Start over with another coil, then open the file.
    Pick(form->ComboTubeSpacingAndSize, "1 x 1             3/8");
    Pick(form->ComboCoilDutyType, "Steam");
    form->OptCFMorFPM[1]->setChecked(true);
    form->ComboFinLength->setText("12");
    form->grid1->setForeColor(QColor(0, 0, 128));
    Open(path);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    // Every field as saved, the duty type included, and the specific heat as the file holds it,
    // not the "1" the duty type's own set-up gives.
    EXPECT_EQ(Texts(), saved);
    EXPECT_EQ(coils::coilState().gFluidKind, coils::FluidChilledWater);
    EXPECT_EQ(coils::Caption(form->Labmin), "\rMin. CFM");
    EXPECT_EQ(form->windowTitle(), "Find Performance - " + QDir::toNativeSeparators(path));
    // Opening starts no calculation: the results stay greyed.
    EXPECT_EQ(form->grid1->foreColor(), Grey());

    // "Save" writes back to the opened file without a dialog.
    testing_support::dialogs().calls.clear();
    form->ComboFinLength->setText("42");
    form->MnuSave_Click();
    EXPECT_TRUE(testing_support::dialogs().calls.isEmpty());
    EXPECT_TRUE(ReadBytes(path).contains("\r\n42\r\n"));
    EXPECT_FALSE(coils::coilState().gSaveInPlace);

    // Each "Open" shows its dialog again.
    Open(path);
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "open:Open" }));
}

// A saved design reopens to the same rating: the entries that the duty type's set-up gives values
// of its own (a water coil's specific heat and gravity, a refrigerant coil's wet bulb, wet or dry)
// come back as the file holds them, whichever design the window held before.
TEST_F(JobFileTest, AReopenedDesignRatesAsItWasSaved)
{
    struct Case {
        const char* name;
        const char* duty;
        std::vector<std::pair<coils::CoilCombo * Form1::*, const char*>> entries;
    };
    const Case cases[] = {
        { "hot water with 10% glycol", "Hot Water",
            { { &Form1::ComboSpecificHeat, "0.9683240095" }, { &Form1::ComboSpecificGravity, "1.014" },
                { &Form1::ComboGalPerMin, "12" }, { &Form1::ComboTempOfFluidInCoil, "150" } } },
        { "chilled water with glycol", "Chilled Water",
            { { &Form1::ComboSpecificHeat, "0.9" }, { &Form1::ComboSpecificGravity, "1.05" },
                { &Form1::ComboAirWetBulb, "67" }, { &Form1::ComboAirDryBulb, "80" },
                { &Form1::ComboTempOfFluidInCoil, "45" } } },
        { "evaporator at a 62 F wet bulb", "Evaporator",
            { { &Form1::ComboAirWetBulb, "62" }, { &Form1::ComboAirDryBulb, "75" },
                { &Form1::ComboTempOfFluidInCoil, "40" }, { &Form1::ComboRefrigerantType, "R-22" },
                { &Form1::ComboNumberOfTubesInSeries, "8" } } },
        { "a dry cooling coil", "Chilled Water",
            { { &Form1::ComboWetOrDry, "Dry" }, { &Form1::ComboAirWetBulb, "60" },
                { &Form1::ComboAirDryBulb, "80" }, { &Form1::ComboTempOfFluidInCoil, "45" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own: saving over another case's file would be asked about.
        const QString path = mFolder.file(QLatin1String(c.name) + ".coi");
        Pick(form->ComboTubeSpacingAndSize, "1 x .866        3/8");
        Pick(form->ComboCoilDutyType, QLatin1String(c.duty));
        Pick(form->ComboCoilSurface, "Flat");
        const std::pair<coils::CoilCombo * Form1::*, const char*> coil[]
            = { { &Form1::ComboNumberOfRows, "4" }, { &Form1::ComboFinHeight, "24" },
                  { &Form1::ComboFinLength, "36" }, { &Form1::ComboFinDensity, "10" },
                  { &Form1::ComboNumberofCircuitsinParallel, "8" }, { &Form1::ComboGalPerMin, "20" },
                  { &Form1::ComboTempOfFluidInCoil, "185" }, { &Form1::ComboAirDryBulb, "60" },
                  { &Form1::ComboMinFaceVelocity, "254" }, { &Form1::ComboMaxfaceVelocity, "254" } };
        for (const auto& [entry, text] : coil)
            (form->*entry)->setText(QLatin1String(text));
        for (const auto& [entry, text] : c.entries)
            (form->*entry)->setText(QLatin1String(text));
        form->CmdCalculate_Click();
        ASSERT_TRUE(form->calculationCompleted())
            << testing_support::messages().shownTexts().join('|').toStdString();
        const std::vector<double> rating = Rating();
        const QStringList saved = Texts();
        SaveAs(path);

        // Another design in the window, then the file opened and calculated.
        Pick(form->ComboTubeSpacingAndSize, "1 x 1             3/8");
        Pick(form->ComboCoilDutyType, "Steam");
        form->ComboSpecificHeat->setText("1");
        form->ComboAirWetBulb->setText("50");
        Open(path);
        EXPECT_EQ(Texts(), saved);
        form->CmdCalculate_Click();
        ASSERT_TRUE(form->calculationCompleted())
            << testing_support::messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(Rating(), rating);
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    }
}

TEST_F(JobFileTest, CancelledDialogsChangeAndWriteNothing)
{
    EnterChilledWaterCoil();
    const QStringList before = Texts();

    // "Save" right after start shows the dialog; cancelled, it writes nothing.
    form->MnuSave_Click();
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "save:Save Coil Project as:" }));
    EXPECT_TRUE(form->jobFileName().isEmpty());
    EXPECT_FALSE(coils::coilState().gSaveInPlace);
    EXPECT_TRUE(QDir(mFolder.path()).entryList({ "*.coi" }).isEmpty());

    const QString path = mFolder.file("kept.coi");
    SaveAs(path);
    const QByteArray written = ReadBytes(path);
    form->ComboFinLength->setText("30");
    form->MnuSaveAs_Click(); // cancelled
    EXPECT_EQ(ReadBytes(path), written);
    EXPECT_EQ(form->jobFileName(), path);

    form->MnuOpen_Click(); // cancelled
    QStringList expected = before;
    expected[form->entries().indexOf(form->ComboFinLength)] = "30";
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(form->windowTitle(), "Find Performance - Unsaved Design");
    EXPECT_EQ(form->jobFileName(), path);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(JobFileTest, AFileWithoutItsTwentyFourLinesIsRefusedByName)
{
    EnterChilledWaterCoil();
    const QStringList before = Texts();
    struct Case {
        const char* name;
        QStringList lines;
        int present;
    };
    QStringList full = coils::JobFileLines(form->DesignInputs());
    const Case cases[] = {
        { "empty", {}, 0 },
        { "cut after the options", full.mid(0, 18), 18 },
        { "one line short", full.mid(0, 23), 23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = mFolder.file(QString("%1.coi").arg(c.name));
        ASSERT_TRUE(platform::writeTextLines(path, c.lines));
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        Open(path);
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown().first().text,
            QString("%1 is not a coil job file: it holds %2 of the 24 lines of one.")
                .arg(QDir::toNativeSeparators(path))
                .arg(c.present));
        EXPECT_EQ(testing_support::messages().shown().first().caption, "Coils");
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(form->windowTitle(), "Find Performance - Unsaved Design");
        EXPECT_TRUE(form->jobFileName().isEmpty());
    }
    // A file that is not there.
    testing_support::messages().clear();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    Open(mFolder.file("gone.coi"));
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList({ "The coil job file " + QDir::toNativeSeparators(mFolder.file("gone.coi"))
            + " could not be opened." }));
}

TEST_F(JobFileTest, OptionLinesAndTheirTruthValues)
{
    coils::CoilDesignInputs inputs;
    inputs.OptCFMorFPM = 1;
    QStringList lines = coils::JobFileLines(inputs);
    EXPECT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[16], "False");
    EXPECT_EQ(lines[17], "True");

    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = { { "True", true }, { "FALSE", false }, { "-1", true }, { "0", false },
        { "", std::nullopt }, { "Yes", std::nullopt } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coils::TruthValue(c.text), c.value);
    }

    // Both items cleared by the file: neither is chosen afterwards.
    lines[16] = "False";
    lines[17] = "False";
    const QString path = mFolder.file("neither.coi");
    ASSERT_TRUE(platform::writeTextLines(path, lines));
    Open(path);
    EXPECT_FALSE(form->OptCFMorFPM[0]->isChecked());
    EXPECT_FALSE(form->OptCFMorFPM[1]->isChecked());
}

TEST_F(JobFileTest, NameWithoutExtensionGetsCoiAndAnExistingOneIsAskedAbout)
{
    EnterChilledWaterCoil();
    SaveAs(mFolder.file("unit7"));
    EXPECT_TRUE(QFile::exists(mFolder.file("unit7.coi")));
    EXPECT_EQ(form->jobFileName(), mFolder.file("unit7.coi"));

    const QByteArray written = ReadBytes(mFolder.file("unit7.coi"));
    form->ComboFinLength->setText("20");
    testing_support::messages().setNextAnswer(platform::ResultNo);
    SaveAs(mFolder.file("unit7"));
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown().first().text,
        QDir::toNativeSeparators(mFolder.file("unit7.coi")) + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes(mFolder.file("unit7.coi")), written);

    testing_support::messages().setNextAnswer(platform::ResultYes);
    SaveAs(mFolder.file("unit7"));
    EXPECT_TRUE(ReadBytes(mFolder.file("unit7.coi")).contains("\r\n20\r\n"));

    // The full name is asked about by the dialog alone: one question, then No keeps the file (the
    // dialog, open again, is cancelled) and Yes replaces it.
    for (const bool replace : { false, true }) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        testing_support::messages().clear();
        testing_support::dialogs().calls.clear();
        form->ComboFinLength->setText(replace ? "24" : "22");
        testing_support::dialogs().nextReplaceAnswers.push_back(replace);
        testing_support::dialogs().nextFileNames.push_back(mFolder.file("unit7.coi"));
        if (!replace)
            testing_support::dialogs().nextFileNames.push_back(QString());
        form->MnuSaveAs_Click();
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
        EXPECT_EQ(testing_support::dialogs().calls.filter("replace:"),
            QStringList { "replace:" + mFolder.file("unit7.coi") });
        EXPECT_TRUE(ReadBytes(mFolder.file("unit7.coi")).contains(replace ? "\r\n24\r\n" : "\r\n20\r\n"));
    }
}

// A save killed midway leaves its temporary file beside the job, named after it with ".~saving-"
// and six letters or digits more; the next save of the job clears it away, and leaves the user's other files
// be.
TEST_F(JobFileTest, SavingClearsTheTemporaryAKilledSaveLeftBesideTheJob)
{
    EnterChilledWaterCoil();
    auto plant = [this](const char* name) {
        QFile file(mFolder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Chilled Water\r\n0\r\n1 x .75");
    };
    plant("ahu-3.coi.~saving-KqPzRw");
    plant("ahu-3.coi.bak");
    SaveAs(mFolder.file("ahu-3.coi"));
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(QDir(mFolder.path()).entryList({ "ahu-3.coi*" }, QDir::Files, QDir::Name),
        QStringList({ "ahu-3.coi", "ahu-3.coi.bak" }));

    plant("ahu-3.coi.~saving-mNbVcX");
    form->ComboFinLength->setText("42");
    form->MnuSave_Click();
    EXPECT_TRUE(ReadBytes(mFolder.file("ahu-3.coi")).contains("\r\n42\r\n"));
    EXPECT_FALSE(QFileInfo::exists(mFolder.file("ahu-3.coi.~saving-mNbVcX")));
}

TEST_F(JobFileTest, FailedSavesShowTheErrorTextAndKeepTheName)
{
    EnterChilledWaterCoil();
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    ASSERT_TRUE(QDir(mFolder.path()).mkdir("taken.coi"));
    const Case cases[] = {
        { "folder missing", mFolder.file("no folder/a.coi"), "ERROR 76: That path doesn't exist." },
        { "a folder of that name", mFolder.file("taken.coi"), "ERROR 75 occurred." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        SaveAs(c.path);
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown().first().text, c.message);
        EXPECT_EQ(testing_support::messages().shown().first().caption, "Coils");
        EXPECT_EQ(testing_support::messages().shown().first().icon(), 0);
        EXPECT_FALSE(coils::coilState().gSaveInPlace);
        // The next "Save" tries the same file again, without a dialog.
        testing_support::dialogs().calls.clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        form->MnuSave_Click();
        EXPECT_TRUE(testing_support::dialogs().calls.isEmpty());
        EXPECT_EQ(testing_support::messages().shown().size(), 2);
    }

    const std::pair<int, const char*> texts[] = { { 52, "ERROR 52: Bad file name." },
        { 61, "ERROR 61: Disk Full" }, { 68, "ERROR 68: Drive D: not available." },
        { 450, "ERROR 450: Wrong number of arguments or invalid property assignment." },
        { 70, "ERROR 70 occurred." } };
    for (const auto& [number, text] : texts)
        EXPECT_EQ(coils::fileErrorMessage(number, "D"), text);
}

// The user's path on the demo program folder: a quick selection of a WQ 12 with 10% glycol at
// 150 F (specific heat 0.9683240095) and 12 gal/min at 874 CFM (254 FPM); the design window that
// holds it saved and opened again: it comes back with the glycol's specific heat and rates as it
// did.
TEST_F(CoilProgramTest, AQuickSelectionWithGlycolSavedAndReopenedRatesAsItDid)
{
    demodata::WriteCoilProgramFolder(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    Form3* quick = form3();
    Form1* design = form1();
    quick->OptCoil[3]->setChecked(true); // WQ 12
    quick->CmdNext1_Click();
    quick->OptSelectBasedOn[0]->setChecked(true); // CFM
    quick->txtSearchFor->setText("874");
    quick->CmdNext2_Click();
    quick->ComboGPM->setText("12");
    quick->ComboGlycol->setText("10");
    quick->ComboTempOfFluidInCoil->setText("150");
    quick->CmdCalculate_Click();
    ASSERT_TRUE(quick->ResultsCurrent()) << testing_support::messages().shownTexts().join('|').toStdString();
    testing_support::messages().clear();
    ASSERT_EQ(design->ComboSpecificHeat->text(), "0.9683240095");
    const coils::CoilEngineState& st = coils::coilState();
    ASSERT_EQ(vb::Format(st.gFaceVelocity[1], "####"), "254");
    const double rated = st.gCorrectedCapacity[1];

    const QString path = mFolder.file("wq12 glycol.coi");
    testing_support::dialogs().nextFileNames.push_back(path);
    design->MnuSaveAs_Click();
    // Another coil on the quick selector, then the saved one opened and calculated.
    quick->ComboGlycol->setText("0");
    quick->CmdCalculate_Click();
    testing_support::messages().clear();
    ASSERT_EQ(design->ComboSpecificHeat->text(), "1");
    // Water alone rates otherwise: a specific heat of 1 would not give the glycol's rating back.
    ASSERT_NE(st.gCorrectedCapacity[1], rated);
    testing_support::dialogs().nextFileNames.push_back(path);
    design->MnuOpen_Click();
    EXPECT_EQ(design->ComboSpecificHeat->text(), "0.9683240095");
    design->CmdCalculate_Click();
    ASSERT_TRUE(design->calculationCompleted())
        << testing_support::messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(st.gCorrectedCapacity[1], rated);
}

// A job file is Windows-1252: an entry holding a letter it has no byte for is named before any
// file is asked for, nothing is written and the entries keep what was typed.
TEST_F(JobFileTest, AnEntryTheFileCannotKeepIsNamedAndNothingIsWritten)
{
    EnterChilledWaterCoil();
    const QString path = mFolder.file("ahu-3.coi");
    SaveAs(path);
    const QByteArray saved = ReadBytes(path);
    ASSERT_FALSE(saved.isEmpty());
    testing_support::dialogs().calls.clear();

    form->ComboFinLength->setText("40\u00bd\u2033");
    const QString refusal = "The field " + form->EntryName(form->ComboFinLength)
        + " cannot hold \"\u2033\" (U+2033): the file keeps only the characters of Windows-1252.";
    for (QAction* save : { form->MnuSave, form->MnuSaveAs }) {
        SCOPED_TRACE(save->text().toStdString());
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        save->trigger();
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { refusal });
        EXPECT_TRUE(testing_support::dialogs().calls.isEmpty());
        EXPECT_EQ(ReadBytes(path), saved);
        EXPECT_EQ(form->ComboFinLength->text(), "40\u00bd\u2033");
        EXPECT_FALSE(coils::coilState().gSaveInPlace);
    }
}
