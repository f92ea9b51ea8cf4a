/*
 * Turns an outgoing message into MIME bytes, checks and stores the account settings, keeps a
 * contact list in memory and hands out one program-wide mail service. Addresses pass isMailAddress
 * and header text passes the line break check before any of it is written, so the MIME helpers can
 * assume single-line input and ASCII addresses. Contacts become recipients through resolve(), and
 * changes to the list reach the disk only through save(), which writes to the path given to
 * load(). The service starts as one that refuses to sign on or send until another is installed;
 * the recording one logs calls and answers from preset values.
 */
#include "platform/mail.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

namespace platform {

// ---- settings ----------------------------------------------------------------------------------

QString mailSecurityName(MailSecurity security)
{
    switch (security) {
    case MailSecurity::None:
        return QStringLiteral("None");
    case MailSecurity::Tls:
        return QStringLiteral("TLS");
    case MailSecurity::StartTls:
        break;
    }
    // Reached for StartTls and also for a number outside the enum, so what is written can be read
    // back by mailSecurityFromName as a protected connection.
    return QStringLiteral("STARTTLS");
}

MailSecurity mailSecurityFromName(const QString& name)
{
    // Blanks and letter case are ignored, so " tls " in a settings file edited by hand still gives
    // Tls.
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        return MailSecurity::None;
    if (n.compare(QLatin1String("TLS"), Qt::CaseInsensitive) == 0)
        return MailSecurity::Tls;
    // Anything else, a damaged value included, keeps the connection protected.
    return MailSecurity::StartTls;
}

MailAccount MailAccount::load()
{
    MailAccount account;
    account.server = kMailServer.read().trimmed();
    bool ok = false;
    const int port = kMailPort.read().trimmed().toInt(&ok);
    // Only text that is no number falls back to the default: "abc" gives 587. A number such as
    // 70000 is kept as it is, so that problem() can name it to the user.
    account.port = ok ? port : QString::fromLatin1(kMailPort.defaultValue).toInt();
    account.security = mailSecurityFromName(kMailSecurity.read());
    account.user = kMailUser.read().trimmed();
    account.sender = kMailSender.read().trimmed();
    return account;
}

void MailAccount::save() const
{
    // Nothing is checked before writing: an incomplete account is stored too, and load() followed
    // by problem() finds the same fault again. The port is written as plain decimal text, the form
    // load() parses.
    kMailServer.write(server);
    kMailPort.write(QString::number(port));
    kMailSecurity.write(mailSecurityName(security));
    kMailUser.write(user);
    kMailSender.write(sender);
}

QString MailAccount::problem() const
{
    // The checks run in a fixed order and the first that fails gives the text, so a user with
    // several mistakes sees them one at a time. An empty result means usable, which isComplete()
    // relies on.
    if (server.isEmpty())
        return QStringLiteral("No mail server has been set.");
    // A host name only: a scheme, path or blank would change what libcurl connects to.
    for (QChar c : server) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':')
                || c == QLatin1Char('[') || c == QLatin1Char(']')))
            return QStringLiteral("The mail server '%1' is not a host name.").arg(server);
    }
    if (port < 1 || port > 65535)
        return QStringLiteral("The mail server port %1 is not between 1 and 65535.").arg(port);
    if (sender.isEmpty())
        return QStringLiteral("No sender address has been set.");
    if (!isMailAddress(sender))
        return QStringLiteral("The sender address '%1' is not a valid e-mail address.").arg(sender);
    // An empty user passes, since a server may take mail without a login.
    for (QChar c : user) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("The mail user name holds a control character.");
    }
    return QString();
}

bool MailAccount::isComplete() const
{
    return problem().isEmpty();
}

