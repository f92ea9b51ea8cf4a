#pragma once
// A message box as the desktop shows one: a window of its own that takes the focus from the
// widget that held it, and an event loop of its own while it is up (deferred deletions and posted
// events run in it). Put in front of the recorder for a test whose fault lies in what the box's
// focus and loop set off; the recorder still answers and records every box.

#include "platform/message_service.h"
#include "support/test_support.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testing_support {

class FocusTakingMessages : public platform::MessageService {
public:
    // `opening` runs as each box opens, for a test that looks at what the box comes over.
    explicit FocusTakingMessages(
        std::shared_ptr<platform::MessageService> recorder, std::function<void()> opening = {})
        : mRecorder(std::move(recorder))
        , mOpening(std::move(opening))
    {
    }

    int show(const platform::MessageRequest& request) override
    {
        if (mOpening)
            mOpening();
        const QPointer<QWidget> back = QApplication::activeWindow();
        {
            QWidget box;
            box.setWindowTitle(request.caption);
            box.setWindowModality(Qt::ApplicationModal);
            auto* ok = new QPushButton(QStringLiteral("OK"), &box);
            box.show();
            // The window system activates the box once its loop runs; the loop goes on until
            // what that set off has run.
            QEventLoop loop;
            QTimer::singleShot(0, &box, [&box, &loop, ok] {
                QApplication::setActiveWindow(&box);
                ok->setFocus();
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            });
            loop.exec();
        }
        if (back)
            QApplication::setActiveWindow(back);
        return mRecorder->show(request);
    }

private:
    std::shared_ptr<platform::MessageService> mRecorder;
    std::function<void()> mOpening;
};

// Puts the focus-taking boxes in front of the service in use for its lifetime.
class FocusTakingBoxes {
public:
    explicit FocusTakingBoxes(std::function<void()> opening = {})
        : mInUse(std::make_shared<FocusTakingMessages>(platform::currentMessageService(), std::move(opening)))
    {
    }

private:
    MessageServiceInUse mInUse;
};

} // namespace testing_support
