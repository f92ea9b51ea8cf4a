#pragma once
// The motor branch of a workbench tree made by hand on the cart window, a small [Motors] and
// [Mounting] of our own, and a user's tick on a motor line with the runs that follow it.

#include "cart/cart_services.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/gui/product_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <initializer_list>

namespace testing_support {

// A model's motor branch: the horsepower range it offers, those that cannot be mounted, and
// whether it has the mounting line.
struct MotorBranchShape {
    float minHp = 0.167f;
    float maxHp = 25.0f;
    QList<float> notMounted;
    bool mounting = true;
    // The roof exhausters offer three motor types only.
    bool threeTypes = false;
};

// A [Motors] row of the fixture catalogue.
struct FixtureMotor {
    const char* part;
    double hp;
    const char* type;
    int phase; // 1 or 3
    const char* frame;
    const char* voltage; // the caption text of the row
    QList<int> volts; // the single voltages it runs on
    bool trivoltage = false;
    int rpm = 1750;
    double usPrice = 100;
    bool premium = false;
    const char* include = "STD_";
    const char* exclude = "";
};

class MotorBenchTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        form = loadCart(addProject());
        // No fan speed and the notice already given: the drive pricing prices nothing.
        form->txtWorkBenchRPM->clear();
        form->mNoRpmNoticeShown = true;
        gIncludeSql = OptionFilterSql(QStringLiteral("Include"), QString());
        gExcludeSql = SqlCondition();
        messages().clear();
    }

    // Replaces the demo motors with these.
    void setMotors(std::initializer_list<FixtureMotor> motors)
    {
        gPriceDb->execute(QStringLiteral("delete from [Motors]"));
        for (const FixtureMotor& m : motors) {
            QVariantMap row { { "Part Number", m.part }, { "HP", m.hp }, { "Frame", m.frame },
                { "Voltage", m.voltage }, { "Trivoltage", platform::jetBool(m.trivoltage) },
                { "1 Phase", platform::jetBool(m.phase == 1) },
                { "3 Phase", platform::jetBool(m.phase == 3) },
                { "1200 RPM", platform::jetBool(m.rpm == 1200) },
                { "3450 RPM", platform::jetBool(m.rpm == 3450) }, { "Include", m.include },
                { "Exclude", m.exclude }, { "US Price", m.usPrice }, { "Canada Price", m.usPrice * 1.33 } };
            for (const char* type :
                { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" })
                row.insert(
                    QLatin1String(type), platform::jetBool(QLatin1String(type) == QLatin1String(m.type)));
            if (m.premium)
                row.insert(QStringLiteral("Premium Efficiency"), -1);
            for (int v : { 115, 200, 208, 230, 460, 575 })
                row.insert(QString::number(v), platform::jetBool(m.volts.contains(v)));
            insert(QStringLiteral("Motors"), row);
        }
    }

    // Replaces the mounting bands; a null price is a band without one.
    void setMountingBands(std::initializer_list<std::tuple<double, double, QVariant, const char*>> bands)
    {
        gPriceDb->execute(QStringLiteral("delete from [Mounting]"));
        for (const auto& [lo, hi, price, part] : bands)
            insert(QStringLiteral("Mounting"),
                { { "Minimum HP", lo }, { "Maximum HP", hi }, { "US Price", price },
                    { "Canada Price", price }, { "Part Number", part } });
    }

    void setSeriesText(const QString& series)
    {
        const QSignalBlocker blocker(form->cboSeries);
        form->cboSeries->clear();
        form->cboSeries->addItem(series);
        form->cboSeries->setCurrentIndex(0);
    }

    // The blower line and the motor branch as the tree build makes them, and their nodes.
    void buildMotorBranch(const MotorBranchShape& shape = {})
    {
        ClearTreeItems();
        int16_t n = 0;
        auto add
            = [&n](const char* category, const QString& caption, int level, TreeButton box) -> TreeItem& {
            TreeItem& item = AppendTreeLine(n);
            item.Category = QLatin1String(category);
            item.Caption = caption;
            item.Level = int16_t(level);
            item.HasCheckBox = box == TreeButton::CheckBox;
            item.HasRadioButton = box == TreeButton::Option;
            item.Selectable = box != TreeButton::None;
            item.InTree = true;
            return item;
        };
        add("BLOWER", QStringLiteral("Bench fan:  $1,000.00"), 0, TreeButton::None);
        gTreeMarkers.MotorLine = n + 1;
        add("Motor/Drives", QStringLiteral("Motor/Drives"), 1, TreeButton::CheckBox);
        gTreeMarkers.MotorTypeLine = n + 1;
        add("Motor Type", QStringLiteral("Motor Type"), 2, TreeButton::None);
        QStringList types { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" };
        if (shape.threeTypes)
            types = { "ODP", "TEFC", "Premium Efficiency" };
        for (const QString& type : types)
            add("Motor Type", type, 3, TreeButton::Option).MotorType = type;
        gTreeMarkers.MotorPhaseLine = n + 1;
        add("Motor Phase", QStringLiteral("Motor Phase"), 2, TreeButton::None);
        for (const char* phase : { "1 Phase", "3 Phase" })
            add("Motor Phase", QLatin1String(phase), 3, TreeButton::Option).PhaseText = QLatin1String(phase);
        gTreeMarkers.MotorHpLine = n + 1;
        add("Motor HP", QStringLiteral("Motor HP"), 2, TreeButton::None);
        const std::pair<float, const char*> hps[]
            = { { 0.167f, "1/6" }, { 0.25f, "1/4" }, { 0.33f, "1/3" }, { 0.5f, "1/2" }, { 0.75f, "3/4" },
                  { 1.0f, "1" }, { 1.5f, "1 1/2" }, { 2.0f, "2" }, { 3.0f, "3" }, { 5.0f, "5" },
                  { 7.5f, "7 1/2" }, { 10.0f, "10" }, { 15.0f, "15" }, { 20.0f, "20" }, { 25.0f, "25" } };
        for (const auto& [hp, text] : hps) {
            if (hp < shape.minHp || hp > shape.maxHp)
                continue;
            TreeItem& item
                = add("Motor HP", QLatin1String(text) + QStringLiteral(" HP"), 3, TreeButton::Option);
            item.MotorHp = hp;
            item.MountingAllowed = shape.mounting && !shape.notMounted.contains(hp);
        }
        gTreeMarkers.MotorFrameLine = n + 1;
        add("Motor Frame Size", QStringLiteral("Motor Frame Size"), 2, TreeButton::None);
        const std::pair<int, const char*> frames[]
            = { { 48, "48" }, { 56, "56" }, { 143, "143/145" }, { 182, "182/184" }, { 213, "213/215" },
                  { 254, "254/256" }, { 284, "284/286" }, { 324, "324/326" } };
        for (const auto& [frame, text] : frames)
            add("Motor Frame Size", QLatin1String(text), 3, TreeButton::Option).Frame = int16_t(frame);
        gTreeMarkers.MotorVoltsLine = n + 1;
        add("Motor Volts", QStringLiteral("Motor Volts"), 2, TreeButton::None);
        for (int volts : { 115, 200, 208, 230, 460, 575 })
            add("Motor Volts", QString::number(volts), 3, TreeButton::Option).Volts = int16_t(volts);
        gTreeMarkers.MotorRpmLine = n + 1;
        add("Motor RPM", QStringLiteral("Motor RPM"), 2, TreeButton::None);
        for (int rpm : { 1750, 3450, 1200 })
            add("Motor RPM", QString::number(rpm), 3, TreeButton::Option).Rpm = int16_t(rpm);
        gTreeMarkers.LastMotorLine = n;
        gTreeMarkers.MountingLine = -1;
        if (shape.mounting) {
            gTreeMarkers.MountingLine = n + 1;
            add("MOUNTING", QStringLiteral("Motor and Drives Mounted"), 1, TreeButton::CheckBox);
        }
        gTreeItemCount = n;
        CreateTreeNodes(*form->pvTree);
        // A colour neither offered nor greyed lines have, so that a line left alone tells.
        for (int line = gTreeMarkers.MotorLine; line <= gTreeMarkers.LastMotorLine; ++line)
            form->pvTree->setForeColor(node(line), kAsBuilt);
    }
    static inline const QColor kAsBuilt = QColor(Qt::darkCyan);

    // The line of a motor choice by its group and caption as built; 0 when there is none.
    static int lineOf(const char* category, const QString& caption)
    {
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[line].Category == QLatin1String(category) && gTreeItems[line].Level == 3
                && (gTreeItems[line].MotorType == caption || gTreeItems[line].PhaseText == caption
                    || gTreeItems[line].Caption == caption))
                return line;
        return 0;
    }
    static int hpLine(float hp)
    {
        for (int line = gTreeMarkers.MotorHpLine + 1; line < gTreeMarkers.MotorFrameLine; ++line)
            if (gTreeItems[line].MotorHp == hp)
                return line;
        return 0;
    }
    static int frameLine(int frame)
    {
        for (int line = gTreeMarkers.MotorFrameLine + 1; line < gTreeMarkers.MotorVoltsLine; ++line)
            if (gTreeItems[line].Frame == frame)
                return line;
        return 0;
    }
    static int voltsLine(int volts)
    {
        for (int line = gTreeMarkers.MotorVoltsLine + 1; line < gTreeMarkers.MotorRpmLine; ++line)
            if (gTreeItems[line].Volts == volts)
                return line;
        return 0;
    }
    static int rpmLine(int rpm)
    {
        for (int line = gTreeMarkers.MotorRpmLine + 1; line <= gTreeMarkers.LastMotorLine; ++line)
            if (gTreeItems[line].Rpm == rpm)
                return line;
        return 0;
    }

    int node(int line) const { return form->pvTree->findKey(TreeNodeKey(line)); }

    // Ticks a line as the check rules do (its group's other lines lose their tick), without the
    // runs that follow.
    void setTicked(int line, bool ticked = true)
    {
        ASSERT_GT(line, 0);
        TreeItem& item = gTreeItems[line];
        if (ticked && item.HasRadioButton) {
            for (int other = 1; other <= gTreeItemCount; ++other) {
                if (other != line && gTreeItems[other].Category == item.Category
                    && gTreeItems[other].Level == 3) {
                    gTreeItems[other].Selected = false;
                    form->pvTree->setCheckState(node(other), 0);
                }
            }
        }
        item.Selected = ticked;
        form->pvTree->setCheckState(node(line), ticked ? 1 : 0);
    }

    // The user's tick on a motor line: the motor status, the choices the tick leaves, and the
    // status again, as the check rules run them.
    void tick(int line, bool ticked = true)
    {
        setTicked(line, ticked);
        form->UpdateMotorStatus();
        form->UpdateMotorChoices(node(line));
        form->UpdateMotorStatus();
    }

    // Ticks the Motor/Drives line and a complete choice, one tick after the other.
    void chooseMotor(const char* type, const char* phase, float hp, int frame, int volts, int rpm = 0)
    {
        tick(gTreeMarkers.MotorLine);
        tick(lineOf("Motor Type", QLatin1String(type)));
        tick(lineOf("Motor Phase", QLatin1String(phase)));
        tick(hpLine(hp));
        if (frame)
            tick(frameLine(frame));
        if (volts)
            tick(voltsLine(volts));
        if (rpm)
            tick(rpmLine(rpm));
    }

    bool offered(int line) const
    {
        const int n = node(line);
        return form->pvTree->buttonType(n) == TreeButton::Option
            && form->pvTree->foreColor(n) == form->lblColourEnabled->palette().color(QPalette::WindowText);
    }
    bool withdrawn(int line) const
    {
        const int n = node(line);
        return form->pvTree->buttonType(n) == TreeButton::None && form->pvTree->checkState(n) == 0
            && form->pvTree->foreColor(n) == form->lblColourDisabled->palette().color(QPalette::WindowText);
    }

    frmCart* form = nullptr;
};

} // namespace testing_support
