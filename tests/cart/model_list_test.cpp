// The workbench's model list (query, filters, shaft sizes, price list, choosing the model again)
// and the motor read from motorised model codes.

#include "cart/model_list.h"
#include "cart_window_fixture.h"
#include "demodata/price_bench_models.h"
#include "shell/text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// ---- motor of a model code ----

TEST(ModelMotorCode, DecodesEachFormOfTheMotorisedSeries)
{
    // Cases pair a model code with the fields expected back. phase equals phaseIn where no suffix
    // sets it, so the table mixes 0 and 1 going in. Volts is 0 where multi is true, as no single
    // voltage applies. The five-digit rows show why that form must win: the last four digits of
    // GFV08-100167 would read 1.67 in hundredths, while 00167 in thousandths gives 0.167.
    struct Case {
        const char* series;
        const char* model;
        uint8_t phaseIn;
        float hp;
        int volts;
        int phase;
        bool multi;
    } cases[] = {
        // "M": the four characters before it in hundredths, multi-voltage, three phase.
        { "MW", "MW12-0075M", 0, 0.75f, 0, 3, true },
        { "KTZ-D", "KTZ-D12-0100M", 1, 1.0f, 0, 3, true },
        // "P": 575 V, three phase.
        { "NG", "NG12-0075P", 0, 0.75f, 575, 3, false },
        { "MWV", "MWV18-0100P", 1, 1.0f, 575, 3, false },
        // No suffix: 115 V, the phase as passed in.
        { "RNG", "RNG13-0050", 0, 0.5f, 115, 0, false },
        { "MW", "MW12-0033", 1, 0.33f, 115, 1, false },
        // A letter after the digits is dropped once; the last four characters still count.
        { "NG", "NG10-0025H", 0, 0.25f, 115, 0, false },
        // Separator, one character, five digits: thousandths, overriding the suffix's reading.
        { "GFV", "GFV08-100167", 0, 0.167f, 115, 0, false },
        { "GFV", "GFV10-100333M", 0, 0.333f, 0, 3, true },
        { "KTZ-D", "KTZ-D10-100333M", 0, 0.333f, 0, 3, true },
        // Separator, one character, four digits: hundredths.
        { "MWV", "MWV14-10050M", 0, 0.5f, 0, 3, true },
        // A configuration letter pair before the separator changes nothing.
        { "MW", "MW12BGS-0033", 0, 0.33f, 115, 0, false },
        // An empty code reads no horsepower and does not fail.
        { "NG", "", 0, 0.0f, 115, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ModelMotorCode code;
        code.Series = QString::fromLatin1(c.series);
        code.Model = QString::fromLatin1(c.model);
        code.Phase = c.phaseIn;
        code.MultiVoltage = !c.multi; // the decoder sets it either way
        // The result tells whether the series is motorised, not whether a horsepower was found:
        // the empty code returns true as well, with 0 HP.
        EXPECT_TRUE(DecodeModelMotorCode(code));
        EXPECT_TRUE(code.IsMotorised);
        EXPECT_FLOAT_EQ(code.MotorHp, c.hp);
        EXPECT_EQ(code.Volts, c.volts);
        EXPECT_EQ(code.Phase, c.phase);
        EXPECT_EQ(code.MultiVoltage, c.multi);
    }
}

TEST(ModelMotorCode, OtherSeriesAreNotDecodedAndKeepTheirFields)
{
    // Exact and case-sensitive: "mw" and "KTZ" are not motorised series.
    for (const char* series : { "mw", "KTZ", "GK", "MW ", "" }) {
        SCOPED_TRACE(series);
        ModelMotorCode code;
        code.Series = QString::fromLatin1(series);
        // This code would decode under "MW", so the series alone can be the reason for refusing
        // it. The horsepower, volts and phase set below differ from the 0.75, 0 and 3 it would
        // give, so an unwanted write shows up.
        code.Model = QStringLiteral("MW12-0075M");
        code.MotorHp = 7.5f;
        code.Volts = 230;
        code.Phase = 1;
        code.MultiVoltage = true;
        // Starts true to prove that a refusal clears this flag, the one field it does change.
        code.IsMotorised = true;
        EXPECT_FALSE(DecodeModelMotorCode(code));
        EXPECT_FALSE(code.IsMotorised);
        EXPECT_FLOAT_EQ(code.MotorHp, 7.5f);
        EXPECT_EQ(code.Volts, 230);
        EXPECT_EQ(code.Phase, 1);
        EXPECT_TRUE(code.MultiVoltage);
    }
}

// Checks the decoder against the catalogue's own columns. The tolerance of 0.004 lets 0.333 pass
// for 0.33 but is still narrower than one hundredth, the smallest step of the four-digit form.
TEST(ModelMotorCode, EveryDemoModelOfTheSixSeriesDecodesToItsMaximumHp)
{
    testing_support::TempFolder temp;
    // The test stops here if the copy could not be opened, because the loop goes straight to
    // gPriceDb.
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    int decoded = 0;
    for (const QSqlRecord& r : gPriceDb->rows(QStringLiteral("select * from [Blowers]"))) {
        ModelMotorCode code;
        code.Series = r.value(QStringLiteral("Series")).toString();
        code.Model = r.value(QStringLiteral("Model")).toString();
        if (!demodata::MotorisedBenchSeries().contains(code.Series)) {
            EXPECT_FALSE(DecodeModelMotorCode(code));
            continue;
        }
        // Holds for the whole motorised series, including models whose code carries no motor
        // reading to compare; those are skipped just below.
        EXPECT_TRUE(DecodeModelMotorCode(code));
        if (!demodata::MotorCodedModels().contains(code.Model))
            continue;
        SCOPED_TRACE(code.Model.toStdString());
        // The catalogue's 1/3 HP is 0.33; the five-digit form reads it as 0.333.
        EXPECT_NEAR(code.MotorHp, r.value(QStringLiteral("Maximum HP")).toDouble(), 0.004);
        // Only "three phase or not" is compared: a code without a suffix keeps whatever phase the
        // struct started with, and the decoder has nothing to set it from.
        EXPECT_EQ(code.Phase == 3, r.value(QStringLiteral("Phase1")).toInt() == 0);
        ++decoded;
    }
    // A coded model absent from the table is never visited by the loop, so the count is what
    // reveals it.
    EXPECT_EQ(decoded, demodata::MotorCodedModels().size());
}

// ---- the model list's query ----

TEST(ModelListQuery, ConditionsFollowTheFiltersInTheirOrder)
{
    // Index 0 means no condition for either filter. Phase 1, 2 and 3 pick the columns Phase1,
    // Phase3_208 and Phase3_575. A sub-group is bound as its index less one, so 1 gives SubModel 0
    // and 4 gives SubModel 3.
    struct Case {
        int phase;
        int subGroup;
        bool canada;
        const char* sql;
        QVariantList params;
    } cases[] = {
        { 1, 1, false,
            "Select * from [Blowers] where [Series]=? and  [Phase1] and  [SubModel]=? and [US] order by "
            "[Model], "
            "[Shaft Diameter]",
            { "MW", 0 } },
        { 0, 0, false, "Select * from [Blowers] where [Series]=? and [US] order by [Model], [Shaft Diameter]",
            { "MW" } },
        { 2, 0, true,
            "Select * from [Blowers] where [Series]=? and  [Phase3_208] and [Canada] order by [Model], "
            "[Shaft Diameter]",
            { "MW" } },
        { 3, 0, false,
            "Select * from [Blowers] where [Series]=? and  [Phase3_575] and [US] order by [Model], "
            "[Shaft Diameter]",
            { "MW" } },
        { 0, 4, true,
            "Select * from [Blowers] where [Series]=? and  [SubModel]=? and [Canada] order by [Model], "
            "[Shaft Diameter]",
            { "MW", 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const SqlCondition query
            = BuildModelListQuery({ QStringLiteral("MW"), c.phase, c.subGroup, c.canada });
        // The text is compared character by character, including the double space before a
        // filter's condition.
        EXPECT_EQ(query.text, QString::fromLatin1(c.sql));
        // The placeholders are positional, so the values must come in the order of the conditions:
        // series first, then sub-model.
        EXPECT_EQ(query.values, c.params);
    }
}

TEST(ModelListQuery, ItemTextShowsTheShaftOnlyWhenListedAndKnown)
{
    // The code is trimmed on both sides before the shaft is added, and 1.1875 becomes 1-3/16. A
    // diameter of 0 counts as unknown and adds nothing, even with shafts listed.
    EXPECT_EQ(ModelListItemText(QStringLiteral(" 785-12 "), 1.1875, true), QStringLiteral("785-12:  1-3/16"));
    EXPECT_EQ(ModelListItemText(QStringLiteral("785-12"), 1.1875, false), QStringLiteral("785-12"));
    EXPECT_EQ(ModelListItemText(QStringLiteral("785-12 "), 0, true), QStringLiteral("785-12"));
}

// ---- the window's list ----

class ModelListTest : public testing_support::CartWindowTest {
protected:
    // Null until SetUp has loaded the cart. The helpers below use it unchecked.
    frmCart* form = nullptr;

    void SetUp() override
    {
        CartWindowTest::SetUp();
        form = loadCart(addProject());
        form->createModelListControls();
    }

    void chooseSeries(const QString& series)
    {
        // Keeps the series handler from running while the box is rebuilt, so a test decides itself
        // when the list is filled, after its filters are set.
        const QSignalBlocker blocker(form->cboSeries);
        form->cboSeries->clear();
        form->cboSeries->addItem(series);
        form->cboSeries->setCurrentIndex(0);
    }

    // Keeps the order of the box, so comparing the result with a list also checks the sorting.
    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < form->cboList->count(); ++i)
            items << form->cboList->itemText(i);
        return items;
    }

    // Matches the whole text, case included, and gives -1 when absent. With shafts listed, the
    // shaft part belongs to the text to look for.
    int indexOf(const QString& model) const { return form->cboList->findText(model); }
};

TEST_F(ModelListTest, FiltersNarrowTheListOnlyWhileShown)
{
    chooseSeries(QString::fromLatin1(demodata::kWallSeries));
    form->cboPhase->show();
    form->cboSubGroups->show();
    struct Case {
        int phase;
        int subGroup;
        QStringList models;
    } cases[] = {
        { 0, 0,
            { "MW12-0033", "MW12-0050M", "MW12BGS-0033", "MW12RJB-0033", "MW12RJS-0033",
                demodata::kUsOnlyModel } },
        { 1, 0, { "MW12-0033", "MW12BGS-0033", "MW12RJB-0033", "MW12RJS-0033" } },
        { 2, 0, { "MW12-0050M", demodata::kUsOnlyModel } },
        { 3, 0, {} }, // the 575 V model is sold in Canada only
        { 1, 1, { "MW12-0033" } },
        { 1, 3, { "MW12RJS-0033" } },
        { 0, 4, { "MW12RJB-0033" } },
    };
    for (const Case& c : cases) {
        // Phase in the tens, sub-group in the units: 13 is phase 1 with sub-group 3.
        SCOPED_TRACE(c.phase * 10 + c.subGroup);
        form->cboPhase->setCurrentIndex(c.phase);
        form->cboSubGroups->setCurrentIndex(c.subGroup);
        // Setting an index that is already current emits no signal, so the refill is called
        // outright and not left to the filters' handlers.
        form->FillModelList();
        EXPECT_EQ(listed(), c.models);
    }
    // Hidden filters add no condition, whatever their index.
    form->cboPhase->hide();
    form->cboSubGroups->hide();
    // Phase 3 gave an empty list above, so a condition leaking from the hidden box would show at
    // once against the six models expected.
    form->cboPhase->setCurrentIndex(3);
    form->cboSubGroups->setCurrentIndex(2);
    form->FillModelList();
    EXPECT_EQ(listed().size(), 6);
    for (int i = 0; i < form->cboList->count(); ++i)
        EXPECT_GT(form->cboList->itemData(i).toInt(), 0);
}

TEST_F(ModelListTest, ThePriceListInUseDecidesTheCountryColumn)
{
    chooseSeries(QString::fromLatin1(demodata::kWallSeries));
    form->cboPhase->hide();
    form->cboSubGroups->hide();
    // The price list is read when the list is filled, so each change of it is followed by a
    // refill.
    gCanadaPricing = true;
    form->FillModelList();
    EXPECT_TRUE(listed().contains(QString::fromLatin1(demodata::kCanadaOnlyModel)));
    EXPECT_FALSE(listed().contains(QString::fromLatin1(demodata::kUsOnlyModel)));
    gCanadaPricing = false;
    form->FillModelList();
    EXPECT_FALSE(listed().contains(QString::fromLatin1(demodata::kCanadaOnlyModel)));
    EXPECT_TRUE(listed().contains(QString::fromLatin1(demodata::kUsOnlyModel)));
}

TEST_F(ModelListTest, TheChosenModelIsChosenAgainWhileStillListed)
{
    chooseSeries(QString::fromLatin1(demodata::kWallSeries));
    form->cboPhase->show();
    form->cboSubGroups->hide();
    form->cboPhase->setCurrentIndex(0);
    form->FillModelList();
    // A refill chooses nothing by itself.
    EXPECT_EQ(form->cboList->currentIndex(), -1);
    form->cboList->setCurrentIndex(indexOf(QStringLiteral("MW12BGS-0033")));
    const int32_t id = form->cboList->currentData().toInt();
    // Emptied so that the description found later can only come from the model being chosen again.
    form->txtBlowerDescription->clear();

    QSignalSpy chosen(form->cboList, &QComboBox::currentIndexChanged);
    // The filter's own handler refills the list.
    form->cboPhase->setCurrentIndex(1);
    ASSERT_EQ(form->cboList->currentIndex(), indexOf(QStringLiteral("MW12BGS-0033")));
    // The index check alone would also hold if the model were gone, with -1 on both sides; the id
    // rules that out.
    EXPECT_EQ(form->cboList->currentData().toInt(), id);
    // Choosing it again runs the model-chosen handling once.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(form->txtBlowerDescription->text(),
        QStringLiteral("MW-12 wall exhaust fan with cabinet backguard and shutter, 1/3 HP 115 V"));

    // A filter that drops it leaves the list without a choice.
    form->cboPhase->setCurrentIndex(2);
    // MW12BGS-0033 is a single-phase model, so the 208 V three-phase filter drops it while other
    // models stay listed.
    EXPECT_EQ(form->cboList->currentIndex(), -1);
    EXPECT_FALSE(listed().isEmpty());
}

