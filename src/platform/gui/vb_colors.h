#pragma once
// Colours as the program keeps them: 0x00BBGGRR for a colour of its own, 0x800000nn for the
// desktop's system colour nn. Windows set and read the back colour of an entry box through
// these, so that a value a handler compares (the required-field colour) is the value it wrote.

#include <QColor>
#include <cstdint>

class QWidget;

namespace platform {

// The colour for a stored value; a system colour follows the application's palette.
QColor VbColor(uint32_t colour);
// The stored value of a plain colour (0x00BBGGRR).
uint32_t VbColorValue(const QColor& colour);

// The back colour of an entry box (line edit, text area, combo box, check box), as last set
// through SetBackColor, else the palette's base colour as a plain value.
uint32_t BackColor(const QWidget* box);
void SetBackColor(QWidget* box, uint32_t colour);

} // namespace platform
