// frmPicture: the photo of a model or series.

#include "selection/picture_windows.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "shell/main_window_seam.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace platform;

namespace {

// Client area of the window and the design area of the picture box, twips.
constexpr int kWidth = 8310;
constexpr int kHeight = 7035;
const QRect kPictureArea(105, 0, 8100, 6468);

} // namespace

frmPicture::frmPicture()
    : PictureWindow(sInstance, kPictureArea)
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("Picture Display Screen"));
    createControls();
    connectHandlers();
    Form_Load();
}

frmPicture::~frmPicture() = default;

void frmPicture::createControls()
{
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    picPicture = named(new QLabel(this), "picPicture");
    picPicture->setFrameShape(QFrame::NoFrame);
    cmdClipboard = named(new QPushButton(QStringLiteral("&Copy to Clipboard"), this), "cmdClipboard");
    cmdClipboard->setGeometry(TwipsRect(2595, 6570, 1800, 350));
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->setGeometry(TwipsRect(4515, 6570, 1200, 350));
    restorePictureArea();
}

void frmPicture::connectHandlers()
{
    connectPictureButtons();
}

void frmPicture::Form_Load()
{
    // Centred on the main window (the window has no owner of its own), else on the screen.
    if (const QWidget* main = MainWindow().widget(); main && main->isVisible())
        move(main->geometry().center() - rect().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