TEST_F(ModelListTest, ShaftSizesAreListedForSeriesThatShowThem)
{
    const QString model = demodata::TwoShaftModel();
    ASSERT_FALSE(model.isEmpty());
    const QList<QSqlRecord> rows = gPriceDb->rows(
        QStringLiteral(
            "select [Series], [Shaft Diameter] from [Blowers] where [Model]=? order by [Shaft Diameter]"),
        { model });
    // Sorted by diameter, so the first row is the thinner shaft and the second the heavier.
    ASSERT_EQ(rows.size(), 2);
    chooseSeries(rows.first().value(0).toString());
    form->cboPhase->hide();
    form->cboSubGroups->hide();
    form->chkMultiShaftSeries->setChecked(true);
    form->FillModelList();
    const QString thin = model + QStringLiteral(":  ") + InchesToFraction(rows[0].value(1).toDouble());
    const QString heavy = model + QStringLiteral(":  ") + InchesToFraction(rows[1].value(1).toDouble());
    // Needed before the next check: a missing thin entry gives -1, and -1 + 1 would match a heavy
    // entry at index 0.
    ASSERT_GE(indexOf(thin), 0);
    EXPECT_EQ(indexOf(heavy), indexOf(thin) + 1);

    form->chkMultiShaftSeries->setChecked(false);
    form->FillModelList();
    // Without shafts the two rows have the same text, yet both stay in the list and are not
    // merged.
    EXPECT_EQ(listed().count(model), 2);
}