bool isMailAddress(const QString& address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    // The first test covers both a missing at sign (-1) and an empty local part (0). "a@b" passes
    // with the sign at 1 of 3 characters; "a@" fails because 1 is the last index, and "a@b@c"
    // fails on the second sign.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    static const QString forbidden = QStringLiteral("<>()[],;:\"\\");
    for (QChar c : address) {
        const ushort u = c.unicode();
        // The range leaves only printable ASCII without the blank, so the toLatin1() calls on
        // checked addresses lose nothing and the address cannot end a header line.
        if (u <= 0x20 || u >= 0x7F || forbidden.contains(c))
            return false;
    }
    return true;
}

// ---- MIME ----------------------------------------------------------------------------------------

namespace {

bool hasLineBreak(const QString& text)
{
    // Either character alone counts, since text copied into a header with one of them could end
    // the line and begin another header.
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool isPrintableAscii(const QString& text)
{
    // Accepts blank to tilde, and an empty text as well. Tabs and line breaks fail, so text that
    // passes can be copied into a header as it stands.
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// RFC 2047 encoded words of at most 39 bytes of UTF-8 each (64 characters, so that "Subject: " and
// one word fit a 78-character line), never splitting
// a character, folded onto continuation lines.
QByteArray encodedWords(const QString& text)
{
    QByteArrayList words;
    QByteArray chunk;
    // Working on code points rather than on QString's UTF-16 units keeps a surrogate pair
    // together, so each word decodes to whole characters by itself.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const QByteArray bytes = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toUtf8();
        // The word is closed before the character that would overflow it. Twenty "é" of 2 bytes
        // each give a first word of 19 (38 bytes, as 40 would exceed 39) and a second of one. The
        // chunk is never empty here, because a character takes at most 4 bytes.
        if (chunk.size() + bytes.size() > 39) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // The blank after each line break marks a continuation of the same header. Readers drop white
    // space between neighbouring encoded words, so it does not show up in the text.
    return words.join("\r\n ");
}

// An unstructured header value (the subject): plain when it is short printable ASCII.
QByteArray headerText(const QString& text)
{
    if (isPrintableAscii(text) && text.size() <= 900)
        return text.toLatin1();
    return encodedWords(text);
}

// "Name" <address>, or the bare address when there is no name.
QByteArray mailbox(const MailRecipient& r)
{
    const QByteArray address = r.address.toLatin1();
    const QString name = r.displayName.trimmed();
    // A name that only repeats the address adds nothing and is left out.
    if (name.isEmpty() || name == r.address)
        return address;
    QByteArray phrase;
    if (isPrintableAscii(name) && name.size() <= 200) {
        QByteArray quoted = name.toLatin1();
        // Backslashes are doubled first; the other way round, those added before the quotes would
        // be doubled too and the quote would end the phrase early. The name A"B becomes "A\"B".
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        phrase = '"' + quoted + '"';
    } else {
        // Encoded words stand without quotes here, since RFC 2047 does not allow them inside a
        // quoted string.
        phrase = encodedWords(name);
    }
    return phrase + " <" + address + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Room for two more characters per full line and for the last line's break: 100 encoded
    // characters reserve 100 + 2 + 2 = 104, exactly the lines of 76 and 24 with their breaks.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    // Each line, the last one included, ends in CRLF, so the boundary that follows starts on a
    // line of its own. Empty data gives no line at all.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray contentTypeFor(const QString& fileName)
{
    // Only the part after the last dot counts, in any case: "List.PDF" is a PDF. Unknown or
    // missing suffixes get the general binary type.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (suffix == QLatin1String("xls"))
        return "application/vnd.ms-excel";
    return "application/octet-stream";
}

// The file name parameters of the attachment part: quoted when plain, else RFC 2231 (and an
// encoded word for readers that only know the old name parameter).
void fileNameParameters(const QString& fileName, QByteArray& typeParameter, QByteArray& dispositionParameter)
{
    // Quotes and backslashes would need escaping inside the quoted parameter, so names with them
    // take the encoded form even when they are ASCII.
    if (isPrintableAscii(fileName) && !fileName.contains(QLatin1Char('"'))
        && !fileName.contains(QLatin1Char('\\')) && fileName.size() <= 200) {
        typeParameter = "name=\"" + fileName.toLatin1() + '"';
        dispositionParameter = "filename=\"" + fileName.toLatin1() + '"';
        return;
    }
    // The folds between encoded words become single blanks, because the value sits inside one
    // quoted string. In the other parameter "é.pdf" becomes %C3%A9.pdf.
    typeParameter = "name=\"" + encodedWords(fileName).replace("\r\n ", " ") + '"';
    dispositionParameter = "filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

QByteArray rfc2822Date(const QDateTime& date)
{
    // An invalid date is replaced by the present time, so the header always holds a date.
    const QDateTime local = date.isValid() ? date : QDateTime::currentDateTime();
    const int offset = local.offsetFromUtc() / 60;
    // The sign is taken off before dividing, so hours and minutes both come out positive: -210
    // minutes gives 3 and 30, written "-0330".
    const int abs = offset < 0 ? -offset : offset;
    // The C locale keeps day and month names in English, as mail headers require, whatever the
    // user's language.
    return QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1()
        + (offset < 0 ? '-' : '+') + QByteArray::number(abs / 60).rightJustified(2, '0')
        + QByteArray::number(abs % 60).rightJustified(2, '0');
}

} // namespace

QByteArray buildMimeMessage(
    const MailMessage& message, const QString& sender, QString& error, const QDateTime& date)
{
    // Cleared at the start, so an error left by an earlier call cannot be taken for this one's.
    // Success never returns an empty array, which lets callers test the result alone.
    error.clear();
    if (!isMailAddress(sender)) {
        error = QStringLiteral("The sender address '%1' is not a valid e-mail address.").arg(sender);
        return {};
    }
    if (hasLineBreak(message.subject)) {
        error = QStringLiteral("The subject must be a single line.");
        return {};
    }
    QByteArrayList to, cc;
    for (const MailRecipient& r : message.recipients) {
        // Bcc recipients are checked like the others although they reach neither list below; the
        // sender of the mail must pass them to the server separately, from message.recipients.
        if (!isMailAddress(r.address)) {
            error = QStringLiteral("'%1' is not a valid e-mail address.").arg(r.address.simplified());
            return {};
        }
        if (hasLineBreak(r.displayName)) {
            error = QStringLiteral("The recipient name of '%1' must be a single line.").arg(r.address);
            return {};
        }
        if (r.type == RecipientType::To)
            to << mailbox(r);
        else if (r.type == RecipientType::Cc)
            cc << mailbox(r);
    }
    if (message.recipients.isEmpty()) {
        error = QStringLiteral("The message has no recipient.");
        return {};
    }

    QByteArray attachment;
    QString fileName;
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        // The isFile() test turns away folders, and the file is read before any MIME is built, so
        // a failure leaves no partial message.
        if (!QFileInfo(message.attachmentPath).isFile() || !file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The attachment '%1' cannot be read.")
                        .arg(QDir::toNativeSeparators(message.attachmentPath));
            return {};
        }
        attachment = file.readAll();
        fileName = QFileInfo(message.attachmentPath).fileName();
    }

    // The random part makes each boundary new. Both parts are base64, which has no underscore, so
    // the boundary cannot occur inside them.
    const QByteArray boundary = "=_Zephal_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // The sender was checked above, so there is exactly one at sign with something after it.
    const QByteArray domain = sender.mid(sender.indexOf(QLatin1Char('@')) + 1).toLatin1();
    QByteArray mime;
    mime += "Date: " + rfc2822Date(date) + "\r\n";
    mime += "From: " + sender.toLatin1() + "\r\n";
    // A Bcc-only message still needs a destination header; the recipients stay hidden.
    if (!to.isEmpty())
        mime += "To: " + to.join(",\r\n ") + "\r\n";
    else if (cc.isEmpty())
        mime += "To: undisclosed-recipients:;\r\n";
    if (!cc.isEmpty())
        mime += "Cc: " + cc.join(",\r\n ") + "\r\n";
    mime += "Subject: " + headerText(message.subject) + "\r\n";
    mime += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + ">\r\n";
    mime += "MIME-Version: 1.0\r\n";
    mime += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n";
    // The empty line ends the message headers; any header added later must come before it.
    mime += "\r\n";
    mime += "This is a multi-part message in MIME format.\r\n";

    // The body keeps every blank; base64 carries trailing blanks and long lines unchanged.
    QString body = message.body;
    // All line ends are first brought to a single LF and then widened: "a\r\nb\rc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc". Widening directly would turn an existing CRLF into CR CR
    // LF.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    mime += "--" + boundary + "\r\n";
    mime += "Content-Type: text/plain; charset=UTF-8\r\n";
    mime += "Content-Transfer-Encoding: base64\r\n\r\n";
    mime += base64Lines(body.toUtf8());

    if (!message.attachmentPath.isEmpty()) {
        QByteArray typeParameter, dispositionParameter;
        fileNameParameters(fileName, typeParameter, dispositionParameter);
        mime += "--" + boundary + "\r\n";
        mime += "Content-Type: " + contentTypeFor(fileName) + ";\r\n " + typeParameter + "\r\n";
        mime += "Content-Disposition: attachment;\r\n " + dispositionParameter + "\r\n";
        mime += "Content-Transfer-Encoding: base64\r\n\r\n";
        mime += base64Lines(attachment);
    }
    // The two hyphens after the boundary mark the end of the last part.
    mime += "--" + boundary + "--\r\n";
    return mime;
}

// ---- address book --------------------------------------------------------------------------------

bool ContactList::load(const QString& path, QString* error)
{
    // Remembered before the file is looked at, so a list that starts without a file still has a
    // place for save() to create it.
    mPath = path;
    mContacts.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The address book '%1' cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines without a tab (-1), lines that start with one (0) and the empty piece after
        // the final line break.
        if (tab <= 0)
            continue;
        const QString name = line.left(tab).trimmed();
        const QString address = line.mid(tab + 1).trimmed();
        // A second tab on the line ends up inside the address, which isMailAddress then refuses.
        if (!name.isEmpty() && isMailAddress(address))
            mContacts.append({ name, address });
    }
    return true;
}

bool ContactList::save(QString* error) const
{
    QByteArray bytes;
    // Fields are written without escaping; that works because add() refuses tabs and line breaks
    // in names, and a valid address can hold neither.
    for (const MailContact& c : mContacts)
        bytes += c.name.toUtf8() + '\t' + c.address.toUtf8() + '\n';
    return writeFileAtomic(mPath, bytes, error);
}

bool ContactList::add(const QString& name, const QString& address, QString* error)
{
    // Trimmed before the checks, so a name of blanks counts as empty. The change stays in memory
    // until save() is called.
    const QString n = name.trimmed();
    const QString a = address.trimmed();
    QString reason;
    if (n.isEmpty())
        reason = QStringLiteral("Enter a name for the contact.");
    else if (n.contains(QLatin1Char('\t')) || hasLineBreak(n))
        reason = QStringLiteral("The contact's name must be a single line without tabs.");
    else if (!isMailAddress(a))
        reason = QStringLiteral("'%1' is not a valid e-mail address.").arg(a.simplified());
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    for (MailContact& c : mContacts) {
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) {
            // The whole entry is replaced, so the name takes the newly typed spelling while
            // keeping its place in the list.
            c = { n, a };
            return true;
        }
    }
    mContacts.append({ n, a });
    return true;
}

void ContactList::remove(int index)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (index >= 0 && index < mContacts.size())
        mContacts.removeAt(index);
}

