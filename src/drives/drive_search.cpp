/*
 * Finds the belt drives that fit a motor and a blower by a nested scan of text catalogues.
 * RunDriveSearch turns the window's texts into numbers and sets the minimum pulley rule, then Scan
 * walks the motor sheaves of vpdrive.dta. Each matching bore starts a new pass over fpdrive.dta,
 * and each blower bushing that fits becomes a table row in StoreDrive, with its turns, belt and
 * speed range. Order then puts the widest speed margin first. gMinPulley is shared by these steps
 * and must be set before Scan. Scan failures are thrown and end up as text in the state.
 */
#include "drives/drive_search.h"

#include "engine/centre_line.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/text_helpers.h"

#include <QSqlRecord>
#include <cmath>
#include <stdexcept>

drives::MinPulleyRule drives::gMinPulley;

void drives::ResetDriveSearch()
{
    gMinPulley = MinPulleyRule();
}

namespace drives {
namespace {

const platform::ModuleReset kReset("drives/drive_search", &ResetDriveSearch);

// Any failure of the scan; its text is what the user reads.
struct SearchFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Marked noreturn so that functions such as Load may end in a call to it without a return value
// after it.
[[noreturn]] void Fail(const QString& text)
{
    throw SearchFailure(text.toStdString());
}

// A plain decimal as the catalogue writes its numbers: sign, digits, one point, an exponent.
bool IsPlainNumber(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "3." pass while a lone "." or sign
    // does not.
    int digits = 0;
    while (i < n && text[i].isDigit())
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit())
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        int exponent = 0;
        while (i < n && text[i].isDigit())
            ++i, ++exponent;
        // An exponent letter needs digits after it: "2e-3" passes, "2e" does not.
        if (exponent == 0)
            return false;
    }
    // Anything left over refuses the text, so a fraction such as "1-3/16" is not taken for 1.
    return i == n;
}

// A catalogue file read field by field, with the place of a failure named in its message.
class CatalogueFile {
public:
    CatalogueFile(const QString& folder, const QString& name)
        : mName(name)
        , mReader(Load(folder, name))
    {
    }

    // True when only blank lines are left: the records end there.
    bool atEnd()
    {
        // Looks ahead on a copy of the reader, so a line with content is left unread for the next
        // field; only blank lines are really consumed.
        while (!mReader.atEnd()) {
            vb::InputReader probe = mReader;
            if (!probe.readLine().trimmed().isEmpty())
                return false;
            mReader.readLine();
        }
        return true;
    }

    QString text(const char* what)
    {
        ensureMore(what);
        return mReader.readText();
    }

    double number(const char* what)
    {
        ensureMore(what);
        const QString field = mReader.readText().trimmed();
        // An empty field reads as 0, as the list reader always took it; text is refused.
        if (!field.isEmpty() && !IsPlainNumber(field))
            Fail(QStringLiteral("%1: the %2 \"%3\" is not a number.")
                     .arg(mName, QString::fromLatin1(what), field));
        // By now the field is empty or a plain number, so Val cannot stop halfway through a text
        // and return a part of it.
        return vb::Val(field);
    }

    QString line(const char* what)
    {
        ensureMore(what);
        return mReader.readLine();
    }

private:
    static QString Load(const QString& folder, const QString& name)
    {
        const QString path = platform::resolvePath(folder, name);
        // Tested before reading, so a missing file gets a message with its name and folder; other
        // read errors keep their own text but become a SearchFailure too.
        if (!platform::fileExists(path))
            Fail(QStringLiteral("The drive catalogue file %1 was not found in %2.").arg(name, folder));
        try {
            return platform::readTextFile(path);
        } catch (const std::exception& e) {
            Fail(platform::ErrorText(e));
        }
    }

    // Asks the reader itself rather than atEnd() of this class, which would swallow blank lines;
    // inside a record those must stay where they are.
    void ensureMore(const char* what)
    {
        if (mReader.atEnd())
            Fail(QStringLiteral("%1 ends inside a record (the %2 is missing).")
                     .arg(mName, QString::fromLatin1(what)));
    }

    QString mName;
    vb::InputReader mReader;
};

// Largest blower sheaves for models the component table gives no limit for.
struct LargestPd {
    float pd;
    std::initializer_list<const char*> models;
};

