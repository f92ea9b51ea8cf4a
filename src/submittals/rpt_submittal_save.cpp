// The submittal's saving at the end of a run, its error event, toolbar and closing.
#include "submittals/rpt_submittal.h"

#include "platform/files.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/gui/window_helpers.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

using namespace platform;

namespace {

// A page file's name as the options dialog hands it over: a bare name, nothing that leads out of
// the Reports folder.
bool isBareFileName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

void resetMousePointer()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

bool rptSubmittal::saveRequestedFile()
{
    mSaveError.clear();
    if (gSubmittal.AsPdf)
        return WritePdf(pages(), gSubmittal.FileName, tag, &mSaveError);
    if (!isBareFileName(gSubmittal.FileName)) {
        mSaveError
            = QStringLiteral("\"%1\" is not a file name for the Reports folder.").arg(gSubmittal.FileName);
        return false;
    }
    const QString folder = resolvePath(gDataPath, QStringLiteral("REPORTS"));
    if (!QDir().mkpath(folder)) {
        mSaveError = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Both write beside the target and rename over it, so a failure keeps the older file.
    return SavePageFile(QDir(folder).filePath(gSubmittal.FileName), pages(), &mSaveError);
}

void rptSubmittal::numberPagesAsPrinted()
{
    // The labels count page 2 as one page; its blocks went on over more.
    if (mContinuedPages == 0)
        return;
    static const QRegularExpression pageLabel(QStringLiteral("^lblPage([1-7]|Continued)$"));
    for (int i = 0; i < pages().size(); ++i)
        for (PageItem& item : pages()[i].items)
            if (pageLabel.match(item.name).hasMatch())
                item.text = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages().size());
}

void rptSubmittal::ActiveReport_ReportEnd()
{
    numberPagesAsPrinted();
    mSaveError.clear();
    if (!gSubmittal.FileName.isEmpty()) {
        // An incomplete run is not saved: its step has said why, and an older file stays.
        if (!mStartError && !saveRequestedFile())
            MsgBox(QStringLiteral("The submittal was not saved.\n") + mSaveError, MsgExclamation);
    }
    resetMousePointer();
}

void rptSubmittal::ActiveReport_Error(int number, const QString& description)
{
    MsgBox(QString::number(number) + QStringLiteral("     ") + description, MsgOk);
}

void rptSubmittal::ActiveReport_ToolbarClick(const QString& caption)
{
    HandleReportToolbarClick(*this, caption, QString());
}

void rptSubmittal::ActiveReport_Terminate()
{
    SaveReportZoom(*this);
    if (preview())
        SaveRestoreWindow(preview(), true, kKeepWindowState);
}
