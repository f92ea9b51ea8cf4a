/*
 * Opens the FTP connection used for downloads and serves the fetches and queries made over it.
 * Settings are read afresh from the ini file at each connect, then up to four host and account
 * pairs are tried in order until one opens. A successful connect fills the global remote folder,
 * which the fetch and size functions put before a file name, so they need a connect first. The
 * global label tells which attempt answered, or that none did. The socket start and clean-up
 * functions stand apart from this path and report trouble to the user, not to their caller.
 */
#include "updates/update_server.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <unistd.h>

#include <cmath>

QString gRemoteFolder;
QString gServerLabel;

void ResetUpdateServer()
{
    gRemoteFolder.clear();
    gServerLabel.clear();
}

namespace {

// A static object, so the reset function is handed over with its module name at program start,
// without a call from other code.
const platform::ModuleReset kReset("updates/update_server", &ResetUpdateServer);

// The closing slash is needed: file names are appended directly, so "a.txt" becomes
// "/zephal7/a.txt".
constexpr const char* kRemoteFolder = "/zephal7/";

// Windows-style ini text: [Section], Key=Value, whole-line comments with ";" or "#". Names are
// matched without regard to case; values are taken whole (a password may hold ";", "=" or ",").
QHash<QString, QString> readIni(const QByteArray& bytes)
{
    // Keys are stored in lower case as section/key: "Port = 21" under [Servers] becomes
    // "servers/port" with the value "21", and look-ups must use that form. A key before the first
    // section is stored as "/key". A repeated key keeps its last value.
    QHash<QString, QString> values;
    QString section;
    // A byte-order mark from an editor would hide the first section.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray& raw : text.split('\n')) {
        // Trimming also removes the carriage return of a CR LF line end, which would otherwise
        // hide the closing bracket of a section line.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips a line without "=" (index -1) and one with nothing before it (index 0).
        if (eq <= 0)
            continue;
        values.insert(
            section + QLatin1Char('/') + line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return values;
}

// A number of seconds (fractions allowed) as milliseconds; false when not a positive number.
bool readSeconds(const QString& text, int* ms)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Written as !(seconds > 0) so that NaN is refused too. The ceiling of one day gives
    // 86,400,000 ms, which fits an int. A tiny value such as 0.0001 rounds to 0 ms and is then
    // raised to 1.
    if (!ok || !(seconds > 0) || seconds > 86400)
        return false;
    *ms = std::max(1, int(std::lround(seconds * 1000)));
    return true;
}

bool readBytes(const QString& text, qint64* bytes)
{
    bool ok = false;
    // Whole numbers only: "1.5" and "64K" are refused, and the target keeps its old value.
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        return false;
    *bytes = value;
    return true;
}

// The label's number: the sum of the host name's character codes (Windows-1252).
int hostCodeSum(const QString& host)
{
    // For the host "ab" the sum is 97 + 98 = 195. The cast keeps codes above 127 positive where
    // char is signed.
    int sum = 0;
    for (const char c : platform::toCp1252(host))
        sum += static_cast<unsigned char>(c);
    return sum;
}

// The name is joined to the remote folder, so a separator or ".." could lead out of that folder,
// and a line break could end the FTP command early.
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

QString UpdateServerSettings::attemptHost(int attempt) const
{
    // Attempts 1 and 3 share a host but use different accounts. Any other number gives an empty
    // host, which ConnectUpdateServer skips.
    switch (attempt) {
    case 1:
    case 3:
        return primaryHost;
    case 2:
        return fallBackHost;
    case 4:
        return secondHost;
    default:
        return {};
    }
}

QString UpdateServerIniPath()
{
    return QDir(gAppPath).filePath(QStringLiteral("UpdateServer.ini"));
}

bool LoadUpdateServerSettings(const QString& path, UpdateServerSettings* settings, QString* error)
{
    // Lets each check end in one return statement; the caller may pass a null error.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("%1 is missing.").arg(QDir::toNativeSeparators(path)));
    // It holds the account passwords: only its owner may read or change it.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // One bit is enough to refuse the file: mode 640 fails because the group may read it.
    if (info.permissions() & others)
        return fail(
            QStringLiteral("%1 may be read or changed by other users; allow its owner only (chmod 600).")
                .arg(QDir::toNativeSeparators(path)));
    if (info.ownerId() != ::getuid())
        return fail(QStringLiteral("%1 belongs to another user.").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // A settings file of a few lines; anything far larger is not one.
    if (file.size() > 64 * 1024)
        return fail(QStringLiteral("%1 is too large.").arg(QDir::toNativeSeparators(path)));
    const QHash<QString, QString> ini = readIni(file.readAll());
    auto value = [&](const char* key) { return ini.value(QLatin1String(key)); };

    // Filled as a local copy and handed over at the very end, so a failed load leaves the caller's
    // settings untouched. Absent optional keys keep the defaults, such as port 21.
    UpdateServerSettings s;
    s.primaryHost = value("servers/primary");
    s.fallBackHost = value("servers/fallback");
    s.secondHost = value("servers/second");
    const QString port = value("servers/port");
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        if (!ok || s.port < 1 || s.port > 65535)
            return fail(QStringLiteral("Port in [Servers] of UpdateServer.ini is not a port number."));
    }
    const QString tls = value("servers/tls").toLower();
    if (tls.isEmpty() || tls == QLatin1String("none"))
        s.security = platform::FtpSecurity::None;
    else if (tls == QLatin1String("explicit"))
        s.security = platform::FtpSecurity::Explicit;
    else if (tls == QLatin1String("implicit"))
        s.security = platform::FtpSecurity::Implicit;
    else
        return fail(
            QStringLiteral("TLS in [Servers] of UpdateServer.ini must be None, Explicit or Implicit."));
    s.caFile = value("servers/cafile");
    for (int k = 0; k < 4; ++k) {
        const QString section = QStringLiteral("account%1/").arg(k + 1);
        s.accounts[size_t(k)].user = ini.value(section + QLatin1String("user"));
        s.accounts[size_t(k)].password = ini.value(section + QLatin1String("password"));
    }
    // The targets point into s, so the loops below write straight into it. The mixed-case key
    // serves the error text and its lower-case form the look-up.
    const struct {
        const char* key;
        int* target;
    } times[] = { { "ConnectTimeout", &s.limits.connectTimeoutMs },
        { "TransferTimeout", &s.limits.transferTimeoutMs } };
    for (const auto& t : times) {
        const QString text = ini.value(QLatin1String("limits/") + QString::fromLatin1(t.key).toLower());
        if (!text.isEmpty() && !readSeconds(text, t.target))
            return fail(QStringLiteral("%1 in [Limits] of UpdateServer.ini is not a number of seconds.")
                            .arg(QLatin1String(t.key)));
    }
    const struct {
        const char* key;
        qint64* target;
    } caps[]
        = { { "MaxDownloadBytes", &s.limits.maxFileBytes }, { "MaxExpandedBytes", &s.maxExpandedBytes } };
    for (const auto& c : caps) {
        const QString text = ini.value(QLatin1String("limits/") + QString::fromLatin1(c.key).toLower());
        if (!text.isEmpty() && !readBytes(text, c.target))
            return fail(QStringLiteral("%1 in [Limits] of UpdateServer.ini is not a number of bytes.")
                            .arg(QLatin1String(c.key)));
    }
    *settings = s;
    return true;
}

std::unique_ptr<platform::FtpConnection> ConnectUpdateServer(const platform::InternetSession& root)
{
    gServerLabel = QStringLiteral("Primary Server");
    UpdateServerSettings settings;
    QString problem;
    int attempt = 0;
    std::unique_ptr<platform::FtpConnection> connection;
    if (!LoadUpdateServerSettings(UpdateServerIniPath(), &settings, &problem)) {
        qWarning("Update server: %s", qUtf8Printable(problem));
    } else {
        // Stops at the first connection. The increment still runs after a success, so a connect at
        // attempt 2 leaves the loop with attempt at 3.
        for (attempt = 1; attempt <= 4 && !connection; ++attempt) {
            // Set once at attempt 2 and left standing for attempts 3 and 4.
            if (attempt == 2)
                gServerLabel = QStringLiteral("RolledDownServer");
            const UpdateServerSettings::Account& set = settings.accounts[size_t(attempt - 1)];
            platform::FtpAccount account;
            account.host = settings.attemptHost(attempt);
            account.port = settings.port;
            account.user = set.user;
            account.password = set.password;
            account.security = settings.security;
            account.caFile = settings.caFile;
            // An incomplete set is passed over but still uses up its attempt number. An empty
            // password does not stop the attempt.
            if (account.host.isEmpty() || account.user.isEmpty()) {
                qWarning("Update server: attempt %d has no host or account in UpdateServer.ini", attempt);
                continue;
            }
            QString error;
            connection = platform::FtpConnection::open(root, account, settings.limits, &error);
            if (!connection)
                qWarning("Update server: attempt %d (%s) failed: %s", attempt, qUtf8Printable(account.host),
                    qUtf8Printable(error));
        }
        --attempt; // the loop counted one past the last attempt made
    }
    if (!connection) {
        // The number is 4 when all attempts failed and 0 when the settings could not be loaded.
        // gRemoteFolder keeps whatever an earlier connect gave it.
        gServerLabel = QStringLiteral("Could not connect to any Zephal Servers [%1]").arg(attempt);
        return nullptr;
    }
    gRemoteFolder = QString::fromLatin1(kRemoteFolder);
    // With the host "ab" answering at once, the label reads "Primary Server [195-1]".
    gServerLabel += QStringLiteral(" [%1-%2]").arg(hostCodeSum(connection->host())).arg(attempt);
    return connection;
}

bool FetchUpdateFile(
    platform::FtpConnection& connection, const QString& fileName, const QString& localPath, QString* error)
{
    if (!isPlainFileName(fileName)) {
        if (error)
            *error = QStringLiteral("The remote file name is not valid.");
        return false;
    }
    QString reason;
    if (connection.getFile(gRemoteFolder + fileName, localPath, &reason))
        return true;
    qWarning("Update server: %s could not be fetched: %s", qUtf8Printable(fileName), qUtf8Printable(reason));
    if (error)
        *error = reason;
    return false;
}

std::optional<uint32_t> UpdateFileSize(platform::FtpConnection& connection, const QString& fileName)
{
    qint64 size = 0;
    if (!isPlainFileName(fileName) || !connection.fileSize(gRemoteFolder + fileName, &size))
        return std::nullopt;
    // A file of 5 GiB (5,368,709,120 bytes) is reported as 1,073,741,824. An empty optional, not
    // 0, marks a failed query.
    return uint32_t(quint64(size) & 0xFFFFFFFFu);
}

QString WithTrailingBackslash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

QString FtpCurrentDirectory(platform::FtpConnection& connection)
{
    QString folder;
    // Returns before the backslash is added; an empty folder would otherwise come back as "\" and
    // look like an answer.
    if (!connection.currentDirectory(&folder))
        return {};
    return WithTrailingBackslash(folder);
}

int32_t HighByte(int16_t value)
{
    // Version 257 (0x0101) gives 1 here and 1 from LowByte.
    return (value / 256) & 0xFF;
}

int32_t LowByte(int16_t value)
{
    return value & 0xFF;
}

QString SocketStartProblem(const platform::SocketStartData& data, bool* thirdTest)
{
    // Cleared first, so a value left from an earlier call cannot be taken for a failed socket
    // count.
    if (thirdTest)
        *thirdTest = false;
    if (data.result != 0)
        return QStringLiteral("The network library is not responding.");
    const int32_t major = LowByte(data.version);
    const int32_t minor = HighByte(data.version);
    // The major number sits in the low byte. Version 1.1 (257) is the lowest accepted; 1.0 (the
    // value 1) is refused.
    if (major < 1 || (major == 1 && minor < 1))
        return QStringLiteral("Sockets version %1.%2 is not supported by the network library ")
            .arg(major)
            .arg(minor);
    if (data.maxSockets < 1) {
        if (thirdTest)
            *thirdTest = true;
        return QStringLiteral("This application requires a minimum of 1 supported sockets.");
    }
    return {};
}

void StartSockets()
{
    const QString problem = SocketStartProblem(platform::socketStartup());
    if (!problem.isEmpty())
        ShowError(problem);
}

QString SocketCleanupMessage(int result)
{
    return QStringLiteral("Socket error %1 occurred in Cleanup ").arg(result);
}

void StopSockets()
{
    const int result = platform::socketCleanup();
    if (result != 0)
        platform::MsgBox(SocketCleanupMessage(result), platform::MsgOk);
}
