#include "platform/gui/desktop_services.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/print_service.h"
#include "platform/gui/program_end.h"

#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <optional>

namespace platform {
namespace {

// The width a window needs for its title bar to show the whole title: the caption, then the
// program's name where the platform adds one ("Orders", a long dash, "Zephal 13"; a program without a
// display name of its own gets none), in the title bar's bold font, beside the window icon and
// the title bar's three buttons. Qt sizes a message box to its text and leaves the title 50
// pixels, so the window manager cuts a short box's title to "...".
int TitleBarWidth(const QWidget& window)
{
    QString title = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (program != QCoreApplication::applicationName() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int iconAndButtons = 4 * window.logicalDpiX() / 3; // four places of a third of an inch
    return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

// A message box within the screen it opens on. Qt sizes a box to its whole text, but a word longer
// than its widest line (a tag of 300 characters) ran past the box's edge on one line, and a text of
// thousands of lines made a box up to 32,767 pixels high, its buttons below the screen. Such a text
// shows in a read-only area wrapped within its words, as high as the text and the screen allow,
// scrolling beyond; a box whose text fits stays exactly as Qt makes it.
class ScreenBoundMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // Qt gives the box its size here, before the window is mapped.
        QMessageBox::showEvent(event);
        fitScreen();
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        // Qt sizes the box anew at each layout request, from the label the area stands in for.
        if (event->type() == QEvent::LayoutRequest && mText && size() != mFitted) {
            setFixedSize(mFitted);
            QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        }
        return handled;
    }

private:
    void fitScreen()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QScreen* const place = screen();
        if (!grid || !label || !place || mText)
            return;
        grid->activate();
        const QRect available = place->availableGeometry();
        // The title bar and the frame the window manager adds: as the platform gives them where it
        // knows them before the window is mapped, else as the style draws them.
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int aside = qMax(frame.left() + frame.right(), 2 * border);
        const int above = qMax(frame.top() + frame.bottom(),
            style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * border);
        const int highest = available.height() - above;
        const int widest = available.width() - aside;
        const QString text = QString(label->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QFontMetrics metrics(label->font());
        const int needed = metrics
                               .boundingRect(QRect(0, 0, qMax(1, label->width()), QWIDGETSIZE_MAX),
                                   Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                               .height();
        if (needed <= label->height() && height() <= highest && width() <= widest)
            return;
        const int index = grid->indexOf(label);
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // The label keeps the text (Ctrl+C copies it from there); the area shows it, read-only.
        mText = new QPlainTextEdit(this);
        mText->setObjectName(QStringLiteral("qt_msgbox_wrapped_text"));
        mText->setReadOnly(true);
        mText->setFrameShape(QFrame::NoFrame);
        mText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        mText->viewport()->setAutoFillBackground(false);
        mText->setPlainText(text);
        // Tab goes on to the buttons; the keys scroll the text once it has the focus.
        mText->setTabChangesFocus(true);
        const int around = height() - label->height();
        const int margins = 2 * int(mText->document()->documentMargin()) + metrics.lineSpacing();
        const int shown = qBound(metrics.lineSpacing(), needed + margins, highest - around);
        mText->setFixedHeight(shown);
        mText->setMinimumWidth(0);
        label->hide();
        grid->addWidget(mText, row, column, rows, columns);
        mFitted = QSize(qMin(width(), widest), around + shown);
        setFixedSize(mFitted);
        // Placed anew within the screen.
        move(qBound(available.left(), x(), qMax(available.left(), available.right() + 1 - width() - aside)),
            available.top() + qMax(0, (highest - height()) / 2));
    }

    QPlainTextEdit* mText = nullptr;
    QSize mFitted;
};

class QtMessageService : public MessageService {
public:
    int show(const MessageRequest& request) override
    {
        ScreenBoundMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.caption);
        // A box quotes what was typed (a tag, a file name) as typed: "<b>SF-1</b>" is not markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(request.text);
        switch (request.icon()) {
        case MsgCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        struct Button {
            QMessageBox::StandardButton qt;
            int code;
        };
        QList<Button> buttons;
        switch (request.buttons()) {
        case MsgOkCancel:
            buttons = { { QMessageBox::Ok, ResultOk }, { QMessageBox::Cancel, ResultCancel } };
            break;
        case MsgAbortRetryIgnore:
            buttons = { { QMessageBox::Abort, ResultAbort }, { QMessageBox::Retry, ResultRetry },
                { QMessageBox::Ignore, ResultIgnore } };
            break;
        case MsgYesNoCancel:
            buttons = { { QMessageBox::Yes, ResultYes }, { QMessageBox::No, ResultNo },
                { QMessageBox::Cancel, ResultCancel } };
            break;
        case MsgYesNo:
            buttons = { { QMessageBox::Yes, ResultYes }, { QMessageBox::No, ResultNo } };
            break;
        case MsgRetryCancel:
            buttons = { { QMessageBox::Retry, ResultRetry }, { QMessageBox::Cancel, ResultCancel } };
            break;
        default:
            buttons = { { QMessageBox::Ok, ResultOk } };
            break;
        }
        QMessageBox::StandardButtons set;
        for (const Button& b : buttons)
            set |= b.qt;
        box.setStandardButtons(set);
        int defaultIndex = (request.style & MsgDefaultButton3) ? 2
            : (request.style & MsgDefaultButton2)              ? 1
                                                               : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].qt);
        // Esc and the close box answer Cancel where there is one, else the last button (No or OK).
        box.setEscapeButton(buttons.back().qt);
        // The box grows to its title's width: a row of its own, as wide as the title bar needs
        // (never wider than the widest box Qt makes, 1000 pixels). The icon makes the box's
        // layout anew, so the row comes after it.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            const QMargins margins = grid->contentsMargins();
            const QScreen* const place = box.screen();
            const int widest = place ? qMin(place->availableGeometry().width(), 1000) : 1000;
            const int width = qMin(TitleBarWidth(box), widest) - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(qMax(0, width), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
        }
        int clicked = runModal(box);
        for (const Button& b : buttons)
            if (b.qt == clicked)
                return b.code;
        return buttons.size() > 1 && request.buttons() == MsgYesNo ? ResultNo : buttons.back().code;
    }
};

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Reads the exit status xdg-open left in `file`: none yet, 0 (opened) or its failure.
std::optional<bool> xdgStatus(const QString& file)
{
    QFile status(file);
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    return status.readAll().trimmed() == "0";
}

// Whether the desktop's register of programs names one for a document's type (a folder's is
// inode/directory). xdg-open looks
// for a program only once it runs, and on a desktop without a session of its own says that there
// is none only after it has tried every fallback, up to a minute later, when its box would come
// over whatever window is open by then. The register answers at once, so that the window that
// asked tells it. No answer (no xdg-mime, or it failed) leaves the question to xdg-open.
std::optional<bool> desktopNamesProgramFor(const QString& document)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    const QString type = QMimeDatabase().mimeTypeForFile(document).name();
    QProcess query;
    query.start(xdgMime, { QStringLiteral("query"), QStringLiteral("default"), type });
    constexpr int kQueryMs = 5000;
    if (!query.waitForFinished(kQueryMs)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// xdg-open hands a page, document or folder to the desktop's program for it. Its exit status is
// the only word on whether there is one: it ends with 3 when there is none and 4 when the program
// did not start, but on a desktop without a session of its own only when the program is closed
// again. QDesktopServices answers true as soon as xdg-open has started, so it is run here
// instead, detached (closing this program must not close the viewer), its status written to a
// file. The answer waits a moment for that status; no status by then is taken for a program that
// has the target open. Looking for a browser, or starting a document's program, can take longer on
// a busy machine, so the status is watched on for a while and a refusal that comes late is still
// told, naming the page or document that did not open.
std::optional<bool> openWithXdgOpen(const QString& target)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return std::nullopt;
    // The folder goes with the last watch of it, and at the system's end, which runs no destructor.
    struct StatusFolder {
        QTemporaryDir dir;
        RemovedAtSystemEnd removed { [this] { dir.remove(); } };
    };
    auto statusFolder = std::make_shared<StatusFolder>();
    QTemporaryDir* const folder = &statusFolder->dir;
    if (!folder->isValid())
        return std::nullopt;
    const QString status = folder->filePath(QStringLiteral("status"));
    // The target is an argument of its own, never part of the command text. The status appears
    // whole (written aside, then renamed); once the folder is gone it is written nowhere.
    const QString script = QStringLiteral(
        "exec >/dev/null 2>&1; \"$0\" \"$1\"; echo $? >\"$2.part\" && mv \"$2.part\" \"$2\"");
    if (!QProcess::startDetached(
            QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script, xdgOpen, target, status }))
        return false;
    constexpr int kAnswerMs = 2000;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kAnswerMs) {
        if (const std::optional<bool> opened = xdgStatus(status))
            return opened;
        QThread::msleep(20);
    }
    constexpr int kWatchMs = 60000;
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, statusFolder, status, target, waited] {
        const std::optional<bool> opened = xdgStatus(status);
        if (!opened && waited.elapsed() < kWatchMs)
            return;
        watch->stop();
        watch->deleteLater();
        if (opened && !*opened) {
            const QUrl url(target);
            MsgBox(noProgramMessage(url.scheme().isEmpty() ? QDir::toNativeSeparators(target) : target));
        }
    });
    watch->start(200);
    return true;
}
#endif

