/*
 * Builds and runs a modal window of picture cells from a Design, with one derived class for each
 * of the three designs. ShowArrangementPicker chooses the window, sets its Cancel button and
 * handler, and showModalOwnedBy runs it. Form_Activate highlights the starting cell, eventFilter
 * turns mouse events on a cell into SelectArrangement and cmdSelect_Click, and Form_Unload decides
 * by gDialogResult and the hidden state of Cancel whether storeChoice writes mChosen to the shared
 * globals. A failed drawing look-up is held in mStoreError and thrown only after the window has
 * closed.
 */
#include "selection/frm_arrangement_pickers.h"

#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "shell/globals.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <algorithm>

using namespace platform;

namespace {

// Layout, twips. A cell is its highlight frame with the picture inside, the caption under the
// picture, and the note (where there is one) under the frame.
constexpr int kMargin = 120;
// The frame is 84 twips wider than the picture, so the inset is 42; the caption then starts at 42
// + 1956 + 10 = 2008 and ends at 2238, just inside the frame height of 2244. A taller picture or
// caption needs a taller frame.
constexpr int kFrameWidth = 1740;
constexpr int kFrameHeight = 2244;
constexpr int kFrameBorder = 6; // pixels
constexpr int kImageWidth = 1656;
constexpr int kImageHeight = 1956;
constexpr int kImageInset = (kFrameWidth - kImageWidth) / 2;
constexpr int kCaptionTop = kImageInset + kImageHeight + 10;
constexpr int kCaptionHeight = 230;
constexpr int kNoteTop = kFrameHeight + 120; // clear of the frame's border
constexpr int kNoteHeight = 260;
// A pitch is the cell size plus the gap to the next cell: 1740 + 180 = 1920 across and 2364 + 260
// + 160 = 2784 down. The note line is counted even where a cell has no note.
constexpr int kCellPitchX = kFrameWidth + 180;
constexpr int kCellPitchY = kNoteTop + kNoteHeight + 160;
constexpr int kTitleHeight = 420;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kLegendWidth = 2280;
// Two buttons and the 90 twips between them, 840 in all, so that the legend is as tall as the
// buttons beside it.
constexpr int kLegendHeight = 2 * kButtonHeight + 90;

const QString kGreen = QStringLiteral("color: rgb(0, 128, 0);");
const QString kRed = QStringLiteral("color: rgb(255, 0, 0);");

// The three models of the size rule: their GK arrangements start on the bottom discharge and
// their Rotation.Dbf keys carry " AW".
bool IsSizeRuleModel(const QString& model)
{
    return model == QLatin1String("GK-30") || model == QLatin1String("GK-33")
        || model == QLatin1String("GK-36");
}

// The order is part of the stored data: gArrangementIndex is the position plus one, and the size
// rule starts on position 1, "BHD CCW". The first standardCount captions are marked standard, so 2
// makes "THD CCW" and "BHD CCW" green and the other six red.
QList<ArrangementPicker::Arrangement> EightArrangements(int standardCount)
{
    const char* captions[]
        = { "THD CCW", "BHD CCW", "UB CCW", "DB CCW", "THD CW", "BHD CW", "UB CW", "DB CW" };
    QList<ArrangementPicker::Arrangement> list;
    for (int i = 0; i < 8; ++i)
        list.append({ QLatin1String(captions[i]), i < standardCount, QString() });
    return list;
}

ArrangementPicker::Design UtilityDesign()
{
    ArrangementPicker::Design d;
    d.name = "frmGKSeriesUtility";
    d.caption = QStringLiteral("Select GK Series Discharge and Rotation");
    d.family = QStringLiteral("GK");
    d.pictureSet = QStringLiteral("GK");
    d.arrangements = EightArrangements(2);
    // Notes go to their cells by position, so the list must be filled before this.
    d.arrangements[0].note = QStringLiteral("Standard 10\" to 27\"");
    d.arrangements[1].note = QStringLiteral("Standard 30\" to 36\"");
    d.title = QStringLiteral("Utility Blower");
    d.titleAcross = true;
    d.sizeRule = true;
    return d;
}

ArrangementPicker::Design Design885()
{
    ArrangementPicker::Design d;
    d.name = "frm885Series";
    d.caption = QStringLiteral("Select 885 Series Discharge and Rotation");
    d.family = QStringLiteral("885");
    d.pictureSet = QStringLiteral("885");
    d.arrangements = EightArrangements(1);
    return d;
}

ArrangementPicker::Design RestaurantDesign()
{
    ArrangementPicker::Design d;
    d.name = "frmGKSeriesRM";
    d.caption = QStringLiteral("Select GK-RM GK-RMAW Series Discharge and Rotation");
    d.family = QStringLiteral("GK");
    d.pictureSet = QStringLiteral("GKRM");
    d.arrangements = { { QStringLiteral("RM CCW"), true, QStringLiteral("Standard 10\" to 36\"") },
        { QStringLiteral("RM CW"), false, QString() } };
    d.title = QStringLiteral("Restaurant Utility Blower");
    d.sizeRule = true;
    return d;
}

} // namespace

