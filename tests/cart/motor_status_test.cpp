// The motor picked from the ticked motor lines, its captions, the "Motor/Drives" node, the
// status label and the mounting notices; the frame conditions of the motor queries.

#include "motor_fixture.h"

#include "cart/motor_query.h"
#include "platform/message_service.h"

#include <QLineEdit>
#include <QLocale>

using namespace testing_support;

namespace {

// Only the first frame of a pair is a valid key, because the tree's frame lines carry that number:
// 143 stands for the line captioned "143/145". The condition widens it to both frames, so a motor
// stored under 145 is still found from the 143 line.
TEST(FrameFilterSql, FramePairsAsBoundConditions)
{
    // The number of "?" marks in the text has to equal the number of values, in the same order.
    // The values are strings, not integers, since the fixture catalogue stores the frame as text
    // too.
    struct Case {
        int16_t frame;
        const char* text;
        QVariantList values;
    } cases[] = {
        { 48, "[Frame]=?", { "48" } },
        { 56, "[Frame]=?", { "56" } },
        { 143, "([Frame]=? or [Frame]=?)", { "143", "145" } },
        { 182, "([Frame]=? or [Frame]=?)", { "182", "184" } },
        { 213, "([Frame]=? or [Frame]=?)", { "213", "215" } },
        { 254, "([Frame]=? or [Frame]=?)", { "254", "256" } },
        { 284, "([Frame]=? or [Frame]=?)", { "284", "286" } },
        { 324, "([Frame]=? or [Frame]=?)", { "324", "326" } },
        // The second frame of a pair, no frame and unknown frames: no condition.
        { 145, "", {} },
        { 326, "", {} },
        { 0, "", {} },
        { 364, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const SqlCondition condition = FrameFilterSql(c.frame);
        EXPECT_EQ(condition.text, QLatin1String(c.text));
        EXPECT_EQ(condition.values, c.values);
    }
}

// A column name cannot be bound to a "?" the way a value can, so it has to go into the query text
// itself. These functions therefore return a bracketed name for a known choice and an empty string
// for everything else, and callers must treat the empty string as "no such column".
TEST(MotorQuery, ChoicesOutsideTheFixedListsNeverBecomeColumns)
{
    EXPECT_EQ(MotorTypeColumn(QStringLiteral("TEFC")), QStringLiteral("[TEFC]"));
    EXPECT_EQ(MotorPhaseColumn(QStringLiteral("3 Phase")), QStringLiteral("[3 Phase]"));
    EXPECT_EQ(MotorVoltsColumn(460), QStringLiteral("[460]"));
    EXPECT_EQ(PriceColumn(QStringLiteral("Canada Price")), QStringLiteral("[Canada Price]"));
    // Each name fails for a different reason: nothing chosen, text that would close the bracket
    // early, a real [Motors] column that is not a motor type, and a known type in the wrong case
    // with a trailing blank.
    for (const char* name : { "", "TEFC] or 1=1 or [ODP", "Part Number", "tefc " })
        EXPECT_TRUE(MotorTypeColumn(QLatin1String(name)).isEmpty()) << name;
    EXPECT_TRUE(MotorPhaseColumn(QStringLiteral("2 Phase")).isEmpty());
    EXPECT_TRUE(MotorVoltsColumn(0).isEmpty());
    EXPECT_TRUE(MotorVoltsColumn(380).isEmpty());
    EXPECT_TRUE(PriceColumn(QStringLiteral("Net Weight")).isEmpty());
    // The other choices here are all valid, so the price column alone must cause the exception.
    // The query is refused outright instead of being built without a price.
    EXPECT_THROW(MotorSelectionSql({ QStringLiteral("TEFC"), QStringLiteral("3 Phase"), 1, 230, 143, 1750 },
                     QStringLiteral("Net Weight"), {}, {}),
        std::invalid_argument);
}

TEST(MotorQuery, HorsepowerComparedAsItsSevenDigitText)
{
    EXPECT_EQ(MotorHpParameter(0.167f), 0.167);
    EXPECT_EQ(MotorHpParameter(0.33f), 0.33);
    // 7.5 is exact in binary, so it would match even without the detour through text; it checks
    // that the detour does no harm.
    EXPECT_EQ(MotorHpParameter(7.5f), 7.5);
}

// Replaces the demo motors with a small catalogue in which a dropped query condition changes the
// motor found. The tests tick lines of the hand-built branch, run the status update and compare
// the form's fields, the tree items and the visible nodes, which hold their texts separately.
class MotorStatusTest : public MotorBenchTest {
protected:
    void SetUp() override
    {
        MotorBenchTest::SetUp();
        // For TEFC, three phase, 1 HP, frame 143, 230 V and 1750 RPM the expected motor is
        // T3-1-STD at 600. Cheaper rows differ in one respect each: 3450 RPM at 570, frame 56 at
        // 580, trivoltage at 400. Losing the condition on speed, frame or trivoltage would pick
        // one of them, so keep these prices in this order when adding rows.
        setMotors({
            { "T3-1-STD", 1, "TEFC", 3, "143", "230/460", { 230, 460 }, false, 1750, 600 },
            // Same price, premium efficiency: the standard motor comes first.
            { "T3-1-PE", 1, "TEFC", 3, "145", "230/460", { 230, 460 }, false, 1750, 600, true },
            { "T3-1-DEAR", 1, "TEFC", 3, "143", "230/460", { 230, 460 }, false, 1750, 650 },
            { "T3-1-3450", 1, "TEFC", 3, "143", "230/460", { 230, 460 }, false, 3450, 570 },
            { "T3-1-1200", 1, "TEFC", 3, "145", "230/460", { 230, 460 }, false, 1200, 840 },
            { "T3-1-56", 1, "TEFC", 3, "56", "230/460", { 230, 460 }, false, 1750, 580 },
            { "T3-1-TRI", 1, "TEFC", 3, "143", "208-230/460", { 208, 230, 460 }, true, 1750, 400 },
            { "T3-20", 20, "TEFC", 3, "256", "460", { 460 }, false, 1750, 3280 },
            { "T3-25", 25, "TEFC", 3, "324", "460", { 460 }, false, 1750, 0 },
            { "T1-16", 0.167, "TEFC", 1, "48", "115", { 115 }, false, 1750, 280 },
            { "T1-13", 0.33, "TEFC", 1, "48", "115", { 115 }, false, 1750, 330 },
        });
    }

    // Reads the text on the visible node. It can differ from the item's Caption, because the price
    // is added to the node only.
    QString motorNodeText() const { return form->pvTree->text(node(gTreeMarkers.MotorLine)); }
    QColor motorNodeColour() const { return form->pvTree->foreColor(node(gTreeMarkers.MotorLine)); }
    QColor labelColour() const { return form->lblMotorStatus->palette().color(QPalette::WindowText); }
    // Returns the group headings in the order horsepower, phase, type, volts, frame, speed, which
    // is not their order in the tree; expected lists must follow it.
    QStringList headCaptions() const
    {
        QStringList captions;
        for (int head : { gTreeMarkers.MotorHpLine, gTreeMarkers.MotorPhaseLine, gTreeMarkers.MotorTypeLine,
                 gTreeMarkers.MotorVoltsLine, gTreeMarkers.MotorFrameLine, gTreeMarkers.MotorRpmLine }) {
            captions << gTreeItems[head].Caption;
            // Checks on the way that node and item agree. A fatal ASSERT cannot be used here,
            // since it needs a function returning void.
            EXPECT_EQ(form->pvTree->text(node(head)), gTreeItems[head].Caption);
        }
        return captions;
    }
};

TEST_F(MotorStatusTest, WithoutMotorBranchOrLinesNothingChanges)
{
    buildMotorBranch();
    form->lblMotorStatus->setText(QStringLiteral("before"));
    // -1 marks a tree without a motor branch. The lines themselves are still there, so the marker
    // alone must stop the update.
    gTreeMarkers.MotorLine = -1;
    form->UpdateMotorStatus();
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("before"));

    // Building again sets the motor marker back to a real line, so that the empty line count is
    // now the only reason to do nothing. The part number must survive as well as the label.
    buildMotorBranch();
    gTreeItemCount = 0;
    form->mMotorPartNumber = QStringLiteral("KEEP");
    form->UpdateMotorStatus();
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("before"));
    EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("KEEP"));
}

