#pragma once
// The drive window as the submittal windows' tests script it: every call the window receives is
// recorded in `calls`, its series and model look-ups answer from `seriesListed` and
// `modelListed`, and the motor HP asked for is kept in `askedHp`. The fixture that installs it
// saves and restores the seam it found.

#include "platform/vb_numbers.h"
#include "selection/drive_seam.h"

#include <QString>
#include <QStringList>

namespace testing_support {

class ScriptedDriveWindow {
public:
    // How the motor HP call is recorded: "hp" alone (the test reads askedHp) or with the HP asked
    // for ("hp:3.2"); " removing smaller" follows when the smaller motors are to go.
    enum class HpCall { Bare, WithHp };
    // Whether the calls only a pricing caller makes are scripted too: the ticked
    // chkOnWayToPricer ("pricer"), the modeless showing ("modeless") and the automatic selection
    // ("auto", which stores a drive). Left out, those seam calls stay as the fixture set them.
    enum class PricerCalls { Without, With };

    ScriptedDriveWindow() = default;
    // The installed calls point at this object.
    ScriptedDriveWindow(const ScriptedDriveWindow&) = delete;
    ScriptedDriveWindow& operator=(const ScriptedDriveWindow&) = delete;

    void install(HpCall hpCall, PricerCalls pricerCalls = PricerCalls::Without)
    {
        DriveWindowSeam& seam = DriveWindow();
        seam.load = [this] { calls << "load"; };
        seam.unload = [this] { calls << "unload"; };
        seam.withOwnWindow = [this](const std::function<void()>& work) {
            calls << "own window";
            work();
        };
        seam.selectSeries = [this](const QString& code) {
            calls << "series:" + code;
            return seriesListed;
        };
        seam.selectModel = [this](const QString& model) {
            calls << "model:" + model;
            return modelListed;
        };
        seam.setRequiredRpm = [this](const QString& rpm) { calls << "rpm:" + rpm; };
        seam.selectMotorHp = [this, hpCall](float hp, bool removeSmaller) {
            askedHp = hp;
            const QString asked = hpCall == HpCall::WithHp ? ":" + vb::CStrSingle(hp) : QString();
            calls << QStringLiteral("hp%1%2").arg(asked, removeSmaller ? " removing smaller" : "");
        };
        if (pricerCalls == PricerCalls::Without)
            return;
        seam.setOnWayToPricer = [this] { calls << "pricer"; };
        seam.showFromBlowerScreen = [this](QWidget*) { calls << "modeless"; };
        seam.autoSelect = [this] {
            calls << "auto";
            return true;
        };
    }

    QStringList calls;
    bool seriesListed = true;
    bool modelListed = true;
    float askedHp = 0;
};

} // namespace testing_support
