#pragma once
// frmStock ("Web Stock Quick Look-up"): the user clicks a series of the catalogue and sees the
// maker's current stock of it, row by row under the inventory date, or a note that the series is
// not stocked. The figures come from the availability download; a link opens the maker's weekly
// availability document in the browser. One window, modeless, owned by the main window.

#include "shell/gui/single_window.h"
#include "shell/maker_contact.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// The stock grid shows at most this many rows (heading included) before it scrolls.
inline constexpr int kStockGridVisibleRows = 25;

// The stock grid's height for a number of grid rows (heading included): a grid that fits shows
// all its rows and its lines, a longer one shows 25 rows and scrolls.
struct StockGridHeight {
    int height = 0;
    bool verticalScroll = false;
};
StockGridHeight StockGridHeightFor(int gridRows, int rowHeight, int lineWidth);

// The note shown for a series that is not stocked.
QString NotStockedNote(const QString& series, const QString& plantTelephone);

class frmStock : public UnloadableDialog, public SingleWindow<frmStock, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmStock() override;

    // Handlers.
    void Form_Load();
    void List1_Click();
    void cmdOk_Click();
    void lblDownloadLink_Click();

    void FillSeriesList();
    void ShowSeriesStock();

    // The series code of each list entry, by the entry's index.
    QStringList mSeriesCodes;

    QPushButton* cmdOk = nullptr;
    QGroupBox* frameWebAvailability = nullptr;
    QListWidget* List1 = nullptr;
    QTableWidget* flxAvailability = nullptr;
    QGroupBox* frameNonWebAvailability = nullptr;
    QLabel* lblOnlineNotes = nullptr;
    QLabel* lblSalesEmail = nullptr;
    QLabel* lblDownloadLink = nullptr;

    // The height of a grid row and of a grid line, in pixels.
    int gridRowHeight() const;
    int gridLineWidth() const;

protected:
    void Form_Unload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmStock(QWidget* parent = nullptr);
    void createControls();

    bool mCentred = false;
};

// Shows the window (loading it when needed), owned by the main window, in front.
void ShowStockWindow();