TEST_F(MotorStatusTest, MotorLineUncheckedShowsTheBareCaptionsInRed)
{
    buildMotorBranch();
    form->UpdateMotorStatus();
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));
    EXPECT_EQ(labelColour(), QColor(Qt::red));
    EXPECT_EQ(motorNodeText(), QStringLiteral("Motor/Drives [Click box to add motor]"));
    EXPECT_EQ(motorNodeColour(), QColor(Qt::red));
    EXPECT_EQ(headCaptions(),
        QStringList(
            { "Motor HP", "Motor Phase", "Motor Type", "Motor Volts", "Motor Frame Size", "Motor RPM" }));

    // A suggested motor and a rated duty.
    form->mSuggestedMotorHp = 7.5;
    // The rated duty changes the horsepower heading even while Motor/Drives is unticked; the
    // suggested horsepower goes into the motor node's text instead.
    form->txtWorkBenchHP->setText(QStringLiteral("3.42"));
    // Uses setTicked, not tick, so that only the status update runs and the choice rules do not.
    // The type is then recorded in mMotorType although its heading stays bare, because
    // Motor/Drives itself is not ticked.
    setTicked(lineOf("Motor Type", "TEFC"));
    form->UpdateMotorStatus();
    EXPECT_EQ(motorNodeText(), QStringLiteral("Motor/Drives [Click box to add motor 7.5 HP suggested]"));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorHpLine].Caption, QStringLiteral("Motor HP for 3.42 bhp: "));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorTypeLine].Caption, QStringLiteral("Motor Type"));
    EXPECT_EQ(form->mMotorType, QStringLiteral("TEFC"));
}