bool ContactList::resolve(const QString& name, MailRecipient& recipient, QString& error) const
{
    const QString wanted = name.trimmed();
    // Gives three outcomes: one match fills the recipient and returns true, several return false
    // with an error, and none returns false with the error left empty. The recipient's type is
    // never touched, so the caller's choice of To, Cc or Bcc stays.
    auto take = [&](const QList<const MailContact*>& found) {
        if (found.size() == 1) {
            recipient.address = found.front()->address;
            recipient.displayName = found.front()->name;
            return true;
        }
        if (found.size() > 1) {
            QStringList names;
            for (const MailContact* c : found)
                names << c->name;
            error = QStringLiteral("The name '%1' matches several entries of the address book: %2.")
                        .arg(wanted, names.join(QLatin1String(", ")));
        }
        return false;
    };
    error.clear();
    if (!wanted.isEmpty()) {
        QList<const MailContact*> exact, partial;
        for (const MailContact& c : mContacts) {
            if (c.name.compare(wanted, Qt::CaseInsensitive) == 0
                || c.address.compare(wanted, Qt::CaseInsensitive) == 0)
                exact << &c;
            else if (c.name.contains(wanted, Qt::CaseInsensitive))
                partial << &c;
        }
        // Partial matches count only when nothing matches exactly. With "Ann" and "Annette" in the
        // list, "ann" finds Ann alone, while "an" matches both and is refused with their names.
        if (take(exact.isEmpty() ? partial : exact))
            return true;
        // A text here means several entries matched; without this return the message below would
        // replace it with "matches no entry".
        if (!error.isEmpty())
            return false;
    }
    error = QStringLiteral("The name '%1' matches no entry of the address book.").arg(wanted);
    return false;
}

