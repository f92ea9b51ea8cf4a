#pragma once
// frmFanCurves ("Online Documentation"): every series of the price/order database's [Series]
// table in a tree, and the five documents a series may have on the maker's site - curves,
// drawing files, installation guide, catalogue and the series' home page - opened in the
// browser. The main window's documentation commands show it beside the other windows.

#include "shell/gui/single_window.h"

#include <QString>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// A document address of the data or of a help text as the browser gets it: "www." addresses
// are given "https://"; anything but an http or https address is no address (empty), so that
// no text of a data file can make the shell start a program or open a local file.
QString DocumentWebAddress(const QString& address);
// Opens the address in the browser when it is one (see above); an address that is none opens
// nothing and says nothing. False when nothing was opened.
bool OpenDocumentAddress(const QString& address);

// The option the main window's command ticks before showing the window.
enum class DocumentOption { Unchanged, Curves, Cad, Guide, Catalogue, Series };

// Loads the window when it is not loaded (its tree read from [Series]), ticks the option and
// shows it modeless, owned by `owner` (the main window); a window already open keeps its tree.
void ShowFanCurves(DocumentOption option, QWidget* owner);

class frmFanCurves : public UnloadableDialog, public SingleWindow<frmFanCurves, WindowOwner::Caller> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; its Close button unloads it.
    friend SingleWindow;
    ~frmFanCurves() override;

    // Event handlers and methods, by their names.
    void Form_Load();
    void TreeView1_Click();
    void TreeView1_DblClick();
    void cmdPreview_Click();
    void cmdClose_Click();
    void LoadMachines();
    void EnableDocumentOptions();
    void OpenSeriesDocument();

    // Tag of a tree node: its row in [Series], from 1.
    static int nodeTag(const QTreeWidgetItem* node);

    // Controls of the window.
    QTreeWidget* TreeView1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optCurves = nullptr;
    QRadioButton* optCAD = nullptr;
    QRadioButton* optGuide = nullptr;
    QRadioButton* optCatalogue = nullptr;
    QRadioButton* optSeries = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdClose = nullptr;

    // The addresses of the series of node tag i, element 0 unused; rows beyond the last stay
    // empty.
    static constexpr int kMaxSeries = 1000;
    std::vector<QString> mSeriesUrl, mCurvesUrl, mCadUrl, mCatalogueUrl, mGuideUrl;

private:
    explicit frmFanCurves(QWidget* owner);
    void createControls();
};
