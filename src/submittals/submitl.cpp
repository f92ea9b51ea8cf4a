#include "submittals/submitl.h"

#include "cart/core/drive_price.h"
#include "drives/drive_sl2.h"
#include "engine/engine_globals.h"
#include "platform/app_settings.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_dd_blowers.h"
#include "shell/flush_database.h"
#include "shell/globals.h"
#include "shell/price_write_failure.h"
#include "submittals/frm_saved_submittals.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace platform;

namespace {

// The remembered choice of the option picture pages, shared with the combined submittal's
// settings and the quick submittal.
const QString kSubmittalsSection = QStringLiteral("Submittals");
const QString kExtraPagesValue = QStringLiteral("ExtraPages");

const QString kOutsideReports = QStringLiteral("Submittal files must be place in the Reports directory");

// The drive boxes and the row's columns they stand for.
struct BoundBox {
    QLineEdit* Submitl::*box;
    const char* column;
};
const BoundBox kDriveBoxes[] = {
    { &Submitl::txtMotorPulley, "Motor Pulley" },
    { &Submitl::txtTurnsOpen, "Turns Open" },
    { &Submitl::txtBlowerPulley, "Blower Pulley" },
    { &Submitl::txtBushing, "Bushing" },
    { &Submitl::txtBelt, "Belt" },
    { &Submitl::txtMotorPosition, "Motor Position" },
    { &Submitl::txtMotorRPM, "Motor RPM" },
};

// A registry text read as a truth value: a number is true unless 0, "True" is true.
bool SettingIsTrue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return vb::Val(trimmed) != 0;
}

// A bound box's text as the row stores it: an empty box leaves the column Null.
QVariant BoxValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void ResetMousePointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The same folder, however it is spelled: links, "..", letter case of Reports and a trailing
// separator all resolve away. A folder that does not exist matches nothing.
bool SameFolder(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    const QString right = QFileInfo(b).canonicalFilePath();
    return !left.isEmpty() && left == right;
}

Submitl::ReportRunner DefaultRunner()
{
    Submitl::ReportRunner runner;
    runner.preview = [](rptSubmittal& report) {
        QWidget* owner = UnloadableDialog::currentOwnerWindow();
        dialogService().showModal(report.name(), [&report, owner] {
            ResetMousePointer();
            report.show(owner, true);
            return 0;
        });
    };
    runner.print = [](rptSubmittal& report) {
        report.run();
        // Through the print dialog, so that the user chooses the printer or PDF file every time.
        QString error;
        if (!PrintReport(report, true, &error) && !error.isEmpty())
            MsgBox(error, MsgExclamation);
    };
    runner.save = [](rptSubmittal& report) { report.run(); };
    return runner;
}

} // namespace

Submitl::ReportRunner& Submitl::reportRunner()
{
    static ReportRunner runner = DefaultRunner();
    return runner;
}

