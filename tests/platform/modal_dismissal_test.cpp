// A window's own dismissal while a dialog of its own is up, as a screen reader's press on its
// Cancel reaches it past the dialog: the dialog ends first, as its Esc ends it, and the window
// hides; one that will not end keeps the window on the screen until its loop has returned.

#include "platform/gui/modal_runs.h"
#include "platform/message_service.h"
#include "support/modal_close.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A dialog whose Esc asks the user first, who keeps it: it stays up.
class KeptDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override { ++refusals; }
    int refusals = 0;
};

} // namespace

TEST(ModalDismissal, DismissedUnderItsOwnDialog)
{
    const struct {
        const char* name;
        bool ends; // the dialog goes at its Esc
    } cases[] = { { "message_box", true }, { "kept_dialog", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.show();
        bool hiddenUnderIt = false;
        bool stayedUp = false;
        testing_support::CloseUnderModal press(&window, [&] {
            platform::dismiss(window);
            hiddenUnderIt = !window.isVisible();
            // The user then answers the dialog still up.
            if (auto* kept = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stayedUp = true;
                kept->accept();
            }
        });

        if (c.ends) {
            const testing_support::DesktopBoxes boxes(&window);
            EXPECT_EQ(platform::MsgBox(QStringLiteral("Probe"), platform::MsgYesNo), platform::ResultNo);
        } else {
            KeptDialog dialog(&window);
            EXPECT_EQ(platform::runModal(dialog), QDialog::Accepted);
            EXPECT_EQ(dialog.refusals, 1);
        }

        EXPECT_TRUE(press.closed());
        EXPECT_TRUE(press.dialogInside());
        EXPECT_EQ(stayedUp, !c.ends);
        EXPECT_EQ(hiddenUnderIt, c.ends);
        EXPECT_FALSE(window.isVisible());
    }
}
