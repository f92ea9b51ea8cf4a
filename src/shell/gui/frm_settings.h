#pragma once
// frmSettings ("Pricing Preferences"): edits the one [Settings] row of the price/order database
// through its data control datSettings. The multiplier and mark-up are shown as fractions and
// stored as hundredfold values. There is no cancel: closing the dialog, whichever way, saves
// the row and reloads the pricing globals. Method B divides the cost by (1 - mark-up), so a
// mark-up of 1.00 (100 %) or more is refused with it: choosing Method B then keeps Method A, and
// closing is refused until the mark-up or the method is changed.

#include "shell/gui/single_window.h"

#include <QSqlRecord>
#include <QVariant>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace platform {
class SqlDatabase;
}

// A pair of arrow buttons (up above down) that steps the value of the box beside it; the
// owner decides the step in its handlers.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    QToolButton* upButton() const { return mUp; }
    QToolButton* downButton() const { return mDown; }

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* mUp;
    QToolButton* mDown;
};

// The data control of the dialog: its own connection to the price/order database, the first
// row of a table, and the controls bound to its columns. Refresh loads the row into the
// controls; UpdateRecord writes the controls back with one UPDATE of bound values.
class SettingsDataControl : public QObject {
    Q_OBJECT
public:
    // How a bound value is stored: a number (whole numbers halves to even), text, or Yes/No.
    enum class Kind { Number, Integer, Long, Text, YesNo };

    explicit SettingsDataControl(QObject* parent = nullptr);
    ~SettingsDataControl() override;

    QString DatabaseName; // the database file
    QString RecordSource; // the table

    void bind(QWidget* control, const QString& column, Kind kind);
    // Opens the database when needed and loads the first row; throws platform::DbError.
    void Refresh();
    // Saves the bound controls into the row loaded last; throws platform::DbError. Without a
    // row nothing is written.
    void UpdateRecord();
    bool hasRow() const { return mRowId.isValid(); }
    // The loaded row's value of a column (without regard to case); invalid when none.
    QVariant value(const QString& column) const;
    void close();

private:
    struct Binding {
        QWidget* control;
        QString column;
        Kind kind;
        QVariant loaded;
    };
    void showValue(Binding& binding, const QVariant& value);
    QVariant controlValue(const Binding& binding) const;

    std::unique_ptr<platform::SqlDatabase> mDb;
    QList<Binding> mBindings;
    QSqlRecord mRow;
    QVariant mRowId;
};

class frmSettings : public UnloadableDialog, public SingleWindow<frmSettings, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; unloading it saves and ends it, and
    // the next use loads it afresh.
    friend SingleWindow;
    // Loads the dialog, centres it on the owner and shows it modally.
    static int showModal(QWidget* owner);
    ~frmSettings() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_QueryUnload(bool& cancel) override;
    void datSettings_Reposition();
    void txtMultiplier_Change();
    void txtMultiplier_LostFocus();
    void txtMarkUp_Change();
    void txtMarkUp_LostFocus();
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    void UpDown2_DownClick();
    void UpDown2_UpClick();
    void UpDown3_DownClick();
    void UpDown3_UpClick();
    void optMarkUpMethod_Click(int index);
    void optSound_Click(int index);
    void chkCanada_Click();
    void optCountry_Click(int index);
    void cmdMarkUpHelp_Click();
    void cmdClose_Click();

    // The text of the box shown when a mark-up of 100 % or more meets Method B.
    static QString markUpTooLargeForMethodBText();

    // Controls of the dialog.
    SettingsDataControl* datSettings = nullptr;
    QGroupBox* fraQuotation = nullptr;
    QLabel* lblMultiplier = nullptr;
    QLineEdit* txtMultiplier = nullptr;
    UpDownArrows* UpDown1 = nullptr;
    QLineEdit* txtMultiplierData = nullptr;
    QLabel* lblMarkUp = nullptr;
    QLineEdit* txtMarkUp = nullptr;
    UpDownArrows* UpDown2 = nullptr;
    QLineEdit* txtMarkUpData = nullptr;
    QLabel* lblMarkUpMethod = nullptr;
    std::array<QRadioButton*, 2> optMarkUpMethod {};
    QLineEdit* txtMarkUpMethod = nullptr;
    QToolButton* cmdMarkUpHelp = nullptr;
    QLabel* lblMarkUpHelp = nullptr;
    QLabel* lblValidFor = nullptr;
    QLineEdit* txtValidDays = nullptr;
    UpDownArrows* UpDown3 = nullptr;
    QLabel* lblDays = nullptr;
    QLabel* lblTerms = nullptr;
    QComboBox* cboTerms = nullptr;
    QLabel* lblFreight = nullptr;
    QComboBox* cboFreight = nullptr;
    QGroupBox* fraAnimation = nullptr;
    QLabel* lblAnimations = nullptr;
    std::array<QRadioButton*, 4> optSound {};
    QLineEdit* txtSound = nullptr;
    QCheckBox* chkCanada = nullptr;
    QGroupBox* fraPriceList = nullptr;
    std::array<QRadioButton*, 2> optCountry {};
    QCheckBox* chkMotor = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the record set once the closing request has saved it.
    void Form_Unload() override;
    explicit frmSettings(QWidget* parent = nullptr);
    void createControls();
    void createQuotationFrame();
    void createAnimationFrame();
    void createHiddenControls();
    void connectHandlers();
    void bindControls();
    void selectMarkUpMethod(int index);
    void selectSound(int index);
    bool markUpRefusedForMethodB();
    // The refusal of the first figure typed that its column cannot hold; empty when all fit.
    QString typedFigureRefusal() const;
    void warnTooSmall(QLineEdit* box, const QString& text);
    static void stepDown(QLineEdit* box);
    static void stepUp(QLineEdit* box, double highest);

    bool mSelectingByCode = false;
    bool mInLostFocus = false;
    bool mLoadFailed = false; // the row could not be loaded: the dialog is not shown
};
