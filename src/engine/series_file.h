#pragma once
// The series file SERIES.DTA of the data folder and the product tree made from it.
//
// SERIES.DTA holds one record per series, seven fields read as Input # reads them: code, name,
// certification flag, hidden flag, description, help topic and group. The product tree, the
// blower selection's and the drive selection's series lists and the stock window all read the
// same records. The group field places a series under one of the tree's application groups
// (1 to 13, 0 for none) or, with one of the special values, makes a wall fan with its six
// accessory variants or one of the fixed duct, roof and supply families.
//
// The tree itself is a window's control; here it is worked out as a list of nodes in the order
// of their creation, which is the order the blower selection walks and numbers them by.

#include "platform/tree_button.h"
#include "platform/vb_numbers.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Fields 4, 5 and 6 of the SERIES.DTA record read last, by whichever reader, each set as its
// field is read; all empty before the first read.
struct LastSeriesFields {
    int16_t Hidden = 0;
    QString Text;
    int32_t HelpContext = 0;
};
extern LastSeriesFields gSeries;
// Empties them, as at program start.
void ResetSeriesFile();

struct SeriesRecord {
    QString Code;
    QString Name; // read, and used by no reader
    int16_t Certification = 0; // 0 AMCA sound and air, 1 air only, any other value none
    int16_t Hidden = 0; // non-zero: the series is listed nowhere
    QString Description; // shown after the code and " - "
    int32_t HelpTopic = 0;
    int16_t Group = 0; // 0 to 13, or a special value (44, 55, 66, 77, 785, 5785, 485, 385, 985, 285)
};

// A failure of reading the series file, with the text the error box shows: the file that was
// not found, or the record's line and what is wrong with it.
class SeriesFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// gDataPath/SERIES.DTA, found without regard to letter case.
QString SeriesFilePath();
// The whole file, positioned at its first record. Throws SeriesFileError ("The series file ...
// was not found.") when there is no such file, std::runtime_error when it cannot be read.
vb::InputReader OpenSeriesFile();
// True when nothing but blanks and line ends is left: a blank last line holds no record.
bool AtSeriesFileEnd(const vb::InputReader& file);
// Reads the next record's seven fields, setting gSeries.Hidden, gSeries.Text and
// gSeries.HelpContext as their fields are read. Throws SeriesFileError naming the record's line
// for a record cut short by the end of the file and for a number its field cannot hold (16-bit
// fields, a 32-bit help topic; halves to even as Input # converts).
void ReadSeriesRecord(vb::InputReader& file, SeriesRecord& record);

// What a listed record becomes in the tree.
enum class SeriesEntryKind {
    Series, // a plain series node
    WallFan, // a series node and its six accessory variants
    DuctBlowers785, // the fixed families, made once per load by their first record
    InsulatedDuctBlowers5785,
    RoofExhausters485,
    SupplyRkr,
    SupplyRke,
    Supply285,
};

struct SeriesEntry {
    SeriesEntryKind Kind = SeriesEntryKind::Series;
    QString Caption; // code, " - " and description ("BLQ" joins them without anything between)
    QString Code;
};

inline constexpr int kLastTreeGroup = 13;

// A record of the series file that the reader could not take: the line it begins on (from 1)
// and what is wrong with it ("the record ends before its last field", "the number 40000 does not
// fit its field", "group 14 is not a group of the product tree").
struct RefusedSeriesLine {
    int Line = 0;
    QString Reason;
};

// The listed entries of groups 0 to 13 in the order of the file (group 0 is listed, never
// shown), as many as the file has, and the records left out because they could not be read.
struct SeriesGroupLists {
    std::array<QList<SeriesEntry>, kLastTreeGroup + 1> Groups;
    QList<RefusedSeriesLine> Refused;

    const QList<SeriesEntry>& operator[](size_t group) const { return Groups[group]; }
};

// Reads the whole series file into its groups. Hidden records are skipped, and so are plain
// series whose visibility switch (SeriesAccessGroup) was off at the last ReadSeriesAccess;
// a skipped record takes no place in its group. A maker's group holds any number of series. A
// record that cannot be read (a number its field cannot hold, a group field outside 0 to 13 that
// is no special value, a record cut short by the end of the file) is left out and named in
// Refused; the records around it are read as ever. Throws SeriesFileError when there is no file,
// std::runtime_error when it cannot be read.
SeriesGroupLists ReadSeriesGroups();

// The error box's text for the records left out of a reading, naming the file and each line
// (the first ten, then how many more); empty when none was.
QString RefusedSeriesLinesText(const SeriesGroupLists& lists);

// The caption of a group's node ("Indoor - Ducted" ... "Air Circulation"; group 9 has one
// although no node is made for it).
QString SeriesGroupCaption(int group);

struct ProductTreeNode {
    int Parent = -1; // position of the parent in the list; -1 for a top-level node
    QString Key; // unique; empty when the key it was to have is another node's already
    QString Text;
    std::optional<TreeButton> Button; // none given: the node keeps the tree's default
    bool Group = false; // an application group: green bold text
};

// The nodes of the product tree in the order of their creation: the groups from 13 down to 1
// (group 9's entries under the node of group 10, "Inline Fans"), each followed by its entries.
// A plain series is keyed by its code ("8E"/"10E" and the code in groups 8 and 10); a key that
// is taken already becomes the code & "@", then code & "@@", and so on.
QList<ProductTreeNode> ProductTreeNodes(const SeriesGroupLists& groups);
