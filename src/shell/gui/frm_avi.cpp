#include "shell/gui/frm_avi.h"

#include "platform/message_service.h"
#include "shell/globals.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTimer>

frmAVI::frmAVI(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAVI"));
    setWindowTitle(platform::applicationTitle());
    setModal(true);

    picAVI = new QLabel(this);
    picAVI->setObjectName(QStringLiteral("picAVI"));
    picAVI->move(0, 0);

    MMControl1 = new QMovie(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    MMControl1->setCacheMode(QMovie::CacheNone);
    picAVI->setMovie(MMControl1);
    connect(MMControl1, &QMovie::frameChanged, this, &frmAVI::onFrameChanged);
    connect(MMControl1, &QMovie::error, this, [this] { mPlayError = MMControl1->lastErrorString(); });
    connect(MMControl1, &QMovie::finished, this, &frmAVI::onPlayerFinished);

    tmrSafety = new QTimer(this);
    tmrSafety->setObjectName(QStringLiteral("tmrSafety"));
    tmrSafety->setSingleShot(true);
    tmrSafety->setInterval(kSafetyIntervalMs);
    connect(tmrSafety, &QTimer::timeout, this, &frmAVI::tmrSafety_Timer);
}

frmAVI::~frmAVI() = default;

namespace {
// The clip's picture size in pixels: the GIF's screen size, else its first frame's.
QSize clipSize(const QString& path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid())
        size = reader.read().size();
    return size;
}
} // namespace

void frmAVI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Play once the window is up (its activation), so that the first frames are seen.
    QTimer::singleShot(0, this, &frmAVI::Form_Activate);
}

void frmAVI::Form_Activate()
{
    // Activated again (the user came back from another program): the clips are already running.
    if (mActivated || mUnloaded)
        return;
    mActivated = true;
    mQueue.clear();
    mQueue << gAnimationClip1;
    if (!gAnimationClip2.isEmpty())
        mQueue << gAnimationClip2;
    // One play notification per clip, whether or not it opened; a clip that did not open never
    // reports, and the safety timer closes the window.
    mNotificationsExpected = int(mQueue.size());
    mNotifications = 0;
    tmrSafety->start();
    playNextClip();
}

void frmAVI::playNextClip()
{
    while (!mQueue.isEmpty() && !mUnloaded) {
        QString path = mQueue.takeFirst();
        if (openClip(path))
            return;
    }
}

bool frmAVI::openClip(const QString& path)
{
    MMControl1->stop();
    MMControl1->setFileName(path);
    if (!MMControl1->isValid()) {
        QString text = MMControl1->lastErrorString();
        if (text.isEmpty())
            text = QStringLiteral("Cannot open ") + path;
        platform::MsgBox(text, platform::MsgOk | platform::MsgCritical, QStringLiteral("ERROR"));
        return false;
    }
    QSize size = clipSize(path);
    picAVI->setFixedSize(size);
    setFixedSize(size);
    centreOnCart();

    mClipsStarted << path;
    mPlayError.clear();
    mSawLaterFrame = false;
    mClipPlaying = true;
    MMControl1->start();
    return true;
}

void frmAVI::centreOnCart()
{
    QWidget* anchor = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != this && top->isVisible() && top->objectName() == QLatin1String("frmCart")) {
            anchor = top;
            break;
        }
    }
    if (!anchor && QApplication::activeWindow() != this)
        anchor = QApplication::activeWindow();
    QRect area;
    if (anchor)
        area = anchor->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    QRect box = frameGeometry();
    box.moveCenter(area.center());
    move(box.topLeft());
}

void frmAVI::onFrameChanged(int frame)
{
    if (!mClipPlaying)
        return;
    if (frame > 0) {
        mSawLaterFrame = true;
        return;
    }
    // Back at the first frame: a clip that loops for ever has played once, which is all it
    // plays here.
    if (mSawLaterFrame)
        reportClipEnd();
}

void frmAVI::onPlayerFinished()
{
    if (mClipPlaying)
        reportClipEnd();
}

void frmAVI::reportClipEnd()
{
    mClipPlaying = false;
    // Not from inside the player's own signal: the next clip reloads the player.
    QString error = mPlayError;
    QTimer::singleShot(0, this, [this, error] { MMControl1_Done(error.isEmpty(), error); });
}

void frmAVI::MMControl1_Done(bool success, const QString& errorText)
{
    if (mUnloaded)
        return;
    mClipPlaying = false;
    MMControl1->stop();
    if (!success)
        platform::MsgBox(errorText);
    ++mNotifications;
    if (mNotifications >= mNotificationsExpected)
        unloadWindow();
    else
        playNextClip();
}

void frmAVI::tmrSafety_Timer()
{
    if (!mUnloaded)
        unloadWindow();
}

void frmAVI::unloadWindow()
{
    done(QDialog::Accepted);
}

void frmAVI::done(int result)
{
    mUnloaded = true;
    mClipPlaying = false;
    mQueue.clear();
    tmrSafety->stop();
    MMControl1->stop();
    MMControl1->setFileName(QString());
    QDialog::done(result);
}
