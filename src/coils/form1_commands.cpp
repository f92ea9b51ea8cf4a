// Form1: the commands of the design window. "to Excel", "Match Coil" and "&Close", the "File"
// menu (job files, the user's own entries, Exit), "Print Report", the grid's selection handling
// and the closing of the window with the quit question.

#include "coils/coils_ini.h"
#include "coils/form1.h"
#include "coils/job_file.h"
#include "coils/kelvane_main.h"
#include "coils/spreadsheet_export.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace coils;
using platform::TwipsRect;

namespace {

void ShowMessage(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk, coilProgramTitle());
}

QString CaptionFor(const QString& jobFile)
{
    return QStringLiteral("Find Performance - ")
        + QDir::toNativeSeparators(QFileInfo(jobFile).absoluteFilePath());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void Form1::createCommands(QWidget* client)
{
    auto button = [client](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, client);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(TwipsRect(7776, top, 1200, 350));
        return b;
    };
    cmdExcel = button("cmdExcel", QStringLiteral("to Excel"), 480);
    CmdFindMatchingCoils = button("CmdFindMatchingCoils", QStringLiteral("Match Coil"), 864);
    CmdEnd = button("CmdEnd", QStringLiteral("&Close"), 1248);
    CmdFindMatchingCoils->setEnabled(false);

    auto action = [this](QWidget* owner, const char* name, const QString& caption, const QKeySequence& keys) {
        auto* a = new QAction(caption, owner);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        return a;
    };
    File = menuBar()->addMenu(QStringLiteral("File"));
    File->setObjectName(QStringLiteral("File"));
    MnuSave = action(File, "MnuSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    MnuSaveAs = action(File, "MnuSaveAs", QStringLiteral("Save As"), QKeySequence(Qt::CTRL | Qt::Key_A));
    MnuOpen = action(File, "MnuOpen", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    MnuPreferences = action(File, "MnuPreferences", QStringLiteral("Default Info/Values"), QKeySequence());
    MnuExit = action(File, "MnuExit", QStringLiteral("Exit"), QKeySequence());
    File->addActions({ MnuSave, MnuSaveAs, MnuOpen, MnuPreferences, MnuExit });
    PrintReport = action(menuBar(), "PrintReport", QStringLiteral("Print Report"), QKeySequence());
    menuBar()->addAction(PrintReport);
    // Until their windows are part of the program these two commands are greyed.
    MnuPreferences->setEnabled(false);
    PrintReport->setEnabled(false);
}

void Form1::connectCommands()
{
    connect(cmdExcel, &QPushButton::clicked, this, &Form1::cmdExcel_Click);
    connect(CmdFindMatchingCoils, &QPushButton::clicked, this, &Form1::CmdFindMatchingCoils_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &Form1::CmdEnd_Click);
    connect(MnuSave, &QAction::triggered, this, &Form1::MnuSave_Click);
    connect(MnuSaveAs, &QAction::triggered, this, &Form1::MnuSaveAs_Click);
    connect(MnuOpen, &QAction::triggered, this, &Form1::MnuOpen_Click);
    connect(MnuPreferences, &QAction::triggered, this, &Form1::MnuPreferences_Click);
    connect(MnuExit, &QAction::triggered, this, &Form1::MnuExit_Click);
    connect(PrintReport, &QAction::triggered, this, &Form1::PrintReport_Click);
    connect(grid1, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!mSelectingFromCode)
            grid1_SelChange();
    });
    connect(grid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!mSelectingFromCode)
            grid1_SelChange();
    });
    // A text field keeps Ctrl+S, Ctrl+A and Ctrl+O for itself; the menu's keys win on this
    // window wherever the focus is.
    InstallKeyPreview(this, [this](int keyCode, int shift) { return CommandShortcut(keyCode, shift); });
}

bool Form1::CommandShortcut(int keyCode, int shift)
{
    if (shift != kCtrlMask)
        return false;
    QAction* command = keyCode == Qt::Key_S ? MnuSave
        : keyCode == Qt::Key_A              ? MnuSaveAs
        : keyCode == Qt::Key_O              ? MnuOpen
                                            : nullptr;
    if (!command || !command->isEnabled())
        return false;
    command->trigger();
    return true;
}

