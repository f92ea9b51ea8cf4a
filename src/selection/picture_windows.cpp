#include "selection/picture_windows.h"

#include "engine/dimensions.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "platform/files.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <optional>

using namespace platform;

namespace {

void BringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Paints the file into the window's picture box, fitted and centred both ways, and keeps the
// full-size picture with the window for its Copy and Print commands.
template <typename Form> void PaintIntoWindow(Form* form, const QString& file)
{
    QLabel* scratch = PictureScratchBox();
    form->restorePictureArea();
    QString error;
    if (!LoadPictureFitted(
            file, scratch, form->picPicture, true, kAlignCentreH, kAlignCentreV, false, &error))
        throw std::runtime_error(error.toStdString());
    form->setShownPicture(PictureInBox(scratch));
}

void ShowDrawing(const QString& series, const QString& model, const ModelPictureFile& found)
{
    frmDrawing* form = frmDrawing::instance();
    PaintIntoWindow(form, found.path);

    DimensionLabels labels;
    DimensionValues values;
    FindModelSizes(gSelSeries, gSelModel, labels, values);
    DimensionText text;
    text.Series = series;
    BuildDimensionsRtf(labels, values, text);
    form->lblDimensionTitle->setText(text.LabelsText);
    form->lblDimensions->setText(text.ValuesText);
    form->lblRTFDimensionTitle->setText(text.LabelsRtf);
    form->lblRTFDimensions->setText(text.ValuesRtf);
    form->lblDimMeasure->setText(gImperialUnits ? QStringLiteral("[in inches]") : QStringLiteral("[in cm]"));
    form->setWindowTitle(DrawingCaption(series, model, found.arrangementCaption));
    BringToFront(form);
}

void ShowPhoto(const ModelPictureFile& found)
{
    frmPicture* form = frmPicture::instance();
    PaintIntoWindow(form, found.path);
    BringToFront(form);
}

} // namespace

QLabel* PictureScratchBox()
{
    if (MenuForm* main = menuForm())
        return main->picSource;
    static QPointer<QLabel> ownBox;
    if (!ownBox) {
        ownBox = new QLabel;
        ownBox->setObjectName(QStringLiteral("picSource"));
        ownBox->hide();
    }
    return ownBox;
}

void ShowModelPicture(QString series, QString model, int16_t kind, int16_t show, bool directDrive)
{
    const bool drawing = kind == kPictureDrawing;
    const bool rememberOnly = drawing && show != kShowTrue;
    // A remember-only call runs inside the submittal preparation, which keeps its own pointer.
    std::optional<WaitCursor> wait;
    if (!rememberOnly)
        wait.emplace();
    try {
        const ModelPictureFile found = FindModelPictureFile(series, model, kind, directDrive);
        if (found.path.isEmpty()) {
            gMessageText = NoPictureMessage(series, model, kind);
            wait.reset();
            MsgBox(gMessageText, MsgOk | MsgInformation);
            return;
        }
        if (rememberOnly)
            gSubmittalPicture = found.path;
        else if (drawing)
            ShowDrawing(series, model, found);
        else
            ShowPhoto(found);
    } catch (const std::exception& error) {
        wait.reset();
        MsgBox(QString::fromStdString(error.what()), MsgOk);
    }
}

void CopyPictureToClipboard(const Picture& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (picture.isNull())
        return;
    auto* data = new QMimeData;
    data->setImageData(picture.image());
    if (picture.isVector())
        data->setData(QStringLiteral("image/svg+xml"), picture.svgData());
    clipboard->setMimeData(data);
}
