#include "platform/dialog_service.h"

#include <QCoreApplication>

namespace platform {
namespace {

std::shared_ptr<DialogService>& current()
{
    // Without a window system nothing can be asked.
    static std::shared_ptr<DialogService> service = std::make_shared<CancellingDialogService>();
    return service;
}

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
    QCoreApplication::exit(exitCode);
}

DialogService& dialogService()
{
    return *current();
}

void setDialogService(std::shared_ptr<DialogService> service)
{
    current() = service ? std::move(service) : std::make_shared<CancellingDialogService>();
}

QString RecordingDialogService::getOpenFileName(const QString& caption, const QString&, const QString&)
{
    calls.append(QStringLiteral("open:") + caption);
    return takeFront(nextFileNames);
}

QString RecordingDialogService::getSaveFileName(const QString& caption, const QString&, const QString&)
{
    calls.append(QStringLiteral("save:") + caption);
    return takeFront(nextFileNames);
}

bool RecordingDialogService::inputBox(const QString& prompt, const QString&, QString& value)
{
    calls.append(QStringLiteral("input:") + prompt);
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
    nextModalSteps.pop_front();
    return step();
}

} // namespace platform
