#pragma once
// The drawing and photo of a model or its series: ShowModelPicture finds the file by the
// catalogue's naming rules (engine/model_pictures.h) and shows it in the drawing window
// frmDrawing, with the model's dimension table under it, or in the picture window frmPicture.
// Both windows exist once, are loaded on first use and stay open beside the others, modeless
// and without owner, until the user closes them; a new drawing or photo replaces the one shown.

#include "platform/gui/picture_loader.h"
#include "shell/gui/single_window.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace platform {
class FanChart;
}
class QLabel;
class QPushButton;

// True as the show argument carries it; any other value is not True.
inline constexpr int16_t kShowTrue = -1;

// Shows the drawing (kind 1) or the photo (any other kind) of the model, or of the series when
// the model is empty or has no picture of its own. A drawing with show other than kShowTrue is
// only remembered for the submittal in gSubmittalPicture. The dimension table under a drawing
// is the one of the current selection (gSelSeries, gSelModel), which callers set to the fan they
// ask for. When nothing is found an information box says so (whatever show says); a picture that
// cannot be read is reported in a plain box.
void ShowModelPicture(QString series, QString model, int16_t kind, int16_t show, bool directDrive);

// The scratch picture box that pictures are loaded into before they are painted scaled: the main
// window's picSource, or a hidden box of this library's own when no main window exists.
QLabel* PictureScratchBox();

// What the drawing and picture windows share: the picture box fitted into its design area, the
// full-size picture that Copy (and Print) use, the copy and close buttons, and the unloading of a
// window that exists once (hidden at once, its instance pointer cleared, deleted later).
class PictureWindow : public QWidget {
public:
    void cmdClipboard_Click();
    void cmdClose_Click();
    void unload();

    // Puts picPicture back into its design area, so that the next picture is fitted into the
    // whole room and not into the box the last one left.
    void restorePictureArea();
    // The full-size picture the window shows.
    void setShownPicture(const platform::Picture& picture) { mPicture = picture; }
    const platform::Picture& shownPicture() const { return mPicture; }

    QLabel* picPicture = nullptr;
    QPushButton* cmdClipboard = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // instance is the window's one-instance pointer; pictureArea the picture box's design area
    // in twips.
    template <typename Form>
    PictureWindow(QPointer<Form>& instance, QRect pictureArea)
        : QWidget(nullptr,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
        , mForgetInstance([&instance](QObject* self) {
            if (static_cast<QObject*>(instance.data()) == self)
                instance = nullptr;
        })
        , mPictureArea(pictureArea)
    {
    }
    // Copy and Close; the copy button is the window's cancel button, so Escape copies too.
    void connectPictureButtons();
    void closeEvent(QCloseEvent* event) override;

    platform::Picture mPicture;

private:
    std::function<void(QObject*)> mForgetInstance;
    QRect mPictureArea;
    bool mUnloading = false;
};

// frmDrawing, "Drawing Display Screen": the drawing with its dimension table, copied to the
// clipboard or printed on the program's printer through rptDrawing (selection/rpt_drawing.h).
class frmDrawing : public PictureWindow, public SingleWindow<frmDrawing, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use.
    friend SingleWindow;
    ~frmDrawing() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdPrint_Click();
    // The unit the dimension table is read in, as the units in force name it: a drawing left
    // open across a switch of units follows it when the window is next activated.
    void ShowDimensionUnits();

    // Controls of the window.
    QLabel* lblDimensionTitle = nullptr;
    QLabel* lblDimensions = nullptr;
    QLabel* lblRTFDimensionTitle = nullptr;
    QLabel* lblRTFDimensions = nullptr;
    QLabel* lblDimMeasure = nullptr;
    QPushButton* cmdPrint = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    frmDrawing();
    void createControls();
    void connectHandlers();
};

// frmPicture, "Picture Display Screen": the photo, copied to the clipboard on request.
class frmPicture : public PictureWindow, public SingleWindow<frmPicture, WindowOwner::None> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmPicture() override;

    void Form_Load();

private:
    frmPicture();
    void createControls();
    void connectHandlers();
};

// Puts the picture on the clipboard in its own format (an SVG drawing as SVG, with a bitmap of it
// beside for programs that take no SVG); an empty picture leaves the clipboard empty.
void CopyPictureToClipboard(const platform::Picture& picture);

// "C&urve to Clipboard" of the curve windows: the chart written to the Reports folder's temp.emf,
// renamed temp.wmf, read back and put on the clipboard. Every step goes on after a failure, but the
// message says "saved" only once the clipboard holds the picture, and otherwise what went wrong.
// The interactive and direct-drive curve windows confirm with the information icon
// (`informationIcon`); the selection window's small curve with an OK button alone.
void CopyFanChartToClipboard(const platform::FanChart* chart, bool informationIcon);
