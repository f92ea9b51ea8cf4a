/*
 * Writes the two halves of the demo's update link: the ini in the program folder and the served
 * folder beside it. The served folder is first checked and emptied under the guard of a marker
 * file, then filled with the packed price database, the stock figures and the web update files.
 * The ini and the price file are completed under a ".new" name and renamed into place, so a reader
 * never meets a half-written one. Failures noticed here leave as std::runtime_error through Fail.
 */
#include "demodata/update_server_files.h"

#include "demodata/availability_set.h"
#include "demodata/compressed_writer.h"
#include "demodata/price_database.h"
#include "demodata/price_update_set.h"
#include "demodata/web_update_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <stdexcept>

namespace demodata {
namespace {

// The name and first line by which a later run recognises a folder it may delete. Changing either
// one makes filled folders from earlier runs be refused as foreign.
constexpr const char* kSetMarker = "DemoUpdateSet.txt";
constexpr const char* kSetMarkerLine = "Zephal13 demo update server folder, written by zephal-demodata.";

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// A password of our own for a demo account: 20 letters and digits from the system's generator.
QByteArray DemoPassword()
{
    // I, O, l, 0 and 1 are left out because they are easily misread, which leaves 57 characters.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QByteArray password;
    for (int i = 0; i < 20; ++i)
        password += kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet - 1))];
    return password;
}

// Writes the bytes under a new name that only the owner may read, then renames it over the file:
// the passwords are never readable by others, not even for a moment.
void WriteOwnerOnly(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".new");
    // A leftover from an interrupted run must go first, since NewOnly makes open fail on an
    // existing file.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        Fail(QStringLiteral("Cannot write %1: %2").arg(temporary, file.errorString()));
    // The flush brings out errors such as a full disk while the old file at path is still
    // untouched.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(temporary);
        Fail(QStringLiteral("Cannot write %1").arg(temporary));
    }
    file.close();
    // On POSIX std::rename replaces an existing target in one step, whereas QFile::rename refuses
    // one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        Fail(QStringLiteral("Cannot replace %1").arg(path));
    }
}

bool IsUpdateSetFolder(const QString& folder)
{
    // A missing or unreadable marker counts as no; trimmed drops the CRLF written after the line.
    QFile file(QDir(folder).filePath(QLatin1String(kSetMarker)));
    return file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == QByteArray(kSetMarkerLine);
}

void PrepareSetFolder(const QString& folder)
{
    QDir dir(folder);
    if (dir.exists()) {
        // Hidden and system entries are listed too, so a folder holding only a dotfile is not
        // taken for empty.
        const QStringList entries
            = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!entries.isEmpty() && !IsUpdateSetFolder(folder))
            Fail(QStringLiteral(
                "%1 is not empty and was not written by zephal-demodata; choose another place for "
                "the update set")
                     .arg(folder));
        // This removes the folder itself as well; mkpath below makes it again together with
        // zephal7.
        if (!entries.isEmpty() && !dir.removeRecursively())
            Fail(QStringLiteral("Cannot empty %1").arg(folder));
    }
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("zephal7"))))
        Fail(QStringLiteral("Cannot create %1").arg(folder));
    // The marker goes in before any payload, so a run that stops later leaves a folder the next
    // one can recognise and empty.
    QFile marker(QDir(folder).filePath(QLatin1String(kSetMarker)));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(QByteArray(kSetMarkerLine) + "\r\n") < 0)
        Fail(QStringLiteral("Cannot write in %1").arg(folder));
}

} // namespace

void WriteUpdateServerIni(const QString& programFolder)
{
    QByteArray text;
    text += "; The update server of Zephal13: hosts, port, TLS, the four account sets tried in turn,\r\n"
            "; time-outs in seconds and size caps in bytes. Only its owner may read it (chmod 600).\r\n"
            "; This demo's server is scripts/update-server on this computer; the passwords below\r\n"
            "; were made when the demo folder was written.\r\n"
            "[Servers]\r\n"
            "Primary=127.0.0.1\r\n"
            "FallBack=localhost\r\n"
            "Second=127.0.0.1\r\n";
    text += "Port=" + QByteArray::number(kDemoUpdateServerPort) + "\r\n";
    text += "TLS=None\r\n";
    for (int k = 1; k <= 4; ++k) {
        text += "[Account" + QByteArray::number(k) + "]\r\n";
        text += "User=zephal-demo" + QByteArray::number(k) + "\r\n";
        text += "Password=" + DemoPassword() + "\r\n";
    }
    text += "[Limits]\r\n"
            "ConnectTimeout=15\r\n"
            "TransferTimeout=600\r\n"
            "MaxDownloadBytes=536870912\r\n"
            "MaxExpandedBytes=1073741824\r\n";
    WriteOwnerOnly(QDir(programFolder).filePath(QStringLiteral("UpdateServer.ini")), text);
}

QString UpdateSetFolderBeside(const QString& programFolder)
{
    // For /tmp/demo/Zephal this gives /tmp/demo/update-server; a relative path is first resolved
    // against the current directory.
    return QFileInfo(QFileInfo(programFolder).absoluteFilePath())
        .dir()
        .filePath(QStringLiteral("update-server"));
}

void WriteUpdateSet(const QString& updateServerFolder, const DemoOptions& options)
{
    PrepareSetFolder(updateServerFolder);
    const QDir remote(QDir(updateServerFolder).filePath(QStringLiteral("zephal7")));
    const QString database = remote.filePath(QStringLiteral("tmpprice.mdb.new"));
    const QString packed = remote.filePath(QStringLiteral("tmpprice.dat.new"));
    QString error;
    // Compression runs only when the database was written, and both steps report through the same
    // error text.
    const bool written = WriteUpdatePriceDatabase(database, &error, options)
        && CompressFileForDownload(database, packed, &error);
    // The unpacked database goes whatever the outcome, so that only the packed form stays in the
    // served folder.
    QFile::remove(database);
    if (!written) {
        QFile::remove(packed);
        Fail(QStringLiteral("Cannot write the update set in %1: %2").arg(updateServerFolder, error));
    }
    const QString target = remote.filePath(QStringLiteral("tmpprice.dat"));
    if (std::rename(QFile::encodeName(packed).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(packed);
        Fail(QStringLiteral("Cannot write %1").arg(target));
    }
    // The stock figures, announcing the price data above.
    WriteAvailabilityArchive(remote.path(), SettingsRow().dataVersion + 1);
    WriteWebUpdateFiles(remote.path());
}

void WriteUpdateServerFiles(const QString& programFolder, const DemoOptions& options)
{
    // The ini comes first, so when the set folder is then refused, the new passwords are already
    // in place.
    WriteUpdateServerIni(programFolder);
    WriteUpdateSet(UpdateSetFolderBeside(programFolder), options);
}

} // namespace demodata
