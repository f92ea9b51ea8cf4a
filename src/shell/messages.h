#pragma once
// The three standard boxes of the fan program; every box carries the title "Zephal 13".

#include <QString>
#include <cstdint>

// The application title of the fan program's boxes.
inline constexpr const char* kAppTitle = "Zephal 13";

// Error box: critical icon, OK button.
void ShowError(const QString& text);
// Question box with Yes and No: returns 6 for Yes, 7 for No.
int AskYesNo(const QString& question);
// Warning box with Yes, No and Cancel: returns 6, 7 or 2 (also for Esc and the close box).
int16_t AskYesNoCancel(const QString& question);
