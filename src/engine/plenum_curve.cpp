#include "engine/plenum_curve.h"

#include "engine/curve_math.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace {

// Passes of one point's search before it counts as unsolved; far more than a search that ends
// needs (it moves 1 % of the point's catalogue airflow per pass, to 50000 CFM at most).
constexpr int64_t kMaxSearchPasses = 5'000'000;
// Steps of 0.1 % when moving the last point out to zero pressure: a factor of e^20.
constexpr int kMaxExtensionSteps = 20'000;
constexpr double kUnsolvedAirflow = 50000; // CFM

using Column = std::array<double, kMaxPlenumCurvePoints + 1>;

struct Rewrite {
    double k = 0; // outlet loss = k q^2, in. wg with q in CFM
    Column catalogueCfm {}, catalogueSp {}, catalogueBhp {};
    Column newCfm {}, newSp {}, newBhp {};
    curve::PreparedCurve cataloguePressure;
    double q = 0; // search position, CFM, carried from point to point

    void takePoint(const PlenumCurveTable& table, int i)
    {
        catalogueCfm[i] = newCfm[i] = table[1][i];
        catalogueSp[i] = newSp[i] = table[2][i];
        catalogueBhp[i] = newBhp[i] = table[3][i];
    }

    // The coefficient of the system parabola through point i raised by its own outlet loss.
    double parabolaThrough(int i) const
    {
        const double qi = newCfm[i];
        if (qi * qi == 0)
            curve::RaiseDivisionByZero(
                QStringLiteral("Point %1 of the fan curve has an airflow of 0: the outlet "
                               "loss cannot be applied to it.")
                    .arg(i));
        return (k * qi * qi + newSp[i]) / (qi * qi);
    }

    // System pressure over fan pressure at the search position, in *ratio; true once the search
    // has reached the crossing (the system pressure at 0.9999 of the fan pressure or above it).
    // Where the catalogue pressure is zero or below, past the curve's free delivery, the parabola
    // lies above the fan curve: the crossing has been passed, and a ratio taken there (infinite,
    // or negative and so never reaching 0.9999) would send the search on to 50000 CFM.
    bool reachedAt(double c, double& fanSp, double& ratio) const
    {
        fanSp = cataloguePressure(q);
        if (fanSp <= 0) {
            ratio = 1;
            return true;
        }
        ratio = c * q * q / fanSp;
        return ratio >= 0.9999;
    }

    void place(int i, double fanSp)
    {
        newCfm[i] = q;
        newSp[i] = fanSp - k * q * q;
    }

    // First attempt: onwards from where the previous point's search stopped, in steps of 1 % of
    // the point's airflow. False when the point ran past 50000 CFM (or out of passes).
    bool searchOnwards(int i)
    {
        const double qi = newCfm[i];
        const double c = parabolaThrough(i);
        const double step = qi / 100;
        bool reached = false;
        for (int64_t pass = 0; !reached; ++pass) {
            if (pass == kMaxSearchPasses)
                return false;
            q = q + step;
            double fanSp = 0, ratio = 0;
            reached = reachedAt(c, fanSp, ratio);
            if (newCfm[i] > kUnsolvedAirflow)
                break;
            place(i, fanSp);
        }
        return !(newCfm[i] > kUnsolvedAirflow);
    }

    // Second attempt: from zero flow, with a step that shrinks as the crossing comes near. False
    // when this one too passed 50000 CFM (or ran out of passes).
    bool searchFromZero(const PlenumCurveTable& table, int i)
    {
        takePoint(table, i);
        const double qi = newCfm[i];
        const double c = parabolaThrough(i);
        bool reached = false;
        double step = qi / 100;
        q = 0;
        for (int64_t pass = 0; !reached; ++pass) {
            q = q + step;
            double fanSp = 0, ratio = 0;
            reached = reachedAt(c, fanSp, ratio);
            if (ratio < 0.01)
                step = newCfm[i] / 100;
            else if (ratio < 0.5)
                step = qi / 200;
            else if (ratio < 0.75)
                step = qi / 800;
            else
                step = qi / 2000;
            if (newCfm[i] > kUnsolvedAirflow || pass == kMaxSearchPasses)
                return false;
            place(i, fanSp);
        }
        return true;
    }

    // Moves the last point out along the rewritten curve until its pressure reaches zero.
    void extendToZeroPressure(int n)
    {
        const curve::PreparedCurve rewritten(n, newCfm, newSp);
        double x = newCfm[n];
        double y = 1;
        for (int steps = 0; y > 0; ++steps) {
            if (steps == kMaxExtensionSteps) {
                x = newCfm[n];
                break;
            }
            x = x + x / 1000;
            y = rewritten(x);
        }
        newCfm[n] = x;
        newSp[n] = 0.00001;
    }
};

} // namespace

QList<int> RewriteForOutletLoss(PlenumCurveTable& table)
{
    const int n = gModel.PointCount;
    if (n > kMaxPlenumCurvePoints)
        curve::RaiseTooManyCurvePoints(n, kMaxPlenumCurvePoints);
    const double designSquare = double(gSelCfm) * double(gSelCfm);
    if (designSquare == 0)
        curve::RaiseDivisionByZero(QStringLiteral("The duty airflow is 0: enter an airflow above 0."));
    QList<int> unsolved;
    if (n < 1)
        return unsolved;
    Rewrite work;
    work.k = gPlenumOutletLoss / designSquare;
    for (int i = 1; i <= n; ++i)
        work.takePoint(table, i);
    work.cataloguePressure = curve::PreparedCurve(n, work.catalogueCfm, work.catalogueSp);
    for (int i = 2; i <= n; ++i) {
        if (work.newSp[i] == 0)
            work.newSp[i] = 0.001;
        if (!work.searchOnwards(i) && !work.searchFromZero(table, i))
            unsolved << i;
    }
    work.extendToZeroPressure(n);
    // The fan draws the same power at the same airflow and speed.
    const curve::PreparedCurve catalogueBhp(n, work.catalogueCfm, work.catalogueBhp);
    for (int i = 1; i <= n; ++i)
        work.newBhp[i] = catalogueBhp(work.newCfm[i]);
    for (int i = 1; i <= n; ++i) {
        table[1][i] = work.newCfm[i];
        table[2][i] = work.newSp[i];
        table[3][i] = work.newBhp[i];
    }
    return unsolved;
}

void SolveXqjEquation(PlenumCurveTable& table)
{
    const QList<int> unsolved = RewriteForOutletLoss(table);
    for (qsizetype k = 0; k < unsolved.size(); ++k)
        platform::MsgBox(QStringLiteral("Could not solve the XQJ Equation."), platform::MsgOk);
}

QString OutletLossCurveFailure()
{
    PlenumCurveTable work {};
    const int n = std::min<int>(gModel.PointCount, kMaxPlenumCurvePoints);
    for (int p = 1; p <= n; ++p)
        for (int c = 1; c <= 3; ++c)
            work[c][p] = gModel.Curve[c][p];
    try {
        const QList<int> unsolved = RewriteForOutletLoss(work);
        if (unsolved.isEmpty())
            return {};
        QStringList points;
        for (int i : unsolved)
            points << QString::number(i);
        return QStringLiteral("less the outlet loss, its fan curve meets the system curve through %1 %2 "
                              "only beyond %3 CFM")
            .arg(unsolved.size() == 1 ? QStringLiteral("point") : QStringLiteral("points"),
                points.join(QStringLiteral(", ")), vb::Format(kUnsolvedAirflow, QStringLiteral("#,##0")));
    } catch (const std::exception& failure) {
        return platform::ErrorText(failure);
    }
}
