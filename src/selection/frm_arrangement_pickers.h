#pragma once
// The arrangement pickers: small modal windows of one design in which the user picks the
// discharge and rotation of a utility blower or an 885 fan from pictures, before its drawing, a
// submittal or a cart line. frmGKSeriesUtility (eight GK arrangements), frm885Series (eight 885
// arrangements) and frmGKSeriesRM (the two GK-RM restaurant arrangements). A picker answers in
// gDialogResult (1 Select, 2 Cancel or any other close) and, when it stores a choice, in
// gRotationText, gArrangementKey and gArrangementDrawing; gArrangementFamily, gArrangementIndex
// and gArrangementModel remember the choice so that the next pick of the family starts on it.
//
// The pictures are artwork of the data folder: icons/arr_<set>_<discharge>_<rotation>.jpg, for
// example icons/arr_GK_THD_CCW.jpg, icons/arr_885_DB_CW.jpg and icons/arr_GKRM_RM_CCW.jpg (read
// by content, whatever the extension). A missing picture leaves its cell with the caption only.

#include "shell/gui/single_window.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// The series whose drawing, submittal and cart line need an arrangement first: "885", and every
// code beginning "GK" except the double-inlet "GKDI" sets. Codes compare case-sensitively.
bool SeriesNeedsArrangement(const QString& series);
// The file name of an arrangement's picture in the data folder's icons folder; set is "885", "GK"
// or "GKRM".
QString ArrangementPictureName(const QString& set, const QString& caption);
// The drawing file a Rotation.Dbf row names, kept only when it is a plain file name of the drawing
// folder: a name that could lead out of it (a path, "." or "..") counts as no drawing ("").
QString SafeArrangementDrawing(const QString& drawing);

// Shows the series' picker modally, owned by and centred on owner: frm885Series for "885",
// frmGKSeriesRM for a series containing "RM", else frmGKSeriesUtility. cancelVisible false hides
// Cancel, so that a choice is stored however the window closes. Returns gDialogResult. A
// Rotation.Dbf that cannot be read is thrown as platform::DbError once the window has closed.
// `shown`, where given, is told the arrangement the window highlights as it shows and each one the
// user highlights after: what closing it other than by Cancel would store.
int ShowArrangementPicker(const QString& series, QWidget* owner, bool cancelVisible = true,
    const std::function<void(const QString& caption)>& shown = {});

class ArrangementPicker : public UnloadableDialog {
    Q_OBJECT
public:
    struct Arrangement {
        QString caption; // "THD CCW": discharge and rotation as stored and printed
        bool standard = false; // green; else built to order (red)
        QString note; // "" when the cell has no note label
    };
    struct Design {
        const char* name; // object name of the window
        QString caption;
        QString family; // "GK" or "885": the memory of the last choice
        QString pictureSet; // "885", "GK" or "GKRM": the names of the pictures
        QList<Arrangement> arrangements;
        QString title; // "" when none
        bool titleAcross = false; // centred across the top; else at the top left
        bool sizeRule = false; // GK-30/33/36 start on index 1 and get " AW" keys
    };

    ~ArrangementPicker() override;

    // Shows the loaded window modally through the dialog seam; returns gDialogResult. A stored
    // choice whose drawing look-up failed is thrown (platform::DbError) after the window closed.
    int showModalOwnedBy(QWidget* owner);

    // Event handlers, by their names; index is the cell of the control array.
    void Form_Activate();
    void Image1_Click(int index);
    void lblModel_Click(int index);
    void lblNotes_Click(int index);
    void Image1_DblClick(int index);
    void lblModel_DblClick(int index);
    void lblNotes_DblClick(int index);
    void cmdSelect_Click();
    void cmdCancel_Click();
    // Highlights cell i and makes it the choice; an i outside the window hides every frame and
    // keeps the choice as it was.
    void SelectArrangement(int i);

    // Told the highlighted arrangement's caption whenever it is another than last told.
    void setShownHandler(std::function<void(const QString& caption)> shown) { mShown = std::move(shown); }

    const Design& design() const { return mDesign; }
    int chosenIndex() const { return mChosen; }

    // Controls of the window, by cell (lblNotes null where a cell has no note).
    std::vector<QLabel*> Image1;
    std::vector<QLabel*> lblModel;
    std::vector<QLabel*> lblNotes;
    std::vector<QFrame*> Shape1;
    QLabel* lblTitle = nullptr;
    QFrame* fraLegend = nullptr;
    QLabel* lblStandard = nullptr;
    QLabel* lblBuiltToOrder = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSelect = nullptr;

protected:
    template <typename Form>
    ArrangementPicker(QPointer<Form>& instance, Design design, QWidget* parent)
        : UnloadableDialog(instance, parent, fixedDialogFlags())
        , mDesign(std::move(design))
    {
        createControls();
    }

    void Form_Unload() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Qt::WindowFlags fixedDialogFlags();
    void createControls();
    void storeChoice();
    void tellShown();

    Design mDesign;
    int mChosen = -1;
    std::function<void(const QString& caption)> mShown;
    QString mToldShown;
    bool mActivating = false;
    bool mActivatedByShow = false;
    bool mArrowCursor = false;
    QString mStoreError;
};

// "Select GK Series Discharge and Rotation": the eight arrangements of the GK utility blower.
class frmGKSeriesUtility : public ArrangementPicker,
                           public SingleWindow<frmGKSeriesUtility, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmGKSeriesUtility() override;

private:
    explicit frmGKSeriesUtility(QWidget* parent);
};

// "Select 885 Series Discharge and Rotation": the eight arrangements of the 885 series.
class frm885Series : public ArrangementPicker, public SingleWindow<frm885Series, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frm885Series() override;

private:
    explicit frm885Series(QWidget* parent);
};

// "Select GK-RM GK-RMAW Series Discharge and Rotation": the two restaurant arrangements.
class frmGKSeriesRM : public ArrangementPicker,
                      public SingleWindow<frmGKSeriesRM, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmGKSeriesRM() override;

private:
    explicit frmGKSeriesRM(QWidget* parent);
};
