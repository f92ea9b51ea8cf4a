// The desktop's save dialog (Qt's own dialog, as under offscreen) with a name typed into its name
// box and Save clicked. Qt's dialog reads double quotes as a list of quoted names and keeps only
// the quoted parts, so such a name is refused with a message and the dialog stays open on it; it
// is never saved under another name or in another folder.
#include "support/test_support.h"

#include "platform/dialog_service.h"
#include "platform/gui/desktop_services.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Qt's dialog keeps its last folder in the user's QtProject.conf, which the test leaves as it
// found it.
class DesktopSaveDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!mHadConfig) {
            QFile::remove(QDir(config).filePath(QStringLiteral("QtProject.conf")));
            QDir().rmdir(config);
        }
    }
    const bool mHadConfig
        = QFileInfo::exists(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                .filePath(QStringLiteral("QtProject.conf")));
};

struct TypedName {
    const char* what;
    const char* typed;
    bool refused;
};

TEST_F(DesktopSaveDialog, NameWithADoubleQuoteIsRefusedNotSavedElsewhere)
{
    const TypedName cases[] = {
        { "inch sign", "12\" fan.pdf", true },
        { "quoted path into another folder", "fan \"/tmp/fan\"", true },
        { "two quoted names", "\"a.pdf\" \"b.pdf\"", true },
        { "plain name", "12 in fan.pdf", false },
    };
    TempFolder folder;
    const std::shared_ptr<DialogService> service = makeDesktopDialogService();
    for (const TypedName& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        bool typed = false;
        bool stayedOpen = false;
        // The user types the name and clicks Save as soon as the dialog is up; a dialog still open
        // after that is cancelled.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || typed)
                return;
            typed = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!name || !buttons || !buttons->button(QDialogButtonBox::Save)) {
                ADD_FAILURE() << "not Qt's own save dialog";
                dialog->reject();
                return;
            }
            name->setText(QString::fromUtf8(c.typed));
            buttons->button(QDialogButtonBox::Save)->click();
            stayedOpen = dialog->isVisible();
            if (stayedOpen) {
                name->setText(QString());
                dialog->reject();
            }
        });
        user.start(10);
        if (c.refused)
            messages().setNextAnswer(ResultOk);
        const QString chosen = service->getSaveFileName(QStringLiteral("Save As"), folder.path(),
            QStringLiteral("Adobe Acrobat (*.pdf *.PDF)"), ReplaceAsked::ByDialog);
        user.stop();
        ASSERT_TRUE(typed);
        if (c.refused) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text,
                QStringLiteral(
                    "A file name cannot contain a double quote (\").  Please type the name without it."));
            EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Save As"));
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(chosen, QDir(folder.path()).filePath(QString::fromUtf8(c.typed)));
            EXPECT_TRUE(messages().shown().isEmpty());
        }
    }
}

// A start that names a file opens its folder with the name filled in, as the dialog of the
// submittal's Save As is started.
TEST_F(DesktopSaveDialog, StartNamingAFileFillsInTheName)
{
    TempFolder folder;
    const std::shared_ptr<DialogService> service = makeDesktopDialogService();
    QString shownFolder;
    QString shownName;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownFolder = dialog->directory().absolutePath();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            shownName = name->text();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            buttons->button(QDialogButtonBox::Save)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    user.start(10);
    const QString chosen = service->getSaveFileName(QStringLiteral("Save As"),
        folder.file(QStringLiteral("Job 12.pdf")), QStringLiteral("PDF (*.pdf)"), ReplaceAsked::ByDialog);
    user.stop();
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(shownName, QStringLiteral("Job 12.pdf"));
    EXPECT_EQ(chosen, QDir(folder.path()).filePath(QStringLiteral("Job 12.pdf")));
}

// One question before a file is replaced: a caller that asks itself has the dialog ask nothing;
// otherwise the dialog asks, and its No keeps it open on the name.
TEST_F(DesktopSaveDialog, AnExistingFileIsAskedAboutOnceByWhoeverTheCallerNames)
{
    const struct {
        const char* what;
        ReplaceAsked asked;
        bool dialogAsks;
        QMessageBox::StandardButton answer;
        bool chosen;
    } cases[] = {
        { "caller asks: the dialog does not", ReplaceAsked::ByCaller, false, QMessageBox::NoButton, true },
        { "dialog asks, Yes", ReplaceAsked::ByDialog, true, QMessageBox::Yes, true },
        { "dialog asks, No keeps it open", ReplaceAsked::ByDialog, true, QMessageBox::No, false },
    };
    TempFolder folder;
    const QString existing = folder.file(QStringLiteral("Quote.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 earlier");
    }
    const std::shared_ptr<DialogService> service = makeDesktopDialogService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int questions = 0;
        bool typed = false;
        bool clicked = false;
        bool stayedOpen = false;
        // The user types the existing file's name and clicks Save; a question that comes is
        // answered, and a dialog still open afterwards is cancelled.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++questions;
                box->button(c.answer == QMessageBox::NoButton ? QMessageBox::No : c.answer)->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            if (typed) {
                if (!clicked)
                    return;
                stayedOpen = true;
                dialog->reject();
                return;
            }
            typed = true;
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("Quote.pdf"));
            // Clicked outside this handler: the question it may raise runs a loop of its own, in
            // which this timer must fire again to answer it.
            QPushButton* save = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                    ->button(QDialogButtonBox::Save);
            QTimer::singleShot(0, save, [save, &clicked] {
                clicked = true;
                save->click();
            });
        });
        user.start(10);
        const QString chosen = service->getSaveFileName(
            QStringLiteral("Quotation"), folder.path(), QStringLiteral("Adobe Acrobat (*.pdf)"), c.asked);
        user.stop();
        EXPECT_EQ(questions, c.dialogAsks ? 1 : 0);
        EXPECT_EQ(stayedOpen, !c.chosen);
        EXPECT_EQ(chosen, c.chosen ? QDir(folder.path()).filePath(QStringLiteral("Quote.pdf")) : QString());
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

} // namespace
