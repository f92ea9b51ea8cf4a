#include "platform/message_service.h"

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

int MsgBox(const QString& text, int style, const QString& caption)
{
    MessageRequest request { text, caption.isEmpty() ? applicationTitle() : caption, style };
    return messageService().show(request);
}

} // namespace platform
