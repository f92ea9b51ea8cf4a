/*
 * Builds the row of sound band labels and turns a sound power level into two ducted levels with
 * matching display text. DuctedSoundLevels and DuctedDistanceText both read the shared globals
 * gDbaDistance and gMetricUnits, so a change to either leaves text already on screen stale until
 * it is computed again. WriteDuctedLine lays a level out in a text box, and DuctedLine is a text
 * box that acts as one clickable line.
 */
#include "selection/sound_details.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cmath>

void CreateSoundBandLabels(QWidget* parent, int left, int top, std::array<QLabel*, 9>& bands)
{
    static const char* const kBands[] = { "63", "125", "250", "500", "1000", "2000", "4000", "8000" };
    const auto label = [parent](const QString& name, const QString& text, int x, int y, int width,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(platform::TwipsRect(x, y, width, 240));
        l->setAlignment(align);
        return l;
    };
    label(QStringLiteral("lblSoundTitle"), QStringLiteral("Sound Power Level @ Frequency, re: 10^-12 Watts"),
        left, top, 6000);
    label(QStringLiteral("lblHz"), QStringLiteral("(Hz)"), left, top + 260, 600);
    label(QStringLiteral("lblDb"), QStringLiteral("(dB)"), left, top + 520, 600);
    // Bands are numbered from 1, so element 0 of the array is left untouched. The value labels
    // start empty, and the array is how the caller reaches them later.
    for (int k = 1; k <= 8; ++k) {
        const int x = left + 640 + (k - 1) * 660;
        const QString band = QLatin1String(kBands[k - 1]);
        label(QStringLiteral("lblHz") + band, band, x, top + 260, 620, Qt::AlignRight | Qt::AlignVCenter);
        bands[size_t(k)] = label(
            QStringLiteral("lbl") + band, QString(), x, top + 520, 620, Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = bands[size_t(k)]->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        bands[size_t(k)]->setPalette(pal);
    }
}

DuctedLevels DuctedSoundLevels(double lwa)
{
    DuctedLevels levels;
    if (lwa == 0)
        return levels;
    // The distance is brought to metres, with 3.28 feet to the metre, before the logarithm is
    // taken.
    const double r = gMetricUnits ? double(gDbaDistance) * 3.280839895 / 3.28 : double(gDbaDistance) / 3.28;
    if (!(r > 0)) // a distance of 0 or less has no level (the logarithm would be infinite)
        return levels;
    // 8.685889 times the natural logarithm equals 20 times the base-10 one. At 5 ft, r is 1.524
    // and the deduction 3.66 + 7.8 = 11.46, so an lwa of 80 gives 68.54, shown as 69, and 49 for
    // both sides.
    const double l1 = lwa - (8.685889 * std::log(r) + 7.8);
    levels.shown = true;
    levels.oneSide = vb::Format(l1, QStringLiteral("#"));
    levels.bothSides = vb::Format(l1 - 20, QStringLiteral("#"));
    return levels;
}

// Str keeps a blank for the sign of a positive number and CStr does not, which is the leading
// blank chosen here.
QString DuctedDistanceText(bool leadingBlank)
{
    return (leadingBlank ? vb::StrSingle(gDbaDistance) : vb::CStrSingle(gDbaDistance))
        + (gMetricUnits ? QStringLiteral(" m ") : QStringLiteral(" ft. "));
}

// The lead must hold at least 13 + underlineLength characters, or the underline runs into the
// level or past the text.
void WriteDuctedLine(
    QTextEdit* box, const QString& lead, int underlineLength, const QString& level, bool emphasiseLevel)
{
    // "Ducted inlet " is 13 characters; the word after it is underlined.
    constexpr int kWordStart = 13;
    box->setPlainText(lead + level);
    QTextCursor cursor(box->document());
    cursor.setPosition(kWordStart);
    cursor.setPosition(kWordStart + underlineLength, QTextCursor::KeepAnchor);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline);
    if (emphasiseLevel) {
        cursor.setPosition(int(lead.size()));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        cursor.mergeCharFormat(red);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        // Alignment belongs to the block, so the whole line moves right, not just the red level.
        cursor.mergeBlockFormat(right);
    }
    box->setTextCursor(QTextCursor(box->document()));
}

DuctedLine::DuctedLine(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    platform::tabMovesOn(this);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must follow setReadOnly, which resets the interaction flags and would make the text
    // selectable again.
    setTextInteractionFlags(Qt::NoTextInteraction);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The line reads as part of the tab page.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    document()->setDocumentMargin(1);
}

void DuctedLine::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onClick)
        onClick();
}
