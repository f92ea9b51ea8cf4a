/*
 * Routes each request for a dialog through one lasting front object to a replaceable service
 * behind it. The front lets pending events run before a dialog, then looks up the service in force
 * and passes the call on. Until another service is set, or when a null one is given, a cancelling
 * service stands there. The recording service shows nothing: it logs each call as text and answers
 * from queues filled beforehand, in order.
 */
#include "platform/dialog_service.h"

#include "platform/event_points.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {
namespace {

// Returns a reference to the pointer itself, so setDialogService can put another service in its
// place by assignment.
std::shared_ptr<DialogService>& current()
{
    // Without a window system nothing can be asked.
    static std::shared_ptr<DialogService> service = std::make_shared<CancellingDialogService>();
    return service;
}

// What every caller reaches: each dialog, picker and clip is a point where the command lets
// events run, whichever service shows it.
class PointedDialogService : public DialogService {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        passEventPoint();
        // Looked up only after the event point, since an event handled there may have changed the
        // service. The local copy keeps the object alive until the call returns.
        const std::shared_ptr<DialogService> service = current();
        return service->getOpenFileName(caption, dir, filter);
    }
    QString getSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, ReplaceAsked asked) override
    {
        passEventPoint();
        const std::shared_ptr<DialogService> service = current();
        return service->getSaveFileName(caption, dir, filter, asked);
    }
    bool inputBox(const QString& prompt, const QString& caption, QString& value) override
    {
        passEventPoint();
        const std::shared_ptr<DialogService> service = current();
        return service->inputBox(prompt, caption, value);
    }
    bool printerSetup() override
    {
        passEventPoint();
        const std::shared_ptr<DialogService> service = current();
        return service->printerSetup();
    }
    // Passes no event point, so no events are run between the request to end and the service
    // receiving it.
    void endProgram(int exitCode) override { current()->endProgram(exitCode); }
    int showModal(const QString& windowName, const std::function<int()>& show) override
    {
        passEventPoint();
        // The service in force once the point is passed (the system's end may have come there),
        // held while it shows: the end may come again inside and put another in its place.
        const std::shared_ptr<DialogService> service = current();
        return service->showModal(windowName, show);
    }
};

// An empty queue gives a null string, which getSaveFileName takes as a cancelled dialog.
QString takeFront(std::deque<QString>& queue)
{
    if (queue.empty())
        return {};
    QString value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

void CancellingDialogService::endProgram(int exitCode)
{
    // This only tells the event loop to return; control comes back to the caller, whose remaining
    // code still runs.
    QCoreApplication::exit(exitCode);
}

DialogService& dialogService()
{
    // Callers may keep this reference across setDialogService, because only the service behind it
    // changes.
    static PointedDialogService pointed;
    return pointed;
}

void setDialogService(std::shared_ptr<DialogService> service)
{
    // Replacing null here keeps current() from ever holding a null pointer, which the forwarding
    // methods dereference unchecked.
    current() = service ? std::move(service) : std::make_shared<CancellingDialogService>();
}

QString RecordingDialogService::getOpenFileName(const QString& caption, const QString&, const QString&)
{
    calls.append(QStringLiteral("open:") + caption);
    return takeFront(nextFileNames);
}

QString RecordingDialogService::getSaveFileName(
    const QString& caption, const QString&, const QString&, ReplaceAsked asked)
{
    calls.append(QStringLiteral("save:") + caption);
    replaceAsked.append(asked);
    // Each refusal takes the next name, as if the user chose again. With "a.dbf" an existing file,
    // "b.dbf" a new one and the answer false, the log gains "replace:a.dbf" and "b.dbf" is
    // returned. The loop ends at the latest when the names run out.
    for (;;) {
        const QString name = takeFront(nextFileNames);
        if (asked == ReplaceAsked::ByCaller || name.isEmpty() || !QFileInfo(name).isFile())
            return name;
        calls.append(QStringLiteral("replace:") + name);
        bool yes = false;
        if (nextReplaceAnswers.empty()) {
            // A question with no answer queued counts as a refusal, and the counter lets it be
            // told from a scripted one.
            ++unscriptedReplaceQuestions;
        } else {
            yes = nextReplaceAnswers.front();
            nextReplaceAnswers.pop_front();
        }
        if (yes)
            return name;
    }
}

bool RecordingDialogService::inputBox(const QString& prompt, const QString&, QString& value)
{
    calls.append(QStringLiteral("input:") + prompt);
    // Tested before taking, because a queued empty string is a valid input and must not read as a
    // cancel. On a cancel, value stays as it was.
    if (nextInputs.empty())
        return false;
    value = takeFront(nextInputs);
    return true;
}

bool RecordingDialogService::printerSetup()
{
    calls.append(QStringLiteral("printer"));
    return printerSetupResult;
}

void RecordingDialogService::endProgram(int exitCode)
{
    calls.append(QStringLiteral("end:") + QString::number(exitCode));
    endedWith = exitCode;
}

int RecordingDialogService::showModal(const QString& windowName, const std::function<int()>&)
{
    calls.append(QStringLiteral("modal:") + windowName);
    if (nextModalSteps.empty())
        return 0;
    const std::function<int()> step = nextModalSteps.front();
    // Removed before it runs, so a step that itself opens a modal window gets the following step
    // and not itself again.
    nextModalSteps.pop_front();
    return step();
}

} // namespace platform
