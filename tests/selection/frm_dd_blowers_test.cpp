// The direct-drive selection window on the demo program folder: what the first opening shows in
// both unit systems, the inputs remembered by Back and forgotten by Close, the settings kept
// between sessions (a damaged one included), a missing elevation list, the elevation number,
// Enter and Escape, and the hand-over from the blower selection.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/message_service.h"
#include "selection/blowersl.h"
#include "selection/frm_dd_blowers.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using platform::GetSetting;
using platform::SaveSetting;
using testing_support::messages;

namespace {

// A widget released through deleteLater goes only when its DeferredDelete event is delivered.
// These tests never return to an event loop, so the event is sent by hand; the null receiver means
// it goes to every object that has one waiting.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kSection = QStringLiteral("frmDDBlowers");

// Each test runs on its own copy of the demo folder, with the selection window linked to the
// direct-drive one. Both windows are single instances that outlive a test body, so TearDown has to
// close and delete them.
class DdWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body but not TearDown, which therefore can't count
        // on any window being there.
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        Blowersl::directDriveWindow() = [] { frmDDBlowers::showWindow(); };
    }
    void TearDown() override
    {
        // isLoaded is asked first because instance() builds a window when there is none.
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->close();
        // Asked only after the direct-drive window has closed, since closing that one can take the
        // selection with it.
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        flushDeletes();
        // The hook is shared by all tests and must not carry over into the next one.
        Blowersl::directDriveWindow() = nullptr;
    }
    // The window as Continue leaves it: the blower selection hidden behind it.
    frmDDBlowers* open()
    {
        Blowersl* selection = Blowersl::instance();
        // Continue leads to the direct-drive window only for a family ticked beforehand, so the
        // tick comes first.
        selection->pvTree->setCheckState(selection->pvTree->findKey(QStringLiteral("VDD-Z")), 1);
        selection->cmdContinueSelection_Click();
        // EXPECT, since ASSERT returns without a value and can't stand in a function that returns
        // a pointer.
        EXPECT_TRUE(frmDDBlowers::isLoaded());
        return frmDDBlowers::instance();
    }
    // Call it after the window was closed: it finishes the deletion, so that the next instance()
    // builds a new window that reads settings and remembered inputs again. Pointers to the old
    // window dangle from here on.
    void reload()
    {
        flushDeletes();
        ASSERT_FALSE(frmDDBlowers::isLoaded());
    }

    testing_support::TempFolder mTemp;
    QString mHome;
};

TEST_F(DdWindow, FirstOpeningInBothUnitSystems)
{
    struct Case {
        bool metric;
        QStringList captions; // CFM, SP, temperature, altitude
        QString temperature;
        QString seaLevel;
        QString denver;
    };
    // The metric row is the imperial one converted: (70 - 32) * 5 / 9 = 21.1 °C, rounded to one
    // decimal, and 5280 * 0.3048 = 1609.344 m, not rounded.
    const Case cases[] {
        { false, { "CFM", "in. wg", "Temp. °F", "Altitude ft." }, "70", "Sea Level - @ 0 Feet",
            "Denver, CO  @5280 Feet" },
        { true, { "l/s", "Pa", "Temp. °C", "Altitude m." }, "21.1", "Sea Level - @ 0 Meters",
            "Denver, CO  @1609.344 Meters" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric);
        // Set before instance(), because the window takes its captions, defaults and elevation
        // list from the units while it loads.
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        frmDDBlowers* f = frmDDBlowers::instance();
        EXPECT_EQ(QStringList({ f->lblCFMTitle->text(), f->lblSPTitle->text(), f->lblTempTitle->text(),
                      f->lblAltitudeTitle->text() }),
            c.captions);
        EXPECT_EQ(f->txtCFM->text(), QString());
        EXPECT_EQ(f->txtSP->text(), QString());
        EXPECT_EQ(f->txtTemp->text(), c.temperature);
        EXPECT_EQ(f->txtTolerance->text(), QStringLiteral("10"));
        EXPECT_EQ(f->cboPhase->currentText(), QStringLiteral("Single Phase"));
        EXPECT_EQ(f->cboOrder->currentIndex(), 2);
        EXPECT_EQ(f->cboOrder->currentText(), QStringLiteral("Smallest to largest Model Size"));
        EXPECT_TRUE(f->chkShowSP->isChecked());
        EXPECT_EQ(f->comboElevation->currentText(), c.seaLevel);
        EXPECT_EQ(f->txtElevation->text(), QStringLiteral("0"));
        // One entry per record of the demo file, sea level among them, in alphabetical order.
        ASSERT_EQ(f->comboElevation->count(), 21);
        EXPECT_GE(f->comboElevation->findText(c.denver), 0);
        // Neighbours are compared from the second entry on; equal texts would pass, as only the
        // order matters.
        for (int i = 1; i < f->comboElevation->count(); ++i)
            EXPECT_LE(QString::compare(f->comboElevation->itemText(i - 1), f->comboElevation->itemText(i),
                          Qt::CaseInsensitive),
                0);
        EXPECT_EQ(f->gridText(0, 0), QStringLiteral("Rank"));
        EXPECT_EQ(f->gridText(0, 6), QStringLiteral("Med Speed CFM"));
        EXPECT_EQ(f->gridText(0, 11), QStringLiteral("Low Speed SP"));
        // isHidden tells that the frame itself was hidden; a test for not visible would also pass
        // for any child of a window not yet shown.
        EXPECT_TRUE(f->Framegrd->isHidden());
        EXPECT_TRUE(f->framespecs->isHidden());
        EXPECT_TRUE(messages().shown().isEmpty());
        f->cmdClose_Click();
        reload();
    }
}

