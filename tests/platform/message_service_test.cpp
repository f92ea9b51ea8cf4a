#include "support/test_support.h"

#include "platform/message_service.h"
#include "platform/shell_service.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;

TEST(MessageService, RecordsBoxesAndAnswersFromTheScript)
{
    messages().setNextAnswer(ResultNo);
    int answer = MsgBox(QStringLiteral("Delete it?"), MsgYesNo | MsgQuestion);
    EXPECT_EQ(answer, ResultNo);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
    EXPECT_EQ(messages().shown()[0].icon(), MsgQuestion);
}

TEST(ShellService, OnlyWebAddressesOpenAsPages)
{
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        { "http://www.example.com/fans", true },
        { "https://example.com", true },
        { "HTTPS://example.com/a?b=c", true },
        { "file:///etc/passwd", false },
        { "C:\\Program Files\\app.exe", false },
        { "javascript:alert(1)", false },
        { "", false },
        { "ftp://example.com", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isWebAddress(QString::fromLatin1(c.url)), c.web);
    }
}
