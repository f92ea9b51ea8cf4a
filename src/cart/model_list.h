#pragma once
// The workbench's model list and the motor that some series carry in their model codes. Both
// are kept apart from the cart window so that the query and the code reading can be checked
// without one.

#include "cart/core/cart_types.h"

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// The motor read from a motorised model code. The caller owns the record; the series and the
// model are its input, the decoder fills the rest.
struct ModelMotorCode {
    QString Series;
    QString Model;
    float MotorHp = 0;
    // 115, 575, or 0 for a multi-voltage motor.
    int16_t Volts = 0;
    // 3 for codes with a suffix letter; left as the caller set it otherwise.
    uint8_t Phase = 0;
    bool MultiVoltage = false;
    bool IsMotorised = false;
};

// Whether the series is one of those whose model codes carry the motor (exact, case-sensitive).
bool IsMotorisedSeries(const QString& series);

// Reads the motor of code.Model for the motorised series; false (with the motor fields left as
// they were) for any other series. The result is also code.IsMotorised.
bool DecodeModelMotorCode(ModelMotorCode& code);

// The model list's filters as the workbench shows them: the index of the phase list and of the
// configuration list, each 0 ("Any") when its list is hidden.
struct ModelListFilter {
    QString series;
    int phaseIndex = 0;
    int subGroupIndex = 0;
    bool canadaPricing = false;
};

// The query of the models of a series; the series and the configuration are bound values, the
// country column is one of its two names.
SqlCondition BuildModelListQuery(const ModelListFilter& filter);

// One model of the list.
struct ModelListEntry {
    QString text;
    int32_t blowerId = 0;
    QString description;
};

// The list item of a model: its trimmed code, followed by ":  " and the shaft size as a
// fraction when the series is listed with its shaft sizes and the model has one.
QString ModelListItemText(const QString& model, double shaftDiameter, bool showShaftSizes);

// The models of the filter in list order. Throws platform::DbError.
QList<ModelListEntry> ReadModelList(
    platform::SqlDatabase& db, const ModelListFilter& filter, bool showShaftSizes);
