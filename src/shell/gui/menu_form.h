#pragma once
// MenuForm: the fan program's main window and hub. A title band with the logo and version, the
// menu bar and toolbar of one command-bar frame, and the splash picture. Commands are numbered
// actions (their ids in shell/gui/menu_commands.h); the windows of later parts of the program
// plug their handlers into the command table, and a command without a handler stays greyed.

#include "shell/gui/menu_commands.h"
#include "shell/main_window_seam.h"

#include <QHash>
#include <QKeyCombination>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QAction;
class QKeyEvent;

class MenuForm : public QWidget {
    Q_OBJECT
public:
    explicit MenuForm(QWidget* parent = nullptr);
    ~MenuForm() override;

    // Window events, by their names.
    void Form_Load(const QStringList& arguments);
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(int keyCode, int shift);
    void CommandBarsFrame1_Execute(int id);
    void RefreshMenuState();

    // The command table: a handler for one or several ids. The handler decides itself whether
    // the menu state is refreshed afterwards by returning false (ID_EXIT, ID_WEBUPDATES, a No on
    // ID_EDIRECTDRIVE).
    void setCommandHandler(const QList<int>& ids, std::function<bool()> handler);
    bool hasCommandHandler(int id) const { return mHandlers.contains(id); }
    QAction* action(int id) const { return mActions.value(id); }
    QList<int> actionIds() const { return mActions.keys(); }
    // The calls through which the other parts of the program reach this window (its command
    // table, menu items, picture box); the start-up installs those of its main window as
    // MainWindow().
    MainWindowSeam seam();

    // Ctrl-key combinations of the series switches; installed by the part that owns them.
    std::function<void(int keyCode, int shift)> keyDownHook;

    // Controls of the window.
    QWidget* CommandBarsFrame1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QToolBar* toolBar = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTitleBlackBackground = nullptr;
    QLabel* imgZephal = nullptr;
    QLabel* lblVersionTitle = nullptr;
    QLabel* picSplash = nullptr;
    QLabel* picSource = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createCommands();
    QAction* addCommand(QMenu* menu, int id, const QString& caption, bool separatorAbove = false);
    void connectBuiltInCommands();
    void layoutTitleBand();
    bool takenByShortcut(const QKeyEvent& key) const;

    QHash<int, QAction*> mActions;
    QHash<int, std::function<bool()>> mHandlers;
    QMenu* mFilesMenu = nullptr;
    QMenu* mPricingMenu = nullptr;
    bool mInResize = false;
    bool mClosing = false;
    // A key previewed on its shortcut request; its key press, should one follow, is not.
    std::optional<QKeyCombination> mShortcutPreviewed;
};

// Closes every window but the main window, last opened first, each through its own closing.
// False when one refuses: it stays open, the ones before it too, and Exit stops there. At the
// system's end (platform::systemEnding) the closings ask nothing, a refusal stops nothing, and
// each window closed or refusing is said on the standard error stream.
bool CloseOtherWindows();

// The one main window; created by the start-up.
MenuForm* menuForm();
MenuForm* createMenuForm();
void destroyMenuForm();