bool SeriesNeedsArrangement(const QString& series)
{
    return series == QLatin1String("885")
        || (series.startsWith(QLatin1String("GK")) && !series.startsWith(QLatin1String("GKDI")));
}

QString ArrangementPictureName(const QString& set, const QString& caption)
{
    // The replacement runs over the finished name, so a blank in the set would become an
    // underscore too.
    QString name = QStringLiteral("arr_") + set + QLatin1Char('_') + caption + QStringLiteral(".jpg");
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString SafeArrangementDrawing(const QString& drawing)
{
    // Trimming comes first, so that " .. " is still recognised as "..". The colon shuts out drive
    // forms such as "C:a.dwg"; dots inside a longer name are kept, and an empty field stays empty.
    const QString name = drawing.trimmed();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

int ShowArrangementPicker(const QString& series, QWidget* owner, bool cancelVisible,
    const std::function<void(const QString& caption)>& shown)
{
    ArrangementPicker* picker = nullptr;
    if (series == QLatin1String("885"))
        picker = frm885Series::instance();
    else if (series.contains(QLatin1String("RM")))
        picker = frmGKSeriesRM::instance();
    else
        picker = frmGKSeriesUtility::instance();
    // Both settings must precede the show: Form_Activate tells the handler the first arrangement
    // as the window appears, and the closing code reads whether Cancel is hidden.
    picker->cmdCancel->setVisible(cancelVisible);
    picker->setShownHandler(shown);
    return picker->showModalOwnedBy(owner);
}

// ---------------------------------------------------------------------------------------------
// The common window

Qt::WindowFlags ArrangementPicker::fixedDialogFlags()
{
    // Static, because the constructor needs the flags for its base class before the picker itself
    // exists.
    return kFixedDialogFlags;
}

ArrangementPicker::~ArrangementPicker()
{
    // Override cursors form an application-wide stack, so one push needs exactly one pop.
    // Form_Unload clears the flag after its own pop; this covers a window destroyed without it.
    if (mArrowCursor)
        QApplication::restoreOverrideCursor();
}

// Runs from the constructor once mDesign is set. Entry i of Image1, lblModel, lblNotes and Shape1
// belongs to arrangement i, and eventFilter and SelectArrangement rely on these equal positions.
void ArrangementPicker::createControls()
{
    setObjectName(QLatin1String(mDesign.name));
    setWindowTitle(mDesign.caption);
    setModal(true);

    const int count = int(mDesign.arrangements.size());
    // More than two arrangements are laid out four to a row, fewer in a single row; eight give (8
    // + 3) / 4 = 2 rows. The list must not be empty, because columns would then be 0 in the
    // division.
    const int columns = count > 2 ? 4 : count;
    const int rows = (count + columns - 1) / columns;
    const int gridTop = (mDesign.title.isEmpty() ? kMargin : kMargin + kTitleHeight) + 90;
    const int gridWidth = columns * kCellPitchX - (kCellPitchX - kFrameWidth);
    // The window fits the wider of the grid and the bottom row. Four columns make 4 * 1920 - 180 =
    // 7500 twips, so the width is 7800; two make 3660, less than the 3735 of legend, gap and
    // button, so the width is 4035.
    const int width = std::max(gridWidth, kLegendWidth + 240 + kButtonWidth) + 2 * kMargin + 60;
    const int bottomTop = gridTop + rows * kCellPitchY;
    const int height = bottomTop + kLegendHeight + kMargin;

    if (!mDesign.title.isEmpty()) {
        lblTitle = named(new QLabel(mDesign.title, this), "lblTitle");
        QFont font = lblTitle->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.4);
        lblTitle->setFont(font);
        lblTitle->setAlignment((mDesign.titleAcross ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        lblTitle->setGeometry(TwipsRect(kMargin, kMargin / 2, width - 2 * kMargin, kTitleHeight));
    }

    for (int i = 0; i < count; ++i) {
        const Arrangement& a = mDesign.arrangements[i];
        // Cell 5 of eight lies in column 1 and row 1: its left edge is 120 + 90 + 1920 = 2130, and
        // its top is one pitch of 2784 below gridTop.
        const int left = kMargin + 90 + (i % columns) * kCellPitchX;
        const int top = gridTop + (i / columns) * kCellPitchY;

        QFrame* frame = named(new QFrame(this), QStringLiteral("Shape1_%1").arg(i));
        // The border lies around the cell, so that it hides neither picture nor caption.
        frame->setGeometry(TwipsRect(left, top, kFrameWidth, kFrameHeight)
                               .adjusted(-kFrameBorder, -kFrameBorder, kFrameBorder, kFrameBorder));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(kFrameBorder);
        // A plain box frame draws its line in the WindowText role, so that role takes the
        // highlight colour.
        QPalette highlight = frame->palette();
        highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
        frame->setPalette(highlight);
        frame->hide();
        Shape1.push_back(frame);

        QLabel* image = named(new QLabel(this), QStringLiteral("Image1_%1").arg(i));
        image->setGeometry(TwipsRect(left + kImageInset, top + kImageInset, kImageWidth, kImageHeight));
        image->setAlignment(Qt::AlignCenter);
        // A label does not fill its own background unless told to; without this the white set
        // below would not show around the picture.
        image->setAutoFillBackground(true);
        QPalette white = image->palette();
        white.setColor(QPalette::Window, Qt::white);
        image->setPalette(white);
        const QString file = resolvePath(
            gDataPath, QStringLiteral("icons/") + ArrangementPictureName(mDesign.pictureSet, a.caption));
        const Picture picture = fileExists(file) ? LoadPicture(file) : Picture();
        if (!picture.isNull())
            image->setPixmap(QPixmap::fromImage(picture.scaled(image->size(), image->devicePixelRatioF())));
        image->setToolTip(a.caption);
        Image1.push_back(image);

        QLabel* caption = named(new QLabel(a.caption, this), QStringLiteral("lblModel_%1").arg(i));
        caption->setGeometry(TwipsRect(left + kImageInset, top + kCaptionTop, kImageWidth, kCaptionHeight));
        caption->setAlignment(Qt::AlignCenter);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setStyleSheet(a.standard ? kGreen : kRed);
        lblModel.push_back(caption);

        QLabel* note = nullptr;
        if (!a.note.isEmpty()) {
            note = named(new QLabel(a.note, this), QStringLiteral("lblNotes_%1").arg(i));
            note->setGeometry(TwipsRect(left - 60, top + kNoteTop, kFrameWidth + 120, kNoteHeight));
            note->setAlignment(Qt::AlignCenter);
            note->setStyleSheet(kGreen);
            note->installEventFilter(this);
        }
        // A cell without a note still takes its place with a null, or later notes would move to
        // the wrong index. The null never equals a watched object in eventFilter.
        lblNotes.push_back(note);
        // A QLabel has no clicked signal, so the window watches the mouse events of its labels
        // itself.
        image->installEventFilter(this);
        caption->installEventFilter(this);
        // The frame is drawn over the picture's edge, as a shape lies over its image.
        frame->raise();
        // The raised frame covers the picture and caption; without this it would take the clicks
        // meant for them.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    fraLegend = named(new QFrame(this), "fraLegend");
    fraLegend->setFrameShape(QFrame::Box);
    fraLegend->setGeometry(TwipsRect(kMargin, bottomTop, kLegendWidth, kLegendHeight));
    lblStandard = named(new QLabel(QStringLiteral("  Green:  Standard"), fraLegend), "lblStandard");
    lblStandard->setGeometry(TwipsRect(60, 90, kLegendWidth - 120, 300));
    lblStandard->setStyleSheet(kGreen);
    lblBuiltToOrder
        = named(new QLabel(QStringLiteral("     Red:  Built to Order"), fraLegend), "lblBuiltToOrder");
    lblBuiltToOrder->setGeometry(TwipsRect(60, 90 + 360, kLegendWidth - 120, 300));
    lblBuiltToOrder->setStyleSheet(kRed);

    const int buttonLeft = width - kMargin - kButtonWidth;
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel",
        TwipsRect(buttonLeft, bottomTop, kButtonWidth, kButtonHeight));
    cmdSelect = named(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect",
        TwipsRect(buttonLeft, bottomTop + kButtonHeight + 90, kButtonWidth, kButtonHeight));
    // Buttons in a dialog are auto-default, and a focused one takes over Enter; with this off
    // Enter stays with Select.
    cmdCancel->setAutoDefault(false);
    cmdSelect->setDefault(true);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setFixedSize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

int ArrangementPicker::showModalOwnedBy(QWidget* owner)
{
    // The window may be destroyed while the modal call runs, so afterwards it is touched only
    // through this pointer, which then reads null.
    QPointer<ArrangementPicker> self(this);
    dialogService().showModal(objectName(), [this, owner] { return execOwnedBy(owner, true); });
    // A modal loop ends with the window unloaded; one that never ran still closes it, so that the
    // choice is stored or refused as on any other close.
    QString error;
    if (self) {
        // Without Cancel a close takes the arrangement shown: one never shown (the system's end
        // answers it unseen) takes the one it would have shown first.
        if (self->mChosen < 0 && self->cmdCancel->isHidden())
            self->Form_Activate();
        self->unload();
        error = self->mStoreError;
    }
    // By now the globals of the choice are already written, with gArrangementDrawing empty; the
    // exception takes the place of the return value.
    if (!error.isEmpty())
        throw DbError(error);
    return gDialogResult;
}

void ArrangementPicker::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not reset a choice already made.
    if (event->spontaneous())
        return;
    // The window becomes the active one as it shows; a window manager that activates it later
    // must not start the pick over.
    mActivatedByShow = true;
    Form_Activate();
}

void ArrangementPicker::changeEvent(QEvent* event)
{
    UnloadableDialog::changeEvent(event);
    // ActivationChange also comes when the window loses activation, hence the active-window test.
    // During unloading, Form_Activate would put gDialogResult back to 2 and mChosen to -1 and so
    // drop a Select.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || isUnloading())
        return;
    // Only the first activation after a show is swallowed; a later return to the window runs
    // Form_Activate again, which goes back to the starting cell.
    if (mActivatedByShow) {
        mActivatedByShow = false;
        return;
    }
    Form_Activate();
}

void ArrangementPicker::keyPressEvent(QKeyEvent* event)
{
    // No button answers Escape.
    if (event->key() == Qt::Key_Escape) {
        // A QDialog closes on Escape by default, and with Cancel hidden such a close would store
        // the highlighted choice.
        event->accept();
        return;
    }
    UnloadableDialog::keyPressEvent(event);
}

bool ArrangementPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Qt reports a double-click as press, release, double-click, release. The first release
    // therefore already highlights the cell, and the double-click event then confirms it.
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if ((click || doubleClick) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < int(Image1.size()); ++i) {
            if (watched == Image1[i]) {
                click ? Image1_Click(i) : Image1_DblClick(i);
                return true;
            }
            if (watched == lblModel[i]) {
                click ? lblModel_Click(i) : lblModel_DblClick(i);
                return true;
            }
            if (watched == lblNotes[i]) {
                click ? lblNotes_Click(i) : lblNotes_DblClick(i);
                return true;
            }
        }
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void ArrangementPicker::Form_Activate()
{
    // The caller may have left the hourglass on; the arrow holds while the window is up.
    if (!mArrowCursor) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        mArrowCursor = true;
    }
    // Starting from 2 makes a close by the window frame count as Cancel; only cmdSelect_Click
    // changes it to 1.
    gDialogResult = 2;
    mChosen = -1;
    // The size rule decides the start only while no GK choice is remembered: GK-33 after an 885
    // pick starts on cell 1, but after a GK pick the remembered cell is used instead.
    int first = 0;
    if (mDesign.sizeRule && gArrangementFamily != QLatin1String("GK") && IsSizeRuleModel(gSelModel))
        first = 1;
    // The window shows one arrangement once it is up: the one it starts on is told, not each
    // step towards it.
    mActivating = true;
    // This comes before the remembered cell because an index outside the window leaves mChosen as
    // it was, and so a choice exists in that case too. The remembered index counts from 1, with 0
    // for none: a stored 3 selects cell 2.
    SelectArrangement(first);
    if (gArrangementFamily == mDesign.family && gArrangementIndex > 0)
        SelectArrangement(gArrangementIndex - 1);
    mActivating = false;
    tellShown();
}

void ArrangementPicker::SelectArrangement(int i)
{
    for (int j = 0; j < int(Shape1.size()); ++j) {
        Shape1[j]->setVisible(j == i);
        if (j == i)
            mChosen = i;
    }
    // Without this test a remembered index of 3 would report "THD CCW" and then "UB CCW" on
    // opening, instead of "UB CCW" alone.
    if (!mActivating)
        tellShown();
}

void ArrangementPicker::tellShown()
{
    if (!mShown || mChosen < 0 || mChosen >= int(mDesign.arrangements.size()))
        return;
    const QString& caption = mDesign.arrangements[mChosen].caption;
    if (caption == mToldShown)
        return;
    // Noted before the call, so that a handler that leads back here with the same caption stops at
    // the test above.
    mToldShown = caption;
    mShown(caption);
}

void ArrangementPicker::Image1_Click(int index)
{
    SelectArrangement(index);
}
void ArrangementPicker::lblModel_Click(int index)
{
    SelectArrangement(index);
}
void ArrangementPicker::lblNotes_Click(int index)
{
    SelectArrangement(index);
}

void ArrangementPicker::Image1_DblClick(int index)
{
    // The cell is selected first because cmdSelect_Click closes the window with whatever mChosen
    // holds.
    SelectArrangement(index);
    cmdSelect_Click();
}

void ArrangementPicker::lblModel_DblClick(int index)
{
    SelectArrangement(index);
    cmdSelect_Click();
}

void ArrangementPicker::lblNotes_DblClick(int index)
{
    SelectArrangement(index);
    cmdSelect_Click();
}

void ArrangementPicker::cmdSelect_Click()
{
    // Set before unload(), since Form_Unload reads it to decide whether to store.
    gDialogResult = 1;
    unload();
}

void ArrangementPicker::cmdCancel_Click()
{
    gDialogResult = 2;
    unload();
}

void ArrangementPicker::Form_Unload()
{
    // The cursor is restored ahead of the early return below, so that a cancelled pick does not
    // leave the arrow on the stack.
    if (mArrowCursor) {
        QApplication::restoreOverrideCursor();
        mArrowCursor = false;
    }
    if (mChosen < 0)
        gDialogResult = 2;
    // Hidden Cancel (the cart's way): the highlighted choice is stored however the window closes.
    if (!cmdCancel->isHidden() && gDialogResult != 1)
        return;
    // Reached after Select, or with Cancel hidden after any close. In the second case
    // gDialogResult can still be 2 although the choice is stored.
    storeChoice();
}

void ArrangementPicker::storeChoice()
{
    if (mChosen < 0 || mChosen >= int(mDesign.arrangements.size()))
        return;
    gArrangementFamily = mDesign.family;
    // Kept from 1 upwards so that 0 can mean no remembered choice; Form_Activate takes the one off
    // again.
    gArrangementIndex = int16_t(mChosen + 1);
    gArrangementModel = gSelModel;
    gRotationText = mDesign.arrangements[mChosen].caption;
    // The key must match the Model column of the Rotation table: "BHD CCW" with GK-33 gives "BHD
    // CCW GK-33 AW", while a model outside the size rule gets no suffix.
    gArrangementKey = gRotationText + QLatin1Char(' ') + gSelModel;
    if (mDesign.sizeRule && IsSizeRuleModel(gSelModel))
        gArrangementKey += QStringLiteral(" AW");
    // Emptied before the look-up, so that a missing row or a failure does not leave the drawing of
    // an earlier choice beside the new key.
    gArrangementDrawing.clear();
    try {
        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        gDbfDb->requireTable(QStringLiteral("Rotation.Dbf"));
        // Where several rows carry the key, the one with the lowest rowid wins. Finding none is no
        // error and leaves the drawing empty.
        const QList<QSqlRecord> rows = gDbfDb->rows(
            QStringLiteral("select [Drawing] from [Rotation] where [Model] = ? order by rowid limit 1"),
            { gArrangementKey });
        if (!rows.isEmpty())
            gArrangementDrawing = SafeArrangementDrawing(rows.first().value(0).toString());
    } catch (const DbError& error) {
        // The window closes whatever happens; its caller reports the failure.
        mStoreError = error.description();
    }
}

// ---------------------------------------------------------------------------------------------
// The three members

frmGKSeriesUtility::frmGKSeriesUtility(QWidget* parent)
    : ArrangementPicker(sInstance, UtilityDesign(), parent)
{
}
frmGKSeriesUtility::~frmGKSeriesUtility() = default;

// Each of the three constructors hands over its own sInstance, a pointer typed to the concrete
// class, which is why the base constructor is a template.
frm885Series::frm885Series(QWidget* parent)
    : ArrangementPicker(sInstance, Design885(), parent)
{
}
frm885Series::~frm885Series() = default;

frmGKSeriesRM::frmGKSeriesRM(QWidget* parent)
    : ArrangementPicker(sInstance, RestaurantDesign(), parent)
{
}
frmGKSeriesRM::~frmGKSeriesRM() = default;
