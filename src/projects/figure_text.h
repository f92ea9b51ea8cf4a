#pragma once
// A figure of a fan line (airflow, static pressure, brake horsepower, speed, turns open) as the
// quotation and order pages print it.

#include <QString>
#include <QVariant>

// The stored value as number text: a figure that came from a single-precision value (the
// selection's and the hand-over's figures are singles) prints with its own digits, "0.167" and
// never "0.166999995708466"; any other number with up to 15 significant digits; a text by its
// leading number; Null as nothing.
QString FigureText(const QVariant& value);