TEST_F(MotorStatusTest, CompleteChoicePricesTheCheapestMotor)
{
    buildMotorBranch();
    tick(gTreeMarkers.MountingLine);
    // The mounting was ticked beforehand, so the label below has to mention it. Each tick inside
    // chooseMotor already runs the status update, so the results can be read straight away.
    chooseMotor("TEFC", "3 Phase", 1, 143, 230, 1750);
    EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("T3-1-STD"));
    const QString caption
        = QStringLiteral("Motor/Drives: TEFC 1 HP 3 Phase  Fr 143/145  230/460 volts [T3-1-STD]");
    // The motor caption shows the voltage text of the catalogue row, "230/460", while the volts
    // heading further down shows the single voltage ticked, 230.
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption, caption);
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].ListPrice, Currency::fromDouble(600));
    // The price is appended to the node after the caption; the item keeps the bare caption and the
    // price in ListPrice.
    EXPECT_EQ(motorNodeText(), caption + QStringLiteral(":  $600.00"));
    EXPECT_EQ(motorNodeColour(), QColor(Qt::black));
    // Drives not priced (no fan speed) while the mounting is ticked.
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Call for Drives & Mounting Quote!"));
    EXPECT_EQ(labelColour(), QColor(Qt::black));
    EXPECT_EQ(headCaptions(),
        QStringList({ "Motor HP: 1 HP", "Motor Phase: 3 Phase", "Motor Type: TEFC", "Motor Volts: 230 volts",
            "Motor Frame Size: 143/145", "Motor RPM: 1750" }));
    EXPECT_TRUE(messages().shown().isEmpty());

    // With a duty rated the heading carries the BHP, and the colon stands twice.
    form->txtWorkBenchHP->setText(QStringLiteral("3.42"));
    form->UpdateMotorStatus();
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorHpLine].Caption, QStringLiteral("Motor HP for 3.42 bhp: : 1 HP"));

    // Unticking the mounting: not mounted, on two lines.
    setTicked(gTreeMarkers.MountingLine, false);
    // With the drives still unpriced, the mounting tick alone decides between asking for a quote
    // and reporting the motor as included but not mounted.
    form->UpdateMotorStatus();
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives included\r\n(NOT Mounted)"));
}

