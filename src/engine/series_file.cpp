/*
 * Reads the series file and turns its records into the product tree. ReadSeriesGroups sorts the
 * visible records into lists by tree group and notes the ones it refuses; ProductTreeNodes then
 * flattens those lists into nodes that name their parent by index. ReadSeriesRecord is the strict
 * way to read one record and throws at the first bad field, while the group reader uses a tolerant
 * one that goes on to the next record. Both ways leave the hidden flag, text and help number last
 * read in gSeries. Look-ahead is done on copies of the reader, so the caller's place does not
 * move.
 */
#include "engine/series_file.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/module_state.h"
#include "shell/globals.h"
#include "shell/series_access.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

// Overwritten by each record read, hidden and refused ones included, so after ReadSeriesGroups it
// reflects the end of the file and not a chosen series.
LastSeriesFields gSeries;

void ResetSeriesFile()
{
    gSeries = LastSeriesFields();
}

namespace {

const platform::ModuleReset kReset("engine/series_file", &ResetSeriesFile);

// Indexed by group number. Entry 0 only fills the place, since SeriesGroupCaption answers group 0
// itself. Raising kLastTreeGroup without adding a caption here would leave a null pointer at the
// end.
const char* const kGroupCaptions[kLastTreeGroup + 1] = {
    "",
    "Indoor - Ducted",
    "Rooftop",
    "Inside HVAC Equipment",
    "Wall Exhaust Fans - Direct Drive - Heavy Duty",
    "Wall Exhaust Fans - Direct Drive - Light Duty",
    "Wall Exhaust Fans - Belt Drive - Heavy Duty",
    "Wall Exhaust Fans - Belt Drive - Light Duty",
    "Industrial Ceiling Fans",
    "Bathroom Fans",
    "Inline Fans",
    "Ceiling Exhausters / Bathroom Fans",
    "HVLS Fans",
    "Air Circulation",
};

// A group value of the file that stands for a kind of entry as well as a place in the tree.
struct SpecialGroup {
    int16_t value;
    int group;
    SeriesEntryKind kind;
};

// A record with group 985 goes to tree group 2 as SupplyRke. A value not listed here is taken as
// the tree group itself and makes a plain series.
const SpecialGroup kSpecialGroups[] = {
    { 44, 4, SeriesEntryKind::WallFan },
    { 55, 5, SeriesEntryKind::WallFan },
    { 66, 6, SeriesEntryKind::WallFan },
    { 77, 7, SeriesEntryKind::WallFan },
    { 785, 1, SeriesEntryKind::DuctBlowers785 },
    { 5785, 1, SeriesEntryKind::InsulatedDuctBlowers5785 },
    { 485, 2, SeriesEntryKind::RoofExhausters485 },
    { 385, 2, SeriesEntryKind::SupplyRkr },
    { 985, 2, SeriesEntryKind::SupplyRke },
    { 285, 2, SeriesEntryKind::Supply285 },
};

// Plain series whose catalogue text is replaced in the tree.
const struct {
    // Compared with the start of the finished caption, which begins with the series code; the
    // first match wins, so a longer beginning must stand before a shorter one that it contains.
    const char* begins;
    const char* text;
} kFixedTexts[] = {
    { "V2NDD-EC", "V2NDD - EC Roof Exhauster Direct Drive Downblast" },
    { "V2NUD-EC", "V2NUD - EC Roof Exhauster Direct Drive Upblast" },
    { "VJNUDV", "VJNUD - V-With Variable Speed Option - Spun Aluminum, Direct Drive Upblast" },
    { "VJNDDV", "VJNDD - V-With Variable Speed Option - Spun Aluminum, Direct Drive Downblast" },
    { "VJNUDEC", "VJNUD - EC-With Variable Speed Option - Spun Aluminum, Direct Drive Upblast" },
    { "VJNDDEC", "VJNDD - EC-With Variable Speed Option - Spun Aluminum, Direct Drive Downblast" },
};

// The six accessory variants of a wall fan: text added to the caption, key suffix.
const struct {
    const char* text;
    const char* suffix;
} kWallFanVariants[] = {
    { "", "-K" },
    { " with Cabinet Back Guard and Gravity Shutter (BGS)", "-KBGS" },
    { " with Front Sleeve and Gravity Shutter (RJS)", "-KRJS" },
    { " with Rear Sleeve and Back Guard (RJB)", "-KRJB" },
    { " with Cabinet Back Guard and Motorized Shutter (BGX)", "-KBGX" },
    { " with Front Sleeve and Motorized Shutter (RJX)", "-KRJX" },
};

// The text is the member's whole caption; the suffix is added to the code of the family's first
// record to make its key.
struct FamilyMember {
    const char* text;
    const char* suffix;
};

struct FixedFamily {
    SeriesEntryKind kind;
    const char* text;
    QList<FamilyMember> members;
};

// The fixed families: their texts never come from the file, only the code of their first record.
const QList<FixedFamily>& fixedFamilies()
{
    // Built at the first call and shared afterwards. The order of the members is their order in
    // the tree.
    static const QList<FixedFamily> families {
        { SeriesEntryKind::DuctBlowers785, "785 Series Duct Blowers",
            { { "785 - Duct Blower (Non Insulated)", "-785" },
                { "785DD-EC - Direct Drive EC Duct Blower (Non Insulated)", "-785EC" },
                { "785INS - Insulated Duct Blower", "-785INS" },
                { "785DDI-EC - Direct Drive EC Duct Blower Insulated", "-785INSEC" },
                { "785-2 - Twin Duct Blower Insulated", "-785-2" } } },
        { SeriesEntryKind::InsulatedDuctBlowers5785, "5785 Series Insulated Duct Blowers",
            { { "5785 - Insulated Duct Blower", "-5785" },
                { "5785DD-EC - Insulated Direct Drive EC Duct Blower", "-5785EC" },
                { "5785VIB - Insulated Duct Blower", "-5785VIB" },
                { "5785-2 - Insulated Twin Duct Blower", "-5785-2" } } },
        { SeriesEntryKind::RoofExhausters485, "485 Series Roof Exhausters",
            { { "485 - Roof Exhausters", "-485" },
                { "485DD-EC - Direct Drive EC Roof Exhauster", "-485EC" } } },
        { SeriesEntryKind::SupplyRkr, "RKR Filtered Fresh Air Supply",
            { { "RKR - Filtered Fresh Air Supply", "-385" },
                { "RKRDD-EC - Direct Drive EC Filtered Fresh Air Supply", "-385EC" } } },
        { SeriesEntryKind::SupplyRke, "RKE Filtered Fresh Air Supply",
            { { "RKE - Filtered Fresh Air Supply", "-985" },
                { "RKEDD-EC - Direct Drive EC Filtered Fresh Air Supply", "-985EC" } } },
        { SeriesEntryKind::Supply285, "285 Filtered Fresh Air Supply",
            { { "285 - Filtered Fresh Air Supply", "-285" },
                { "285DD-EC - Direct Drive EC Filtered Fresh Air Supply", "-285EC" } } },
    };
    return families;
}

// Called before each field so that a record cut off by the end of the file fails as a
// SeriesFileError, the type both record readers catch.
void requireField(const vb::InputReader& file)
{
    if (file.atEnd())
        throw SeriesFileError("the record ends before its last field");
}

QString readText(vb::InputReader& file)
{
    requireField(file);
    return file.readText();
}

// Input # into an Integer or a Long: the number rounded halves to even; beyond range the
// record's failure names the number that does not fit.
template <typename Int> Int readWhole(vb::InputReader& file)
{
    requireField(file);
    // The number is taken from the reader before it is converted, so an overflow leaves the reader
    // past the field. 40000 in a 16-bit field is reported as "the number 40000 does not fit its
    // field", and the next field is still read from its own place.
    const double value = file.readNumber();
    try {
        if constexpr (sizeof(Int) == 2)
            return vb::CInt(value);
        else
            return vb::CLng(value);
    } catch (const std::overflow_error&) {
        throw SeriesFileError(
            QStringLiteral("the number %1 does not fit its field").arg(value, 0, 'g', 15).toStdString());
    }
}

// "BLQ" is joined to its description without a separator; other codes get " - " between the two.
QString captionOf(const SeriesRecord& record)
{
    if (record.Code == QLatin1String("BLQ"))
        return record.Code + record.Description;
    return record.Code + QStringLiteral(" - ") + record.Description;
}

// Reads a record's seven fields whatever they hold, setting the globals as ReadSeriesRecord
// does; the first run-time error met, or empty. A field that fails is read past, so that the
// next record starts where it would have.
QString readRecordWhole(vb::InputReader& file, SeriesRecord& record)
{
    QString failure;
    // Only the first failure is kept, as later ones may just follow from it: in a record cut
    // short, each remaining field fails with the same words. Exceptions of other types pass
    // through.
    auto field = [&](auto&& read) {
        try {
            read();
        } catch (const SeriesFileError& error) {
            if (failure.isEmpty())
                failure = platform::ErrorText(error);
        }
    };
    field([&] { record.Code = readText(file); });
    field([&] { record.Name = readText(file); });
    field([&] { record.Certification = readWhole<int16_t>(file); });
    // The global is assigned after the read, so a field that fails leaves the value of an earlier
    // record in gSeries.
    field([&] {
        record.Hidden = readWhole<int16_t>(file);
        gSeries.Hidden = record.Hidden;
    });
    field([&] {
        record.Description = readText(file);
        gSeries.Text = record.Description;
    });
    field([&] {
        record.HelpTopic = readWhole<int32_t>(file);
        gSeries.HelpContext = record.HelpTopic;
    });
    field([&] { record.Group = readWhole<int16_t>(file); });
    return failure;
}

// The lines from a reader's place to the end of its text.
int linesLeft(vb::InputReader file)
{
    // The reader is passed by value, so counting to the end does not move the caller's.
    int lines = 0;
    for (; !file.atEnd(); file.readLine())
        ++lines;
    return lines;
}

// The line (from 1) on which the next record of the reader begins: its first line that is not
// blank. Counted only for a record that is refused, the file being read once more from there.
int recordLine(const vb::InputReader& file, int fileLines)
{
    vb::InputReader rest = file;
    int blank = 0;
    while (!rest.atEnd() && rest.readLine().trimmed().isEmpty())
        ++blank;
    return fileLines - linesLeft(file) + 1 + blank;
}

// Builds the node list, keeping every key unique.
class NodeList {
public:
    // Appends a node and returns its index, which callers pass as the parent of the nodes below
    // it; -1 makes a top node. A key already taken is not an error: the node is still added, but
    // with an empty key, and the first owner keeps the key.
    int add(int parent, const QString& key, const QString& text, std::optional<TreeButton> button,
        bool group = false)
    {
        ProductTreeNode node;
        node.Parent = parent;
        node.Text = text;
        node.Button = button;
        node.Group = group;
        if (!key.isEmpty() && !mKeys.contains(key)) {
            node.Key = key;
            mKeys.insert(key);
        }
        mNodes.append(node);
        return int(mNodes.size()) - 1;
    }

