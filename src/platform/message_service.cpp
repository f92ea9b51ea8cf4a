/*
 * Sends each box raised through MsgBox to one replaceable service held in a function-level static,
 * next to the application title kept the same way. MsgBox fills in the caption, lets
 * passEventPoint() run and then asks the service, so a program sets its title and service before
 * its first box. EscapeAnswer shares no state with the rest: it works out its answer from the
 * style bits alone.
 */
#include "platform/message_service.h"

#include "platform/event_points.h"

#include <cstdio>

namespace platform {
namespace {

class ConsoleMessageService : public MessageService {
public:
    int show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(request.caption), qPrintable(request.text));
        switch (request.buttons()) {
        case MsgOkCancel:
            return ResultOk;
        case MsgAbortRetryIgnore:
            return ResultAbort;
        case MsgYesNoCancel:
        case MsgYesNo:
            return ResultYes;
        case MsgRetryCancel:
            return ResultRetry;
        default:
            return ResultOk;
        }
    }
};

std::shared_ptr<MessageService>& current()
{
    static std::shared_ptr<MessageService> service = std::make_shared<ConsoleMessageService>();
    return service;
}

QString& titleStore()
{
    static QString title;
    return title;
}

} // namespace

MessageService& messageService()
{
    return *current();
}

std::shared_ptr<MessageService> currentMessageService()
{
    return current();
}

void setMessageService(std::shared_ptr<MessageService> service)
{
    // A null pointer brings the console service back, so the stored pointer is never empty and
    // messageService() can dereference it.
    current() = service ? std::move(service) : std::make_shared<ConsoleMessageService>();
}

QString applicationTitle()
{
    return titleStore();
}
void setApplicationTitle(const QString& title)
{
    titleStore() = title;
}

int EscapeAnswer(int style)
{
    // The low four bits hold the button set: MsgYesNo | MsgQuestion is 36, and 36 & 15 is 4,
    // MsgYesNo again.
    switch (style & 0x0F) {
    case MsgOkCancel:
    case MsgYesNoCancel:
    case MsgRetryCancel:
        return ResultCancel;
    case MsgYesNo:
        return ResultNo;
    case MsgAbortRetryIgnore:
        return ResultIgnore;
    default:
        return ResultOk;
    }
}

int MsgBox(const QString& text, int style, const QString& caption)
{
    MessageRequest request { text, caption.isEmpty() ? applicationTitle() : caption, style };
    passEventPoint();
    // Held while the box is up: the system's end, coming meanwhile, puts another service in its
    // place.
    const std::shared_ptr<MessageService> service = current();
    return service->show(request);
}

} // namespace platform
