#pragma once
// What the workbench's data functions share: the boxes they leave for the window to show, the
// bench fan's belt drive as its texts, and the tree's lines.

#include "cart/workbench_items.h"
#include "shell/globals.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

// A message box the window shows once a bench function has returned: its text and its
// platform::MsgBox style (icon and buttons).
struct BenchNotice {
    QString text;
    int style = 0;
};

// The belt drive of the bench fan as the drive selection hands it over and a cart line keeps
// it: the maker's texts of the belt, sheaves and bushing, the motor frame, position and speed,
// the turns open and the platform's part number.
struct BenchDriveTexts {
    QString belt;
    QString motorPulley;
    QString blowerPulley;
    QString frame;
    QString bushing;
    QString platform;
    QString motorPosition;
    QString turnsOpen;
    QString motorRpm;
};

// What the bench's drive pricing reads besides the model, the duty and the motor's horsepower:
// the model as the drive window names it, the chosen motor (whose frame the motor pulley is
// bored for), whether the series' fans are direct-drive plenum fans (no drives priced) or the
// model takes drives but offers no motor (drives priced for its largest motor, `blowerMaxHp`),
// and the drive result as the bench left it: a drive chosen for this model and motor is kept,
// any other is chosen again. Kept on disk with the bench lines, so that a start prices the
// drives of a fan an end left on the bench as the closing would have.
struct BenchDriveBasis {
    QString driveModel;
    bool motorSelected = false;
    int16_t motorFrame = 0;
    bool directDriveSeries = false;
    bool drivesWithoutMotor = false;
    double blowerMaxHp = 0;
    DriveResult result;
};

// What a kept fan's line holds that the user set outside the bench: the cart grid's tag quantity
// and the submittal dialog's do-not-print choices (each null when the line has none). The fan
// keeps them when it is placed back in the cart.
struct KeptLineEntries {
    QVariant tagQuantity;
    QVariant hideDrives;
    QVariant hideMotor;
};

// The workbench tree's lines as the bench functions read and change them: lines 1 to count of
// items, and the markers of the lines a model may lack (-1 when missing).
struct BenchTreeLines {
    std::array<TreeItem, kMaxTreeLines + 1>* items = nullptr;
    int16_t count = 0;
    int16_t motorLine = -1;
    int16_t mountingLine = -1;
    int16_t dischargeLine = -1;
    int16_t rotationLine = -1;
    // The head of the user group, under which restored user items are added.
    int16_t userGroupLine = 0;
};
