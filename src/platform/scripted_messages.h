#pragma once
// A message service for tests: answers come from a script, every box is recorded. A box with
// no scripted answer is answered with its first button and listed as unexpected, so that the
// test harness can fail the test with its text.

#include "platform/message_service.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace platform {

class ScriptedMessageService : public MessageService {
public:
    int show(const MessageRequest& request) override;

    void setNextAnswer(int answer) { mAnswers.push_back(answer); }
    const QList<MessageRequest>& shown() const { return mShown; }
    QStringList shownTexts() const;
    const QStringList& unexpected() const { return mUnexpected; }
    int unusedAnswers() const { return int(mAnswers.size()); }
    void clear();

private:
    std::deque<int> mAnswers;
    QList<MessageRequest> mShown;
    QStringList mUnexpected;
};

} // namespace platform