// ---- the service ---------------------------------------------------------------------------------

namespace {

// Stands in while no real service is installed, so that mailService() has an object to return and
// callers need no null check.
class UnavailableMailService : public MailService {
public:
    bool signOn(QString& error) override
    {
        error = QStringLiteral("No mail system is available.");
        return false;
    }
    void signOff() override { }
    bool showAddressBook(ContactList&, QList<MailRecipient>&) override { return false; }
    bool send(const MailMessage&, QString& error) override
    {
        error = QStringLiteral("No mail system is available.");
        return false;
    }
};

std::shared_ptr<MailService>& installedService()
{
    // Made on first use, which avoids depending on the order in which static objects of different
    // files are set up. It is returned by reference so that setMailService() can replace it.
    static std::shared_ptr<MailService> service = std::make_shared<UnavailableMailService>();
    return service;
}

} // namespace

MailService& mailService()
{
    return *installedService();
}

void setMailService(std::shared_ptr<MailService> service)
{
    // A null pointer puts the refusing service back. References obtained from mailService()
    // earlier do not keep the old service alive, so they must not be used after the change unless
    // someone else still owns it.
    installedService() = service ? std::move(service) : std::make_shared<UnavailableMailService>();
}

bool RecordingMailService::signOn(QString& error)
{
    // Logged before the result is decided, so refused calls appear in the list as well.
    calls << QStringLiteral("signon");
    if (!signOnResult)
        error = errorText;
    return signOnResult;
}

void RecordingMailService::signOff()
{
    calls << QStringLiteral("signoff");
}

bool RecordingMailService::showAddressBook(ContactList&, QList<MailRecipient>& picked)
{
    calls << QStringLiteral("book");
    // With no answer left the call counts as cancelled and leaves the picks alone. An empty list
    // in the queue is different: it returns true with nobody picked.
    if (nextPicks.empty())
        return false;
    picked = nextPicks.front();
    nextPicks.pop_front();
    return true;
}

bool RecordingMailService::send(const MailMessage& message, QString& error)
{
    calls << QStringLiteral("send");
    // A scripted refusal is logged as a call but adds nothing to the sent messages.
    if (!sendResult) {
        error = errorText;
        return false;
    }
    QByteArray bytes;
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The attachment '%1' cannot be read.").arg(message.attachmentPath);
            return false;
        }
        // Read now because the caller may change or delete the file after sending.
        bytes = file.readAll();
    }
    // Both lists grow together, also for a message without a file (empty bytes), so the same index
    // finds a message and its attachment.
    sent << message;
    sentAttachments << bytes;
    return true;
}

} // namespace platform
