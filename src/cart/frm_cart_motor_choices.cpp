// Which motor lines of the workbench tree the catalogue can supply, and the mounting price.
//
// After a motor choice changes, the horsepower, frame and voltage lines that no admitted motor
// of the choices made so far can have are greyed and lose their button; the others get their
// button back. Nothing is ever ticked here and no line leaves the tree, so a line greyed now is
// offered again once the choices allow it. A bench filled with a fan, or whose motor branch just
// opened, is brought in step with its ticked choices at once, its ticks kept.

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/motor_query.h"
#include "cart/workbench_tree.h"
#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlRecord>
#include <array>
#include <stdexcept>

namespace {

// The horsepowers a tree offers, as the tree build stores them (1/6 as 0.167, 1/3 as 0.33).
constexpr std::array<float, 15> kStandardHps { 0.167f, 0.25f, 0.33f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f,
    5.0f, 7.5f, 10.0f, 15.0f, 20.0f, 25.0f };
// The frame lines in their order below the frame head.
constexpr std::array<int16_t, 8> kFrames { 48, 56, 143, 182, 213, 254, 284, 324 };
// The voltage lines in their order below the volts head.
constexpr std::array<int16_t, 6> kVolts { 115, 200, 208, 230, 460, 575 };

QColor labelColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

void frmCart::FollowTickedMotorChoices()
{
    // The ticked type stands for every choice below it: the run follows the ticked phase,
    // horsepower and frame down to the voltages. Without a type ticked no motor is chosen yet.
    for (int line = 1; line <= gTreeItemCount && line <= kMaxTreeLines; ++line) {
        if (gTreeItems[size_t(line)].Category != QLatin1String("Motor Type"))
            continue;
        const int node = pvTree->findKey(TreeNodeKey(line));
        if (node >= 0 && pvTree->checkState(node) == 1) {
            UpdateMotorChoices(node, true);
            return;
        }
    }
}

void frmCart::UpdateMotorChoices(int node, bool keepTicked)
{
    ProductTree& tree = *pvTree;
    if (node < 0 || tree.text(node).isEmpty())
        return;
    const int triggerLine = TreeLineOfKey(tree.key(node));
    if (triggerLine < 1 || triggerLine > kMaxTreeLines)
        return;
    const QString category = gTreeItems[triggerLine].Category;
    const bool typeTrigger = category == QLatin1String("Motor Type");
    const bool phaseTrigger = category == QLatin1String("Motor Phase");
    const bool hpTrigger = category == QLatin1String("Motor HP");
    const bool frameTrigger = category == QLatin1String("Motor Frame Size");
    if (!typeTrigger && !phaseTrigger && !hpTrigger && !frameTrigger)
        return;

    try {
        platform::SqlDatabase& db = *gPriceDb;
        const QString nodeText = tree.text(node);
        const bool typeAndPhase = !mMotorType.isEmpty() && !mMotorPhase.isEmpty();

        // The first candidate set. A phase or horsepower chosen before a type finds no motor.
        MotorCandidates set;
        if (typeTrigger) {
            set = TypeCandidates(nodeText, gIncludeSql, gExcludeSql);
        } else if (phaseTrigger) {
            if (!mMotorType.isEmpty())
                set = TypePhaseCandidates(mMotorType, nodeText, gIncludeSql, gExcludeSql);
        } else if (typeAndPhase) {
            SqlCondition frame;
            if (frameTrigger && mMotorFrame > 0)
                frame = FrameFilterSql(mMotorFrame);
            set = HpCandidates(mMotorType, mMotorPhase, mMotorHp, frame, gIncludeSql, gExcludeSql);
        }

        if (hpTrigger && gTreeMarkers.MountingLine != -1)
            PriceMotorMounting(mMotorHp);

        // A ticked phase narrows the set to the type's motors of that phase; with both ticked
        // the three-phase motors stay.
        bool phaseTicked = false;
        auto refineByPhase = [&] {
            for (int offset : { 1, 2 }) {
                if (tree.checkState(MotorTreeNode(gTreeMarkers.MotorPhaseLine + offset)) != 1)
                    continue;
                phaseTicked = true;
                if (!mMotorType.isEmpty())
                    set = TypePhaseCandidates(mMotorType,
                        offset == 1 ? QStringLiteral("1 Phase") : QStringLiteral("3 Phase"), gIncludeSql,
                        gExcludeSql);
            }
        };
        // The horsepower of the first ticked line with a button from the horsepower head on.
        auto treeHp = [&]() -> float {
            if (!phaseTicked)
                return 0;
            for (int line = gTreeMarkers.MotorHpLine; line <= gTreeMarkers.MotorVoltsLine; ++line) {
                const int n = MotorTreeNode(line);
                if (tree.buttonType(n) != TreeButton::None && tree.checkState(n) == 1)
                    return gTreeItems[line].MotorHp;
            }
            return 0;
        };
        // The frame of the ticked frame line that has its button; 0 when none.
        auto tickedFrame = [&]() -> int16_t {
            for (size_t i = 0; i < kFrames.size(); ++i) {
                const int n = MotorTreeNode(gTreeMarkers.MotorFrameLine + 1 + int(i));
                if (tree.buttonType(n) != TreeButton::None && tree.checkState(n) == 1)
                    return kFrames[i];
            }
            return 0;
        };
        const QColor enabled = labelColour(lblColourEnabled);
        const QColor disabled = labelColour(lblColourDisabled);
        auto offer = [&](int n) {
            tree.setButtonType(n, TreeButton::Option);
            tree.setForeColor(n, enabled);
        };
        // A line the fan was stored with stays ticked, even where the catalogue has no such motor
        // now: the bench shows what the user chose.
        auto kept = [&](int n) { return keepTicked && tree.checkState(n) == 1; };

        if (typeTrigger || phaseTrigger) {
            refineByPhase();
            for (float hp : kStandardHps) {
                int line = 0;
                for (int l = gTreeMarkers.MotorHpLine; l < gTreeMarkers.MotorVoltsLine; ++l) {
                    if (gTreeItems[l].MotorHp == hp) {
                        line = l;
                        break;
                    }
                }
                if (line == 0)
                    continue;
                const int n = MotorTreeNode(line);
                if (kept(n))
                    continue;
                if (HasMotor(db, set, { QStringLiteral("[HP]=?"), { MotorHpParameter(hp) } })) {
                    offer(n);
                    continue;
                }
                if (tree.buttonType(n) != TreeButton::None) {
                    tree.setCheckState(n, 0);
                    tree.setButtonType(n, TreeButton::None);
                    tree.setForeColor(n, disabled);
                    gTreeItems[line].Selected = false;
                }
                if (mMotorHp == hp)
                    mMotorHp = 0;
            }
        }

        if (typeTrigger || phaseTrigger || hpTrigger) {
            refineByPhase();
            const float hp = treeHp();
            // The frames follow the motors of the ticked horsepower; without a type or phase
            // recorded there is no such set, and the frame lines stay as they are.
            if (hp > 0 && typeAndPhase) {
                set = HpCandidates(mMotorType, mMotorPhase, hp, {}, gIncludeSql, gExcludeSql);
                for (size_t i = 0; i < kFrames.size(); ++i) {
                    const int n = MotorTreeNode(gTreeMarkers.MotorFrameLine + 1 + int(i));
                    if (kept(n))
                        continue;
                    if (HasMotor(db, set, FrameFilterSql(kFrames[i]))) {
                        offer(n);
                    } else {
                        tree.setButtonType(n, TreeButton::None);
                        tree.setCheckState(n, 0);
                        tree.setForeColor(n, disabled);
                    }
                }
            }
        }

        // Voltages: against the horsepower's motors when a phase and a horsepower are ticked,
        // else against the set the earlier stages left. When that set needs a type or phase not
        // yet recorded, the voltage lines stay as they are. A frame ticked (and still offered)
        // narrows them to the motors of that frame, as a frame choice itself does: a voltage
        // the catalogue has only in other frames would leave the motor unpriced.
        if (const float hp = treeHp(); hp > 0) {
            if (!typeAndPhase)
                return;
            set = HpCandidates(
                mMotorType, mMotorPhase, hp, FrameFilterSql(tickedFrame()), gIncludeSql, gExcludeSql);
        }
        const QString series = cboSeries->currentText();
        const bool no115 = (series == QLatin1String("VJNUB") || series == QLatin1String("VJNDB"))
            && (mMotorType == QLatin1String("TEFC") || mMotorType == QLatin1String("ODP")) && mMotorHp >= 3;
        for (size_t i = 0; i < kVolts.size(); ++i) {
            const int line = gTreeMarkers.MotorVoltsLine + 1 + int(i);
            const int n = MotorTreeNode(line);
            if (kept(n))
                continue;
            const SqlCondition criterion {
                MotorVoltsColumn(kVolts[i]) + QStringLiteral(" and not [Trivoltage]"), {}
            };
            if (!(i == 0 && no115) && HasMotor(db, set, criterion)) {
                offer(n);
                continue;
            }
            tree.setButtonType(n, TreeButton::None);
            tree.setCheckState(n, 0);
            tree.setForeColor(n, disabled);
            gTreeItems[line].Selected = false;
            if (mMotorVolts == kVolts[i])
                mMotorVolts = 0;
        }
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::PriceMountingOfTickedHp()
{
    if (gTreeMarkers.MountingLine == -1 || gTreeMarkers.MotorLine == -1)
        return;
    for (int line = gTreeMarkers.MotorHpLine + 1; line < gTreeMarkers.MotorFrameLine; ++line) {
        const TreeItem& item = gTreeItems[size_t(line)];
        if (item.Selected && item.Category == QLatin1String("Motor HP")) {
            PriceMotorMounting(item.MotorHp);
            return;
        }
    }
}

void frmCart::PriceMotorMounting(float motorHp)
{
    TreeItem& mounting = gTreeItems[gTreeMarkers.MountingLine];
    mounting.Caption = QStringLiteral("Motor and Drives Mounted");
    mounting.ListPrice = Currency();
    mounting.PartNumber.clear();
    const QString price = PriceColumn(gPriceField);
    if (price.isEmpty())
        throw std::invalid_argument(QStringLiteral("No price column \"%1\"").arg(gPriceField).toStdString());
    // The horsepower alone chooses the band; the first band found prices it.
    const double hp = MotorHpParameter(motorHp);
    const QList<QSqlRecord> bands = gPriceDb->rows(
        QStringLiteral("Select %1, [Part Number] from [Mounting] where [Minimum HP]<=? and [Maximum HP]>=? "
                       "order by rowid limit 1")
            .arg(price),
        { hp, hp });
    if (!bands.isEmpty()) {
        // A band without a price is priced 0 and still names its part.
        mounting.ListPrice = Currency::fromVariant(bands.first().value(0));
        mounting.Caption += QStringLiteral(": $") + mounting.ListPrice.toString();
        mounting.PartNumber = platform::textOf(bands.first().value(1));
    }
    pvTree->setText(MotorTreeNode(gTreeMarkers.MountingLine), mounting.Caption);
}

int frmCart::MotorTreeNode(int line) const
{
    const int node = pvTree->findKey(TreeNodeKey(line));
    if (node < 0)
        throw std::runtime_error(MissingTreeNodeText(gTreeItems, line).toStdString());
    return node;
}