bool openOnDesktop(const QUrl& url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A folder asks the register for its file manager as a document asks for its viewer: without
    // one xdg-open tries every browser it knows and, finding none, may answer after the window
    // that asked has long gone quiet.
    const bool local = url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
    if (local && desktopNamesProgramFor(url.toLocalFile()) == false)
        return false;
    if (const std::optional<bool> opened
        = openWithXdgOpen(url.isLocalFile() ? url.toLocalFile() : url.toString()))
        return *opened;
#endif
    return QDesktopServices::openUrl(url);
}

class DesktopShellService : public ShellService {
public:
    bool openUrl(const QString& url) override
    {
        if (!isWebAddress(url))
            return false;
        return openOnDesktop(QUrl(url.trimmed()));
    }
    bool newMail(const QString& address) override
    {
        if (!isMailtoAddress(address))
            return false;
        return openOnDesktop(QUrl(QStringLiteral("mailto:") + address));
    }
    bool openDocument(const QString& path) override
    {
        if (!QFileInfo::exists(path))
            return false;
        return openOnDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }
    bool printFile(const QString& path) override
    {
        // The desktop has no common "print" verb; lp prints what CUPS can read (PDF, text).
        return QProcess::startDetached(QStringLiteral("lp"), { path });
    }
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory,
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

// Qt's own file dialog reads double quotes in the name typed as a list of names ("a" "b") and
// keeps only the quoted parts: 12" fan.pdf was saved as " fan.pdf", and a quoted path in another
// folder. A save takes one name, so a name with a quote is refused and the dialog stays open on
// it. (A desktop's native dialog has no name box of Qt's and takes the name as typed.)
class SaveFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(QLatin1Char('"'))) {
            MsgBox(QStringLiteral("A file name cannot contain a double quote (\").  Please type the name "
                                  "without it."),
                MsgOk | MsgExclamation, windowTitle());
            return;
        }
        QFileDialog::accept();
    }
};

