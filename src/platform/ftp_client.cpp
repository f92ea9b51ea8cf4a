/*
 * Logs on to an FTP server through libcurl, asks for its current folder or a file's size, and
 * downloads files. FtpConnection::open needs an open InternetSession and checks the account before
 * any traffic. Each request fills a Call and hands it to perform, which sets up the connection's
 * one curl handle afresh, runs the transfer and leaves the outcome in mLastFailure. Meanwhile
 * libcurl passes data to onData and server replies to onReply, which store their results in that
 * Call. The socket start routines share only libcurl's counted global start with the sessions.
 */
#include "platform/ftp_client.h"

#include "platform/files.h"
#include <QRegularExpression>

#include <QFileDevice>
#include <QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>

#include <cmath>

namespace platform {

namespace {

// Empty means socketStartup begins from the defaults of SocketStartData.
std::optional<SocketStartData> gStartOverride;
std::optional<int> gCleanupOverride;
// Starts of libcurl made by socketStartup and not yet cleaned up: a clean-up without its start
// must not end a start that a root session holds.
int gSocketStarts = 0;

// A CR or LF inside a name or path would end the FTP command line early and turn the rest into a
// command of its own, so open and ftpUrlPath refuse such text.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The class keeps its handle as void*, so that its header needs no curl include; this is the one
// place that casts it back.
CURL* handle(void* p)
{
    return static_cast<CURL*>(p);
}

} // namespace

// One libcurl transfer on the connection's handle: what to ask, and what came back.
struct FtpConnection::Call {
    QByteArray url;
    bool noBody = false;
    QByteArray quote; // one FTP command sent before the request, or empty
    // Each caller sets this: perform raises a value left at 0 to 1 ms, which would fail almost at
    // once.
    long timeoutMs = 0;
    // Null for a query, whose data is counted against the cap and then dropped.
    QFileDevice* target = nullptr;
    qint64 cap = 64 * 1024; // bytes a download may bring; the few header lines of a query
    qint64 received = 0;
    // This flag and writeFailed record why onData stopped the transfer, since libcurl's result
    // code says only that the callback refused the data.
    bool tooLarge = false;
    bool writeFailed = false;
    QList<QByteArray> replies; // the server's reply lines
};

namespace {

// libcurl's write callback: returning a number other than the bytes offered makes libcurl abort
// the transfer.
size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* call = static_cast<FtpConnection::Call*>(user);
    const qint64 n = qint64(size * count);
    // Checked before the block is counted or written, so the target never gets more than cap
    // bytes. With a cap of 1000 and 900 received, a block of 100 still fits, while one of 200
    // stops the download and none of it is written.
    if (call->received + n > call->cap) {
        call->tooLarge = true;
        return 0; // aborts the transfer
    }
    call->received += n;
    if (call->target && call->target->write(data, n) != n) {
        call->writeFailed = true;
        return 0;
    }
    return size_t(n);
}

// libcurl hands over one reply line per call, without a terminating zero, so the length must be
// given. Trimming takes off the line end. Returning less than the full size would abort the
// transfer.
size_t onReply(char* data, size_t size, size_t count, void* user)
{
    auto* call = static_cast<FtpConnection::Call*>(user);
    call->replies.append(QByteArray(data, qsizetype(size * count)).trimmed());
    return size * count;
}

// Sorts libcurl's result codes into the few causes that callers tell apart. An abort by onData
// would land in Other here, which is why perform looks at the flags of the Call first.
FtpFailure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpFailure::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return FtpFailure::BadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return FtpFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpFailure::TimedOut;
    case CURLE_LOGIN_DENIED:
        return FtpFailure::Login;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
        return FtpFailure::Tls;
    // A file that the server refuses to hand over counts as not found too, because FTP servers
    // often answer both cases with the same reply code.
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        return FtpFailure::NotFound;
    // Comes from CURLOPT_MAXFILESIZE_LARGE, when the announced size is already above the cap;
    // onData catches a file that turns out larger while it arrives.
    case CURLE_FILESIZE_EXCEEDED:
        return FtpFailure::TooLarge;
    default:
        return FtpFailure::Other;
    }
}

QByteArray serverUrl(const FtpAccount& account)
{
    QByteArray host = account.host.toLatin1();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray scheme = account.security == FtpSecurity::Implicit ? "ftps://" : "ftp://";
    return scheme + host + ':' + QByteArray::number(account.port);
}

} // namespace

// ---------------------------------------------------------------------------------------------