const LargestPd kLargestPd[] = {
    { 7.75f, { "XRH-B-10", "XRH-B-12", "XRH-B-16" } },
    { 8.75f, { "XRH-B-13", "XRH-B-18" } },
    { 9.75f, { "XRH-B-15", "XRH-B-20", "XRH-B-22" } },
    { 11.35f, { "XRH-B-24", "XRH-B-27" } },
    { 8.0f, { "707", "707-2", "407" } },
    { 10.0f, { "709", "709-2", "5709-2", "5709VIB", "5709VIB2", "409", "810", "812" } },
    { 11.0f, { "710", "710-2", "5710", "5710-2", "5710VIB", "5710VIB2", "410" } },
};

struct Inputs {
    int16_t motorRpm = 1725;
    float hp = 0;
    float rpm = 0; // single, for the filters
    double rpmDouble = 0; // double, for the ordering
    float centre = 0;
    double shaft = 0; // Sd, inches
    bool metric = false;
    float threshold = 7.5f;
    QString model;
    QString motorShaft;
    QString folder;
};

struct MotorSheave {
    QString name;
    int grooves = 0;
    // Pairs of pitch diameter and turns open; StoreDrive and the speed filter rely on this order,
    // with the diameters at 0 and 2.
    float l4[4] {}; // PDmin, turns at min, PDmax, turns at max (4L)
    float b[4] {}; // the same for B and 5VX
};

struct BlowerSheave {
    QString name;
    int grooves = 0;
    float pd4l = 0;
    float pdB = 0;
};

// Speeds typed under the third option count only above 0 and below 32000, which also keeps them
// within 16 bits. "1140" gives 1140; "32000" is refused, sets rpmOtherRefused and leaves the
// search to go on with 1725, the same speed as when no option is set.
int16_t MotorRpm(const DriveSearchInputs& in, DriveSearchState& state)
{
    state.rpmOtherRefused = false;
    if (in.motorRpmOption == 1)
        return 1750;
    if (in.motorRpmOption == 2)
        return 3450;
    if (in.motorRpmOption == 3) {
        const double other = vb::Val(in.rpmOtherText);
        if (other > 0 && other < 32000)
            return vb::CInt(other);
        state.rpmOtherRefused = true;
    }
    return 1725;
}

// Looks for the component row of the selected shaft and takes two limits from it: the power from
// which the rule holds and the smallest pitch diameter then allowed. The first matching row wins.
void FindMinimumPulley(const DriveSearchInputs& in, const std::vector<ComponentRow>& rows)
{
    // The rule is a global that outlives a search, so it is switched off first; otherwise a model
    // without a matching row would keep the previous model's limits.
    gMinPulley.Applies = false;
    const QString caption = in.selectionShaftCaption.trimmed();
    if (caption.isEmpty())
        return;
    // The table writes the diameter as a fraction with an inch mark, so the caption is brought to
    // that form and compared as text.
    const QString wanted = InchesToFraction(caption) + QLatin1Char('"');
    for (const ComponentRow& row : rows) {
        if (row.shaftDia.trimmed() == wanted) {
            gMinPulley.Applies = true;
            gMinPulley.Limits[0] = vb::Sng(row.bearingHp);
            gMinPulley.Limits[1] = vb::Sng(row.pulleyPd);
            return;
        }
    }
}

// The catalogue's own limit goes first, taken from the model's first row. When it is 0 or there is
// no row, the built-in list answers, and its 0 in turn means no limit.
float PulleyLimit(const Inputs& in, const std::vector<ComponentRow>& rows)
{
    const float pulleyMax = rows.empty() ? 0.0f : vb::Sng(rows.front().pulleyMax);
    return pulleyMax > 0 ? pulleyMax : LargestBlowerPd(in.model);
}

// Reads beltref.dta from the top for each drive. A null text means the code is not listed;
// StoreDrive tests for exactly that.
QString BeltReference(const QString& folder, const QString& code)
{
    CatalogueFile refs(folder, QStringLiteral("beltref.dta"));
    refs.line("first header line");
    refs.line("second header line");
    while (!refs.atEnd()) {
        const QString belt = refs.text("belt code");
        const QString reference = refs.text("belt reference");
        if (belt.trimmed() == code)
            return reference;
    }
    return QString();
}

