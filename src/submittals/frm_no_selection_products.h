#pragma once
// frmNoSelectionProducts: the read-only list of one family of products sold without a
// performance selection (HVLS fans in eight series, bucket, brand, BLQ, BSZ, bathroom, industrial
// ceiling and inline fans), read from its product table of the price/order database. The
// product tree opens it: it loads the window, ticks one hidden family box, whose handler sets the
// caption, the rows and the visible grid, and shows it modally. From the current row the product
// goes to the cart ("Configure Fan && Submittal") or its page pictures are previewed or printed.
//
// Every handler reports a failure with ShowError and leaves the window open as it was.

#include "shell/gui/single_window.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QVector>

class QCheckBox;
class QFrame;
class QPushButton;

namespace platform {
class DataControl;
class DataGrid;
class RecordSource;
} // namespace platform

// Installs the product tree's way into the window (NoSelectionProducts() of the selection).
void InstallNoSelectionProducts();

class frmNoSelectionProducts : public UnloadableDialog,
                               public SingleWindow<frmNoSelectionProducts,
                                   WindowOwner::CallerElseCurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one window, loaded (Form_Load) on first use; owned by the given window.
    friend SingleWindow;
    ~frmNoSelectionProducts() override;

    // The product tree's opening: a fresh window, the family box of the tree key ticked, shown
    // modally through the dialog seam.
    static void ShowForTreeKey(const QString& treeKey, QWidget* owner);
    // Ticks the box; its click handler runs as the box changes.
    void tickFamily(QCheckBox* box);

    void Form_Load();
    void chk3J_Click();
    void chk3JEC_Click();
    void chk3JMPEC_Click();
    void chk5J_Click();
    void chk5JEC_Click();
    void chk6J_Click();
    void chk6JEC_Click();
    void chk8JEC_Click();
    void chkGZ_Click();
    void chkZG_Click();
    void chkBLQ_Click();
    void chkBSZ_Click();
    void chkBathroomFans_Click();
    void chkCeilingFans_Click();
    void chkInlineFans_Click();
    void cmdCart_Click();
    void cmdPreview_Click() { runPictureSubmittal(true); }
    void cmdPrint_Click() { runPictureSubmittal(false); }
    void cmdClose_Click();

    // The row requests of the grids: the background of a row (invalid: the grid's own) and the
    // cells of the BLQ grid's unbound columns (0 "Series", 1 "Model").
    static QColor FetchRowStyle(const platform::RecordSource& row);
    static QVariant tdbBLQFans_UnboundColumnFetch(const platform::RecordSource& row, int column);

    // The picture submittal of the chosen product or family.
    void ShowPictureSubmittal(bool preview);

    // The families' grids and their data sources, the hidden family boxes and the buttons.
    QFrame* Frame1 = nullptr;
    platform::DataGrid* tdbHVLSFans = nullptr;
    platform::DataGrid* tdbBucketFans = nullptr;
    platform::DataGrid* tdbBLQFans = nullptr;
    platform::DataGrid* tdbBSZ = nullptr;
    platform::DataGrid* tdbKorvim = nullptr;
    platform::DataGrid* tdbBathroomFans = nullptr;
    platform::DataGrid* tdbCeilingFans = nullptr;
    platform::DataGrid* tdbInlineFans = nullptr;
    platform::DataControl* datHVLSFans = nullptr;
    platform::DataControl* datBucketFans = nullptr;
    platform::DataControl* datBLQFans = nullptr;
    platform::DataControl* datBSZ = nullptr;
    platform::DataControl* datKorvim = nullptr;
    platform::DataControl* datBathroomFans = nullptr;
    platform::DataControl* datCeilingFans = nullptr;
    platform::DataControl* datInlineFans = nullptr;
    QCheckBox* chk3J = nullptr;
    QCheckBox* chk3JEC = nullptr;
    QCheckBox* chk3JMPEC = nullptr;
    QCheckBox* chk5J = nullptr;
    QCheckBox* chk5JEC = nullptr;
    QCheckBox* chk6J = nullptr;
    QCheckBox* chk6JEC = nullptr;
    QCheckBox* chk8JEC = nullptr;
    QCheckBox* chkGZ = nullptr;
    QCheckBox* chkZG = nullptr;
    QCheckBox* chkBLQ = nullptr;
    QCheckBox* chkBSZ = nullptr;
    QCheckBox* chkBathroomFans = nullptr;
    QCheckBox* chkCeilingFans = nullptr;
    QCheckBox* chkInlineFans = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCart = nullptr;
    QPushButton* cmdClose = nullptr;

    // A grid column as laid out: caption, bound field (empty: unbound), width in twips, hidden.
    struct Column {
        QString caption;
        QString field;
        int width = 0;
        bool hidden = false;
    };
    const QVector<Column>& columnsOf(const platform::DataGrid* grid) const;

private:
    explicit frmNoSelectionProducts(QWidget* parent);
    void createControls();
    platform::DataGrid* createGrid(platform::DataControl*& source, const char* gridName,
        const char* sourceName, QVector<Column> columns, int headerLines);
    void applyColumns(platform::DataGrid* grid);
    Column* columnBound(platform::DataGrid* grid, const QString& field);
    void hideBound(platform::DataGrid* grid, const QString& field);
    void RelabelEcColumns();
    void showHvlsFamily(const QString& caption, const QString& series);
    void showFamily(const QString& caption, platform::DataGrid* grid);
    void runPictureSubmittal(bool preview);

    struct GridState {
        platform::DataGrid* grid = nullptr;
        QVector<Column> columns;
        int headerLines = 1; // the lines of the header row as designed
    };
    QVector<GridState> mGrids;
};