TEST_F(DdWindow, BackRemembersTheInputsAndCloseForgetsThem)
{
    frmDDBlowers* f = open();
    Blowersl* selection = Blowersl::instance();
    EXPECT_FALSE(selection->isVisible());
    EXPECT_EQ(f->windowTitle(), selection->windowTitle());
    f->txtCFM->setText(QStringLiteral("1250"));
    f->txtSP->setText(QStringLiteral("0.375"));
    f->txtTemp->setText(QStringLiteral("85"));
    const int denver = f->comboElevation->findText(QStringLiteral("Denver, CO  @5280 Feet"));
    f->comboElevation->setCurrentIndex(denver);
    // setCurrentIndex doesn't emit the signal of a user's choice, so the handler is called
    // directly.
    f->comboElevation_Click();
    EXPECT_EQ(f->txtElevation->text(), QStringLiteral("5280"));
    f->cboOrder->setCurrentIndex(0);
    f->chkShowSP->setChecked(false);
    // In this window cmdContinue is the way back: the inputs are kept, the window goes and the
    // hidden selection is shown again.
    f->cmdContinue_Click();
    reload();
    EXPECT_TRUE(selection->isVisible());
    // Both settings are stored as text, the list index as a number and the tick as 0 or 1.
    EXPECT_EQ(GetSetting(kSection, QStringLiteral("cboOrder")), QStringLiteral("0"));
    EXPECT_EQ(GetSetting(kSection, QStringLiteral("chkShowSP")), QStringLiteral("0"));

    f = open();
    EXPECT_EQ(f->txtCFM->text(), QStringLiteral("1250"));
    EXPECT_EQ(f->txtSP->text(), QStringLiteral("0.375"));
    EXPECT_EQ(f->txtTemp->text(), QStringLiteral("85"));
    EXPECT_EQ(f->comboElevation->currentText(), QStringLiteral("Denver, CO  @5280 Feet"));
    EXPECT_EQ(f->txtElevation->text(), QStringLiteral("5280"));
    EXPECT_EQ(f->cboOrder->currentIndex(), 0);
    EXPECT_FALSE(f->chkShowSP->isChecked());

    // Close leaves both windows and nothing is remembered.
    f->cmdClose_Click();
    reload();
    EXPECT_FALSE(Blowersl::isLoaded());
    // Zeros and an empty text mean that nothing is remembered. The next opening then shows 70 for
    // the temperature, not 0.
    EXPECT_EQ(gDdLast.Sp, 0);
    EXPECT_EQ(gDdLast.Cfm, 0);
    EXPECT_EQ(gDdLast.Temperature, 0);
    EXPECT_EQ(gDdLast.Elevation, QString());
    f = open();
    EXPECT_EQ(f->txtCFM->text(), QString());
    EXPECT_EQ(f->txtSP->text(), QString());
    EXPECT_EQ(f->txtTemp->text(), QStringLiteral("70"));
    EXPECT_EQ(f->txtElevation->text(), QStringLiteral("0"));
}

TEST_F(DdWindow, TheCloseBoxForgetsAsCloseDoes)
{
    frmDDBlowers* f = open();
    f->txtCFM->setText(QStringLiteral("900"));
    // Going back first leaves 900 remembered, so the close below has something to forget.
    f->cmdContinue_Click();
    reload();
    EXPECT_EQ(gDdLast.Cfm, 900);
    f = open();
    // QWidget::close takes the path of the title bar's close box, without passing through
    // cmdClose_Click.
    f->close();
    reload();
    EXPECT_FALSE(Blowersl::isLoaded());
    EXPECT_EQ(gDdLast.Cfm, 0);
}