InternetSession::InternetSession(const QString& agent)
    : mAgent(agent)
    , mOpen(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
{
}

// libcurl counts its global starts, so a clean-up must match exactly one successful start; a
// session whose start failed has none to give back.
InternetSession::~InternetSession()
{
    if (mOpen)
        curl_global_cleanup();
}

// ---------------------------------------------------------------------------------------------

QByteArray ftpUrlPath(const QString& remotePath)
{
    if (remotePath.isEmpty() || hasControlCharacter(remotePath))
        return {};
    // The slash after the port only separates the path from the server, so a leading slash of the
    // path itself must travel as "%2F": "/zephal7/zxweb.exe" becomes "%2Fzephal7/zxweb.exe", while
    // "zephal7/zxweb.exe" stays relative to the logon folder.
    const bool absolute = remotePath.startsWith(QLatin1Char('/'));
    const QStringList parts = (absolute ? remotePath.mid(1) : remotePath).split(QLatin1Char('/'));
    QByteArray path = absolute ? QByteArray("%2F") : QByteArray();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // Also refuses "/" alone, a doubled slash and a slash at the end, since each of them
        // leaves an empty part after the split.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        if (i > 0)
            path += '/';
        // Encoded part by part, so that the separating slashes stay while "#", "?" or "%" in a
        // name cannot be read as URL syntax: "a b#1" becomes "a%20b%231".
        path += QUrl::toPercentEncoding(part);
    }
    return path;
}

bool isSafeFtpHost(const QString& host)
{
    // Labels of at most 63 characters joined by dots, with an optional dot at the end. A dotted
    // IPv4 address fits this pattern as well, so only IPv6 is left for inet_pton below.
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9-]{1,63})*\\.?$"));
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (name.match(host).hasMatch())
        return true;
    const bool bracketed = host.startsWith(QLatin1Char('['));
    // Brackets must come as a pair or not at all. After this check a bracketed text has at least
    // two characters, so cutting off both ends is sound.
    if (bracketed != host.endsWith(QLatin1Char(']')))
        return false;
    const QByteArray address = (bracketed ? host.mid(1, host.size() - 2) : host).toLatin1();
    in6_addr parsed {};
    return inet_pton(AF_INET6, address.constData(), &parsed) == 1;
}

