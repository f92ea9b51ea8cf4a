/*
 * Asks how often to remind the user of updates, and lets them check now or put it off by a day.
 * showModal runs the single window through the dialog service, with the list filled by Form_Load
 * from the stored interval. Either button unloads the window, and Form_Unload stores the interval
 * chosen. The check itself opens only after that, so it already works with the new interval.
 */
#include "updates/frm_web_update_reminder.h"

#include "platform/clock.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "shell/main_window_seam.h"
#include "updates/frm_web_updates.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 5280;
constexpr int kHeight = 1380;

// The days travel as the item data of the combo box, so the caption is never parsed; 0 stands for
// no reminder.
struct Interval {
    const char* entry;
    int days;
};
constexpr Interval kIntervals[] = {
    { "15 Days", 15 },
    { "30 Days", 30 },
    { "45 Days", 45 },
    { "60 Days", 60 },
    { "90 Days", 90 },
    { "Never Remind", 0 },
};

} // namespace

void ShowWebUpdateReminder()
{
    frmWebUpdateReminder::showModal(MainWindow().widget());
}

int frmWebUpdateReminder::showModal(QWidget* owner)
{
    frmWebUpdateReminder* form = instance();
    const int result = dialogService().showModal(
        form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // The buttons unload the window during the modal run, so sInstance is tested here and form is
    // not used again.
    if (sInstance)
        sInstance->unload();
    return result;
}

frmWebUpdateReminder::frmWebUpdateReminder(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmWebUpdateReminder"));
    setWindowTitle(QStringLiteral("Reminder:  Check for Updates on the Internet"));
    setModal(true);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());

    Label1 = named(new QLabel(QStringLiteral("Remind me to check every"), this), "Label1",
        TwipsRect(60, 210, 2820, 285));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboDays = named(new QComboBox(this), "cboDays", TwipsRect(3000, 180, 2040, 345));
    cboDays->setEditable(false);
    cmdOK
        = named(new QPushButton(QStringLiteral("&Check Now"), this), "cmdOK", TwipsRect(480, 780, 2040, 405));
    cmdOK->setDefault(true);
    cmdTomorrow = named(new QPushButton(QStringLiteral("Check &Later"), this), "cmdTomorrow",
        TwipsRect(2880, 780, 2040, 405));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdTomorrow, &QPushButton::clicked, this, [this] { cmdTomorrow_Click(); });
    Form_Load();
}

frmWebUpdateReminder::~frmWebUpdateReminder() = default;

// A stored 45 selects "45 Days". A number missing from the list, such as 20, falls back to 30,
// which is then stored on closing.
void frmWebUpdateReminder::Form_Load()
{
    const int stored = int(vb::Val(kCheckDays.read()));
    cboDays->clear();
    for (const Interval& interval : kIntervals)
        cboDays->addItem(QString::fromLatin1(interval.entry), interval.days);
    int index = cboDays->findData(stored);
    if (index < 0)
        index = cboDays->findData(30);
    cboDays->setCurrentIndex(index);
}

int frmWebUpdateReminder::chosenDays() const
{
    return cboDays->currentData().toInt();
}

void frmWebUpdateReminder::cmdOK_Click()
{
    // The owner is read first, because nothing of this object may be needed once it has unloaded.
    QWidget* owner = parentWidget() ? parentWidget() : MainWindow().widget();
    unload();
    ShowWebUpdates(owner);
}

void frmWebUpdateReminder::cmdTomorrow_Click()
{
    // Written before the unload, so that Form_Unload can still replace it with 1 when "Never
    // Remind" is chosen.
    kNextCheckDate.write(QString::number(dayNumber(today()) + 1));
    unload();
}

void frmWebUpdateReminder::Form_Unload()
{
    const int days = chosenDays();
    kCheckDays.write(QString::number(days));
    if (days == 0)
        kNextCheckDate.write(QStringLiteral("1"));
}
