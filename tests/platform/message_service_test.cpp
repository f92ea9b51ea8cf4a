/*
 * Checks what a message box returns, records and looks like, and which addresses count as web
 * pages. Most boxes need nobody at the screen: an answer is queued in the shared messages()
 * recorder, MsgBox returns it, and the recorder then tells what was asked. The last test opens the
 * real box instead and measures it while it is open.
 */
#include "support/test_support.h"

#include "platform/message_service.h"
#include "platform/shell_service.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;

TEST(MessageService, RecordsBoxesAndAnswersFromTheScript)
{
    messages().setNextAnswer(ResultNo);
    // Buttons and icon travel in one flags value, which the record splits again. No caption is
    // passed, so the recorded one is the default.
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

// The real box on the screen it opens on. A text the box holds shows as Qt lays it out; a name of
// 300 characters ran past the box's edge on one line, and a text of thousands of lines made a box
// taller than the screen, its OK below it: such a text shows wrapped within its words, in a box
// within the screen.
TEST(DesktopMessageBox, NeverRunsPastTheScreen)
{
    QStringList lines;
    for (int line = 1; line <= 400; ++line)
        lines << QStringLiteral("Line %1 of the list").arg(line);
    struct Case {
        const char* name;
        QString text;
        bool wrapped;
    } const cases[] = {
        { "short", QStringLiteral("CFM too low"), false },
        { "a_tag_like_markup", QStringLiteral("<b>SF-1</b> placed"), false },
        { "a_name_of_300", QStringLiteral("XQJ-24 (tag %1) placed").arg(QString(300, QLatin1Char('T'))),
            true },
        { "many_lines", lines.join(QStringLiteral("\r\n")), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect box;
        QRect ok;
        QRect available;
        QString wrapped;
        bool labelShown = false;
        bool labelPlain = true;
        // The first callback opens the box, the second reads it while open. Only plain values are
        // kept, so the checks below do not need the widgets to exist any longer.
        testing_support::ReadDesktopBox([&c] { MsgBox(c.text, MsgOk | MsgInformation); },
            [&](QWidget* shown) {
                box = shown->frameGeometry();
                available = shown->screen()->availableGeometry();
                // A button's own position is relative to its parent, so it is mapped to screen
                // coordinates to compare with the available area. If no button is found, ok stays
                // a null rectangle, which contains() rejects.
                for (const QPushButton* button : shown->findChildren<QPushButton*>())
                    ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                for (const QPlainTextEdit* text : shown->findChildren<QPlainTextEdit*>())
                    if (text->isVisible())
                        wrapped = text->toPlainText();
                // Other labels in the box are passed over. When none holds the text, labelPlain
                // keeps its starting value of true.
                for (const QLabel* label : shown->findChildren<QLabel*>())
                    if (label->text() == c.text) {
                        labelShown = labelShown || label->isVisible();
                        labelPlain = label->textFormat() == Qt::PlainText;
                    }
            });
        EXPECT_TRUE(available.contains(box)) << box.width() << " x " << box.height() << " pixels";
        EXPECT_TRUE(available.contains(ok));
        EXPECT_EQ(labelShown, !c.wrapped);
        EXPECT_TRUE(labelPlain) << "the text is shown as markup";
        // The text widget gives its lines back with "\n" alone, so the expected text is converted
        // on a copy.
        EXPECT_TRUE(wrapped
            == (c.wrapped ? QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          : QString()))
            << wrapped.size() << " characters wrapped";
    }
}
