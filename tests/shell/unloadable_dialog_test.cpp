// The unloading shared by the single-instance dialogs: a refused closing request keeps the
// window and its instance pointer; a passed one runs Form_Unload once, clears the pointer at
// once (before the deferred delete) and makes later closes harmless; a modal dialog of the
// window's own ends before the window goes.

#include "shell/gui/unloadable_dialog.h"

#include "platform/gui/report_engine.h"
#include "platform/message_service.h"
#include "support/modal_close.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ProbeDialog;
QPointer<ProbeDialog> sProbe;

class ProbeDialog : public UnloadableDialog {
public:
    ProbeDialog()
        : UnloadableDialog(sProbe, nullptr)
    {
    }
    void Form_QueryUnload(bool& cancel) override
    {
        ++queries;
        cancel = refuse;
    }
    void Form_Unload() override { ++unloads; }
    void sendClose(QCloseEvent& event) { closeEvent(&event); }
    bool unloading() const { return isUnloading(); }

    bool refuse = false;
    int queries = 0;
    int unloads = 0;
};

} // namespace

TEST(UnloadableDialog, RefusedRequestKeepsTheWindowAndPassedOneUnloadsOnce)
{
    sProbe = new ProbeDialog();
    QPointer<ProbeDialog> probe = sProbe;
    probe->refuse = true;

    QCloseEvent refused;
    probe->sendClose(refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(probe->unload());
    EXPECT_EQ(sProbe, probe);
    EXPECT_FALSE(probe->unloading());
    EXPECT_EQ(probe->unloads, 0);

    probe->refuse = false;
    static_cast<QDialog*>(probe.data())->reject(); // Escape takes the same way
    EXPECT_TRUE(sProbe.isNull()) << "the next use must load a fresh window";
    ASSERT_FALSE(probe.isNull()) << "deleted only when control returns to the event loop";
    EXPECT_TRUE(probe->unloading());
    EXPECT_EQ(probe->result(), QDialog::Accepted);

    // A close that arrives while the window goes asks nothing again.
    const int queries = probe->queries;
    QCloseEvent late;
    probe->sendClose(late);
    EXPECT_TRUE(late.isAccepted());
    EXPECT_TRUE(probe->unload());
    EXPECT_EQ(probe->queries, queries);
    EXPECT_EQ(probe->unloads, 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(probe.isNull());
}

// A window unloaded while a modal dialog of its own is up (a screen reader's "press" on its Close
// reaches it past the dialog): the dialog ends first, as its Esc ends it, and the window goes
// once the code that opened the dialog has returned. Neither is freed twice: the report's
// preview is made with new and deleted after its loop, the box is a local of the message service.
TEST(UnloadableDialog, UnloadedUnderItsOwnModalDialog)
{
    struct Case {
        const char* name;
        std::function<void(ProbeDialog*)> open;
    };
    const Case cases[] = {
        // As the selection list's and the cart's previews are shown.
        { "report_preview",
            [](ProbeDialog* window) {
                platform::Report report(QStringLiteral("rptProbe"));
                report.pageHeader().addLabel(
                    QStringLiteral("lblTitle"), QRectF(0, 0, 6000, 400), QStringLiteral("Probe"));
                report.show(window, true);
            } },
        // A box over the window, as the program shows it: parented to the active window.
        { "message_box",
            [](ProbeDialog* window) {
                const testing_support::DesktopBoxes boxes(window);
                EXPECT_EQ(platform::MsgBox(QStringLiteral("Probe"), platform::MsgYesNo), platform::ResultNo);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sProbe = new ProbeDialog();
        const QPointer<ProbeDialog> probe = sProbe;
        probe->show();
        testing_support::CloseUnderModal press(probe, [&probe] { probe->unload(); });

        c.open(probe);

        EXPECT_TRUE(press.closed());
        EXPECT_TRUE(press.dialogInside());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(sProbe.isNull());
        ASSERT_FALSE(probe.isNull()) << "freed under the code that opened its dialog";
        EXPECT_EQ(probe->unloads, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(probe.isNull());
    }
}