QString MetricBushing(const QString& folder, const QString& bushing)
{
    CatalogueFile map(folder, QStringLiteral("bushingx.dta"));
    while (!map.atEnd()) {
        const QString inch = map.text("inch bushing");
        const QString metric = map.text("metric bushing");
        if (inch.trimmed() == bushing.trimmed())
            return metric;
    }
    // An inch bushing without a metric counterpart in the file is kept as it is.
    return bushing;
}

// One drive of a motor and a blower sheave at the required speed; a drive past the table's 101
// rows only marks the table full.
void StoreDrive(const Inputs& in, DriveSearchState& state, const MotorSheave& motor, const QString& motorBore,
    const QString& motorPart, const QString& section, const BlowerSheave& blower, const QString& blowerBore,
    const QString& bushing, const QString& blowerPart)
{
    // The table holds 101 drives; the search keeps those and still orders them.
    if (state.mDriveCount >= kDriveRows) {
        // The flag also ends the scans: both file loops test it before they take the next sheave.
        state.tableFull = true;
        return;
    }
    // 5VX drives have no diameters of their own and use the B values on both sheaves.
    const float* range = section == QLatin1String("4L") ? motor.l4 : motor.b;
    const float pdMin = range[0], t0 = range[1], pdMax = range[2], t1 = range[3];
    const float pb = section == QLatin1String("4L") ? blower.pd4l : blower.pdB;
    const int16_t m = in.motorRpm;

    // Equal turns at both ends would make the step below a division by 0.
    const float turns = std::fabs(t1 - t0);
    if (turns == 0)
        Fail(QStringLiteral("vpdrive.dta: motor sheave %1 has the same turns open at both ends of its range.")
                 .arg(motor.name));
    // The sheave is adjusted in half turns, so the diameter range is split into twice as many
    // steps as there are turns. With 2.4 to 3.4 inches over 5 turns, a step is 1 / 10 = 0.1 inch.
    const float step = std::fabs(pdMax - pdMin) / (2 * turns);
    const int n = vb::CInt(2 * turns);
    int k = n;
    // Looks for the last half turn that does not exceed the required speed. At 1750 rpm with a 5
    // inch blower sheave the speeds run 840, 875, 910, 945, 980, 1015; for 1000 rpm step 5 is the
    // first above it, so k is 4. If no step goes above, k stays n, the largest diameter.
    for (int s = 1; s <= n; ++s) {
        const float pd = pdMin + s * step;
        if (in.rpm < std::floor(m * pd / pb)) {
            k = s - 1;
            break;
        }
    }
    const float pm = pdMin + k * step;
    // Each step closes the sheave by half a turn, counted from the turns at the smallest diameter:
    // from 5 turns, k = 4 leaves 5 - 2 = 3 open.
    const float open = t0 - k / 2.0f;

    // The angle below divides by the centre distance.
    if (in.centre == 0)
        Fail(QStringLiteral("The centre distance is 0: enter a centre distance above 0."));
    // The length formula needs the larger diameter first; either sheave may be the larger one.
    const double big = std::max<double>(pm, pb), small = std::min<double>(pm, pb);
    const double c = in.centre;
    const double angle = std::atan((big - small) / (2 * c)) * 180 / 3.14159;
    // Half the circumference of both sheaves, the two straight runs and a correction for their
    // slant. With 5 and 2.8 inches at a centre distance of 20: 7.8 * 1.57 + 40 + 2.2 * 0.055 =
    // about 52.37. The angle is held in degrees and turned back to radians here.
    const double length = (big + small) * 1.57 + 2 * c + (big - small) * (angle * 3.14159) / 180;
    if (!std::isfinite(length))
        Fail(QStringLiteral("The belt length of %1 with %2 cannot be worked out.")
                 .arg(motor.name, blower.name));

    auto fourL = [&] { return (std::floor(length + 0.5) + 1) * 10; };
    QString beltSection = section;
    // Each section numbers its belts differently. A length of 52.37 gives 4L530, (floor(52.87) +
    // 1) * 10; B51, floor(53.07) - 2; and 5VX510, ten times the B number.
    double number = section == QLatin1String("4L") ? fourL() : std::floor(length + 0.7) - 2;
    if (section == QLatin1String("5VX"))
        number *= 10;
    QString code = beltSection + vb::CStr(number);
    // The text for a code that beltref.dta does not list; it is replaced below when a reference is
    // found.
    QString beltText = code + QStringLiteral(" \\ none");
    // Short B belts are not stocked; the drive takes the 4L belt of the same length.
    if (section == QLatin1String("B") && number >= 18 && number <= 23) {
        beltSection = QStringLiteral("4L");
        // Worked out again from the length, not from the B number: 21.2 inches gives B19 first and
        // then 4L220.
        number = fourL();
        code = beltSection + vb::CStr(number);
    }
    const QString reference = BeltReference(in.folder, code);
    if (!reference.isNull())
        beltText = code + QStringLiteral(" \\ ") + reference;

    // The row counts only once mDriveCount is raised at the end, so a failure while it is filled,
    // as in the bushing lookup, leaves no half-filled drive in the table.
    DriveRow& row = state.mDrives[static_cast<size_t>(state.mDriveCount)];
    row[ColMotorSheave] = motor.name;
    row[ColMotorBore] = motorBore;
    row[ColMotorPart] = motorPart;
    row[ColTurnsOpen] = vb::CStrSingle(open);
    row[ColBelt] = beltText;
    row[ColBlowerSheave] = blower.name;
    row[ColBlowerBore] = blowerBore;
    row[ColBushing] = in.metric ? MetricBushing(in.folder, bushing) : bushing;
    row[ColBlowerPart] = blowerPart;
    // The speeds at the two ends of the motor sheave, cut to whole numbers by the same formula as
    // the filter in ScanBlowerSheaves, so the printed range is the one the drive was accepted on.
    // The sheaves in the example above give 840 and 1190.
    row[ColMinRpm] = vb::CStr(std::floor(m * pdMin / pb));
    row[ColMaxRpm] = vb::CStr(std::floor(m * pdMax / pb));
    ++state.mDriveCount;
}

