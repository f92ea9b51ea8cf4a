// The plenum-fan answers as one fan line holds them: taken from the search on screen, read back
// from a line's columns, and put in the search's place for the line's pages and curve, with the
// search's own answers back afterwards.

#include "engine/engine_globals.h"
#include "engine/plenum_answers.h"
#include "shell/globals.h"

#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

class PlenumAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineGlobals();
        gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
    }
    void TearDown() override
    {
        ResetEngineGlobals();
        gPlenumApplyOutletLoss = gPlenumApplyWallFactors = false;
    }

    static QSqlRecord line(const QVariant& loss, const QVariant& rpm, const QVariant& bhp)
    {
        QSqlRecord record;
        const auto add = [&record](const char* name, const QVariant& value) {
            QSqlField field(
                QLatin1String(name), value.isNull() ? QMetaType(QMetaType::Double) : value.metaType());
            field.setValue(value);
            record.append(field);
        };
        add("Item Name", QStringLiteral("XQJ-24"));
        add("CFM", 6000.0);
        add("Plenum Outlet Loss", loss);
        add("Plenum RPM Factor", rpm);
        add("Plenum BHP Factor", bhp);
        return record;
    }
};

TEST_F(PlenumAnswersTest, TheSearchsAnswersForTheModelSelected)
{
    gSelCfm = 3000; // the wizard's loss is at the design airflow
    gPlenumOutletLoss = 0.2;
    gPlenumRpmFactor[24] = 1.05;
    gPlenumBhpFactor[24] = 1.09;
    gPlenumRpmFactor[27] = 0.9;
    const struct {
        const char* name;
        const char* model;
        double cfm;
        bool applyLoss, applyWalls;
        bool given;
        double loss, rpm, bhp;
    } cases[] = {
        { "at_the_design_airflow", "XQJ-24", 3000, true, true, true, 0.2, 1.05, 1.09 },
        // 6000 is twice the design airflow: four times the loss.
        { "at_twice_the_airflow", "XQJ-24", 6000, true, true, true, 0.8, 1.05, 1.09 },
        { "loss_not_applied", "XQJ-24", 3000, false, true, true, 0, 1.05, 1.09 },
        { "walls_not_applied", "XQJ-24", 3000, true, false, true, 0.2, 1, 1 },
        { "another_size", "XQJ-27BI", 3000, true, true, true, 0.2, 0.9, 1 },
        { "no_plenum_fan", "GK-20", 3000, true, true, false, 0, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPlenumApplyOutletLoss = c.applyLoss;
        gPlenumApplyWallFactors = c.applyWalls;
        const PlenumAnswers answers = SessionPlenumAnswers(QString::fromLatin1(c.model), c.cfm);
        EXPECT_EQ(answers.given, c.given);
        EXPECT_DOUBLE_EQ(answers.lossAt(c.cfm), c.loss);
        EXPECT_DOUBLE_EQ(answers.rpmFactor, c.rpm);
        EXPECT_DOUBLE_EQ(answers.bhpFactor, c.bhp);
    }
}

TEST_F(PlenumAnswersTest, ALineKeepsItsAnswersOrNone)
{
    const PlenumAnswers kept = LinePlenumAnswers(line(0.25, 1.04, 1.07));
    EXPECT_TRUE(kept.given);
    EXPECT_EQ(kept.model, QStringLiteral("XQJ-24"));
    EXPECT_DOUBLE_EQ(kept.lossAt(6000), 0.25);
    EXPECT_DOUBLE_EQ(kept.lossAt(3000), 0.0625);
    EXPECT_DOUBLE_EQ(kept.rpmFactor, 1.04);
    EXPECT_DOUBLE_EQ(kept.bhpFactor, 1.07);
    // Kept before the answers were stored, or read from an older file: none.
    EXPECT_FALSE(LinePlenumAnswers(line({}, {}, {})).given);
    // A copy of such a line that wrote its Nulls as empty texts.
    EXPECT_FALSE(LinePlenumAnswers(line(QString(""), QString(""), QString(""))).given);
    EXPECT_FALSE(LinePlenumAnswers(QSqlRecord()).given);
    // The columns back: the same figures for the line's model; none for another size.
    const auto columns = PlenumAnswerColumns(kept, QStringLiteral("XQJ-24 CW"), 6000);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_DOUBLE_EQ(columns[0].second.toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(columns[1].second.toDouble(), 1.04);
    EXPECT_DOUBLE_EQ(columns[2].second.toDouble(), 1.07);
    EXPECT_TRUE(PlenumAnswerColumns(kept, QStringLiteral("XQJ-27"), 6000).isEmpty());
}

// In effect, a line's answers replace the search's: its loss at its airflow, its size's factors
// and no correction for any other size; a line without answers has no correction at all. The
// search's answers are back once the line is done.
TEST_F(PlenumAnswersTest, ALinesAnswersStandInForTheSearchsWhileInEffect)
{
    gSelCfm = 3100;
    gPlenumOutletLoss = 0.4;
    gPlenumApplyWallFactors = false;
    gPlenumRpmFactor.fill(-1);
    gPlenumBhpFactor.fill(-1);
    const auto rpm = gPlenumRpmFactor;
    {
        const PlenumAnswersInEffect effect(
            QStringLiteral("XQJ-24"), LinePlenumAnswers(line(0.25, 1.04, 1.07)));
        EXPECT_TRUE(gPlenumApplyOutletLoss);
        EXPECT_TRUE(gPlenumApplyWallFactors);
        EXPECT_DOUBLE_EQ(gPlenumOutletLoss, 0.25);
        EXPECT_EQ(gSelCfm, 6000);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[24], 1.04);
        EXPECT_DOUBLE_EQ(gPlenumBhpFactor[24], 1.07);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[13], 1);
    }
    for (const PlenumAnswers& none : { PlenumAnswers(), LinePlenumAnswers(line(0.25, 1.04, 1.07)) }) {
        // None, or answers given for the size 24 while the model is a 27.
        const PlenumAnswersInEffect effect(QStringLiteral("XQJ-27"), none);
        EXPECT_DOUBLE_EQ(gPlenumOutletLoss, 0);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[27], 1);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[24], 1);
    }
    {
        const PlenumAnswersInEffect none(QStringLiteral("XQJ-24"), PlenumAnswers());
        EXPECT_DOUBLE_EQ(gPlenumOutletLoss, 0);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[24], 1);
        EXPECT_DOUBLE_EQ(gPlenumBhpFactor[24], 1);
    }
    EXPECT_EQ(gSelCfm, 3100);
    EXPECT_DOUBLE_EQ(gPlenumOutletLoss, 0.4);
    EXPECT_TRUE(gPlenumApplyOutletLoss);
    EXPECT_FALSE(gPlenumApplyWallFactors);
    EXPECT_EQ(gPlenumRpmFactor, rpm);
}

} // namespace
