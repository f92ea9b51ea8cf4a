#pragma once
// Every message box of both programs goes through this service, so that tests can script the
// answers and check text, caption, buttons and icon of each box in order.

#include <QString>
#include <memory>

namespace platform {

// Button sets, icons and default buttons are bit fields of their own, so that a caller combines
// them (MsgYesNo | MsgQuestion).
enum MsgStyle : int {
    MsgOk = 0,
    MsgOkCancel = 1,
    MsgAbortRetryIgnore = 2,
    MsgYesNoCancel = 3,
    MsgYesNo = 4,
    MsgRetryCancel = 5,
    MsgCritical = 16,
    MsgQuestion = 32,
    MsgExclamation = 48,
    MsgInformation = 64,
    MsgDefaultButton2 = 256,
    MsgDefaultButton3 = 512,
};

// Answer codes; callers compare with 6 (Yes) and 7 (No).
enum MsgResult : int {
    ResultOk = 1,
    ResultCancel = 2,
    ResultAbort = 3,
    ResultRetry = 4,
    ResultIgnore = 5,
    ResultYes = 6,
    ResultNo = 7,
};

struct MessageRequest {
    QString text;
    QString caption;
    int style = MsgOk; // buttons | icon | default button

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box modally and returns the answer code.
    virtual int show(const MessageRequest& request) = 0;
};

// The service in use. Until a program installs one, boxes are written to stderr and answered
// with the first button, so that a command-line tool never blocks.
MessageService& messageService();
void setMessageService(std::shared_ptr<MessageService> service);
// The service in use, for a caller that puts another in front of it for a while and then
// installs it again.
std::shared_ptr<MessageService> currentMessageService();

// The application title shown as caption of every box ("Zephal 13", "Kelvane").
QString applicationTitle();
void setApplicationTitle(const QString& title);

// The answer of Esc and of the box's close box: Cancel where the box has one, else its last button
// (No, Ignore, OK).
int EscapeAnswer(int style);

// MsgBox: an empty caption means the application title.
int MsgBox(const QString& text, int style = MsgOk, const QString& caption = QString());

} // namespace platform
