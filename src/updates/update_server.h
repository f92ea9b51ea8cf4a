#pragma once
// The fan program's one way to the maker's file server: connecting with the first of four
// server/account sets that answers, the label of the server that answered, the remote folder of
// every download, fetching a file from it, the size of a remote file, the current folder of a
// connection, and the socket start and clean-up of the downloads.
//
// Hosts, port, TLS mode, the four account sets, time-outs and size caps are read from
// UpdateServer.ini in the program folder, which only its owner may read; the program never
// writes it. No user name or password reaches a label, message, log line or error text.

#include "platform/ftp_client.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Remote folder of every download; "/zephal7/" after the first successful connect of the run.
extern QString gRemoteFolder;
// Label of the server that answered, or the failure text of the last connect.
extern QString gServerLabel;
// Empties both, as at program start.
void ResetUpdateServer();

// The agent name of every root session opened for the file server.
inline constexpr const char* kUpdateAgent = "ZephalUpdate";

struct UpdateServerSettings {
    struct Account {
        QString user;
        QString password;
    };
    QString primaryHost;
    QString fallBackHost;
    QString secondHost;
    int port = 21;
    platform::FtpSecurity security = platform::FtpSecurity::None;
    QString caFile;
    std::array<Account, 4> accounts;
    platform::FtpLimits limits;
    // The largest file a compressed download may expand to.
    qint64 maxExpandedBytes = 1024LL * 1024 * 1024;

    // The host tried by attempt 1..4: primary, fall-back, primary, second.
    QString attemptHost(int attempt) const;
};

// gAppPath/UpdateServer.ini.
QString UpdateServerIniPath();
// Reads the settings. False with the reason (never a credential) when the file is missing,
// readable or writable by anyone but its owner, or holds a value that cannot be used.
bool LoadUpdateServerSettings(const QString& path, UpdateServerSettings* settings, QString* error);

// Connects with the sets of UpdateServer.ini in their fixed order; null when none answered.
// Sets gServerLabel always and gRemoteFolder on success.
std::unique_ptr<platform::FtpConnection> ConnectUpdateServer(const platform::InternetSession& root);

// Fetches gRemoteFolder + fileName (a plain file name) into localPath, replacing an existing
// file only when the whole file arrived within the limits. False on any failure.
bool FetchUpdateFile(platform::FtpConnection& connection, const QString& fileName, const QString& localPath,
    QString* error = nullptr);
// The size of gRemoteFolder + fileName in bytes, its low 32 bits; none when it cannot be read.
std::optional<uint32_t> UpdateFileSize(platform::FtpConnection& connection, const QString& fileName);

// The connection's current remote folder, ending in "\"; empty when the query fails.
QString FtpCurrentDirectory(platform::FtpConnection& connection);
// "\" appended to a folder text that does not end in one.
QString WithTrailingBackslash(const QString& folder);

// The message of the first socket start test that fails, or empty when all pass. `thirdTest`
// tells the caller that the socket count was the one that failed.
QString SocketStartProblem(const platform::SocketStartData& data, bool* thirdTest = nullptr);
// Starts the sockets for the availability download; failures go to ShowError.
void StartSockets();
// Cleans them up; a failed clean-up is shown in a plain box.
void StopSockets();
// "Socket error <n> occurred in Cleanup ".
QString SocketCleanupMessage(int result);

int32_t HighByte(int16_t value);
int32_t LowByte(int16_t value);
