/*
 * Moves a plenum fan's outlet loss and wall factors between three places: the globals of the
 * search on screen, the columns of an order line and a PlenumAnswers value. Answers are read from
 * the globals or from a line, written out as column values, or put into the globals for the life
 * of a PlenumAnswersInEffect. The loss travels with the airflow it was given at, so it can be
 * rescaled for another airflow. Models are compared by their first word, and the factors belong to
 * one wheel size.
 */
#include "engine/plenum_answers.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QSqlRecord>

namespace {

const QString kLossColumn = QStringLiteral("Plenum Outlet Loss");
const QString kRpmColumn = QStringLiteral("Plenum RPM Factor");
const QString kBhpColumn = QStringLiteral("Plenum BHP Factor");

QVariant ColumnOf(const QSqlRecord& line, const QString& column)
{
    return line.indexOf(column) < 0 ? QVariant() : line.value(column);
}

// A model name without what a line adds after it (the rotation of a quick submittal's line).
QString ModelWord(const QString& model)
{
    return model.trimmed().section(QLatin1Char(' '), 0, 0);
}

} // namespace

double PlenumAnswers::lossAt(double airflow) const
{
    // Without a reference airflow there is no ratio to scale by, so the loss is returned as
    // stored. Otherwise 0.5 given at 10000 CFM becomes 0.5 x 1.2 x 1.2 = 0.72 at 12000.
    if (outletLoss == 0 || cfm <= 0)
        return outletLoss;
    const double ratio = airflow / cfm;
    return outletLoss * ratio * ratio;
}

bool IsPlenumModel(const QString& model)
{
    return model.startsWith(QLatin1String("XQJ"));
}

int PlenumWheelSize(const QString& model)
{
    const double size = vb::Val(model.mid(4));
    // Tested before the conversion so that the result can index the factor arrays. The lower bound
    // is strict because 0.5 rounds to 0; the upper one may include the half only while the last
    // size is even.
    if (!(size > 0.5 && size <= kLastPlenumSize + 0.5)) // CInt(36.5) is 36
        return 0;
    return vb::CInt(size);
}

PlenumAnswers SessionPlenumAnswers(const QString& model, double cfm)
{
    PlenumAnswers answers;
    if (!IsPlenumModel(model))
        return answers;
    answers.given = true;
    answers.model = model;
    answers.cfm = cfm;
    if (gPlenumApplyOutletLoss && gPlenumOutletLoss != 0) {
        const double design = gSelCfm;
        answers.outletLoss
            = design > 0 ? gPlenumOutletLoss * (cfm / design) * (cfm / design) : gPlenumOutletLoss;
    }
    const int size = PlenumWheelSize(model);
    if (gPlenumApplyWallFactors && size > 0) {
        answers.rpmFactor = gPlenumRpmFactor[size];
        answers.bhpFactor = gPlenumBhpFactor[size];
    }
    return answers;
}

PlenumAnswers LinePlenumAnswers(const QSqlRecord& line)
{
    PlenumAnswers answers;
    // One missing answer of the three discards the others: the early return leaves the defaults,
    // with `given` false.
    const QVariant loss = ColumnOf(line, kLossColumn);
    const QVariant rpm = ColumnOf(line, kRpmColumn);
    const QVariant bhp = ColumnOf(line, kBhpColumn);
    // A copy of a row may hold an empty text where the line had Null: that is no answer either.
    for (const QVariant* value : { &loss, &rpm, &bhp })
        if (platform::textOf(*value).trimmed().isEmpty())
            return answers;
    answers.given = true;
    answers.model = platform::textOf(ColumnOf(line, QStringLiteral("Item Name")));
    answers.outletLoss = platform::numberOf(loss);
    answers.cfm = platform::numberOf(ColumnOf(line, QStringLiteral("CFM")));
    answers.rpmFactor = platform::numberOf(rpm);
    answers.bhpFactor = platform::numberOf(bhp);
    return answers;
}

QList<QPair<QString, QVariant>> PlenumAnswerColumns(
    const PlenumAnswers& answers, const QString& model, double cfm)
{
    if (!answers.given || !IsPlenumModel(model) || ModelWord(model) != ModelWord(answers.model))
        return {};
    // The loss is restated at this line's airflow because LinePlenumAnswers pairs the stored loss
    // with the row's [CFM].
    return { { kLossColumn, answers.lossAt(cfm) }, { kRpmColumn, answers.rpmFactor },
        { kBhpColumn, answers.bhpFactor } };
}

PlenumAnswersInEffect::PlenumAnswersInEffect(const QString& model, const PlenumAnswers& answers)
    : mOutletLoss(gPlenumOutletLoss)
    , mApplyOutletLoss(gPlenumApplyOutletLoss)
    , mApplyWallFactors(gPlenumApplyWallFactors)
    , mSelCfm(gSelCfm)
    , mRpmFactors(gPlenumRpmFactor)
    , mBhpFactors(gPlenumBhpFactor)
{
    // Answers given for another model (another size) hold nothing for this one.
    const bool given = answers.given && ModelWord(answers.model) == ModelWord(model);
    // Both switches go on even without answers: a loss of 0 and factors of 1 then change nothing,
    // whatever the search had chosen.
    gPlenumApplyOutletLoss = true;
    gPlenumApplyWallFactors = true;
    gPlenumOutletLoss = given ? answers.outletLoss : 0;
    // The drawing's rewrite takes the loss as given at gSelCfm.
    if (given && answers.cfm > 0)
        gSelCfm = float(answers.cfm);
    gPlenumRpmFactor.fill(1);
    gPlenumBhpFactor.fill(1);
    const int size = PlenumWheelSize(model);
    if (given && size > 0) {
        gPlenumRpmFactor[size] = answers.rpmFactor;
        gPlenumBhpFactor[size] = answers.bhpFactor;
    }
}

// Also runs when an exception leaves the scope. Nested objects must end in reverse order, or an
// outer one's saved values are overwritten by an inner one's.
PlenumAnswersInEffect::~PlenumAnswersInEffect()
{
    gPlenumOutletLoss = mOutletLoss;
    gPlenumApplyOutletLoss = mApplyOutletLoss;
    gPlenumApplyWallFactors = mApplyWallFactors;
    gSelCfm = mSelCfm;
    gPlenumRpmFactor = mRpmFactors;
    gPlenumBhpFactor = mBhpFactors;
}