QString withoutSecrets(const QString& text, const QStringList& secrets)
{
    QString result = text;
    for (const QString& secret : secrets) {
        if (secret.isEmpty())
            continue;
        // The plain form goes first, then the form it would have inside a URL: for "p@ss" both
        // "p@ss" and "p%40ss" become "***". The second search ignores case because the hexadecimal
        // digits may be written either way ("%2f", "%2F").
        result.replace(secret, QStringLiteral("***"));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        if (encoded != secret)
            result.replace(encoded, QStringLiteral("***"), Qt::CaseInsensitive);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

FtpConnection::FtpConnection(const FtpAccount& account, const FtpLimits& limits)
    : mAccount(account)
    , mLimits(limits)
    , mCurl(curl_easy_init())
{
}

// Must run while libcurl's global start is still held. The connection keeps no reference to its
// session, so the caller has to let the session outlive it.
FtpConnection::~FtpConnection()
{
    if (mCurl)
        curl_easy_cleanup(handle(mCurl));
}

std::unique_ptr<FtpConnection> FtpConnection::open(const InternetSession& session, const FtpAccount& account,
    const FtpLimits& limits, QString* error, FtpFailure* failure)
{
    // Every refusal leaves through here: it fills whichever outputs the caller gave and returns
    // null.
    auto fail = [&](FtpFailure kind, const QString& text) {
        if (error)
            *error = text;
        if (failure)
            *failure = kind;
        return std::unique_ptr<FtpConnection>();
    };
    if (!session.isOpen())
        return fail(FtpFailure::Other, QStringLiteral("The internet functions could not be started."));
    // Host, port and account are checked before a connection exists, so the later calls can build
    // URLs from mAccount without checking again.
    if (!isSafeFtpHost(account.host) || account.port < 1 || account.port > 65535)
        return fail(FtpFailure::BadRequest, QStringLiteral("The server address is not valid."));
    if (account.user.isEmpty() || hasControlCharacter(account.user) || hasControlCharacter(account.password))
        return fail(FtpFailure::BadRequest, QStringLiteral("The account is not valid."));

    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<FtpConnection> connection(new FtpConnection(account, limits));
    if (!connection->mCurl)
        return fail(FtpFailure::Other, QStringLiteral("The internet functions could not be started."));
    // Logging on is the connect: the whole of it has the connect time-out.
    Call call;
    call.url = serverUrl(account) + '/';
    call.noBody = true;
    call.timeoutMs = limits.connectTimeoutMs;
    QString reason;
    if (!connection->perform(call, &reason))
        return fail(connection->mLastFailure, reason);
    if (failure)
        *failure = FtpFailure::None;
    return connection;
}

// Runs one transfer and sets mLastFailure on both outcomes. A caller that finds fault with the
// answer of a successful transfer must therefore set mLastFailure again itself.
bool FtpConnection::perform(Call& call, QString* error)
{
    CURL* curl = handle(mCurl);
    // Clears the options of the previous call, among them pointers to its local buffers and its
    // Call. Done at the start rather than the end, so that fileSize and getFile can still ask the
    // handle for the content length afterwards.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray user = mAccount.user.toUtf8();
    const QByteArray password = mAccount.password.toUtf8();
    const QByteArray caFile = mAccount.caFile.toLocal8Bit();
    curl_slist* quote = call.quote.isEmpty() ? nullptr : curl_slist_append(nullptr, call.quote.constData());

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, call.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Every call logs on afresh and closes after itself: a control connection kept between
    // calls would be dropped by the server when idle, and libcurl would measure the data
    // connection's connect time-out from the old connection's start.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // Full paths are sent as they are: no folder changes, so the current folder stays put.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // Passive mode; the data connection always goes to the host we logged on to.
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    if (mAccount.security != FtpSecurity::None) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    }
    // At least 1 ms, because libcurl reads 0 as its own long default. The reply time-out takes
    // whole seconds and is rounded up for the same reason: 1500 ms gives 2 s, and 200 ms gives 1 s
    // rather than 0.
    const long connectMs = std::max(1, mLimits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::ceil(connectMs / 1000.0)));
    // Bounds the whole call, logon included; 0 would mean no bound at all.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, call.timeoutMs));
    if (quote)
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    curl_easy_setopt(curl, CURLOPT_NOBODY, call.noBody ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &call);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &call);
    // Lets libcurl refuse a file by its announced size before any data comes; the count in onData
    // covers servers that announce none.
    if (call.target)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(call.cap));

    const CURLcode code = curl_easy_perform(curl);
    // The credentials leave the handle with this call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, "");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
    // libcurl does not copy the list, so it may be freed only after the transfer has run.
    curl_slist_free_all(quote);
    if (code == CURLE_OK) {
        mLastFailure = FtpFailure::None;
        return true;
    }
    // The flags set by onData go first, since they name the true cause of an abort that libcurl
    // reports only as a write error.
    mLastFailure = call.tooLarge ? FtpFailure::TooLarge
        : call.writeFailed       ? FtpFailure::LocalFile
                                 : failureOf(code);
    // The buffer holds libcurl's detailed text, but may stay empty, and then the general text for
    // the code is used. Either may quote the server or the URL, so the credentials are blanked out
    // before the text leaves.
    if (error) {
        QString detail;
        if (mLastFailure == FtpFailure::TooLarge)
            detail = QStringLiteral("the file is larger than %1 bytes").arg(call.cap);
        else if (mLastFailure == FtpFailure::LocalFile && call.target)
            detail = call.target->errorString();
        else
            detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)).trimmed();
        *error = withoutSecrets(detail, { mAccount.user, mAccount.password });
    }
    return false;
}

// Sends PWD as an extra command and reads the folder from the reply lines, as libcurl does not
// return it by itself.
bool FtpConnection::currentDirectory(QString* folder, QString* error)
{
    Call call;
    call.url = serverUrl(mAccount) + '/';
    call.noBody = true;
    call.quote = "PWD";
    call.timeoutMs = mLimits.transferTimeoutMs;
    if (!perform(call, error))
        return false;
    // 257 "<folder>" comment; a quote inside the folder name is doubled.
    for (qsizetype i = call.replies.size() - 1; i >= 0; --i) {
        // Searched from the end, so that the latest 257 reply counts if there are several.
        const QByteArray& line = call.replies[i];
        if (!line.startsWith("257 "))
            continue;
        const qsizetype open = line.indexOf('"');
        if (open < 0)
            break;
        QByteArray name;
        for (qsizetype at = open + 1; at < line.size(); ++at) {
            if (line[at] == '"') {
                // Two quotes in a row stand for one in the name, and a single one ends it: 257
                // "/a""b" gives /a"b. A line without its closing quote runs out of the loop and
                // counts as no answer.
                if (at + 1 < line.size() && line[at + 1] == '"') {
                    name += '"';
                    ++at;
                    continue;
                }
                *folder = QString::fromUtf8(name);
                return true;
            }
            name += line[at];
        }
        break;
    }
    // perform has just recorded a success, which must not stand when the reply was of no use.
    mLastFailure = FtpFailure::Other;
    if (error)
        *error = QStringLiteral("The server did not report its current folder.");
    return false;
}