void Form1::setCommandWindows(const CommandWindows& windows)
{
    mCommandWindows = windows;
    MnuPreferences->setEnabled(bool(windows.showPreferences));
    PrintReport->setEnabled(bool(windows.showPreparedFor));
    if (!windows.showMatchSearch)
        CmdFindMatchingCoils->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// "to Excel"

void Form1::cmdExcel_Click()
{
    // The workbook holds the grid alone and would pass for the design on screen: figures other
    // entries produced, or a refused run left hidden, are not handed out. The start-up grid holds
    // no figures and goes out as it is.
    if (mGridFilled && !ResultsCurrent()) {
        ShowMessage(resultsNotCurrentMessage(QStringLiteral("exporting the results")));
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    const int lastRow = grid1->rows() - 1;
    const int lastCol = grid1->cols() - 1;
    QString body;
    if (lastRow >= 1 && lastCol >= 0) {
        // The whole body, read without selecting it: the grid keeps the user's own selection
        // (the capacity "Match Coil" takes), and a later change of the entries greys every row,
        // which a selection left over the body would hide under its colours.
        body = GridClipText(*grid1, 1, 0, lastRow, lastCol);
        clipboard->setText(body);
    }

    QString error;
    const QString file = NewExportFileName(&error);
    if (file.isEmpty() || !platform::writeSpreadsheet(file, ResultsSheetRows(*grid1, body), {}, &error)) {
        // The new, empty file of a workbook that was not written serves nobody.
        if (!file.isEmpty())
            platform::deleteFileQuietly(file);
        ShowMessage(QStringLiteral("The results could not be written to a spreadsheet.\n") + error);
        return;
    }
    // Also when no program opens it: the box names the file, which the user may open by hand.
    mExports.add(file);
    if (!platform::shellService().openDocument(file))
        ShowMessage(QStringLiteral("No spreadsheet program could open the results in ")
            + QDir::toNativeSeparators(file) + QStringLiteral("."));
}

// ---------------------------------------------------------------------------------------------
// "Match Coil" and the grid's selection

void Form1::CmdFindMatchingCoils_Click()
{
    CoilEngineState& state = coilState();
    state.gSavedMaxVelocity = ComboMaxfaceVelocity->text();
    state.gSavedMinVelocity = ComboMinFaceVelocity->text();
    state.gSavedVelocityStep = ComboVelocityStep->text();
    // The search rates every configuration on the entries on screen against the figures of the
    // capacity clicked: figures other entries produced would make every match a wrong one. Once
    // a search has run, a calculation here is the search's kind (it corrects the fin height and
    // skips checks) and never counts as the design's results: only "Back..." calculates them.
    if (!ResultsCurrent()) {
        ShowMessage(state.gSearchRunning
                ? QStringLiteral("The results on the design screen are not those of its entries. Press "
                                 "Back... on Find Matches, then select a capacity in the new results and "
                                 "press Match Coil.")
                : resultsNotCurrentMessage(QStringLiteral("matching a coil")));
        return;
    }
    if (!state.gCellSelected) {
        ShowMessage(QStringLiteral("Must click-on (select) a capacity to match."));
        return;
    }
    if (mCommandWindows.showMatchSearch)
        mCommandWindows.showMatchSearch();
}

void Form1::grid1_SelChange()
{
    coilState().gCellSelected = true;
}

// ---------------------------------------------------------------------------------------------
// Other windows

void Form1::MnuPreferences_Click()
{
    if (mCommandWindows.showPreferences)
        mCommandWindows.showPreferences();
}

void Form1::PrintReport_Click()
{
    if (mCommandWindows.showPreparedFor)
        mCommandWindows.showPreparedFor();
}

// ---------------------------------------------------------------------------------------------
// Job files

void Form1::MnuOpen_Click()
{
    const QString path = platform::dialogService().getOpenFileName(
        QStringLiteral("Open"), KelvaneProgramFolder(), jobFileFilter());
    // Cancel opens nothing and leaves the entries, the job file and the caption as they were.
    if (path.isEmpty())
        return;
    ReadJobFileIntoEntries(path);
}

void Form1::ReadJobFileIntoEntries(const QString& path)
{
    const JobFileReadResult read = ReadJobFile(path);
    if (!read.ok) {
        ShowMessage(read.message);
        return;
    }
    const CoilDesignInputs& in = read.contents.inputs;
    // In the order of the file's lines: each write runs the entry's own handling, the tube
    // pattern (line 3) among them, which empties and refills the duty-type list.
    const std::pair<CoilCombo*, const QString*> beforeOptions[] = {
        { ComboCoilDutyType, &in.ComboCoilDutyType },
        { ComboTubesPulled, &in.ComboTubesPulled },
        { ComboTubeSpacingAndSize, &in.ComboTubeSpacingAndSize },
        { ComboWetOrDry, &in.ComboWetOrDry },
        { ComboNumberOfRows, &in.ComboNumberOfRows },
        { ComboNumberofCircuitsinParallel, &in.ComboNumberofCircuitsinParallel },
        { ComboFinHeight, &in.ComboFinHeight },
        { ComboFinLength, &in.ComboFinLength },
        { ComboFinDensity, &in.ComboFinDensity },
        { ComboCoilSurface, &in.ComboCoilSurface },
        { ComboGalPerMin, &in.ComboGalPerMin },
        { ComboTempOfFluidInCoil, &in.ComboTempOfFluidInCoil },
        { ComboSpecificHeat, &in.ComboSpecificHeat },
        { ComboSpecificGravity, &in.ComboSpecificGravity },
        { ComboAirDryBulb, &in.ComboAirDryBulb },
        { ComboAirWetBulb, &in.ComboAirWetBulb },
    };
    const std::pair<CoilCombo*, const QString*> afterOptions[] = {
        { ComboMinFaceVelocity, &in.ComboMinFaceVelocity },
        { ComboVelocityStep, &in.ComboVelocityStep },
        { ComboMaxfaceVelocity, &in.ComboMaxfaceVelocity },
        { ComboNumberOfTubesInSeries, &in.ComboNumberOfTubesInSeries },
        { ComboRefrigerantType, &in.ComboRefrigerantType },
        { ComboCondenserTemp, &in.ComboCondenserTemp },
    };
    auto writeEntries = [&] {
        for (const auto& [combo, text] : beforeOptions)
            combo->setText(*text);
        if (read.contents.cfmChosen)
            SetOption(0, *read.contents.cfmChosen);
        if (read.contents.faceVelocityChosen)
            SetOption(1, *read.contents.faceVelocityChosen);
        for (const auto& [combo, text] : afterOptions)
            combo->setText(*text);
    };
    writeEntries();

    mJobFileName = path;
    // The pattern's handling emptied the duty type; the file's duty type comes back before the
    // window is set up for it.
    ComboCoilDutyType->setText(in.ComboCoilDutyType);
    ComboCoilDutyType_Click();
    // The set-up gives some entries values of its own (a water coil's specific heat and gravity
    // 1, a refrigerant coil's wet bulb 67, wet or dry by the duty). The file is the user's
    // design: every entry it holds comes back as saved, so that it rates as it did (a glycol
    // mixture's specific heat among them). Only entries that differ are written again.
    writeEntries();
    setWindowTitle(CaptionFor(path));
}

// Chooses or clears one item of OptCFMorFPM as the file says; choosing runs its click handling
// (and clears the other item), clearing runs nothing.
void Form1::SetOption(int index, bool chosen)
{
    QRadioButton* option = OptCFMorFPM[index];
    if (option->isChecked() == chosen)
        return;
    if (chosen) {
        option->setChecked(true);
        return;
    }
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void Form1::MnuSave_Click()
{
    coilState().gSaveInPlace = true;
    MnuSaveAs_Click();
}

void Form1::MnuSaveAs_Click()
{
    CoilEngineState& state = coilState();
    const bool inPlace = state.gSaveInPlace && !mJobFileName.isEmpty();
    state.gSaveInPlace = false;
    // A job file is Windows-1252: a letter it has no byte for would come back as "?". The entry
    // is named before any file is asked for; the entries keep what was typed.
    QList<std::pair<QString, QString>> fields;
    for (const CoilCombo* entry : std::as_const(mEntries))
        fields.append({ EntryName(entry), entry->text() });
    if (const QString refusal = platform::cp1252FieldRefusals(fields); !refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    if (!inPlace) {
        QString chosen = platform::dialogService().getSaveFileName(
            jobFileSaveTitle(), KelvaneProgramFolder(), jobFileFilter(), platform::ReplaceAsked::ByDialog);
        // Cancel writes nothing and keeps the current job file.
        if (chosen.isEmpty())
            return;
        if (QFileInfo(chosen).suffix().isEmpty()) {
            // The default extension; the dialog asked about the name as typed, so a file of the
            // full name is asked about here.
            chosen += QStringLiteral(".coi");
            if (platform::fileExists(chosen)
                && platform::MsgBox(QDir::toNativeSeparators(chosen)
                           + QStringLiteral(" already exists.\nDo you want to replace it?"),
                       platform::MsgYesNo | platform::MsgExclamation, jobFileSaveTitle())
                    != platform::ResultYes)
                return;
        }
        mJobFileName = chosen;
    }
    QString message;
    if (!WriteJobFile(mJobFileName, DesignInputs(), &message))
        ShowMessage(message);
}

// ---------------------------------------------------------------------------------------------
// Ending the program

void Form1::CmdEnd_Click()
{
    MnuExit_Click();
}

void Form1::MnuExit_Click()
{
    QuitCoilProgram(false);
}

void Form1::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!QuitCoilProgram(true))
        Cancel = 1;
}

void Form1::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    event->setAccepted(cancel == 0);
}
