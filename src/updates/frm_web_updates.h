#pragma once
// frmWebUpdates ("Zephal Web Update Status"): finds out whether the maker's file server offers a
// newer version of the program, shows its notes and the size of the download, and fetches the
// updater into the program folder for the user to run once the program has closed. A second
// frame links to the pages of the stand-alone installer.
//
// Nothing downloaded is started from here: there is no signature to check it by. After the
// updater has arrived the window says where it lies, sets gUpdateLaunched (so the shutdown
// keeps the file) and the program closes.

#include "platform/app_settings.h"
#include "shell/gui/single_window.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class FtpConnection;
class InternetSession;
} // namespace platform

// The reminder's interval in days (0: never) and the day number from which it shows (1: never;
// 0 or missing: not yet set).
inline constexpr platform::SettingKey kCheckDays { "WebUpdate", "CheckDays", "30" };
inline constexpr platform::SettingKey kNextCheckDate { "WebUpdate", "NextCheckDate", "0" };

// What the version file's first record says of the program on the server.
struct WebVersionRecord {
    int32_t number = 0; // major * 10000 + minor * 100 + revision
    QString text; // the version as the user reads it
    QString notes; // what is new, plain text
};

// The version file is small; a larger one is refused before it is read.
inline constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

// Reads the version file (two records of three items each, the list format of the program's
// text files). Throws std::runtime_error with the text to show when the file is too large,
// ends before the sixth item, or its first item is not a whole number.
WebVersionRecord ReadWebVersionFile(const QString& path);

// major * 10000 + minor * 100 + revision; without arguments, of the running program.
int32_t RunningVersionNumber(int major, int minor, int revision);
int32_t RunningVersionNumber();

// The size text of the updater download: megabytes in "###,###,###.#", "110+" when the size is
// unknown or below 110 MB.
QString UpdateSizeText(std::optional<uint32_t> bytes);

// NextCheckDate after a finished check: today + CheckDays, or 1 (never) when CheckDays is below 1.
int NextCheckDateAfterCheck(int checkDays, int todayNumber);

// Shows the window modally on the owner. When the user fetched the updater or chose to close
// the program for a manual download, the main window is closed once the event loop runs.
void ShowWebUpdates(QWidget* owner);

class frmWebUpdates : public UnloadableDialog,
                      public SingleWindow<frmWebUpdates, WindowOwner::None, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one instance, loaded on first use; a load that fails leaves none.
    friend SingleWindow;
    // Shows the window modally, centred on the owner (through the dialog service, window name
    // "frmWebUpdates"); returns once it has closed. A window that could not load is not shown.
    static int showModal(QWidget* owner);
    ~frmWebUpdates() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdCheck_Click();
    void cmdInstall_Click();
    void lblDownloadUpdate_Click(int index);
    void cmdClose_Click();
    void Form_QueryUnload(bool& cancel) override;

    // The window's socket start (while it loads) and clean-up (while it unloads).
    bool SocketsInitialize();
    void SocketsCleanup();

    // The size text of the last check.
    QString sizeText() const { return mSizeText; }
    bool hasConnection() const { return mConnection != nullptr; }

    // Controls of the window.
    QGroupBox* Frame2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblSoftwareVersion = nullptr;
    QLabel* lblSoftwareVersionNotes = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblServer = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdInstall = nullptr;
    QLabel* lblStatus = nullptr;
    QCheckBox* chkRemind = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblManualDownloadNotes = nullptr;
    std::array<QLabel*, 2> lblDownloadUpdate {};
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmWebUpdates(QWidget* parent = nullptr);
    void createControls();
    void setStatus(const QString& text);
    void setBusy(bool busy);
    void closeConnection();
    // The closing step of a check: the connection goes, the next reminder date is written.
    void finishCheck();

    std::unique_ptr<platform::InternetSession> mRoot;
    std::unique_ptr<platform::FtpConnection> mConnection;
    int32_t mRunningVersion = 0;
    QString mSizeText;
    bool mSocketsStarted = false;
    bool mBusy = false;
};