    // A plain series falls back on its code with one "@" more at each key found taken.
    int addSeries(int parent, const QString& key, const QString& code, const QString& text,
        std::optional<TreeButton> button)
    {
        // If "ABC" is taken the node gets "ABC@", then "ABC@@". The fallback is built from the
        // code and not from the key, so a taken "8EABC" also becomes "ABC@". The loop ends because
        // each try is longer than the last.
        QString free = key;
        for (QString suffix = QStringLiteral("@"); mKeys.contains(free); suffix += QLatin1Char('@'))
            free = code + suffix;
        return add(parent, free, text, button);
    }

    const QList<ProductTreeNode>& nodes() const { return mNodes; }

private:
    QList<ProductTreeNode> mNodes;
    QSet<QString> mKeys;
};

QString seriesText(const QString& caption)
{
    for (const auto& fixed : kFixedTexts)
        if (caption.startsWith(QLatin1String(fixed.begins)))
            return QLatin1String(fixed.text);
    return caption;
}

void addSeries(NodeList& list, int groupNode, int group, const SeriesEntry& entry)
{
    const QString text = seriesText(entry.Caption);
    // Groups 8 and 10 put their group key before the code, as in "10EABC", so a code that is also
    // listed in another group keeps a key of its own there.
    const QString key
        = group == 8 || group == 10 ? QString::number(group) + QLatin1Char('E') + entry.Code : entry.Code;
    // The group is the entry's own number, not that of the node it hangs under: a series of group
    // 9 is tested as 9 although its parent is the node of group 10. The two name tests look at the
    // replaced text.
    const bool noBox = group == 4 || group == 8 || group == 10 || group == 12 || group == 13
        || text.startsWith(QLatin1String("BLQ")) || text.startsWith(QLatin1String("GQF"));
    list.addSeries(groupNode, key, entry.Code, text,
        noBox ? std::nullopt : std::optional<TreeButton>(TreeButton::CheckBox));
}

// The series node takes the "-Z" key and a check box, its variants option buttons. Unlike plain
// series, a repeated code gets no substitute key here: the second set of nodes stays without keys.
void addWallFan(NodeList& list, int groupNode, const SeriesEntry& entry)
{
    // The blower selection relies on the series node being followed directly by its variants.
    const int series
        = list.add(groupNode, entry.Code + QStringLiteral("-Z"), entry.Caption, TreeButton::CheckBox);
    // The first variant adds no text, so it shows the same caption as its series node and differs
    // by the "-K" key.
    for (const auto& variant : kWallFanVariants)
        list.add(series, entry.Code + QLatin1String(variant.suffix),
            entry.Caption + QLatin1String(variant.text), TreeButton::Option);
}

// For the code "785" the top node gets "785-Z" and the EC member "785-785EC". The code comes from
// the file, so these keys change with the family's first visible record.
void addFixedFamily(NodeList& list, int groupNode, const FixedFamily& family, const QString& code)
{
    const int top
        = list.add(groupNode, code + QStringLiteral("-Z"), QLatin1String(family.text), TreeButton::CheckBox);
    for (const FamilyMember& member : family.members)
        list.add(top, code + QLatin1String(member.suffix), QLatin1String(member.text), TreeButton::CheckBox);
}

} // namespace

