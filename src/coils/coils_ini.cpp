#include "coils/coils_ini.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QDir>
#include <stdexcept>

namespace coils {

namespace {

constexpr int kIniLines = 10;
constexpr int kFirstContactLine = 2; // lines 2..8

} // namespace

const std::array<const char*, 7> kContactLabels
    = { "First Name", "Last Name", "Company Name", "Street Address", "City, State, Zip", "Phone #", "Fax #" };

std::array<QString*, 7> PreparedByInfo::fields()
{
    return { &TXTUsersFirstName, &TXTUsersLastName, &TXTUsersCompany, &TXTUsersStreet, &TXTUsersCityStateZip,
        &TXTUsersPhone, &TXTUsersFax };
}

std::array<const QString*, 7> PreparedByInfo::fields() const
{
    return { &TXTUsersFirstName, &TXTUsersLastName, &TXTUsersCompany, &TXTUsersStreet, &TXTUsersCityStateZip,
        &TXTUsersPhone, &TXTUsersFax };
}

PreparedByInfo& preparedByInfo()
{
    static PreparedByInfo info;
    return info;
}

void ResetCoilsIni()
{
    preparedByInfo() = PreparedByInfo();
}

namespace {
const platform::ModuleReset kReset("coils/coils_ini", &ResetCoilsIni);
} // namespace

QString secondBrandWord()
{
    return QStringLiteral("ORLA");
}

QString CoilsIniPath(const QString& programFolder)
{
    return platform::resolvePath(programFolder, QStringLiteral("Coils.ini"));
}

QStringList CoilsIniLines(const PreparedByInfo& info, const CoilEngineState& state)
{
    QStringList lines { QStringLiteral("False") };
    for (const QString* field : info.fields())
        lines << *field;
    lines << state.gProgramPath << state.gBrand;
    return lines;
}

void ReadCoilsIni(const QString& programFolder, PreparedByInfo& info, CoilEngineState& state)
{
    QStringList lines;
    try {
        lines = platform::readTextLines(CoilsIniPath(programFolder));
    } catch (const std::runtime_error&) {
        // No settings yet (or none readable): the program starts with an empty contact block.
    }
    // A line the file does not hold reads as empty, so that a short file never repeats its
    // last line into the entries after it.
    auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    int number = kFirstContactLine;
    for (QString* field : info.fields())
        *field = line(number++);
    // Line 9 only records where the program was at its last exit; the program folder wins.
    state.gProgramPath = QDir::cleanPath(programFolder);
    state.gBrand = line(kIniLines);
}

QString PreparedByRefusal(const PreparedByInfo& info)
{
    QList<std::pair<QString, QString>> named;
    const auto fields = info.fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        named.append({ QLatin1String(kContactLabels[i]), *fields[i] });
    return platform::cp1252FieldRefusals(named);
}

bool WriteCoilsIni(
    const QString& programFolder, const PreparedByInfo& info, const CoilEngineState& state, QString* error)
{
    // A name the file would keep as "?" is not written over the one it holds. The program
    // folder (line 9) is not checked: it is read back as the folder the program runs in.
    const QString refusal = PreparedByRefusal(info);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return platform::writeTextLines(CoilsIniPath(programFolder), CoilsIniLines(info, state), error);
}

bool ConfirmQuit()
{
    return platform::MsgBox(QStringLiteral("Are you sure you want to Quit the Coil Program?"),
               platform::MsgYesNo | platform::MsgQuestion, coilProgramTitle())
        == platform::ResultYes;
}

QString coilsIniNotWrittenMessage(const QString& reason)
{
    return QStringLiteral("The settings could not be saved in Coils.ini.\n%1").arg(reason);
}

namespace {

QString notWrittenSaying(const QString& programFolder, const QString& reason, const QString& then)
{
    const QString refused
        = platform::cannotWriteFileText(QStringLiteral("The settings could not be saved in Coils.ini"),
            QStringLiteral("the settings file"), CoilsIniPath(programFolder), reason, then);
    return refused.isEmpty() ? coilsIniNotWrittenMessage(reason) : refused;
}

} // namespace

QString coilsIniNotWrittenAtEndMessage(const QString& programFolder, const QString& reason)
{
    return notWrittenSaying(programFolder, reason, QStringLiteral("start Kelvane again"));
}

QString coilsIniNotWrittenAtOkMessage(const QString& programFolder, const QString& reason)
{
    // The window's settings are kept in the program and written again as it ends.
    return notWrittenSaying(
        programFolder, reason, QStringLiteral("end Kelvane, which saves them again as it ends"));
}

} // namespace coils