// Reads one bushing line of fpdrive.dta into its three fields.
bool BushingFields(const QString& line, QString& bore, QString& bushing, QString& part)
{
    // Reads from this one line only, so a line with too few fields is reported instead of
    // borrowing them from the next.
    vb::InputReader fields(line);
    if (fields.atEnd())
        return false;
    bore = fields.readText();
    if (fields.atEnd())
        return false;
    bushing = fields.readText();
    if (fields.atEnd())
        return false;
    part = fields.readText();
    return true;
}

// The blower sheaves of fpdrive.dta for one motor bore entry.
void ScanBlowerSheaves(const Inputs& in, DriveSearchState& state, const std::vector<ComponentRow>& rows,
    const MotorSheave& motor, const QString& motorBore, const QString& motorPart)
{
    // The power alone picks the section: 0.75 HP still takes 4L, anything above that and below 40
    // takes B, and 40 itself takes 5VX.
    const QString section = in.hp <= 0.75f ? QStringLiteral("4L")
        : in.hp < 40                       ? QStringLiteral("B")
                                           : QStringLiteral("5VX");
    // Opened anew for each motor bore that matches, since every motor sheave has to be tried
    // against the whole list.
    CatalogueFile blowers(in.folder, QStringLiteral("fpdrive.dta"));
    blowers.text("first header field");
    blowers.text("second header field");
    const bool motorMvl = motor.name.startsWith(QLatin1String("MVL"));
    while (!blowers.atEnd() && !state.tableFull) {
        BlowerSheave blower;
        blower.name = blowers.text("blower sheave name");
        blower.grooves = static_cast<int>(blowers.number("groove count"));
        blower.pd4l = vb::Sng(blowers.number("4L pitch diameter"));
        blower.pdB = vb::Sng(blowers.number("B pitch diameter"));

        // MVL motor sheaves go only with MFAL blower sheaves, and the others only with the others:
        // the test holds when both names have their prefix or neither has.
        bool fits = blower.name.startsWith(QLatin1String("MFAL")) == motorMvl;
        if (fits && gMinPulley.Applies && in.hp >= gMinPulley.Limits[0]) {
            if (section == QLatin1String("4L") && gMinPulley.Limits[1] > blower.pd4l)
                fits = false;
            else if (section == QLatin1String("B") && gMinPulley.Limits[1] > blower.pdB)
                fits = false;
        }
        // The same belts run over both sheaves, so the groove counts must be equal.
        if (fits && blower.grooves != motor.grooves)
            fits = false;
        if (fits) {
            const float limit = PulleyLimit(in, rows);
            if (limit > 0 && blower.pd4l > limit)
                fits = false;
        }
        int minRpm = 0, maxRpm = 0;
        if (fits) {
            // A diameter of 0 is an error only for a sheave that passed the tests so far, because
            // only then is it divided by.
            const float pb = section == QLatin1String("4L") ? blower.pd4l : blower.pdB;
            if (pb == 0)
                Fail(QStringLiteral("fpdrive.dta: blower sheave %1 has a pitch diameter of 0.")
                         .arg(blower.name));
            const float* range = section == QLatin1String("4L") ? motor.l4 : motor.b;
            minRpm = static_cast<int>(std::floor(in.motorRpm * range[0] / pb));
            maxRpm = static_cast<int>(std::floor(in.motorRpm * range[2] / pb));
            // The lower end is left out and the upper one included: with a range of 840 to 1190,
            // 840 rpm is refused and 1190 accepted.
            fits = minRpm < in.rpm && in.rpm <= maxRpm;
        }

        // Read even when the sheave has already been ruled out: the file has no record marks, so
        // skipping a field would shift everything after it.
        const float maxHp = vb::Sng(blowers.number("blower sheave maximum HP"));
        blowers.number("unused field");
        const double count = blowers.number("bushing count");
        // Checked before the cast and the loop, so that a misplaced number cannot pass as a huge
        // count of lines.
        if (count < 0 || count > 1000)
            Fail(QStringLiteral("fpdrive.dta: sheave %1 lists %2 bushing lines.")
                     .arg(blower.name, vb::CStr(count)));
        for (int i = 0; i < static_cast<int>(count); ++i) {
            // Each line is read before the test that may skip it, for the same reason: the next
            // record starts right after the last one.
            const QString line = blowers.line("bushing line");
            if (!fits || state.tableFull)
                continue;
            QString bore, bushing, part;
            if (!BushingFields(line, bore, bushing, part))
                Fail(QStringLiteral(
                    "fpdrive.dta: bushing line \"%1\" of sheave %2 does not hold a bore, a bushing "
                    "and a part number.")
                         .arg(line, blower.name));
            // An exact comparison works because the shaft has been rounded to four decimals, as
            // many as the longest listed bore has. A bore that is not in the list gives -1, which
            // no real shaft equals. The sheave's maximum power is itself allowed.
            if (BoreFractionValue(bore.trimmed()) == in.shaft && in.hp <= maxHp)
                StoreDrive(in, state, motor, motorBore, motorPart, section, blower, bore, bushing, part);
        }
    }
}