TEST_F(MotorStatusTest, QueryPerSpeedAndFrame)
{
    // With no speed ticked the result is still T3-1-STD at 600, although the 3450 RPM motor costs
    // only 570, so a missing speed does not mean any speed. The 1200 RPM row finds a motor stored
    // under frame 145 from the 143 line.
    struct Case {
        int rpm; // 0: never chosen
        int frame;
        const char* part;
        const char* frameCaption;
    } cases[] = {
        { 0, 143, "T3-1-STD", "Motor Frame Size: 143/145" },
        { 1750, 143, "T3-1-STD", "Motor Frame Size: 143/145" },
        { 3450, 143, "T3-1-3450", "Motor Frame Size: 143/145" },
        { 1200, 143, "T3-1-1200", "Motor Frame Size: 143/145" },
        { 1750, 56, "T3-1-56", "Motor Frame Size: 56" },
        // No motor of the frame: nothing found.
        { 1750, 182, "", "Motor Frame Size: 182/184" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rpm) + " " + std::to_string(c.frame));
        // A fresh branch for each case, so that no tick from the case before takes part in the
        // choice.
        buildMotorBranch();
        chooseMotor("TEFC", "3 Phase", 1, c.frame, 230, c.rpm);
        EXPECT_EQ(form->mMotorPartNumber, QLatin1String(c.part));
        EXPECT_EQ(gTreeItems[gTreeMarkers.MotorFrameLine].Caption, QLatin1String(c.frameCaption));
        // Without a speed the caption is incomplete, yet the motor is priced.
        if (c.rpm == 0)
            EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption,
                QStringLiteral("Motor/Drives: Selection Incomplete 230/460 volts [T3-1-STD]"));
        // A complete choice without a matching motor leaves the node black and without a price,
        // while the label says that nothing is included. Red is kept for an unticked or incomplete
        // choice, as when the frame is missing.
        if (QLatin1String(c.part).isEmpty()) {
            EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));
            EXPECT_EQ(motorNodeColour(), QColor(Qt::black));
            EXPECT_EQ(motorNodeText(), gTreeItems[gTreeMarkers.MotorLine].Caption);
        }
    }
}

TEST_F(MotorStatusTest, FrameCaptionsAndPairs)
{
    buildMotorBranch();
    // A frame of 0 makes chooseMotor skip the frame tick, so the form holds every choice but that
    // one.
    chooseMotor("TEFC", "3 Phase", 20, 0, 460, 1750);
    // All but the frame: a complete caption with no frame, no query, red.
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption,
        QStringLiteral("Motor/Drives: TEFC 20 HP 3 Phase  Fr 0 "));
    EXPECT_EQ(form->mMotorPartNumber, QString());
    EXPECT_EQ(motorNodeColour(), QColor(Qt::red));
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));

    // The 20 HP motor is stored under frame 256, the second of its pair, and must be found from
    // the line for 254.
    tick(frameLine(254));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption,
        QStringLiteral("Motor/Drives: TEFC 20 HP 3 Phase  Fr 254/256  460 volts [T3-20]"));
    // The 25 HP motor sits in frame 324, so the frame has to move with the horsepower. The volts
    // are ticked again last, so that the choice is complete whatever the two ticks before left
    // standing.
    tick(hpLine(25));
    tick(frameLine(324));
    tick(voltsLine(460));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption,
        QStringLiteral("Motor/Drives: TEFC 25 HP 3 Phase  Fr 324/326  460 volts [T3-25]"));
}

TEST_F(MotorStatusTest, SmallMotorsFoundAtTheirStoredHorsepowerWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back at the end.
    const QLocale saved;
    // German writes a decimal comma. Horsepower formatted through the default locale would read
    // "0,33", which would spoil the caption and any comparison made through text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The two captions differ in form: 0.167 is shown as the fraction 1/6, but 0.33 as the decimal
    // 0.33, even though the tree line for it reads "1/3 HP".
    struct Case {
        float hp;
        const char* part;
        const char* hpText;
    } cases[] = { { 0.167f, "T1-16", "1/6" }, { 0.33f, "T1-13", "0.33" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        buildMotorBranch();
        chooseMotor("TEFC", "1 Phase", c.hp, 48, 115, 1750);
        EXPECT_EQ(form->mMotorPartNumber, QLatin1String(c.part));
        EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].Caption,
            QStringLiteral("Motor/Drives: TEFC %1 HP 1 Phase  Fr 48  115 volts [%2]")
                .arg(QLatin1String(c.hpText), QLatin1String(c.part)));
    }
    // The default locale belongs to the whole process, so later tests would inherit German. The
    // checks in the loop are non-fatal, so a failed one still gets here.
    QLocale::setDefault(saved);
}