// Worked out at each call, so it follows a change of gDataPath.
QString SeriesFilePath()
{
    return platform::resolvePath(gDataPath, QStringLiteral("SERIES.DTA"));
}

vb::InputReader OpenSeriesFile()
{
    const QString path = SeriesFilePath();
    // Checked first so that a missing file is reported by its path; a folder of that name is
    // refused as well.
    if (!QFileInfo(path).isFile())
        throw SeriesFileError(QStringLiteral("The series file %1 was not found.")
                                  .arg(QDir::toNativeSeparators(SeriesFilePath()))
                                  .toStdString());
    return vb::InputReader(platform::readTextFile(path));
}

// Blank lines at the end do not count as a record. Testing only atEnd() would make a reading loop
// start on them and report a record cut short.
bool AtSeriesFileEnd(const vb::InputReader& file)
{
    vb::InputReader rest = file;
    while (!rest.atEnd())
        if (!rest.readLine().trimmed().isEmpty())
            return false;
    return true;
}

// The seven fields of the next record, setting the globals as they are read.
static void readRecordFields(vb::InputReader& file, SeriesRecord& record)
{
    // The order is that of the file. The first failure ends the reading, so the fields before it
    // are already set in the record and in gSeries, and the ones after it keep what they held.
    record.Code = readText(file);
    record.Name = readText(file);
    record.Certification = readWhole<int16_t>(file);
    record.Hidden = readWhole<int16_t>(file);
    gSeries.Hidden = record.Hidden;
    record.Description = readText(file);
    gSeries.Text = record.Description;
    record.HelpTopic = readWhole<int32_t>(file);
    gSeries.HelpContext = record.HelpTopic;
    record.Group = readWhole<int16_t>(file);
}

