// The address book file and name resolution, the typed "Mail" settings and the address rule.

#include "platform/mail.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::TempFolder;

namespace {

// Writes six lines and loads them back; four are good. The line without a tab and Mallory's
// address without an @ are dropped, so Carol Jones is at 0, Bob Smith at 1, Bob Brown at 2 and Zoë
// Ångström at 3, and the tests below count on these places.
ContactList sampleContacts(const TempFolder& folder)
{
    QFile file(folder.file("Contacts.txt"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Carol Jones\tcarol@example.com\r\n"
               "Bob Smith\tbob.smith@example.com\n"
               "Bob Brown\tbbrown@example.com\n"
               "broken line without tab\n"
               "Mallory\tnot-an-address\n"
               "Zoë Ångström\tzoe@example.com\n");
    // Closing writes out what QFile still buffers; the load below opens the file anew and could
    // otherwise find it short.
    file.close();
    ContactList contacts;
    EXPECT_TRUE(contacts.load(folder.file("Contacts.txt")));
    return contacts;
}

TEST(MailContacts, ReadsGoodLinesAndSkipsDamagedOnes)
{
    TempFolder folder;
    const ContactList contacts = sampleContacts(folder);
    ASSERT_EQ(contacts.contacts().size(), 4);
    EXPECT_EQ(contacts.contacts().at(0).name, QStringLiteral("Carol Jones"));
    // The first line ends in CR LF and the others in LF alone, so an exact match here shows that
    // no CR stays on the address.
    EXPECT_EQ(contacts.contacts().at(0).address, QStringLiteral("carol@example.com"));
    EXPECT_EQ(contacts.contacts().at(3).name, QStringLiteral("Zoë Ångström"));

    ContactList missing;
    // A file that does not exist loads as an empty address book, not as a failure.
    EXPECT_TRUE(missing.load(folder.file("none.txt")));
    EXPECT_TRUE(missing.contacts().isEmpty());
}

TEST(MailContacts, ResolvesANameToOneContactOrSaysWhy)
{
    TempFolder folder;
    const ContactList contacts = sampleContacts(folder);
    struct Case {
        const char* name;
        const char* typed;
        const char* address; // empty: refused
        const char* reason; // part of the refusal
    } cases[] = {
        { "exact_any_case", "carol jones", "carol@example.com", "" },
        { "unique_part", "Carol", "carol@example.com", "" },
        { "blanks_trimmed", "  Bob Brown ", "bbrown@example.com", "" },
        { "address_of_a_contact", "BBROWN@example.com", "bbrown@example.com", "" },
        { "non_ascii", "zoë", "zoe@example.com", "" },
        { "ambiguous", "Bob", "", "several entries" },
        { "unknown", "Nobody", "", "matches no entry" },
        { "empty", "", "", "matches no entry" },
        { "damaged_entry_not_offered", "Mallory", "", "matches no entry" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type is set to Cc beforehand so that the check below can show that resolving leaves
        // it as it was.
        MailRecipient r { QString(), QString::fromUtf8(c.typed), RecipientType::Cc };
        QString error;
        const bool ok = contacts.resolve(QString::fromUtf8(c.typed), r, error);
        // The first character of an empty string is its terminator, so a case without an address
        // expects a refusal: "Bob" fits both Bob Smith and Bob Brown.
        EXPECT_EQ(ok, *c.address != 0);
        if (ok) {
            EXPECT_EQ(r.address, QString::fromUtf8(c.address));
            EXPECT_EQ(r.type, RecipientType::Cc);
        } else {
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        }
    }
}

TEST(MailContacts, EditsAreSavedWholeAndReadBack)
{
    TempFolder folder;
    ContactList contacts = sampleContacts(folder);
    QString error;
    // A tab parts name from address and a line break ends an entry, so either one inside a field
    // would damage the saved file.
    EXPECT_FALSE(contacts.add("Eve\tEvil", "eve@example.com", &error));
    EXPECT_FALSE(contacts.add("Eve", "eve@example.com\r\nBcc: x@y", &error));
    EXPECT_FALSE(contacts.add("", "eve@example.com", &error));
    EXPECT_TRUE(contacts.add("Eve Adams", "eve@example.com", &error));
    EXPECT_TRUE(contacts.add("carol JONES", "carol.jones@example.com", &error)); // replaces
    // The replaced Carol entry kept place 0, so place 1 is still Bob Smith; Eve Adams was added at
    // the end.
    contacts.remove(1);
    ASSERT_TRUE(contacts.save(&error)) << error.toStdString();

    // A second list reads the file, so the comparison is with what was saved and not with what the
    // first list holds in memory.
    ContactList again;
    ASSERT_TRUE(again.load(folder.file("Contacts.txt")));
    QStringList lines;
    for (const MailContact& c : again.contacts())
        lines << c.name + "=" + c.address;
    EXPECT_EQ(lines,
        (QStringList { "carol JONES=carol.jones@example.com", "Bob Brown=bbrown@example.com",
            "Zoë Ångström=zoe@example.com", "Eve Adams=eve@example.com" }));
}

TEST(MailSettings, TypedValuesWithDefaults)
{
    MailAccount a = MailAccount::load();
    EXPECT_EQ(a.server, QString());
    EXPECT_EQ(a.port, 587);
    EXPECT_EQ(a.security, MailSecurity::StartTls);
    EXPECT_FALSE(a.isComplete());

    SaveSetting("Mail", "Port", "garbage");
    SaveSetting("Mail", "Security", "none");
    EXPECT_EQ(MailAccount::load().port, 587);
    EXPECT_EQ(MailAccount::load().security, MailSecurity::None);
    // An unknown word falls back to StartTls, not to None, so a damaged setting does not turn
    // encryption off.
    SaveSetting("Mail", "Security", "damaged");
    EXPECT_EQ(MailAccount::load().security, MailSecurity::StartTls);

    // This account was loaded before the settings above were saved, so it still has port 587 and
    // StartTls.
    a.server = "smtp.example.com/evil path";
    a.sender = "rep@example.com";
    EXPECT_FALSE(a.isComplete());
    a.server = "smtp.example.com";
    EXPECT_TRUE(a.isComplete());
    // Server and sender are good by now, so the port alone, above the highest possible 65535,
    // makes the account incomplete.
    a.port = 70000;
    EXPECT_FALSE(a.isComplete());
}

TEST(MailAddress, PlainMailboxesOnly)
{
    // A domain needs no dot, but a line break is refused: in SMTP it would end the command and
    // start another.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        { "a@x", true },
        { "first.last+tag@example.co.uk", true },
        { "", false },
        { "@x", false },
        { "a@", false },
        { "a@b@c", false },
        { "a b@x", false },
        { "a@x>", false },
        { "a@x\r\nRCPT TO:<b@y>", false },
        { "Bob", false },
        { "zoë@example.com", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMailAddress(QString::fromUtf8(c.text)), c.valid) << c.text;
}

} // namespace
