// The picture submittal of the products sold without a selection.
#include "submittals/no_selection_pictures.h"

#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "submittals/rpt_combined.h"

#include <QApplication>
#include <stdexcept>

using namespace platform;

namespace {

const char* const kGraphicMissing = "The page graphic is missing for that product - ";

// Points at a report on ShowPictureSubmittal's stack, so it may be non-null only while Output is
// inside the modal preview.
Report* sPreview = nullptr;

void ReportMissing(const QString& source)
{
    MsgBox(QString::fromLatin1(kGraphicMissing) + source, MsgOk | MsgInformation);
}

// The pointer is the user's again before a preview or a message waits for him.
void RestorePointer()
{
    // Override cursors belong to QApplication; without one, as in a console run, there is nothing
    // to restore.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors form a stack and each restore pops one, so a wait cursor set twice needs
    // two passes.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Output(Report& report, bool preview, QWidget* owner)
{
    RestorePointer();
    if (!preview) {
        // Through the print dialog: the user sees and chooses the printer (or the PDF file) every
        // time, rather than whatever was chosen last being written over.
        QString error;
        // A false result with an empty error ends quietly, as for a cancelled dialog; only a
        // reason given becomes an exception.
        if (!PrintReport(report, true, &error) && !error.isEmpty())
            throw std::runtime_error(error.toStdString());
        return;
    }
    sPreview = &report;
    // The destructor resets the pointer even when the preview throws, before the report it names
    // goes out of scope in the caller.
    struct Clear {
        ~Clear() { sPreview = nullptr; }
    } clear;
    dialogService().showModal(report.name(), [&report, owner] {
        report.show(owner, true);
        return 0;
    });
}

void LoadInto(rptFullImage& picture, const QString& path)
{
    QString error;
    if (!picture.loadPicture(path, &error))
        throw std::runtime_error(error.toStdString());
}

// The path of an existing picture; empty when it is refused or missing.
QString ExistingPicture(const QString& fileName)
{
    const QString path = ProductPicturePath(fileName);
    return !path.isEmpty() && fileExists(path) ? path : QString();
}

} // namespace

QString OnePictureFile(const QString& source)
{
    QString file = source;
    if (file.right(3).compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0)
        file = file.chopped(3) + QStringLiteral("jpg");
    // This test sees the name after the first replacement: "ABC.pdf" is already "ABC.jpg" here and
    // gets no second extension, while "ABC.png" becomes "ABC.png.jpg".
    if (file.right(3).compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".jpg");
    return file;
}

QString NumberedPictureFile(const QString& source, int page)
{
    return source + QString::number(page) + QStringLiteral(".jpg");
}

QString ProductPicturePath(const QString& fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName.contains(QLatin1String("..")))
        return QString();
    return resolvePath(gAppPath, QStringLiteral("Zephal.dta/icons/") + fileName);
}

void ShowPictureSubmittal(
    const QString& source, int pageCount, const QString& tag, bool preview, QWidget* owner)
{
    if (pageCount <= 1) {
        const QString path = ExistingPicture(OnePictureFile(source));
        if (path.isEmpty()) {
            RestorePointer();
            ReportMissing(source);
            return;
        }
        rptFullImage picture;
        LoadInto(picture, path);
        picture.tag = tag;
        picture.run();
        Output(picture, preview, owner);
        return;
    }
    rptCombined container;
    int appended = 0;
    for (int page = 1; page <= pageCount; ++page) {
        // An empty source is refused here because its numbered names would be "1.jpg", "2.jpg" and
        // so on, which could match an unrelated picture.
        const QString path
            = source.isEmpty() ? QString() : ExistingPicture(NumberedPictureFile(source, page));
        if (path.isEmpty()) {
            RestorePointer();
            ReportMissing(source);
            continue;
        }
        rptFullImage picture;
        LoadInto(picture, path);
        picture.run();
        appended += container.appendPages(picture.pages());
    }
    // The range counts the pages gathered, not those asked for: with three asked, the second
    // missing and one page per picture, it is 1 to 2.
    container.setPrintRange(1, appended);
    container.tag = tag;
    // The container is filled without being run, so its start handler, which sets up the toolbar,
    // has to be called by hand.
    container.ActiveReport_ReportStart();
    Output(container, preview, owner);
}

Report* PictureSubmittalPreview()
{
    return sPreview;
}