// Walks the motor sheaves in file order and starts a blower scan for each bore that fits the motor
// shaft. As with the blower file, every field is read whether the sheave is used or not.
void Scan(const Inputs& in, DriveSearchState& state, const std::vector<ComponentRow>& rows)
{
    CatalogueFile motors(in.folder, QStringLiteral("vpdrive.dta"));
    motors.text("first header field");
    motors.text("second header field");
    while (!motors.atEnd() && !state.tableFull) {
        MotorSheave motor;
        motor.name = motors.text("motor sheave name");
        motor.grooves = static_cast<int>(motors.number("groove count"));
        for (float& v : motor.l4)
            v = vb::Sng(motors.number("4L range value"));
        for (float& v : motor.b)
            v = vb::Sng(motors.number("B range value"));
        const float maxHp = vb::Sng(motors.number("motor sheave maximum HP"));
        motors.number("unused field");
        const double count = motors.number("bore count");
        if (count < 0 || count > 1000)
            Fail(QStringLiteral("vpdrive.dta: sheave %1 lists %2 bores.").arg(motor.name, vb::CStr(count)));
        // Single-groove sheaves serve below the threshold, double ones from it upwards. At 7.5, a
        // 5 HP motor passes over the double sheaves and a 7.5 HP motor the single ones; sheaves
        // with other groove counts are tried at any power.
        const bool passOver
            = (motor.grooves == 1 && in.hp >= in.threshold) || (motor.grooves == 2 && in.hp < in.threshold);
        for (int i = 0; i < static_cast<int>(count); ++i) {
            const QString bore = motors.text("motor bore");
            const QString part = motors.text("motor sheave part number");
            if (passOver || state.tableFull)
                continue;
            // The motor bore is compared as text, unlike the blower bore, so the shaft must be
            // written just as the catalogue writes it.
            if (bore.trimmed() == in.motorShaft && in.hp <= maxHp)
                ScanBlowerSheaves(in, state, rows, motor, bore, part);
        }
    }
}

