#pragma once
// The FTP client of the update downloads, over libcurl, shaped like the internet handles the fan
// program was written against: a root session opened under an agent name, a connection that
// has logged on to one server with one account, and on it the current-folder query, the size
// of a remote file and the fetch of a remote file into a local one.
//
// Safety rules every user gets for free: user name and password never reach an error text (not
// even libcurl's own), TLS always verifies certificate and host name, every call is bounded in
// time and a download in size, and a fetched file replaces the local one only once it arrived
// whole (written beside it and renamed over it).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

enum class FtpSecurity {
    None, // plain FTP
    Explicit, // AUTH TLS on the FTP port; control and data connections must be protected
    Implicit, // TLS from the first byte (ftps://)
};

// Bounds of every call on a connection.
struct FtpLimits {
    int connectTimeoutMs = 15000; // reaching the server and logging on
    int transferTimeoutMs = 600000; // one whole size query or download
    qint64 maxFileBytes = 512LL * 1024 * 1024;
};

struct FtpAccount {
    QString host; // a host name or IPv4/IPv6 address, nothing else
    int port = 21;
    QString user;
    QString password;
    FtpSecurity security = FtpSecurity::None;
    QString caFile; // PEM file of trusted authorities in place of the system's; empty: the system's
};

// Why a call failed, for callers and tests that must tell a refused certificate from a refused
// logon or an unreachable host.
enum class FtpFailure {
    None,
    BadRequest, // a host, name or path that cannot be sent safely
    Unreachable, // refused, unresolved, or no answer within the connect time-out
    TimedOut, // a call that took longer than its bound
    Login, // the server refused the account
    Tls, // TLS could not be set up or the certificate or host did not verify
    NotFound, // the remote file is not there
    TooLarge, // the download passed the size cap
    LocalFile, // the local file could not be written
    Other,
};

// The root handle: holds libcurl's global start for its lifetime. Each user opens its own.
class InternetSession {
public:
    explicit InternetSession(const QString& agent);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    QString agent() const { return mAgent; }
    bool isOpen() const { return mOpen; }

private:
    QString mAgent;
    bool mOpen = false;
};

class FtpConnection {
public:
    // Connects and logs on (passive mode); null with the reason when the server cannot be
    // reached, refuses the account or fails TLS verification. Each later call logs on afresh
    // with the same account and closes after itself, so an idle connection never goes stale.
    static std::unique_ptr<FtpConnection> open(const InternetSession& session, const FtpAccount& account,
        const FtpLimits& limits, QString* error = nullptr, FtpFailure* failure = nullptr);
    ~FtpConnection(); // logs off and closes
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    QString host() const { return mAccount.host; }
    const FtpLimits& limits() const { return mLimits; }

    // The server's current folder as it reports it ("/", "/zephal7").
    bool currentDirectory(QString* folder, QString* error = nullptr);
    // The size in bytes of a remote file, by its full path ("/zephal7/zxweb.exe").
    bool fileSize(const QString& remotePath, qint64* size, QString* error = nullptr);
    // Fetches a remote file byte for byte. The local file is replaced only when the whole file
    // arrived within the limits; otherwise it stays as it was and no partial file is left.
    bool getFile(const QString& remotePath, const QString& localPath, QString* error = nullptr);

    // Why the last call failed (None after a success).
    FtpFailure lastFailure() const { return mLastFailure; }

    struct Call; // one transfer's request and results; defined with the code

private:
    FtpConnection(const FtpAccount& account, const FtpLimits& limits);
    bool perform(Call& call, QString* error);

    FtpAccount mAccount;
    FtpLimits mLimits;
    void* mCurl = nullptr;
    FtpFailure mLastFailure = FtpFailure::None;
};

// The URL path of a remote path, or empty when the path cannot be sent safely (control
// characters, "." or ".." segments, empty segments). An absolute path stays absolute ("%2F").
QByteArray ftpUrlPath(const QString& remotePath);
// True for a host name, an IPv4 address or a bracketed or bare IPv6 address; nothing that could
// change the URL around it.
bool isSafeFtpHost(const QString& host);
// The text with every occurrence of the given secrets (as they are and percent-encoded) blanked
// out; empty secrets are ignored.
QString withoutSecrets(const QString& text, const QStringList& secrets);

// The socket layer's start data: the version in use (low byte major, high byte minor) and the
// number of sockets it offers. Starting and cleaning up take libcurl's global start; tests set
// the data and the clean-up result they want the start routines to see. A clean-up without a
// successful start does nothing.
struct SocketStartData {
    int result = 0;
    int16_t version = 0x0101;
    int16_t maxSockets = 32767;
};
SocketStartData socketStartup();
int socketCleanup();
void setSocketStartOverride(
    std::optional<SocketStartData> data, std::optional<int> cleanupResult = std::nullopt);

} // namespace platform
