// PictureWindow: what the drawing and picture windows share.

#include "selection/picture_windows.h"

#include "platform/gui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

void PictureWindow::restorePictureArea()
{
    picPicture->setGeometry(platform::TwipsRect(
        mPictureArea.left(), mPictureArea.top(), mPictureArea.width(), mPictureArea.height()));
}

void PictureWindow::cmdClipboard_Click()
{
    CopyPictureToClipboard(mPicture);
}

void PictureWindow::cmdClose_Click()
{
    unload();
}

void PictureWindow::connectPictureButtons()
{
    connect(cmdClipboard, &QPushButton::clicked, this, [this] { cmdClipboard_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The shortcut belongs to the window, so with Qt's default context it fires whichever of its
    // controls has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { cmdClipboard_Click(); });
}

void PictureWindow::unload()
{
    // The Close button and closeEvent both end here; the flag makes a second call do nothing.
    if (mUnloading)
        return;
    mUnloading = true;
    hide();
    // Has to come before the deferred deletion: until the event loop runs that, the QPointer would
    // still point to this hidden window.
    mForgetInstance(this);
    deleteLater();
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}
