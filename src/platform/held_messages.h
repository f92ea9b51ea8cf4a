#pragma once
// Boxes held back for a while: a box with an OK alone is kept, answered OK, and left to the holder
// to show afterwards (or not); a question goes through at once.

#include "platform/message_service.h"

#include <QList>
#include <memory>

namespace platform {

// Holds the boxes, when asked to, for its lifetime, in front of the service in use.
class BoxesHeld {
public:
    explicit BoxesHeld(bool hold = true);
    ~BoxesHeld();
    BoxesHeld(const BoxesHeld&) = delete;
    BoxesHeld& operator=(const BoxesHeld&) = delete;

    // The boxes held so far, in their order.
    QList<MessageRequest> held() const;

private:
    class Holder;
    std::shared_ptr<MessageService> mService;
    std::shared_ptr<Holder> mHolder;
};

} // namespace platform