TEST_F(MotorStatusTest, MotorWithoutPriceCallsForAQuote)
{
    buildMotorBranch();
    tick(gTreeMarkers.MountingLine);
    // T3-25 has a price of 0 in the catalogue. The motor counts as found, with its part number
    // kept, but a zero price is treated as unknown and not as free.
    chooseMotor("TEFC", "3 Phase", 25, 324, 460, 1750);
    EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("T3-25"));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MotorLine].ListPrice, Currency());
    EXPECT_EQ(motorNodeText(), gTreeItems[gTreeMarkers.MotorLine].Caption);
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Call for Motor, Drives and Mounting Quote!"));
    // On a direct-drive series the same missing prices ask for the motor only, without drives or
    // mounting.
    form->mDirectDriveSeries = true;
    form->UpdateMotorStatus();
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Call for Motor Quote!"));
}

TEST_F(MotorStatusTest, StatusTextByPricesAndOverrides)
{
    // The prices are handed to MotorStatusText directly, so no catalogue query takes part. A price
    // of 0 means not priced, and an empty notice means that no message may appear.
    struct Case {
        double motor;
        double drives;
        bool notAssembled;
        bool directDrive;
        int mounting; // -1 none, 0 unticked, 1 ticked
        const char* rpm;
        const char* label;
        const char* notice;
    } cases[] = {
        { 600, 300, true, false, 1, "1200", "Motor/Drives included (unmounted to prevent damage)", "" },
        { 600, 300, false, false, 1, "1200", "Motor/Drives included (Mounted)", "" },
        { 600, 300, false, false, 0, "1200", "Motor/Drives included (Mounted)", "" },
        { 0, 0, false, false, 1, "1200", "Call for Motor, Drives and Mounting Quote!", "" },
        { 0, 0, false, true, 1, "1200", "Call for Motor Quote!", "" },
        { 600, 0, false, false, 1, "1200", "Call for Drives & Mounting Quote!", "" },
        { 600, 0, false, true, 1, "", "Call for Drives & Mounting Quote!", "" },
        { 0, 300, false, false, 1, "1200", "Call for Motor Quote!", "" },
        // The mounting unticked and no drives priced.
        { 600, 0, false, false, 0, "1200", "Motor/Drives included\r\n(NOT Mounted)", "" },
        // No mounting line on a belt-drive model and no drives priced: a notice when a fan speed
        // is known.
        { 600, 0, false, false, -1, "1200", "Motor included\r\n(Drives Not Priced)",
            "Please call Brulex to price these Drives." },
        { 600, 0, false, false, -1, "", "Motor included\r\n(Drives Not Priced)", "" },
        { 600, 0, false, true, -1, "1200", "Call for Drives & Mounting Quote!", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MotorBranchShape shape;
        // A mounting of -1 builds the branch without the line, which leaves the mounting marker at
        // -1; 0 and 1 both build it and differ only in the tick.
        shape.mounting = c.mounting >= 0;
        buildMotorBranch(shape);
        if (c.mounting == 1)
            setTicked(gTreeMarkers.MountingLine);
        form->mPlatformNotAssembled = c.notAssembled;
        form->mDirectDriveSeries = c.directDrive;
        form->txtWorkBenchRPM->setText(QLatin1String(c.rpm));
        messages().clear();
        // The drives notice is given once per fan on the bench. Without this reset, a notice given
        // in one case would silence the same notice in a later one.
        form->ResetWorkbench();
        if (*c.notice)
            messages().setNextAnswer(platform::ResultOk);
        // This call may open the message box, so the answer has to be queued before it.
        EXPECT_EQ(form->MotorStatusText(Currency::fromDouble(c.motor), Currency::fromDouble(c.drives)),
            QLatin1String(c.label));
        if (*c.notice) {
            // Fatal on purpose: the lines below take the first message, which an empty list does
            // not have.
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown().first().text, QLatin1String(c.notice));
            EXPECT_EQ(messages().shown().first().icon(), platform::MsgInformation);
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
        }
    }
}

