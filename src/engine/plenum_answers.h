#pragma once
// The plenum-fan wizard's answers as they hold for one fan line. The wizard answers for the
// search on screen; a line keeps the answers it was selected with (three columns of its
// [Order Details] row), so that its submittal, its curve and every page printing it read the same
// whatever was searched since, after a restart and in an imported project. A line without them
// (kept before they were stored, or read from an older project file) has none: no outlet loss
// and no wall-proximity correction.

#include "engine/engine_globals.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>

class QSqlRecord;

struct PlenumAnswers {
    // False: none were given (a line kept without them, a model that is no plenum fan).
    bool given = false;
    // The model they were given for; the factors are those of its wheel size.
    QString model;
    // The outlet duct loss, in. wg, at the airflow `cfm` (0: none).
    double outletLoss = 0;
    double cfm = 0;
    // The wall-proximity factors of the model's wheel size (1: no correction).
    double rpmFactor = 1;
    double bhpFactor = 1;

    // The outlet loss at another airflow: it grows with the square of the airflow.
    double lossAt(double airflow) const;
};

// Whether the model is a plenum fan, whose line carries the answers.
bool IsPlenumModel(const QString& model);
// The wheel size of a plenum model for the factor arrays: the number that begins at the fifth
// character of its name, rounded halves to even; 0 when there is none or it lies past the last
// size.
int PlenumWheelSize(const QString& model);

// The answers of the search on screen as they hold for the model selected at airflow `cfm`:
// the loss when it is applied, at that airflow (the wizard's loss is at the design airflow
// gSelCfm), and the factors of the model's size when they are applied. None for a model that is
// no plenum fan.
PlenumAnswers SessionPlenumAnswers(const QString& model, double cfm);

// The answers a line keeps: its three columns, the loss at the line's [CFM], for its
// [Item Name]; none when the columns are Null, empty or missing.
PlenumAnswers LinePlenumAnswers(const QSqlRecord& line);

// The three columns that keep the answers on a line of the model at airflow `cfm`; none for no
// answers or answers given for another model (a new line's columns stay Null).
QList<QPair<QString, QVariant>> PlenumAnswerColumns(
    const PlenumAnswers& answers, const QString& model, double cfm);

// A line's answers in the place of the search's for as long as it lives: the outlet loss applied
// at the line's airflow (gSelCfm, the airflow the loss is given at), the wall factors of the
// model's size and no correction for any other size; answers given for another model count as
// none. Everything goes back as it was at the end,
// so the search on screen keeps its own answers.
class PlenumAnswersInEffect {
public:
    PlenumAnswersInEffect(const QString& model, const PlenumAnswers& answers);
    ~PlenumAnswersInEffect();
    PlenumAnswersInEffect(const PlenumAnswersInEffect&) = delete;
    PlenumAnswersInEffect& operator=(const PlenumAnswersInEffect&) = delete;

private:
    double mOutletLoss;
    bool mApplyOutletLoss;
    bool mApplyWallFactors;
    float mSelCfm;
    std::array<double, kLastPlenumSize + 1> mRpmFactors;
    std::array<double, kLastPlenumSize + 1> mBhpFactors;
};
