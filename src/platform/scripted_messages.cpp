/*
 * Hands out queued answers to message boxes first in, first out, and keeps each request for later
 * inspection.
 */
#include "platform/scripted_messages.h"

namespace platform {

int ScriptedMessageService::show(const MessageRequest& request)
{
    mShown.append(request);
    if (!mAnswers.empty()) {
        int answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    }
    // The box is now in both lists; with no answer queued, MsgYesNoCancel gives ResultYes and an
    // unlisted button set ResultOk.
    mUnexpected.append(request.text);
    switch (request.buttons()) {
    case MsgYesNoCancel:
    case MsgYesNo:
        return ResultYes;
    case MsgAbortRetryIgnore:
        return ResultAbort;
    case MsgRetryCancel:
        return ResultRetry;
    default:
        return ResultOk;
    }
}

QStringList ScriptedMessageService::shownTexts() const
{
    QStringList texts;
    for (const MessageRequest& request : mShown)
        texts.append(request.text);
    return texts;
}

// Also drops unused answers, so unusedAnswers() is 0 afterwards.
void ScriptedMessageService::clear()
{
    mAnswers.clear();
    mShown.clear();
    mUnexpected.clear();
}

} // namespace platform