// The distance from the required speed to the nearer end of the range: for 840 to 1190 at 1000 rpm
// the smaller of 160 and 190, so 160.
double Margin(const DriveRow& row, double rpm)
{
    return std::min(rpm - vb::Val(row[ColMinRpm]), vb::Val(row[ColMaxRpm]) - rpm);
}

// Sorts by exchange until the widest margin stands in the first row, which mDriveIndex then points
// to. Margins of 30, 160 and 90 end as 160, 90, 30. Both loops run downwards, and the test must
// keep its direction, or the order turns round.
void Order(DriveSearchState& state, double rpm)
{
    state.mDriveIndex = 0;
    const int count = state.mDriveCount;
    for (int i = count - 1; i >= 0; --i) {
        for (int j = count - 1; j >= 1; --j) {
            auto& a = state.mDrives[static_cast<size_t>(i)];
            auto& b = state.mDrives[static_cast<size_t>(j)];
            if (std::nearbyint(Margin(a, rpm)) < Margin(b, rpm))
                for (int c = 1; c < kDriveColumns; ++c)
                    std::swap(a[static_cast<size_t>(c)], b[static_cast<size_t>(c)]);
        }
    }
}

} // namespace

double BoreFractionValue(const QString& bore)
{
    static const QList<QPair<QString, double>> bores {
        { QStringLiteral("1/2"), .5 },
        { QStringLiteral("3/4"), .75 },
        { QStringLiteral("1"), 1 },
        { QStringLiteral("1-3/16"), 1.1875 },
        { QStringLiteral("1-7/16"), 1.4375 },
        { QStringLiteral("1-1/2"), 1.5 },
        { QStringLiteral("1-11/16"), 1.6875 },
        { QStringLiteral("1-15/16"), 1.9375 },
        { QStringLiteral("2-3/16"), 2.1875 },
        { QStringLiteral("2-1/4"), 2.25 },
        { QStringLiteral("2-7/16"), 2.4375 },
        { QStringLiteral("2-11/16"), 2.6875 },
    };
    for (const auto& [text, value] : bores)
        if (text == bore)
            return value;
    // Marks a bore outside the list; the match is by exact text, so callers trim first.
    return -1;
}

float LargestBlowerPd(const QString& model)
{
    const QString key = model.trimmed();
    for (const LargestPd& entry : kLargestPd)
        for (const char* name : entry.models)
            if (key == QLatin1String(name))
                return entry.pd;
    // 0 means that no limit is known, and the blower scan then leaves out its size test.
    return 0;
}

// The power at which the scan changes from single to double motor sheaves. The listed GKDI models
// change at 1 HP; otherwise a shaft of 1.4375 inches still gives 7.5, and a thicker one, such as
// 1.5, gives 5.
float GrooveThreshold(const QString& model, double shaftInches)
{
    static const QStringList gkdi { QStringLiteral("GKDI-16"), QStringLiteral("GKDI-18"),
        QStringLiteral("GKDI-20"), QStringLiteral("GKDI-22"), QStringLiteral("GKDI-24"),
        QStringLiteral("GKDI-27") };
    if (gkdi.contains(model.trimmed()))
        return 1;
    return shaftInches > 1.4375 ? 5.0f : 7.5f;
}

std::vector<ComponentRow> CatalogueComponents(const QString& model)
{
    std::vector<ComponentRow> rows;
    // Without the database or its table the search still runs: no rows means no minimum pulley
    // rule and only the built-in size limits.
    if (!gDbfDb || !gDbfDb->hasTable(QStringLiteral("COMPON")))
        return rows;
    // The order by rowid matters, since PulleyLimit takes the first row and FindMinimumPulley the
    // first match.
    const QList<QSqlRecord> records = gDbfDb->rows(
        QStringLiteral("SELECT * FROM [COMPON] WHERE [MODEL] = ? ORDER BY rowid"), { model.trimmed() });
    auto number = [](const QSqlRecord& r, const char* field) {
        const int at = r.indexOf(QString::fromLatin1(field));
        // A missing or Null field counts as 0, which PulleyLimit reads as no limit given.
        return at < 0 || r.isNull(at) ? 0.0 : vb::Val(r.value(at).toString());
    };
    for (const QSqlRecord& r : records) {
        ComponentRow row;
        row.model = r.value(QStringLiteral("MODEL")).toString();
        row.shaftDia = r.value(QStringLiteral("SHAFTDIA")).toString();
        row.bearingHp = number(r, "BEARINGHP");
        row.pulleyPd = number(r, "PULLEYPD");
        row.pulleyMax = number(r, "PULLEYMAX");
        rows.push_back(row);
    }
    return rows;
}

