#include "platform/mail_smtp.h"

#include <curl/curl.h>

#include <cstring>

namespace platform {

namespace {

// libcurl's upload callback over the finished message.
struct Upload {
    const QByteArray* data;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
{
    auto* upload = static_cast<Upload*>(userData);
    const qsizetype left = upload->data->size() - upload->offset;
    const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
    std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

QByteArray serverUrl(const MailAccount& account)
{
    QByteArray host = account.server.toUtf8();
    // An IPv6 literal goes in brackets inside a URL.
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray scheme = account.security == MailSecurity::Tls ? "smtps://" : "smtp://";
    return scheme + host + ':' + QByteArray::number(account.port);
}

} // namespace

SmtpMailService::SmtpMailService(std::shared_ptr<MailPrompts> prompts)
    : mPrompts(std::move(prompts))
{
}

bool SmtpMailService::signOn(QString& error)
{
    MailAccount account = MailAccount::load();
    const QString problem = account.problem();
    const bool needPassword = !account.user.isEmpty() && !mPasswordKnown;
    if (!problem.isEmpty() || needPassword) {
        QString password = mPassword;
        if (!mPrompts || !mPrompts->signOn(account, password, problem)) {
            error = QStringLiteral("The sign-on to the mail server was cancelled.");
            return false;
        }
        account.server = account.server.trimmed();
        account.user = account.user.trimmed();
        account.sender = account.sender.trimmed();
        // What was typed stays, also when something in it is wrong: the next sign-on shows it
        // again with what to correct, rather than empty boxes. The password stays in memory only.
        account.save();
        mPassword = password;
        const QString stillWrong = account.problem();
        if (!stillWrong.isEmpty()) {
            error = stillWrong;
            return false;
        }
        mPasswordKnown = !account.user.isEmpty();
    }
    mAccount = account;
    mSignedOn = true;
    return true;
}

void SmtpMailService::signOff()
{
    // The password stays for the rest of the run; only the session ends.
    mSignedOn = false;
}

bool SmtpMailService::showAddressBook(ContactList& contacts, QList<MailRecipient>& picked)
{
    return mPrompts && mPrompts->addressBook(contacts, picked);
}

bool SmtpMailService::send(const MailMessage& message, QString& error)
{
    if (!mSignedOn) {
        error = QStringLiteral("There is no session with the mail server.");
        return false;
    }
    const QByteArray mime = buildMimeMessage(message, mAccount.sender, error);
    if (mime.isEmpty())
        return false;
    bool loginDenied = false;
    if (transmit(mAccount, mPassword, message.recipients, mime, error, &loginDenied))
        return true;
    // A refused login asks for the password again at the next sign-on.
    if (loginDenied)
        mPasswordKnown = false;
    return false;
}

bool SmtpMailService::transmit(const MailAccount& account, const QString& password,
    const QList<MailRecipient>& recipients, const QByteArray& mime, QString& error, bool* loginDenied)
{
    const QString problem = account.problem();
    if (!problem.isEmpty()) {
        error = problem;
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = QStringLiteral("The mail transport could not be started.");
        return false;
    }
    curl_slist* rcpt = nullptr;
    for (const MailRecipient& r : recipients) {
        if (!isMailAddress(r.address)) {
            curl_slist_free_all(rcpt);
            curl_easy_cleanup(curl);
            error = QStringLiteral("'%1' is not a valid e-mail address.").arg(r.address.simplified());
            return false;
        }
        rcpt = curl_slist_append(rcpt, ('<' + r.address.toLatin1() + '>').constData());
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Upload upload { &mime };
    const QByteArray url = serverUrl(account);
    const QByteArray from = '<' + account.sender.toLatin1() + '>';
    const QByteArray user = account.user.toUtf8();
    const QByteArray pass = password.toUtf8();

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // STARTTLS must succeed when asked for: the message never goes out in the clear instead.
    // Peer and host verification stay at libcurl's defaults (on).
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
        long(account.security == MailSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!account.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Bounded waits: 30 s to connect, and a transfer slower than 1 byte/s for 60 s is given up.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK)
        return true;
    const QString detail
        = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result)).trimmed();
    error = QStringLiteral("The mail could not be sent (%1).").arg(detail);
    if (loginDenied)
        *loginDenied = result == CURLE_LOGIN_DENIED;
    return false;
}

} // namespace platform
