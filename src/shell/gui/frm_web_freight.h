#pragma once
// frmWebFreight ("Web Freight - Obtaining Freight Estimates"): how a distributor estimates
// less-than-truckload freight for the maker's fans, with a link to the carrier's rate
// calculator page. The main window's Web Freight command and the cart show it through
// ShowWebFreight.

#include "platform/app_settings.h"

#include "shell/gui/single_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The carrier's web host (a scheme may be given; https is taken when none is); the rate
// calculator is the page /tools/ezrate.cgi on it.
inline constexpr platform::SettingKey kFreightCarrierHost { "Web", "FreightCarrierHost",
    "www.roadway.example" };

// Shows frmWebFreight modally, centred on the active window (the main window or the cart).
void ShowWebFreight();

class frmWebFreight : public UnloadableDialog, public SingleWindow<frmWebFreight, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded on first use; closing it ends it.
    friend SingleWindow;
    ~frmWebFreight() override;

    // The address of the carrier's rate calculator page.
    static QString rateCalculatorAddress();

    // Event handlers, by their names.
    void lblRoadwayWWW_Click();
    void lblRoadwayWWW_MouseMove();
    void cmdClose_Click();

    // Controls of the window.
    QLabel* picTruck = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblNotes = nullptr;
    QLabel* lblNeeded = nullptr;
    QGroupBox* fraDetails = nullptr;
    QLabel* lblClass = nullptr;
    QLabel* lblOrigin = nullptr;
    QLabel* lblDiscount = nullptr;
    QLabel* lblWeight = nullptr;
    QLabel* lblRoadwayWWW = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmWebFreight(QWidget* parent = nullptr);
    void createControls();
};
