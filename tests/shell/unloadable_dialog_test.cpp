// The unloading shared by the single-instance dialogs: a refused closing request keeps the
// window and its instance pointer; a passed one runs Form_Unload once, clears the pointer at
// once (before the deferred delete) and makes later closes harmless.

#include "shell/gui/unloadable_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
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