// Asks for the file without its body, so libcurl only queries the size. *size is written on
// success alone.
bool FtpConnection::fileSize(const QString& remotePath, qint64* size, QString* error)
{
    const QByteArray path = ftpUrlPath(remotePath);
    if (path.isEmpty()) {
        mLastFailure = FtpFailure::BadRequest;
        if (error)
            *error = QStringLiteral("The remote file name is not valid.");
        return false;
    }
    Call call;
    call.url = serverUrl(mAccount) + '/' + path;
    call.noBody = true;
    call.timeoutMs = mLimits.transferTimeoutMs;
    if (!perform(call, error))
        return false;
    curl_off_t length = -1;
    // libcurl gives -1 when the server named no size; that is reported as NotFound although the
    // transfer itself succeeded.
    if (curl_easy_getinfo(handle(mCurl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK
        || length < 0) {
        mLastFailure = FtpFailure::NotFound;
        if (error)
            *error = QStringLiteral("The server did not report the size of %1.").arg(remotePath);
        return false;
    }
    *size = qint64(length);
    return true;
}

bool FtpConnection::getFile(const QString& remotePath, const QString& localPath, QString* error)
{
    const QByteArray path = ftpUrlPath(remotePath);
    if (path.isEmpty() || localPath.isEmpty()) {
        mLastFailure = FtpFailure::BadRequest;
        if (error)
            *error = QStringLiteral("The remote or local file name is not valid.");
        return false;
    }
    // Through the program's one atomic writer: the file appears only once the whole download
    // has arrived, and a download that was killed leaves nothing that the next one keeps.
    bool started = false;
    // Together with started, tells afterwards where a save failed: before the download began,
    // during it, or after it had arrived whole.
    bool transferred = false;
    QString reason;
    const bool saved = writeFileAtomic(
        localPath,
        [&](QFileDevice& target, QString*) {
            started = true;
            Call call;
            call.url = serverUrl(mAccount) + '/' + path;
            call.timeoutMs = mLimits.transferTimeoutMs;
            call.target = &target;
            call.cap = mLimits.maxFileBytes;
            // The reason goes straight into the caller's error, not into the writer's own
            // parameter, which is left unnamed. Returning false makes the writer abandon the save
            // and keep the old file.
            if (!perform(call, error))
                return false;
            curl_off_t expected = -1;
            curl_easy_getinfo(handle(mCurl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            // Catches a download that ended early without an error from libcurl: 600 bytes of an
            // announced 1000 are refused. A size of -1 means that none was announced, and the
            // check is skipped.
            if (expected >= 0 && expected != call.received) {
                mLastFailure = FtpFailure::Other;
                if (error)
                    *error = QStringLiteral("The download of %1 ended after %2 of %3 bytes.")
                                 .arg(remotePath)
                                 .arg(call.received)
                                 .arg(qint64(expected));
                return false;
            }
            transferred = true;
            return true;
        },
        &reason);
    if (saved)
        return true;
    // In the remaining case the download itself failed, and mLastFailure and error already hold
    // its cause, which the writer's reason must not overwrite.
    if (!started || transferred) {
        // The file itself could not be made or kept: the folder, the disk.
        mLastFailure = FtpFailure::LocalFile;
        if (error)
            *error = reason;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

SocketStartData socketStartup()
{
    SocketStartData data = gStartOverride.value_or(SocketStartData {});
    // An override with a failing result is returned as it is, without starting libcurl or counting
    // a start. One with result 0 still starts it, and a failed start turns the result into -1.
    if (data.result == 0) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
            ++gSocketStarts;
        else
            data.result = -1;
    }
    return data;
}

int socketCleanup()
{
    if (gSocketStarts > 0) {
        --gSocketStarts;
        curl_global_cleanup();
    }
    // The override decides only the returned number; the clean-up above takes place regardless.
    return gCleanupOverride.value_or(0);
}

// Replaces both overrides at once, so an argument left empty clears its earlier value. The count
// of starts stays, and a start made before can still be cleaned up.
void setSocketStartOverride(std::optional<SocketStartData> data, std::optional<int> cleanupResult)
{
    gStartOverride = data;
    gCleanupOverride = cleanupResult;
}

} // namespace platform
