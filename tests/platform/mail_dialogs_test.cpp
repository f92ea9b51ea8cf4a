// The sign-on dialog and the address book, driven through their controls without being shown.

#include "platform/gui/mail_dialogs.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// A file that cannot be opened gives an empty list, just as an empty one does. Line ends are not
// translated, so a "\r" before the newline would stay and fail the exact comparisons below.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(MailAddressBook, PicksCarryTheirTypeAndContactEditsAreSaved)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("Contacts.txt"));
    ContactList contacts;
    // The test has written nothing to this path yet, and loading must still succeed.
    ASSERT_TRUE(contacts.load(path));
    ASSERT_TRUE(contacts.add(QStringLiteral("Dana Whitfield"), QStringLiteral("dana@example.com")));
    ASSERT_TRUE(contacts.add(QStringLiteral("Marcus Ortega"), QStringLiteral("marcus@example.com")));

    MailAddressBookDialog book(contacts);
    ASSERT_EQ(book.lstContacts->topLevelItemCount(), 2);
    book.lstContacts->topLevelItem(0)->setSelected(true);
    book.pickSelected(RecipientType::To);
    // Without this, Dana could stay selected and be picked as Bcc along with Marcus.
    book.lstContacts->clearSelection();
    book.lstContacts->topLevelItem(1)->setSelected(true);
    book.pickSelected(RecipientType::Bcc);
    // The selection outlives a pick, so this picks Marcus again. The same address under another
    // type becomes an entry of its own, in the order of picking.
    book.pickSelected(RecipientType::Cc);
    EXPECT_EQ(book.picked(),
        (QList<MailRecipient> { { "dana@example.com", "Dana Whitfield", RecipientType::To },
            { "marcus@example.com", "Marcus Ortega", RecipientType::Bcc },
            { "marcus@example.com", "Marcus Ortega", RecipientType::Cc } }));
    EXPECT_EQ(book.lstPicked->topLevelItem(1)->text(0), QStringLiteral("Bcc"));
    // Row 1 is the Bcc entry. Removal goes by entry, not by address: dropping both of Marcus's
    // entries would leave one, while here two remain and Cc moves up to index 1.
    book.lstPicked->topLevelItem(1)->setSelected(true);
    book.cmdRemove_Click();
    ASSERT_EQ(book.picked().size(), 2);
    EXPECT_EQ(book.picked().at(1).type, RecipientType::Cc);

    // A new contact is written to the file at once; a bad address is refused with the reason.
    book.txtName->setText(QStringLiteral("Eve Adams"));
    book.txtAddress->setText(QStringLiteral("eve@example.com"));
    book.cmdAddContact_Click();
    EXPECT_EQ(book.lstContacts->topLevelItemCount(), 3);
    EXPECT_TRUE(book.txtName->text().isEmpty());
    EXPECT_EQ(fileLines(path).last(), QStringLiteral("Eve Adams\teve@example.com"));

    book.txtName->setText(QStringLiteral("Mallory"));
    // Contacts are stored one to a line as name, tab, address, so this line break would split the
    // entry in two.
    book.txtAddress->setText(QStringLiteral("mallory@example.com\r\nBcc: x@example.net"));
    // Queued before the click, because the refusal opens its message box inside it. The single
    // text counted below also shows that adding Eve raised no box.
    messages().setNextAnswer(ResultOk);
    book.cmdAddContact_Click();
    EXPECT_EQ(messages().shownTexts().size(), 1);
    EXPECT_EQ(book.lstContacts->topLevelItemCount(), 3);
    EXPECT_EQ(fileLines(path).size(), 3);

    book.lstContacts->clearSelection();
    book.lstContacts->topLevelItem(0)->setSelected(true);
    book.cmdDeleteContact_Click();
    EXPECT_EQ(
        fileLines(path), (QStringList { "Marcus Ortega\tmarcus@example.com", "Eve Adams\teve@example.com" }));
}

TEST(MailSignOnDialog, ShowsWhatIsMissingAndKeepsThePasswordOutOfTheAccount)
{
    MailAccount account;
    account.server = QStringLiteral("smtp.example.com");
    account.port = 465;
    account.security = MailSecurity::Tls;
    account.user = QStringLiteral("rep");
    MailSignOnDialog dialog(account, QStringLiteral("No sender address has been set."));
    // Only the start is compared, which leaves room for further text after the problem.
    EXPECT_TRUE(dialog.lblProblem->text().startsWith(QStringLiteral("No sender address has been set.")));
    EXPECT_EQ(dialog.txtServer->text(), QStringLiteral("smtp.example.com"));
    EXPECT_EQ(dialog.txtPort->value(), 465);
    EXPECT_EQ(dialog.cboSecurity->currentText(), QStringLiteral("TLS"));
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.txtPassword->text().isEmpty());

    // account() trims the blanks around the sender, while the user, not edited here, comes back as
    // the dialog was given it.
    dialog.txtSender->setText(QStringLiteral("  rep@example.com "));
    dialog.txtPassword->setText(QStringLiteral(" pass word "));
    const MailAccount answered = dialog.account();
    EXPECT_EQ(answered.sender, QStringLiteral("rep@example.com"));
    EXPECT_EQ(answered.user, QStringLiteral("rep"));
    EXPECT_TRUE(answered.isComplete());
    // The password is taken as typed, blanks included.
    EXPECT_EQ(dialog.password(), QStringLiteral(" pass word "));
}

} // namespace
