#pragma once
// rptSubmittal: the computed submittal of one fan line of a pricing project. Page 1 holds the
// project, the tag, the model information, the sound data, the performance curve and the
// certification marks; page 2 the drive, motor, options and notes blocks and the dimension
// drawing; up to five further pages one option picture each. The report-start handler fills
// everything from the line, the project, the price tables and the catalogue files.

#include "platform/gui/report_engine.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <cstdint>

class rptSubmittal : public platform::Report {
public:
    rptSubmittal();

    // ---- Report-level state, set by the report start, read by the format handlers ------------
    bool mDirectDrive = false;
    bool mShowDrives = false;
    bool mShowCorrectedSp = false;
    bool mDdMotorChosen = false;
    bool mDdPlenumSeries = false;
    int mExtraPageCount = 0;
    // Option picture pages, positions from 1 (index 0 unused), at most 100.
    QStringList mExtraPages;
    // The page being begun starts with a section that carries its own heading (page 2, a picture
    // page); any other page after the first is page 2's blocks going on, under a heading of its
    // own. mContinuedPages counts those.
    bool mNextPageHasHeading = false;
    int mContinuedPages = 0;
    // Every page label reads its page's place among all the pages printed.
    void numberPagesAsPrinted();

    // The joined line and project row (the report's one record) and the line record itself;
    // mHasLine is false when gSubmittal.DetailId names no line.
    QSqlRecord mJoined;
    QSqlRecord mLine;
    bool mHasLine = false;
    // The fan has no rated performance (its line has no speed: a model without a catalogue
    // curve): no curve, speed, power or sound is shown, and one note says why.
    bool mNoRating = false;
    int32_t mOrderId = 0;
    int32_t mGroupId = 0;

    // ---- Frame, model information, sound, saving and events (rpt_submittal.cpp,
    //      rpt_submittal_model.cpp, rpt_submittal_save.cpp) --------------------------------------
    void ActiveReport_ReportStart();
    void ReportHeader_Format();
    void ActiveReport_ReportEnd();
    // Members added by the frame, model and saving (only here):
    // A step of the report start failed (its message shown); a save run then writes no file.
    bool mStartError = false;
    // The reason the last save failed (empty after a save that worked or none asked for).
    QString mSaveError;
    // Shows one message for a failing report-start step and remembers that the run is incomplete.
    void reportStartError(const QString& text);
    // Loads a picture file into the named picture control for a report-start step. A file that
    // cannot be read leaves the control empty, shows the reason once and answers false.
    bool loadStepPicture(const QString& controlName, const QString& path);
    // Sets the text of a control when the layout has it (a block not built leaves nothing to set).
    void setText(const QString& controlName, const QString& text);
    void setShown(const QString& controlName, bool shown);
    // The joined row's column as text / as a number by its leading numeric part.
    QString joinedText(const QString& column) const;
    double joinedNumber(const QString& column) const;
    double lineNumber(const QString& column) const;
    // Model information, filled as the report starts (ActiveReport_ReportStart).
    void fillShaftDiameter();
    // With SI units: the unit and ship weights (pounds on the line) in kilograms, named.
    void fillWeightsInSi();
    void setCorrectedSpFlag();
    void fillPerformanceValues();
    void fillWheelTipAndOutlet();
    void fillSoundData();
    // Report events: error (number and description), toolbar command, closing.
    void ActiveReport_Error(int number, const QString& description);
    void ActiveReport_ToolbarClick(const QString& caption);
    void ActiveReport_Terminate();
    // Writes the pages to gSubmittal.FileName (a PDF, or a page file in Reports); false with the
    // reason in mSaveError.
    bool saveRequestedFile();

    // ---- Drive, motor, options, pictures, certification and extra pages
    //      (rpt_submittal_drive.cpp, rpt_submittal_options.cpp) ---------------------------------
    // The sections of page 2 and of the extra pages with their controls; the constructor calls it
    // after page 1 and the page-2 heading are laid out.
    void buildBlockSections();
    // The drive and motor cells, their texts set: each in a size that prints it whole.
    void fitDriveAndMotorFields();
    // Report start: the drive fields from the line record.
    void fillDriveFields();
    // Report start: the series description's neighbours on the line (user notes).
    void fillUserNotes();
    // Report start: the group's motor and option rows, the option block and the option
    // page list, then the motor block.
    void fillGroupBlocks();
    // Report start: the model's [Blowers] row may clear mShowDrives.
    void applyBlowerDrives();
    // Report start: the VFD warning, the direct-drive presentation, the motor overrides.
    void fillVfdWarning();
    void applyDirectDrivePresentation();
    void applyMotorOverrides();
    // Report start: series notes, certification marks, curve height, ETL mark.
    void fillSeriesNotesAndCertification();
    // Report start, last: the extra pages and the page numbers.
    void fillExtraPages();
    void Detail_Format();
    void GroupFooter2_Format();
    void GroupFooter4_Format();
    // Members added by the blocks (only here):
    // The options, notes, dimensions and picture-page sections (called by buildBlockSections).
    void buildOptionSections();
    // A block title in the style of page 1: a framed caption at the left end of a full-width rule.
    static void addBlockHeading(
        platform::ReportSection& section, const QString& name, double top, const QString& caption);
    // The motor block from the group's first MOTORS line (report start).
    void fillMotorBlock(const QSqlRecord* motorLine);
    // The options block and the option picture pages (report start).
    void fillOptionBlock();
    // The model's [Blowers] row; false when there is none.
    bool blowerRow(QSqlRecord& row) const;
    // A picture named by a catalogue or price table value, inside the data folder's icons: empty
    // when the name could leave that folder (a separator, "..") or the file does not exist.
    static QString iconFile(const QString& name, const QString& extension);
};
