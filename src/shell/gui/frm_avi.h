#pragma once
// The help animation window: plays gAnimationClip1 and then, when set, gAnimationClip2 (animated
// GIFs) once each, sized to the clip and centred on the cart window, and closes itself when the
// clips have played or, at the latest, when its 3000 ms safety timer fires. PlayAnimation shows
// it modally.

#include <QDialog>
#include <QStringList>

class QLabel;
class QMovie;
class QTimer;

class frmAVI : public QDialog {
    Q_OBJECT

public:
    explicit frmAVI(QWidget* parent = nullptr);
    ~frmAVI() override;

    // The longest the window stays open after it starts playing (ms).
    static constexpr int kSafetyIntervalMs = 3000;

    QLabel* picAVI = nullptr; // the picture the clip plays in
    QMovie* MMControl1 = nullptr; // the clip player
    QTimer* tmrSafety = nullptr;

    // Clips started so far, in order (a clip that did not open is not among them).
    const QStringList& clipsStarted() const { return mClipsStarted; }
    bool isUnloaded() const { return mUnloaded; }

public slots:
    // Starts playing when the window is first activated.
    void Form_Activate();
    // A clip has played to its end; success false carries the player's error text. After as
    // many notifications as clips the window unloads, else the next clip plays.
    void MMControl1_Done(bool success, const QString& errorText = QString());
    // The safety timer: unloads the window whatever is still playing.
    void tmrSafety_Timer();

public:
    // Every way out (the clips, the timer, Esc, the close box) unloads the window and closes
    // the player.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void playNextClip();
    bool openClip(const QString& path);
    void centreOnCart();
    void onFrameChanged(int frame);
    void onPlayerFinished();
    void reportClipEnd();
    void unloadWindow();

    QStringList mQueue; // clips still to open
    QStringList mClipsStarted;
    int mNotificationsExpected = 0;
    int mNotifications = 0;
    bool mActivated = false;
    bool mClipPlaying = false;
    bool mSawLaterFrame = false; // the clip has gone past its first frame
    QString mPlayError;
    bool mUnloaded = false;
};
