#pragma once
// Names the drive selection screen needs to find a model's centre-line data (motor positions,
// frames and centre distances): the family file in the data folder's Centline folder and the
// model's key inside it; and the inch bore text of a metric shaft.

#include <QString>
#include <cstdint>

// Builds the centre-line file path (gDataPath/Centline/<family>cl.dta) and the model key for
// a series list entry ("RX" or "RX - description") and a model name. Series and model come
// back upper-cased, trimmed and normalised as the family rules leave them. `file` and `key` are
// built only when they come in empty; otherwise they are left as the caller set them. True when
// both are non-empty afterwards. Whether the file exists is left to the caller.
bool FindCentreLineFile(QString& series, QString& model, QString& file, QString& key);

// The bore text of a metric shaft (mm), as the bushing look-up lists it: the standard sizes
// 28, 38, 42, 48 and 55 mm have fixed inch texts ("1.1875" for 28); any other diameter is
// mm / 25.4 written with up to 15 significant digits ("1.18110236220472" for 30).
QString ShaftSizeText(int16_t diameter);
