/*
 * Shows the program's standard boxes through MsgBox and narrows each reply to the codes the header
 * promises.
 */
#include "shell/messages.h"

#include "platform/message_service.h"

using namespace platform;

void ShowError(const QString& text)
{
    MsgBox(text, MsgOk | MsgCritical, QString::fromLatin1(kAppTitle));
}

int AskYesNo(const QString& question)
{
    // Whatever comes back other than Yes counts as No, so callers need to handle just two values.
    return MsgBox(question, MsgYesNo | MsgQuestion, QString::fromLatin1(kAppTitle)) == ResultYes ? ResultYes
                                                                                                 : ResultNo;
}

int16_t AskYesNoCancel(const QString& question)
{
    int answer = MsgBox(question, MsgYesNoCancel | MsgExclamation, QString::fromLatin1(kAppTitle));
    if (answer == ResultYes || answer == ResultNo)
        return int16_t(answer);
    return int16_t(ResultCancel);
}
