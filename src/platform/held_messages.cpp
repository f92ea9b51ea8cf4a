#include "platform/held_messages.h"

namespace platform {

class BoxesHeld::Holder : public MessageService {
public:
    explicit Holder(std::shared_ptr<MessageService> inner)
        : mInner(std::move(inner))
    {
    }

    int show(const MessageRequest& request) override
    {
        if (request.buttons() != MsgOk)
            return mInner->show(request);
        held.append(request);
        return ResultOk;
    }

    QList<MessageRequest> held;

private:
    std::shared_ptr<MessageService> mInner;
};

BoxesHeld::BoxesHeld(bool hold)
{
    if (!hold)
        return;
    mService = currentMessageService();
    mHolder = std::make_shared<Holder>(mService);
    setMessageService(mHolder);
}

BoxesHeld::~BoxesHeld()
{
    // The end of the program may have put its own service in place meanwhile: that one stays.
    if (mHolder && currentMessageService() == mHolder)
        setMessageService(mService);
}

QList<MessageRequest> BoxesHeld::held() const
{
    return mHolder ? mHolder->held : QList<MessageRequest>();
}

} // namespace platform