void ReadSeriesRecord(vb::InputReader& file, SeriesRecord& record)
{
    // Kept because the reader has moved on by the time a field fails, while the message must name
    // the line the record begins on.
    const vb::InputReader start = file;
    try {
        readRecordFields(file, record);
    } catch (const SeriesFileError& error) {
        // The record begins on its first line that is not blank.
        int line = start.lineNumber();
        for (vb::InputReader probe = start; !probe.atEnd() && probe.readLine().trimmed().isEmpty();)
            ++line;
        // The reader is not moved on to the next record, so a caller that catches this cannot
        // simply go on reading; ReadSeriesGroups uses readRecordWhole for that.
        throw SeriesFileError(QStringLiteral("The series record on line %1 of %2 cannot be read: %3.")
                                  .arg(line)
                                  .arg(QDir::toNativeSeparators(SeriesFilePath()), platform::ErrorText(error))
                                  .toStdString());
    }
}

// Collects the visible series by tree group, in file order within each group. A missing file still
// throws; a record that cannot be used is only added to Refused.
SeriesGroupLists ReadSeriesGroups()
{
    SeriesGroupLists lists;
    vb::InputReader file = OpenSeriesFile();
    // Must be counted while the reader stands at the start, since recordLine subtracts from it.
    const int fileLines = linesLeft(file);
    while (!AtSeriesFileEnd(file)) {
        const vb::InputReader start = file;
        SeriesRecord record;
        const QString failure = readRecordWhole(file, record);
        // One record that cannot be read costs its own series only, not the whole tree.
        auto refuse = [&](const QString& reason) {
            lists.Refused.append({ recordLine(start, fileLines), reason });
        };
        // Comes before the hidden test: after a failed read the hidden flag itself may not have
        // been read, so an unreadable record is reported even if it was meant to be hidden.
        if (!failure.isEmpty()) {
            refuse(failure);
            continue;
        }
        // Hidden records leave before the group check, so an unknown group in one of them is not
        // reported.
        if (record.Hidden != 0)
            continue;
        int group = record.Group;
        SeriesEntryKind kind = SeriesEntryKind::Series;
        // The listed values are distinct, so at most one matches and the loop needs no early exit.
        for (const SpecialGroup& special : kSpecialGroups) {
            if (special.value == record.Group) {
                group = special.group;
                kind = special.kind;
            }
        }
        // Access is asked for plain series only; wall fans and the fixed families enter the tree
        // without this test.
        if (kind == SeriesEntryKind::Series && !SeriesAccessOn(record.Code))
            continue;
        // Keeps the index below within the lists. Group 0 is accepted, but its entries get no node
        // because ProductTreeNodes stops at group 1.
        if (group < 0 || group > kLastTreeGroup) {
            refuse(QStringLiteral("group %1 is not a group of the product tree").arg(record.Group));
            continue;
        }
        lists.Groups[size_t(group)].append({ kind, captionOf(record), record.Code });
    }
    return lists;
}