int Submitl::showFor(QWidget* owner, std::function<void()> driveStored)
{
    Submitl* form = instance(owner);
    form->mDriveStored = std::move(driveStored);
    form->Form_Load();
    QPointer<Submitl> self(form);
    const int result = dialogService().showModal(
        form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A dialog left open by a test's step or a failure still stores its choices.
    if (self)
        self->unload();
    return result;
}

Submitl::Submitl(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
    connectHandlers();
}

Submitl::~Submitl() = default;

void Submitl::createControls()
{
    setObjectName(QStringLiteral("Submitl"));
    setModal(true);

    frameSummary = named(new QGroupBox(QStringLiteral("Submittal Summary Information"), this), "frameSummary",
        TwipsRect(120, 60, 9480, 2400));
    named(
        new QLabel(QStringLiteral("Model"), frameSummary), "lblModelCaption", TwipsRect(240, 330, 1560, 255));
    lblModel = named(new QLabel(frameSummary), "lblModel", TwipsRect(1800, 330, 7440, 255));
    lblDriveCaption = named(new QLabel(QStringLiteral("Drive Selection"), frameSummary), "lblDriveCaption",
        TwipsRect(240, 630, 1560, 255));
    lblDrive = named(
        new QLabel(QStringLiteral("Auto Select"), frameSummary), "lblDrive", TwipsRect(1800, 630, 7440, 255));
    for (QLabel* green : { lblModel, lblDrive }) {
        QPalette palette = green->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
        green->setPalette(palette);
        QFont font = green->font();
        font.setBold(true);
        green->setFont(font);
    }
    chkDoNotPrintDriveInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Drive Information on Submittal"), frameSummary),
            "chkDoNotPrintDriveInformation", TwipsRect(240, 1020, 9120, 285));
    chkDoNotPrintMotorInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Motor Information on Submittal"), frameSummary),
            "chkDoNotPrintMotorInformation", TwipsRect(240, 1380, 9120, 285));
    chkExtraPages
        = named(new QCheckBox(QStringLiteral("Include additional submittal pages for selected options.  Not "
                                             "all options have additional information."),
                    frameSummary),
            "chkExtraPages", TwipsRect(240, 1800, 9120, 285));

    cmdPreview = named(
        new QPushButton(QStringLiteral("Pre&view"), this), "cmdPreview", TwipsRect(9780, 150, 1320, 420));
    cmdPrint
        = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint", TwipsRect(9780, 660, 1320, 420));
    cmdSaveAs = named(
        new QPushButton(QStringLiteral("Save &As..."), this), "cmdSaveAs", TwipsRect(9780, 1170, 1320, 420));
    cmdClose = named(
        new QPushButton(QStringLiteral("&Close"), this), "cmdClose", TwipsRect(9780, 1680, 1320, 420));
    cmdPreview->setDefault(true);

    sstabOptions = named(new QTabWidget(this), "sstabOptions", TwipsRect(120, 2580, 9480, 2820));
    auto* driveTab = named(new QWidget, "tabMotorDrive");
    struct Row {
        const char* caption;
        QLineEdit* Submitl::*box;
        const char* name;
    };
    const Row left[] = { { "Motor Pulley:", &Submitl::txtMotorPulley, "txtMotorPulley" },
        { "Turns Open:", &Submitl::txtTurnsOpen, "txtTurnsOpen" },
        { "Blower Pulley:", &Submitl::txtBlowerPulley, "txtBlowerPulley" },
        { "Bushing:", &Submitl::txtBushing, "txtBushing" }, { "Belt:", &Submitl::txtBelt, "txtBelt" } };
    // The caption of a box, named after it ("txtBelt": "lblBelt").
    auto caption = [driveTab](const Row& row, const QRect& box) {
        QLabel* label = named(new QLabel(QString::fromLatin1(row.caption), driveTab),
            QStringLiteral("lbl") + QLatin1String(row.name + 3));
        label->setGeometry(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // Wide enough for a sheave, bushing or belt named with its maker's part number, as the quick
    // submittal's drive boxes are; the right-hand column stands clear of them.
    constexpr int kDriveBoxWidth = 3000;
    constexpr int kRightCaption = 1680 + kDriveBoxWidth + 300;
    constexpr int kRightBox = kRightCaption + 1620;
    double top = 240;
    for (const Row& row : left) {
        caption(row, TwipsRect(180, top + 30, 1380, 255));
        this->*row.box = named(new QLineEdit(driveTab), row.name, TwipsRect(1680, top, kDriveBoxWidth, 315));
        top += 420;
    }
    const Row right[] = { { "Motor Position", &Submitl::txtMotorPosition, "txtMotorPosition" },
        { "Motor RPM", &Submitl::txtMotorRPM, "txtMotorRPM" } };
    top = 240;
    for (const Row& row : right) {
        caption(row, TwipsRect(kRightCaption, top + 30, 1500, 255));
        this->*row.box = named(new QLineEdit(driveTab), row.name, TwipsRect(kRightBox, top, 1560, 315));
        (this->*row.box)->setMaxLength(10);
        top += 420;
    }
    for (const BoundBox& bound : kDriveBoxes)
        (this->*bound.box)->setReadOnly(true);
    cmdDrives = named(new QPushButton(QStringLiteral("&Change"), driveTab), "cmdDrives",
        TwipsRect(kRightBox, 1140, 1560, 420));
    sstabOptions->addTab(driveTab, QStringLiteral("Motor && Drive Information"));

    auto* notesTab = named(new QWidget, "tabNotes");
    named(new QLabel(QStringLiteral("Notes"), notesTab), "lblNotes", TwipsRect(180, 120, 2000, 255));
    txtNotes = tabMovesOn(named(new QPlainTextEdit(notesTab), "txtNotes", TwipsRect(180, 420, 9000, 1860)));
    sstabOptions->addTab(notesTab, QStringLiteral("Notes"));

    // The long caption of the extra-pages box is shown whole whatever the font: the summary,
    // the tabs and the buttons make room for it.
    const int extra = std::max(0, chkExtraPages->sizeHint().width() - chkExtraPages->width());
    for (QWidget* wider :
        std::initializer_list<QWidget*> { frameSummary, chkExtraPages, sstabOptions, txtNotes })
        wider->resize(wider->width() + extra, wider->height());
    for (QWidget* button : { cmdPreview, cmdPrint, cmdSaveAs, cmdClose })
        button->move(button->x() + extra, button->y());
    mExtraWidth = extra;
    setFixedSize(TwipsRect(0, 0, 11280, 5520).size() + QSize(extra, 0));
}

void Submitl::connectHandlers()
{
    connect(cmdDrives, &QPushButton::clicked, this, [this] { cmdDrives_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdSaveAs, &QPushButton::clicked, this, [this] { cmdSaveAs_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

bool Submitl::readRecord()
{
    mHasLine = false;
    if (!gPriceDb)
        throw std::runtime_error("The price database is not open.");
    const QList<QSqlRecord> rows = gPriceDb->rows(
        QStringLiteral("Select * from [Order Details] where [Order Detail ID]=?"), { gSubmittal.DetailId });
    const QSqlRecord row = rows.isEmpty() ? QSqlRecord() : rows.first();
    mHasLine = !rows.isEmpty();
    mLine = row;
    auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    auto flag = [&row](const char* column) { return row.value(QLatin1String(column)).toBool(); };
    chkDoNotPrintDriveInformation->setChecked(flag("Hide Drives"));
    chkDoNotPrintMotorInformation->setChecked(flag("Hide Motor"));
    txtNotes->setPlainText(text("User Notes"));
    for (const BoundBox& bound : kDriveBoxes)
        (this->*bound.box)->setText(text(bound.column));
    mSeries = text("Series");
    mRpm = text("RPM");
    mHp = text("HP");
    mDirectDrive = flag("Direct Drive");
    return mHasLine;
}

void Submitl::writeRecord()
{
    if (!mHasLine)
        return;
    QVariantList values { jetBool(chkDoNotPrintDriveInformation->isChecked()),
        jetBool(chkDoNotPrintMotorInformation->isChecked()), BoxValue(txtNotes->toPlainText()) };
    QString sql
        = QStringLiteral("Update [Order Details] set [Hide Drives]=?, [Hide Motor]=?, [User Notes]=?");
    for (const BoundBox& bound : kDriveBoxes) {
        sql += QStringLiteral(", [%1]=?").arg(QLatin1String(bound.column));
        values.append(BoxValue((this->*bound.box)->text()));
    }
    sql += QStringLiteral(" where [Order Detail ID]=?");
    values.append(gSubmittal.DetailId);
    gPriceDb->execute(sql, values);
}

void Submitl::Form_Load()
{
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" Submittal Selection"));
        lblModel->setText(gSelModel);
        readRecord();
        chkExtraPages->setChecked(
            SettingIsTrue(GetSetting(kSubmittalsSection, kExtraPagesValue, QStringLiteral("1"))));
        // Without a drive window there is nothing to change the drive with.
        cmdDrives->setEnabled(DriveWindow().installed());
        // A fan sold without a belt drive (a direct drive, or an EC fan whose motor turns the wheel
        // at its controller's speed) is offered no drive to change and no drive to print, and is
        // not said to have a drive selected.
        mOffersDrive = !mDirectDrive && !ModelWithoutBeltDrive(gSelModel);
        if (!mOffersDrive) {
            lblDriveCaption->hide();
            lblDrive->hide();
            cmdDrives->hide();
            chkDoNotPrintDriveInformation->hide();
            if (mDirectDrive)
                chkDoNotPrintDriveInformation->setChecked(true);
            sstabOptions->hide();
            setFixedSize(TwipsRect(0, 0, 11280, 2640).size() + QSize(mExtraWidth, 0));
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

void Submitl::Form_Activate()
{
    ResetMousePointer();
}

bool Submitl::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return UnloadableDialog::event(event);
}

void Submitl::cmdDrives_Click()
{
    try {
        // The first motor strictly above the fan's power is chosen, and the smaller ones are no
        // longer offered: the fan's own power is asked as the next value a Single holds above it.
        const float hp = float(vb::Val(mHp));
        // The line's own motor is where the window starts, and a window closed without Use Drive
        // leaves the drive the line was sold (and priced) with.
        const DriveSl2::FanMotor motor = MotorOfFanLine(mLine);
        if (ChangeDriveOfFan(this, mSeries, lblModel->text(), vb::CStrSingle(float(vb::Val(mRpm))),
                std::nextafter(hp, std::numeric_limits<float>::infinity()), true, &motor)
            != DriveChange::Used)
            return;

        // The boxes show the drive the line holds until Use Drive has stored the new one.
        const QString soldCaption = lblDrive->text();
        QStringList sold;
        for (const BoundBox& bound : kDriveBoxes)
            sold << (this->*bound.box)->text();
        ShowChangedDrive(*this);
        // From Use Drive on the line is sold with the drive it holds: its drives line takes that
        // drive's price, as the workbench prices it, together with the drive or not at all.
        const float motorHp = motor.hp > 0 ? motor.hp : float(vb::Val(gDrive.MotorHp));
        try {
            gPriceDb->inTransaction([this, motorHp] {
                writeRecord();
                PriceKeptLineDrive(*gPriceDb, gSubmittal.DetailId, gDrive.Platform, motorHp, gCanadaPricing);
            });
        } catch (const std::exception&) {
            // Undone, the line keeps the drive it was sold and priced with, and so do its boxes:
            // the next run or the closing would store the new drive's texts without its price.
            lblDrive->setText(soldCaption);
            for (qsizetype i = 0; i < sold.size(); ++i)
                (this->*kDriveBoxes[i].box)->setText(sold[i]);
            throw;
        }
    } catch (const std::exception& e) {
        MsgBox(PriceWriteFailureText(e), MsgOk);
        return;
    }
    try {
        if (mDriveStored)
            mDriveStored();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e), MsgOk);
    }
}

void Submitl::cmdPreview_Click()
{
    RunSubmittalReport(true, false, false);
}

void Submitl::cmdPrint_Click()
{
    RunSubmittalReport(false, false, false);
}

void Submitl::RunSubmittalReport(bool preview, bool save, bool pdf)
{
    try {
        writeRecord();
        gSubmittal.ExtraPages = chkExtraPages->isChecked();
        FlushDatabase();
        rptSubmittal report;
        if (save) {
            gSubmittal.AsPdf = pdf;
            reportRunner().save(report);
        } else {
            gSubmittal.FileName.clear();
            if (preview)
                reportRunner().preview(report);
            else
                reportRunner().print(report);
        }
    } catch (const std::exception& e) {
        // The line's choices are stored before the run: a refusal of that store is the run's.
        const char* const verbs[][2]
            = { { "printed", "print" }, { "previewed", "preview" }, { "saved", "save" } };
        const auto& verb = verbs[save ? 2 : preview ? 1 : 0];
        MsgBox(PriceWriteFailureText(e,
            QStringLiteral("The submittal could not be %1").arg(QLatin1String(verb[0])),
            QStringLiteral("%1 it again").arg(QLatin1String(verb[1]))));
    }
    ResetMousePointer();
}

void Submitl::cmdSaveAs_Click()
{
    const QString reports = frmSavedSubmittals::reportsFolder();
    // The Save dialog starts in Reports, which a fresh data folder may not have yet.
    QDir().mkpath(reports);
    const QString start = QDir(reports).absolutePath() + QLatin1Char('/');
    QString preset = start;
    if (!gSubmittal.FileName.isEmpty())
        preset
            = QFileInfo(gSubmittal.FileName).isAbsolute() ? gSubmittal.FileName : start + gSubmittal.FileName;
    // Answering No to replacing a file brings the dialog back, on the name typed, for another one.
    for (;;) {
        QString name = dialogService().getSaveFileName(QStringLiteral("Save As"), preset,
            QStringLiteral("Adobe Acrobat (*.pdf *.PDF);;Zephal Format (*.rdf *.RDF)"),
            platform::ReplaceAsked::ByDialog);
        if (name.isEmpty())
            return;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        bool pdf = false;
        if (name.right(3).compare(QLatin1String("RDF"), Qt::CaseInsensitive) == 0) {
            const QFileInfo file(name);
            if (!SameFolder(file.absolutePath(), start)) {
                MsgBox(kOutsideReports, MsgOk);
                return;
            }
            gSubmittal.FileName = file.fileName();
        } else {
            // A name typed without the extension gets it, as the job file's Save As adds ".coi": a
            // PDF without it would be listed neither by Saved Submittals nor by this dialog's filter.
            if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                preset = name;
                name += QStringLiteral(".pdf");
                // The dialog asked about the name as typed; the full name is asked about here.
                if (fileExists(name)
                    && MsgBox(QDir::toNativeSeparators(name)
                               + QStringLiteral(" already exists.\nDo you want to replace it?"),
                           MsgYesNo | MsgExclamation, QStringLiteral("Save As"))
                        != ResultYes)
                    continue;
            }
            gSubmittal.FileName = name;
            pdf = true;
        }
        RunSubmittalReport(false, true, pdf);
        return;
    }
}

void Submitl::cmdClose_Click()
{
    unload();
}

void Submitl::Form_Unload()
{
    // What the user typed or ticked stays on the line even without a run.
    try {
        writeRecord();
    } catch (const std::exception& e) {
        MsgBox(PriceWriteFailureText(e));
    }
    SaveSetting(kSubmittalsSection, kExtraPagesValue,
        chkExtraPages->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (gFromDirectDriveScreen) {
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->setEnabled(true);
        return;
    }
    if (Blowersl::isLoaded())
        Blowersl::instance()->setEnabled(true);
    // A line without a belt drive hides the tabs and the drive box (a direct-drive line ticks it
    // itself): neither is the user's choice, so the remembered ones stay.
    if (mOffersDrive) {
        gSubmittalTab = uint8_t(sstabOptions->currentIndex());
        gNoDriveInfo = chkDoNotPrintDriveInformation->isChecked();
    }
    gNoMotorInfo = chkDoNotPrintMotorInformation->isChecked();
}