TEST_F(ModelListTest, ModelsWithoutAShaftShowTheirCodeAlone)
{
    chooseSeries(QStringLiteral("RNG"));
    form->chkMultiShaftSeries->setChecked(true);
    form->FillModelList();
    EXPECT_EQ(listed(), QStringList({ "RNG13-0050", "RNG15-0075M" }));
}

TEST_F(ModelListTest, NoSeriesLeavesTheListAndAQuotedSeriesIsAValue)
{
    {
        // Filled in code: the series and model handlers must not run on the way.
        const QSignalBlocker series(form->cboSeries);
        const QSignalBlocker models(form->cboList);
        form->cboSeries->clear();
        form->cboList->clear();
        form->cboList->addItem(QStringLiteral("kept"), 7);
    }
    // The blockers ended with the block above. With no series chosen the fill returns before
    // touching the list, so the old entry stays.
    form->FillModelList();
    EXPECT_EQ(listed(), QStringList({ "kept" }));

    // Spliced into the SQL, this text would close the quote and match every row. Bound as a value
    // it is merely a series that no model has, and the list is emptied.
    chooseSeries(QStringLiteral("MW' or 1=1 or '"));
    form->FillModelList();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(ModelListTest, AFailingQueryReachesTheCallerAndLeavesTheList)
{
    chooseSeries(QString::fromLatin1(demodata::kWallSeries));
    form->FillModelList();
    const QStringList before = listed();
    ASSERT_FALSE(before.isEmpty());
    // A choice is made first so that its survival can be checked along with the entries.
    form->cboList->setCurrentIndex(0);
    gPriceDb->execute(QStringLiteral("alter table [Blowers] rename to [Blowers Old]"));
    // EXPECT and not ASSERT, so that a failure here still reaches the line that renames the table
    // back. The query has to succeed before the list is cleared, which is why the entries and the
    // choice outlast the error.
    EXPECT_THROW(form->FillModelList(), platform::DbError);
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(form->cboList->currentIndex(), 0);
    gPriceDb->execute(QStringLiteral("alter table [Blowers Old] rename to [Blowers]"));
    // No fan left on the bench for the window's closing.
    form->cboList->setCurrentIndex(-1);
}

// The window's own method must agree with the table of codes above: 0100 before the M reads as
// 1.00 HP, multi-voltage.
TEST_F(ModelListTest, TheWindowDecodesThroughTheSameRules)
{
    ModelMotorCode code;
    code.Series = QStringLiteral("MWV");
    code.Model = QStringLiteral("MWV18-0100M");
    EXPECT_TRUE(form->DecodeMotorisedModel(code));
    EXPECT_FLOAT_EQ(code.MotorHp, 1.0f);
    EXPECT_TRUE(code.MultiVoltage);
}

} // namespace