// The status runs at every click in the tree: the drive notice is given once per fan on the bench.
TEST_F(MotorStatusTest, DrivesNoticeOncePerBenchFan)
{
    MotorBranchShape shape;
    shape.mounting = false;
    buildMotorBranch(shape);
    form->mDirectDriveSeries = false;
    form->ResetWorkbench();
    form->txtWorkBenchRPM->setText(QStringLiteral("1200"));
    messages().setNextAnswer(platform::ResultOk);
    // A single answer was queued for three calls. The returned text must stay the same each time,
    // although the message appears only at the first.
    for (int click = 0; click < 3; ++click)
        EXPECT_EQ(form->MotorStatusText(Currency::fromDouble(600), Currency()),
            QStringLiteral("Motor included\r\n(Drives Not Priced)"));
    EXPECT_EQ(
        messages().shownTexts(), QStringList { QStringLiteral("Please call Brulex to price these Drives.") });
    // The next fan on the bench is told again.
    form->ResetWorkbench();
    form->txtWorkBenchRPM->setText(QStringLiteral("1200"));
    messages().setNextAnswer(platform::ResultOk);
    form->MotorStatusText(Currency::fromDouble(600), Currency());
    // The messages were not cleared in between, so two means one for each fan.
    EXPECT_EQ(messages().shownTexts().size(), 2);
}

// The second argument is the motor price and the third the drives price; the function is static
// and needs no form. Two known prices are summed: 1,120.00 + 455.50 = 1,575.50.
TEST(MotorNodeText, PriceAndQuoteForms)
{
    const QString caption = QStringLiteral("Motor/Drives: TEFC 5 HP 3 Phase  Fr 182/184  230/460 volts [M5]");
    EXPECT_EQ(frmCart::MotorNodeText(caption, Currency::fromDouble(1120), Currency::fromDouble(455.5)),
        caption + QStringLiteral(":  $1,575.50"));
    // A missing motor price is spelled out after the drives price, because the amount alone would
    // look like the full total.
    EXPECT_EQ(frmCart::MotorNodeText(caption, Currency(), Currency::fromDouble(455.5)),
        caption + QStringLiteral(":  $455.50 Call for Motor Quote!"));
    EXPECT_EQ(frmCart::MotorNodeText(caption, Currency::fromDouble(1120), Currency()),
        caption + QStringLiteral(":  $1,120.00"));
    // With neither price known the caption stays as it is, without a zero amount or a call for a
    // quote; that wording is left to the status label.
    EXPECT_EQ(frmCart::MotorNodeText(caption, Currency(), Currency()), caption);
}

TEST_F(MotorStatusTest, NonMountableHorsepowersUntickTheMountingWithANotice)
{
    MotorBranchShape shape;
    shape.notMounted = { 7.5f, 10 };
    buildMotorBranch(shape);
    tick(gTreeMarkers.MotorLine);
    tick(gTreeMarkers.MountingLine);
    messages().setNextAnswer(platform::ResultOk);
    tick(hpLine(10));
    // One tick runs the status update twice, yet a single message is expected: the first run takes
    // the mounting tick away, and the second finds nothing left to remove.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
        QStringLiteral(
            "To avoid shipping damage, 7.5HP to 10 HP motors are not factory mounted on this model.  "
            "Motor and Drives Included - Unmounted."));
    EXPECT_EQ(messages().shown().first().buttons(), platform::MsgOk);
    EXPECT_FALSE(gTreeItems[gTreeMarkers.MountingLine].Selected);
    EXPECT_EQ(form->pvTree->checkState(node(gTreeMarkers.MountingLine)), 0);
    // This flag remembers that the program, not the user, took the mounting off. It is what allows
    // a later mountable horsepower to put it back, and it is cleared when that happens.
    EXPECT_TRUE(form->mUnmountedNotice);

    // Again, with the mounting already off: no notice.
    tick(hpLine(10));
    EXPECT_EQ(messages().shown().size(), 1);

    // A mountable horsepower puts the mounting back once.
    tick(hpLine(5));
    EXPECT_TRUE(gTreeItems[gTreeMarkers.MountingLine].Selected);
    EXPECT_EQ(form->pvTree->checkState(node(gTreeMarkers.MountingLine)), 1);
    EXPECT_FALSE(form->mUnmountedNotice);

    // A model with a single such horsepower.
    shape.notMounted = { 2 };
    // The new branch starts without ticks, so the mounting must be ticked again before the notice
    // can appear.
    buildMotorBranch(shape);
    tick(gTreeMarkers.MountingLine);
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    tick(hpLine(2));
    // With one such horsepower the lowest and highest are the same, and the text names it once
    // instead of as a range.
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "To avoid shipping damage, 2HP motors are not factory mounted on this model.  "
                      "Motor and Drives Included - Unmounted." });
}

