#pragma once
// A window closed while a modal dialog of its own is up, as a screen reader's "press" on its Close
// reaches it past the dialog: the close runs inside the dialog's loop.

#include "platform/gui/desktop_services.h"
#include "platform/gui/modal_runs.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testing_support {

// From the next modal loop on, while this lives, runs close once the innermost modal dialog is up.
// A dialog that is not the window's own is ended as its Esc ends it, so that a test that went
// wrong does not hang.
class CloseUnderModal {
public:
    CloseUnderModal(QWidget* window, std::function<void()> close)
        : mWindow(window)
        , mClose(std::move(close))
    {
        mPoll.setInterval(0);
        QObject::connect(&mPoll, &QTimer::timeout, [this] { poll(); });
        mPoll.start();
    }

    bool closed() const { return mClosed; } // the close ran while a modal dialog was up
    bool dialogInside() const { return mInside; } // that dialog was the window's own, at any depth

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !mWindow)
            return;
        mPoll.stop();
        for (QObject* o = modal->parent(); o && !mInside; o = o->parent())
            mInside = o == mWindow;
        mClosed = true;
        mClose();
        if (!mInside)
            platform::endAsEscape(modal);
    }

    QPointer<QWidget> mWindow;
    std::function<void()> mClose;
    QTimer mPoll;
    bool mClosed = false;
    bool mInside = false;
};

// The program's own boxes, shown modally over the given window made the active one, for as long
// as this lives; the scripted service comes back after.
class DesktopBoxes {
public:
    explicit DesktopBoxes(QWidget* active)
        : mDesktop(platform::makeDesktopMessageService())
    {
        QApplication::setActiveWindow(active);
    }

private:
    MessageServiceInUse mDesktop;
};

// The print dialog as the desktop shows it, a modal dialog over the active window whose loop runs
// through runModal, without the desktop's printers: accepting it is its Print, rejecting it its
// Cancel. The jobs are recorded as the test's printer records them.
class ModalPrintDialogs : public platform::RecordingPrintService {
public:
    using RecordingPrintService::RecordingPrintService;

    bool printDialog(QPrinter& printer, const QString& caption, int firstPage, int lastPage) override
    {
        RecordingPrintService::printDialog(printer, caption, firstPage, lastPage);
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        return platform::runModal(dialog) == QDialog::Accepted;
    }
};

} // namespace testing_support
