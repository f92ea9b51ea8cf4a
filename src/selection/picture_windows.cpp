/*
 * Looks up a picture file and either paints it in one of two windows or only stores its path, and
 * puts pictures and fan charts on the clipboard. ShowModelPicture picks the route; both window
 * routes pass through PaintIntoWindow, which loads the file into a scratch box and a fitted copy
 * into the visible one. A failure on the way is thrown and reported by ShowModelPicture. A fan
 * chart goes through temporary files instead and ends in the same CopyPictureToClipboard that
 * serves plain pictures.
 */
#include "selection/picture_windows.h"

#include "engine/dimensions.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <optional>

using namespace platform;

namespace {

void BringToFront(QWidget* window)
{
    // Clears only the minimised bit, so a window maximised before stays so; show() by itself would
    // not bring a minimised window back up.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Paints the file into the window's picture box, fitted and centred both ways, and keeps the
// full-size picture with the window for its Copy and Print commands.
template <typename Form> void PaintIntoWindow(Form* form, const QString& file)
{
    // Without a main window the picture passes through a hidden box of the window itself, which
    // goes with the window, rather than through a box of the library's own that outlives it.
    QLabel* scratch = nullptr;
    if (const MainWindowSeam& main = MainWindow(); main.pictureBox) {
        scratch = main.pictureBox();
    } else {
        // Finds the box an earlier call made, so showing picture after picture adds no further
        // children to the window.
        scratch = form->template findChild<QLabel*>(QStringLiteral("picSource"), Qt::FindDirectChildrenOnly);
        if (!scratch) {
            scratch = new QLabel(form);
            scratch->setObjectName(QStringLiteral("picSource"));
            scratch->hide();
        }
    }
    form->restorePictureArea();
    QString error;
    if (!LoadPictureFitted(
            file, scratch, form->picPicture, true, kAlignCentreH, kAlignCentreV, false, &error))
        throw std::runtime_error(error.toStdString());
    // Taken right after the load, because the main window's box is shared and the next picture
    // loaded there replaces this one.
    form->setShownPicture(PictureInBox(scratch));
}

void ShowDrawing(const QString& series, const QString& model, const ModelPictureFile& found)
{
    // The window already open or a new one; everything below overwrites what the previous drawing
    // left in it.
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
    form->ShowDimensionUnits();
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
    if (const MainWindowSeam& main = MainWindow(); main.pictureBox)
        return main.pictureBox();
    // Turns null by itself if the label is ever deleted, and the next call then makes a new one
    // instead of returning a dangling pointer.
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
    // Only a drawing can be remembered without being shown: a drawing with show 0 is stored, while
    // a photo with show 0 still opens its window.
    const bool rememberOnly = drawing && show != kShowTrue;
    // A remember-only call runs inside the submittal preparation, which keeps its own pointer.
    std::optional<WaitCursor> wait;
    if (!rememberOnly)
        wait.emplace();
    try {
        const ModelPictureFile found = FindModelPictureFile(series, model, kind, directDrive);
        if (found.path.isEmpty()) {
            gMessageText = NoPictureMessage(series, model, kind);
            // The box waits for the user, so the wait cursor goes first; otherwise it would stay
            // up until the function returned.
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
        // The cursor is declared outside the try block, so it is still up when an exception
        // arrives here. Resetting an optional that was never filled, as in a remember-only call,
        // does nothing.
        wait.reset();
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

void CopyPictureToClipboard(const Picture& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (picture.isNull())
        return;
    // One object carries both formats, since a second setMimeData call would replace the first.
    // The clipboard takes ownership of it, so it is not deleted here.
    auto* data = new QMimeData;
    data->setImageData(picture.image());
    if (picture.isVector())
        data->setData(QStringLiteral("image/svg+xml"), picture.svgData());
    clipboard->setMimeData(data);
}

void CopyFanChartToClipboard(const platform::FanChart* chart, bool informationIcon)
{
    QGuiApplication::clipboard()->clear();
    const QString reports = platform::resolvePath(gDataPath, QStringLiteral("Reports"));
    const QString emf = platform::resolvePath(reports, QStringLiteral("temp.emf"));
    const QString wmf = platform::resolvePath(reports, QStringLiteral("temp.wmf"));
    // The old files go first, as QFile::rename refuses to overwrite: a temp.wmf left from the last
    // copy would make this one fail.
    platform::deleteFileQuietly(emf);
    platform::deleteFileQuietly(wmf);

    // The first step that fails puts its reason here and the later steps are skipped; the text
    // left at the end chooses the message.
    QString failure;
    if (!chart || chart->isEmpty()) {
        failure = QStringLiteral("there is no fan curve to copy.");
    } else {
        QString error;
        // What is written is SVG text, despite the file's extension.
        if (!platform::writeFileAtomic(emf, chart->toSvg(), &error)) {
            failure = error;
        } else if (!QFile::rename(emf, wmf)) {
            failure = QStringLiteral("%1 could not be renamed to %2.").arg(emf, wmf);
        } else {
            const platform::Picture picture = platform::LoadPicture(wmf, &error);
            if (picture.isNull()) {
                failure = error;
            } else {
                CopyPictureToClipboard(picture);
                // setMimeData returns no result, so the clipboard is read back to learn whether it
                // holds the picture; either format will do.
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                if (!data || !(data->hasImage() || data->hasFormat(QStringLiteral("image/svg+xml"))))
                    failure = QStringLiteral("the clipboard did not take the picture.");
            }
        }
    }
    if (failure.isEmpty())
        platform::MsgBox(QStringLiteral("Fan Curve has been saved to the Clipboard"),
            informationIcon ? platform::MsgOk | platform::MsgInformation : platform::MsgOk);
    else
        platform::MsgBox(
            QStringLiteral("The fan curve could not be copied to the clipboard: %1").arg(failure),
            platform::MsgOk);
}
