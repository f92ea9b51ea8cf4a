#include "platform/gui/vb_colors.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr uint32_t kSystemColour = 0x80000000u;
// Where a box keeps the stored value it was given, so that reading it back needs no guess.
constexpr const char* kBackColorProperty = "vbBackColor";

QColor SystemColour(uint32_t index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 23: // tool tip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor VbColor(uint32_t colour)
{
    if (colour & kSystemColour)
        return SystemColour(colour & 0xFFu);
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

uint32_t VbColorValue(const QColor& colour)
{
    return uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16);
}

uint32_t BackColor(const QWidget* box)
{
    const QVariant stored = box->property(kBackColorProperty);
    if (stored.isValid())
        return stored.toUInt();
    // The active group: a box on a disabled tab still has its normal colour.
    return VbColorValue(box->palette().color(QPalette::Active, QPalette::Base));
}

void SetBackColor(QWidget* box, uint32_t colour)
{
    box->setProperty(kBackColorProperty, colour);
    QPalette palette = box->palette();
    const QColor shown = VbColor(colour);
    palette.setColor(QPalette::Base, shown);
    if (!box->inherits("QLineEdit") && !box->inherits("QPlainTextEdit") && !box->inherits("QTextEdit")
        && !box->inherits("QComboBox"))
        palette.setColor(QPalette::Window, shown);
    box->setPalette(palette);
    if (!box->inherits("QLineEdit") && !box->inherits("QPlainTextEdit") && !box->inherits("QTextEdit")
        && !box->inherits("QComboBox"))
        box->setAutoFillBackground(true);
}

} // namespace platform