class QtDialogService : public DialogService {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        QFileDialog dialog(QApplication::activeWindow(), caption, dir, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (runModal(dialog) != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
    QString getSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, ReplaceAsked asked) override
    {
        SaveFileDialog dialog(QApplication::activeWindow(), caption, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A caller that asks itself keeps the dialog from asking first: the user would be asked
        // twice about one file.
        if (asked == ReplaceAsked::ByCaller)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A start that names a file opens its folder with the name filled in.
        const QFileInfo start(dir);
        if (dir.isEmpty() || start.isDir()) {
            dialog.setDirectory(dir);
        } else {
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        }
        if (runModal(dialog) != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
    bool inputBox(const QString& prompt, const QString& caption, QString& value) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        if (runModal(dialog) != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }
    bool printerSetup() override
    {
        // Printer Setup changes the program's printer, the one every print job starts from.
        QPageSetupDialog dialog(&printService().printer(), QApplication::activeWindow());
        return runModal(dialog) == QDialog::Accepted;
    }
    void endProgram(int exitCode) override { QCoreApplication::exit(exitCode); }
};

} // namespace

std::shared_ptr<MessageService> makeDesktopMessageService()
{
    return std::make_shared<QtMessageService>();
}

std::shared_ptr<ShellService> makeDesktopShellService()
{
    return std::make_shared<DesktopShellService>();
}

std::shared_ptr<DialogService> makeDesktopDialogService()
{
    return std::make_shared<QtDialogService>();
}

void installDesktopServices()
{
    setMessageService(makeDesktopMessageService());
    setShellService(makeDesktopShellService());
    setDialogService(makeDesktopDialogService());
}

} // namespace platform