TEST_F(MotorStatusTest, ChoiceOutsideTheListsShowsAnErrorAndQueriesNothing)
{
    buildMotorBranch();
    // A valid choice comes first so that a part number is already held; the test then shows that
    // the failed update clears it and does not leave the old motor standing.
    chooseMotor("TEFC", "3 Phase", 1, 143, 230, 1750);
    // Only the item's type changes; its line stays ticked. The next status update therefore reads
    // a ticked choice that has no matching column.
    gTreeItems[lineOf("Motor Type", "TEFC")].MotorType = QStringLiteral("TEFC] or 1=1 or [ODP");
    messages().setNextAnswer(platform::ResultOk);
    form->UpdateMotorStatus();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    EXPECT_EQ(form->mMotorPartNumber, QString());
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));
}

// Through the window on the demo catalogue: the series and model chosen, the tree built, the
// motor lines ticked by the user one after the other.
TEST_F(MotorBenchTest, FullMotorChoiceOnADemoModel)
{
    form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("GK")));
    // Loads the model list only if choosing the series has not filled it already. This test uses
    // the base fixture, so the demo motors are still in the catalogue.
    if (form->cboList->count() == 0)
        form->cboSeries_Click();
    // The series lists its models with their shaft size; this one cannot be mounted at 3 HP.
    const int model = form->cboList->findText(QStringLiteral("GK-18:  1-7/16"));
    // findText gives -1 when the text is absent, and going on without a model would make every
    // later failure misleading.
    ASSERT_GE(model, 0);
    form->cboList->setCurrentIndex(model);
    form->cboList_Click();
    ASSERT_GT(gTreeMarkers.MotorLine, 0);
    ASSERT_GT(gTreeMarkers.MountingLine, 0);
    // Sets the check state and then calls the window's own handler, so the real check rules run,
    // unlike the fixture's tick, which imitates them. The ASSERT leaves only this lambda, not the
    // test.
    auto user = [&](int line) {
        ASSERT_GT(line, 0);
        form->pvTree->setCheckState(node(line), 1);
        form->pvTree_NodeCheck(node(line));
    };
    user(gTreeMarkers.MountingLine);
    user(gTreeMarkers.MotorLine);
    user(lineOf("Motor Type", "TEFC"));
    user(lineOf("Motor Phase", "3 Phase"));
    user(hpLine(2));
    user(frameLine(143));
    user(voltsLine(460));
    user(rpmLine(1750));

    // The cheapest 460 V motor: the standard 230/460 V one, in the 145 frame of the pair.
    const QString caption
        = QStringLiteral("Motor/Drives: TEFC 2 HP 3 Phase  Fr 143/145  230/460 volts [MT318D-0200]");
    EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("MT318D-0200"));
    EXPECT_EQ(form->pvTree->text(node(gTreeMarkers.MotorLine)), caption + QStringLiteral(":  $680.00"));
    EXPECT_EQ(form->pvTree->foreColor(node(gTreeMarkers.MotorLine)), QColor(Qt::black));
    // The mounting price is written without cents, unlike the motor price above.
    EXPECT_EQ(
        form->pvTree->text(node(gTreeMarkers.MountingLine)), QStringLiteral("Motor and Drives Mounted: $85"));
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Call for Drives & Mounting Quote!"));
    // The 115 V line is greyed: no three-phase TEFC motor runs on it.
    EXPECT_EQ(form->pvTree->buttonType(node(voltsLine(115))), TreeButton::None);
    EXPECT_TRUE(messages().shown().isEmpty());

    messages().setNextAnswer(platform::ResultOk);
    // The frame is still 143 and the mounting still ticked, so this one tick must both give the
    // notice and lose the motor.
    user(hpLine(3));
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "To avoid shipping damage, 3HP motors are not factory mounted on this model.  "
                      "Motor and Drives Included - Unmounted." });
    EXPECT_EQ(form->pvTree->checkState(node(gTreeMarkers.MountingLine)), 0);
    // The chosen frame has no 3 HP motor until the frame follows.
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));
    user(frameLine(182));
    EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("MT318D-0300"));
    // Finding the motor again does not bring the mounting back, because 3 HP is still not
    // mountable on this model.
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives included\r\n(NOT Mounted)"));

    // Closing discards the bench fan.
    messages().setNextAnswer(platform::ResultNo);
}

} // namespace