QString RefusedSeriesLinesText(const SeriesGroupLists& lists)
{
    if (lists.Refused.isEmpty())
        return {};
    // Keeps the message short: with 13 refused records it names ten and ends with "and 3 more".
    constexpr int kNamed = 10;
    QStringList lines;
    for (const RefusedSeriesLine& refused :
        lists.Refused.first(std::min<qsizetype>(kNamed, lists.Refused.size())))
        lines << QStringLiteral("Line %1: %2").arg(refused.Line).arg(refused.Reason);
    if (lists.Refused.size() > kNamed)
        lines << QStringLiteral("and %1 more").arg(lists.Refused.size() - kNamed);
    // The path is filled in before the lines are joined on, so a percent sign followed by a digit
    // in a reason is not taken for a place marker.
    return QStringLiteral("These lines of %1 could not be read; their series are left out:\n")
               .arg(QDir::toNativeSeparators(SeriesFilePath()))
        + lines.join(QLatin1Char('\n'));
}

QString SeriesGroupCaption(int group)
{
    // Group 0 and numbers past the last group give an empty caption instead of reading outside the
    // table.
    if (group < 1 || group > kLastTreeGroup)
        return {};
    return QLatin1String(kGroupCaptions[group]);
}

// Each parent is added before its children, so a node's parent index always points to an earlier
// node and the list can be turned into a tree in one pass.
QList<ProductTreeNode> ProductTreeNodes(const SeriesGroupLists& groups)
{
    NodeList list;
    QSet<int> familiesMade; // SeriesEntryKind values: each fixed family once per load
    int groupNode = -1;
    // Runs from the last group down to 1, which is also the order of the nodes. Group 9 depends on
    // this direction: group 10 must have been made just before it.
    for (int group = kLastTreeGroup; group >= 1; --group) {
        // Group 9 has no node: its entries join the node made last, that of group 10.
        if (group != 9)
            groupNode = list.add(
                -1, QString::number(group) + QLatin1Char('E'), SeriesGroupCaption(group), std::nullopt, true);
        for (const SeriesEntry& entry : groups[size_t(group)]) {
            if (entry.Kind == SeriesEntryKind::Series) {
                addSeries(list, groupNode, group, entry);
            } else if (entry.Kind == SeriesEntryKind::WallFan) {
                addWallFan(list, groupNode, entry);
            } else if (!familiesMade.contains(int(entry.Kind))) {
                // Later records of the same kind add nothing, even from another place in the file,
                // so the family's keys rest on the first one alone.
                familiesMade.insert(int(entry.Kind));
                for (const FixedFamily& family : fixedFamilies())
                    if (family.kind == entry.Kind)
                        addFixedFamily(list, groupNode, family, entry.Code);
            }
        }
    }
    return list.nodes();
}