TEST_F(DdWindow, StoredSettingsAreReadSafely)
{
    struct Case {
        const char* order;
        const char* showSp;
        int index;
        bool ticked;
    };
    // A stored order outside the list reads as the default, so Search never lacks an order.
    const Case cases[] { { "1", "1", 1, true }, { "0", "0", 0, false }, { "3", "1", 2, true },
        { "-1", "1", 2, true }, { "x", "1", 2, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Stored before instance(), since the window reads its settings while loading. An index of
        // -1 matters most: a combo box takes it as no selection at all.
        SaveSetting(kSection, QStringLiteral("cboOrder"), QLatin1String(c.order));
        SaveSetting(kSection, QStringLiteral("chkShowSP"), QLatin1String(c.showSp));
        frmDDBlowers* f = frmDDBlowers::instance();
        EXPECT_EQ(f->cboOrder->currentIndex(), c.index);
        EXPECT_EQ(f->chkShowSP->isChecked(), c.ticked);
        f->cmdClose_Click();
        reload();
    }
}

TEST_F(DdWindow, AMissingElevationListStillFinishesLoading)
{
    ASSERT_TRUE(QFile::remove(QDir(gDataPath).filePath(QStringLiteral("altfile.dta"))));
    // Filled in directly, as if the user had gone back earlier. With the stored order 1, which
    // differs from the default 2, these values show that loading went on after the missing file
    // was reported.
    gDdLast.Sp = 0.5;
    gDdLast.Cfm = 800;
    SaveSetting(kSection, QStringLiteral("cboOrder"), QStringLiteral("1"));
    // The answer has to be queued before instance(), because the message comes up while the window
    // is being built.
    messages().setNextAnswer(platform::ResultOk);
    frmDDBlowers* f = frmDDBlowers::instance();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("altfile.dta")));
    ASSERT_EQ(f->comboElevation->count(), 1);
    EXPECT_EQ(f->comboElevation->currentText(), QStringLiteral("Sea Level - @ 0 Feet"));
    EXPECT_EQ(f->gridText(0, 3), QStringLiteral("High Speed CFM"));
    EXPECT_EQ(f->txtSP->text(), QStringLiteral("0.5"));
    EXPECT_EQ(f->txtCFM->text(), QStringLiteral("800"));
    EXPECT_EQ(f->cboOrder->currentIndex(), 1);
}

TEST_F(DdWindow, ElevationNumberFromTheText)
{
    frmDDBlowers* f = frmDDBlowers::instance();
    const QList<QPair<QString, QString>> cases { { "5000", "5000" }, { "high up", "0" },
        { "Site  @ 1234.5 Feet", "1234.5" } };
    // A text that is a number counts whole, otherwise the number after the @ counts, and a text
    // with neither gives 0. Setting the edit text is enough to update the field.
    for (const auto& [typed, number] : cases) {
        f->comboElevation->setEditText(typed);
        EXPECT_EQ(f->txtElevation->text(), number) << typed.toStdString();
    }
}

TEST_F(DdWindow, EnterSearchesAndEscapeKeepsTheWindow)
{
    frmDDBlowers* f = open();
    f->show();
    f->activateWindow();
    QSignalSpy searches(f->cmdSearch, &QPushButton::clicked);
    f->txtCFM->setFocus();
    // The volume is still empty, so the search stops at a message, which needs its answer ready
    // before the key is pressed.
    messages().setNextAnswer(platform::ResultOk);
    QTest::keyClick(f->txtCFM, Qt::Key_Return);
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(messages().shownTexts(), QStringList({ "No Volume value was entered." }));
    // A button that had the focus gives the default back to Search.
    f->cmdClose->setFocus();
    f->txtSP->setFocus();
    messages().setNextAnswer(platform::ResultOk);
    QTest::keyClick(f->txtSP, Qt::Key_Enter);
    EXPECT_EQ(searches.count(), 2);
    QTest::keyClick(f->txtCFM, Qt::Key_Escape);
    // Had Escape closed the window, its deletion could still be pending and isLoaded prove
    // nothing; flushing first settles it.
    flushDeletes();
    EXPECT_TRUE(frmDDBlowers::isLoaded());
}

TEST_F(DdWindow, SingleSpeedFamiliesCanBeTickedOnceTheWindowIsThere)
{
    // Fetches the selection anew at each call, as the window is replaced between the two checks. A
    // key not in the tree counts as not enabled.
    const auto enabled = [] {
        Blowersl* selection = Blowersl::instance();
        const QTreeWidgetItem* item
            = selection->pvTree->nodeItem(selection->pvTree->findKey(QStringLiteral("VDD-Z")));
        return item && (item->flags() & Qt::ItemIsEnabled);
    };
    EXPECT_TRUE(enabled());
    // The old selection must be gone before the hook is cleared, so that the second check looks at
    // a window built without it.
    Blowersl::instance()->close();
    flushDeletes();
    Blowersl::directDriveWindow() = nullptr;
    EXPECT_FALSE(enabled());
}

} // namespace
