#include "platform/gui/desktop_services.h"
#include "platform/gui/print_service.h"

#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace platform {
namespace {

class QtMessageService : public MessageService {
public:
    int show(const MessageRequest& request) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.caption);
        box.setText(request.text);
        switch (request.icon()) {
        case MsgCritical: box.setIcon(QMessageBox::Critical); break;
        case MsgQuestion: box.setIcon(QMessageBox::Question); break;
        case MsgExclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Button {
            QMessageBox::StandardButton qt;
            int code;
        };
        QList<Button> buttons;
        switch (request.buttons()) {
        case MsgOkCancel: buttons = {{QMessageBox::Ok, ResultOk}, {QMessageBox::Cancel, ResultCancel}}; break;
        case MsgAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, ResultAbort}, {QMessageBox::Retry, ResultRetry}, {QMessageBox::Ignore, ResultIgnore}};
            break;
        case MsgYesNoCancel:
            buttons = {{QMessageBox::Yes, ResultYes}, {QMessageBox::No, ResultNo}, {QMessageBox::Cancel, ResultCancel}};
            break;
        case MsgYesNo: buttons = {{QMessageBox::Yes, ResultYes}, {QMessageBox::No, ResultNo}}; break;
        case MsgRetryCancel: buttons = {{QMessageBox::Retry, ResultRetry}, {QMessageBox::Cancel, ResultCancel}}; break;
        default: buttons = {{QMessageBox::Ok, ResultOk}}; break;
        }
        QMessageBox::StandardButtons set;
        for (const Button& b : buttons)
            set |= b.qt;
        box.setStandardButtons(set);
        int defaultIndex = (request.style & MsgDefaultButton3) ? 2 : (request.style & MsgDefaultButton2) ? 1 : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].qt);
        // Esc and the close box answer Cancel where there is one, else the last button (No or OK).
        box.setEscapeButton(buttons.back().qt);
        int clicked = box.exec();
        for (const Button& b : buttons)
            if (b.qt == clicked)
                return b.code;
        return buttons.size() > 1 && request.buttons() == MsgYesNo ? ResultNo : buttons.back().code;
    }
};

class DesktopShellService : public ShellService {
public:
    bool openUrl(const QString& url) override
    {
        if (!isWebAddress(url))
            return false;
        return QDesktopServices::openUrl(QUrl(url.trimmed()));
    }
    bool openDocument(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool printFile(const QString& path) override
    {
        // The desktop has no common "print" verb; lp prints what CUPS can read (PDF, text).
        return QProcess::startDetached(QStringLiteral("lp"), {path});
    }
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory,
                      const QProcessEnvironment& extraEnvironment) override
    {
        if (!QFileInfo(program).isExecutable())
            return false;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extraEnvironment);
        process.setProcessEnvironment(env);
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingDirectory);
        return process.startDetached();
    }
};

class QtDialogService : public DialogService {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    bool inputBox(const QString& prompt, const QString& caption, QString& value) override
    {
        bool ok = false;
        QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                             QLineEdit::Normal, value, &ok);
        if (ok)
            value = text;
        return ok;
    }
    bool printerSetup() override
    {
        // Printer Setup changes the program's printer, the one every print job starts from.
        QPageSetupDialog dialog(&printService().printer(), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
    void endProgram(int exitCode) override { QCoreApplication::exit(exitCode); }
};

}  // namespace

void installDesktopServices()
{
    setMessageService(std::make_shared<QtMessageService>());
    setShellService(std::make_shared<DesktopShellService>());
    setDialogService(std::make_shared<QtDialogService>());
}

}  // namespace platform
