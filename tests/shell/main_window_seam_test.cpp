// The seam through which the other parts of the program reach the main window, and the tool
// windows shown over it.

#include "shell/gui/menu_commands.h"
#include "shell/gui/menu_form.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"
#include "support/test_support.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MainWindowSeamTest : public ::testing::Test {
protected:
    // Runs after every test, also where the window is already gone, so destroying twice has to be
    // harmless. Tests that begin by expecting an empty seam depend on it.
    void TearDown() override { destroyMenuForm(); }
};

TEST_F(MainWindowSeamTest, TheStartUpsMainWindowIsTheOneTheOtherPartsReach)
{
    ASSERT_FALSE(MainWindow().installed());
    MenuForm* form = createMenuForm();
    const MainWindowSeam& main = MainWindow();
    ASSERT_TRUE(main.installed());
    EXPECT_EQ(main.widget(), form);
    EXPECT_EQ(main.pictureBox(), form->picSource);
    EXPECT_EQ(main.action(ID_STOCK), form->action(ID_STOCK));

    // A handler joined through the seam runs on the window's own command.
    EXPECT_FALSE(form->hasCommandHandler(ID_STOCK));
    int runs = 0;
    // The handler refers to the local runs, so the window is destroyed further down while runs is
    // still in scope.
    main.setCommandHandler({ ID_STOCK }, [&runs] {
        ++runs;
        return true;
    });
    EXPECT_TRUE(form->action(ID_STOCK)->isEnabled());
    form->CommandBarsFrame1_Execute(ID_STOCK);
    EXPECT_EQ(runs, 1);

    destroyMenuForm();
    EXPECT_FALSE(MainWindow().installed());
    EXPECT_EQ(MainWindow().widget(), nullptr);
}

TEST_F(MainWindowSeamTest, AMainWindowDeletedOtherwiseTakesItsSeamAlong)
{
    delete createMenuForm();
    EXPECT_EQ(menuForm(), nullptr);
    EXPECT_FALSE(MainWindow().installed());
    // Tested without a call: pictureBox is a callable member that is empty once the window is
    // gone, whereas widget() can still be called then and gives null.
    EXPECT_FALSE(MainWindow().pictureBox);
}

TEST_F(MainWindowSeamTest, AWindowMadeOnItsOwnNeitherTakesNorEmptiesTheSeam)
{
    {
        MenuForm alone;
        EXPECT_FALSE(MainWindow().installed());
    }
    MenuForm* form = createMenuForm();
    {
        MenuForm alone;
        EXPECT_EQ(MainWindow().widget(), form);
    }
    // The second window has been destroyed by now; its end must leave a seam that belongs to
    // another window as it was.
    EXPECT_EQ(MainWindow().widget(), form);
}

TEST_F(MainWindowSeamTest, AToolWindowIsOwnedByTheMainWindowWhenThereIsOne)
{
    for (const bool withMainWindow : { true, false }) {
        SCOPED_TRACE(withMainWindow);
        QWidget* main = withMainWindow ? createMenuForm() : nullptr;
        std::unique_ptr<QWidget> made;
        int creations = 0;
        const auto create = [&] {
            ++creations;
            made = std::make_unique<QWidget>();
            made->setObjectName(QStringLiteral("frmTool"));
            return made.get();
        };
        ShowToolWindow(QStringLiteral("FRMTOOL"), create);
        ASSERT_EQ(creations, 1);
        EXPECT_EQ(made->parentWidget(), main);
        EXPECT_TRUE(made->isWindow());
        EXPECT_TRUE(made->isVisible());

        // Shown again: the open window comes back in its normal state, none is made.
        made->showMinimized();
        // The first call gave the name in capitals, this one gives it as the object name has it;
        // both must lead to the same window.
        ShowToolWindow(QStringLiteral("frmTool"), create);
        EXPECT_EQ(creations, 1);
        EXPECT_FALSE(made->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(made->isVisible());
        // The tool window goes before its parent: destroying the main window first would delete it
        // as a child, and made would then delete it again.
        made.reset();
        destroyMenuForm();
    }
}

} // namespace
