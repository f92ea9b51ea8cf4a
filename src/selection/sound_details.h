#pragma once
// The sound details the selection windows share: the octave-band labels, and the ducted sound
// lines - the A-weighted sound pressure level of a fan ducted on one side and on both sides at
// the preference distance (gDbaDistance, ft or m) in one-line rich-text boxes with the word
// "or"/"and" underlined.

#include <QString>
#include <QTextEdit>
#include <array>
#include <functional>

class QLabel;

// The octave-band block on `parent` at (left, top) twips: the title "Sound Power Level @
// Frequency, re: 10^-12 Watts", the frequencies after "(Hz)" and, below them after "(dB)", the
// level labels bands[1..8] named lbl63 .. lbl8000, right-aligned and red.
void CreateSoundBandLabels(QWidget* parent, int left, int top, std::array<QLabel*, 9>& bands);

// The tool tip of the ducted lines.
inline constexpr const char* kDuctedSoundTip
    = "Distance for calculation can be changed under \"File\", \"Preferences\".";

struct DuctedLevels {
    bool shown = false; // false: no sound power (LwA 0) or no usable distance
    QString oneSide; // Format(L1, "#")
    QString bothSides; // Format(L1 - 20, "#")
};

// LwA - 20 log10(r / 3.28 ft) - 7.8 dB, and 20 dB less, at gDbaDistance (metres with
// gMetricUnits). A distance of 0 or less gives no level rather than an infinite one.
DuctedLevels DuctedSoundLevels(double lwa);

// The distance and unit word after "@": gDbaDistance (with a leading blank as Str writes it,
// or without) & " ft. ", or " m " in SI units.
QString DuctedDistanceText(bool leadingBlank);

// Writes lead & level into the box and underlines the underlineLength characters after
// "Ducted inlet " (the "or" or "and"). With emphasiseLevel the level is red and the line
// right-aligned, as the blower selection shows it.
void WriteDuctedLine(
    QTextEdit* box, const QString& lead, int underlineLength, const QString& level, bool emphasiseLevel);

// A one-line, read-only rich-text box that reads as part of its page and answers a click.
class DuctedLine : public QTextEdit {
public:
    explicit DuctedLine(QWidget* parent);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