// Works without showing anything, so it can be called where no message box is wanted; SearchDrives
// adds the message.
bool RunDriveSearch(const DriveSearchInputs& in, DriveSearchState& state, const ComponentSource& components)
{
    // All rows are emptied, not only the counted ones, so nothing from an earlier and longer
    // result remains behind the new drives.
    for (DriveRow& row : state.mDrives)
        row.fill(QString());
    state.mDriveCount = 0;
    state.tableFull = false;
    state.failure.clear();

    Inputs inputs;
    inputs.motorRpm = MotorRpm(in, state);
    state.mMotorRpm = inputs.motorRpm;
    inputs.hp = vb::Sng(vb::Val(in.hpText));
    inputs.rpm = vb::Sng(vb::Val(in.rpmText));
    inputs.rpmDouble = vb::Val(in.rpmText);
    inputs.centre = vb::Sng(vb::Val(in.centreDistanceText));
    inputs.model = in.model.trimmed();
    inputs.motorShaft = in.motorShaft.trimmed();
    inputs.folder = in.dataPath.isEmpty() ? gDataPath : in.dataPath;

    try {
        // The source of component rows is optional; an empty one gives no rows.
        const std::vector<ComponentRow> rows
            = components ? components(inputs.model) : std::vector<ComponentRow>();
        FindMinimumPulley(in, rows);

        const double shaft = vb::Val(in.shaftText);
        // A shaft above 5 is taken as millimetres, anything up to 5 as inches: "30" is metric,
        // "1.4375" is not. A metric size is turned into its inch size and switches the bushings to
        // their metric names.
        if (shaft > 5) {
            // From 32767.5 on, rounding would leave the 16-bit range of CInt.
            if (shaft >= 32767.5)
                Fail(QStringLiteral("The blower shaft %1 mm is out of range.").arg(in.shaftText.trimmed()));
            inputs.metric = true;
            inputs.shaft = vb::Val(ShaftSizeText(vb::CInt(shaft)));
        } else {
            inputs.shaft = shaft;
        }
        // Rounded before the threshold and the scan use it, so that both see the same value and
        // the exact comparison of bores can succeed.
        inputs.shaft = vb::Round(inputs.shaft, 4);
        inputs.threshold = GrooveThreshold(inputs.model, inputs.shaft);

        Scan(inputs, state, rows);
    } catch (const std::exception& e) {
        // Drives stored before the failure stay in the state, unsorted, so the result must be
        // checked before the table is used.
        state.failure = platform::ErrorText(e);
        return false;
    }
    // Uses the speed in double precision; the filters worked with the single one.
    Order(state, inputs.rpmDouble);
    return true;
}

int SheaveBelts(const QString& sheave)
{
    // The count is the number before the belt section's letter; a name that starts with a
    // letter, or a number with no letter after it, names a single groove.
    const QString name = sheave.trimmed();
    qsizetype digits = 0;
    while (digits < name.size() && name[digits].isDigit())
        ++digits;
    // "2BK72" goes on to give 2 belts, while "MVL" and a bare "12" stop here with 1.
    if (digits == 0 || digits == name.size() || !name[digits].isLetter())
        return 1;
    const int grooves = name.left(digits).toInt();
    // A count of 0 or 1, and a number too long for toInt, which then returns 0, all come out as
    // one belt.
    return grooves >= 2 ? grooves : 1;
}

QString BeltCountMark(const QString& sheave)
{
    const int belts = SheaveBelts(sheave);
    // "2BK72" gives " (2)" behind the belt; a single belt gets no mark.
    return belts > 1 ? QStringLiteral(" (%1)").arg(belts) : QString();
}

bool SearchDrives(const DriveSearchInputs& in, DriveSearchState& state, const ComponentSource& components)
{
    if (RunDriveSearch(in, state, components))
        return true;
    platform::MsgBox(state.failure, platform::MsgOk);
    return false;
}

} // namespace drives
