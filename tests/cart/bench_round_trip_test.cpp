// Round trips of bench fans on demo models: the bench lines stored, the tree ticked again from
// them and stored once more give the same lines; a fan placed in the cart, taken back onto the
// bench and placed again gives the same cart rows under the same group.

#include "bench_restore_fixture.h"

#include <QLineEdit>
#include <QSqlRecord>

using testing_support::BenchRestoreTest;
using testing_support::kRbi14BlowerId;
using testing_support::messages;

namespace {

// Sends each configuration in the list through a full cycle and compares the rows before and after
// as plain text. configure() puts the fan on the bench, ticks its lines, prices the motor and
// mounting, and stores the result in [Group Cursor]. One test then rebuilds the tree and restores
// it from those lines; the other goes through the cart and back. The configurations share one
// window and one project, so the lists are reset and the cart rows deleted between them.
struct Configuration {
    const char* name;
    const char* series;
    int blowerId;
    QStringList options; // captions of option lines ticked
    bool motor; // 1 HP TEFC single-phase 230 V, frame 143, mounted
    bool userItem;
};

const QList<Configuration>& Configurations()
{
    // The options are parts of captions and have to occur in the tree of their model, since the
    // first line containing the text is ticked.
    static const QList<Configuration> configurations {
        { "bare RBI", "RBI", kRbi14BlowerId, {}, false, false },
        { "RBI with options", "RBI", kRbi14BlowerId, { "Inlet Guard", "Access Door", "Discharge Position" },
            false, false },
        { "RBI with motor and user item", "RBI", kRbi14BlowerId, { "Belt Guard" }, true, true },
        { "385 with motor", "385", 227, { "Discharge Position" }, true, false },
    };
    return configurations;
}

class BenchRoundTripTest : public BenchRestoreTest {
protected:
    void configure(const Configuration& c)
    {
        // This comes before the model is chosen, because the tree built then depends on the marker
        // file.
        allowUserItems(c.userItem);
        {
            // Three configurations in a row use the same model. Without going back to -1, choosing
            // it again would change no index, send no signal and build no tree. The blockers keep
            // the reset itself silent.
            const QSignalBlocker quietSeries(mForm->cboSeries);
            const QSignalBlocker quietList(mForm->cboList);
            mForm->cboSeries->setCurrentIndex(-1);
            mForm->cboList->setCurrentIndex(-1);
        }
        mForm->mLastSeriesText.clear();
        chooseModel(QString::fromLatin1(c.series), c.blowerId);
        // Set only after the tree is built, so that the ticked discharge line has a position to
        // store.
        gRotationText = QStringLiteral("Top Horizontal");
        for (const QString& option : c.options)
            tick(optionLine(option.toLatin1().constData()));
        if (c.motor) {
            const auto motorLine = [](const char* category, const char* caption) {
                return lineWhere([category, caption](const TreeItem& item) {
                    return item.Category == QLatin1String(category) && item.Caption == QLatin1String(caption);
                });
            };
            tick(gTreeMarkers.MotorLine);
            tick(motorLine("Motor Type", "TEFC"));
            tick(motorLine("Motor Phase", "1 Phase"));
            tick(motorLine("Motor HP", "1 HP"));
            tick(motorLine("Motor Frame Size", "143/145"));
            tick(motorLine("Motor Volts", "230"));
            tick(motorLine("Motor RPM", "1750"));
            // The mounting is ticked only on a model whose tree has such a line; otherwise the
            // marker is not positive.
            if (gTreeMarkers.MountingLine > 0)
                tick(gTreeMarkers.MountingLine);
        }
        if (c.userItem) {
            // The item is added to the array alone, without a node in the tree control. The slot
            // is cleared first because it may hold values from an earlier tree.
            const int n = ++gTreeItemCount;
            TreeItem& user = gTreeItems[size_t(n)];
            user = TreeItem();
            user.Level = 1;
            user.UserOptionLine = true;
            user.Selected = true;
            user.UserQty = 2;
            user.UserPrice = Currency::fromDouble(40);
            user.UserName = QStringLiteral("Curb adapter");
            user.UserCode = QStringLiteral("CA-1");
        }
        // The order matters: the motor status is brought up to date from the ticks, then the
        // mounting is priced for the ticked horsepower, and only then are the lines stored.
        mForm->UpdateMotorStatus();
        if (c.motor)
            mForm->PriceMountingOfTickedHp();
        mForm->StoreBenchToGroupCursor();
    }

    QStringList cartRows(int32_t group) const
    {
        QStringList lines;
        // Rows are sorted by their detail number, but the number is not compared, as rows placed a
        // second time are new ones.
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "select [Type], [Code], [Item Name], [Price], [Cost], [Quote], [Quantity], [Notes], "
                     "[Frame], [Tag] from [Order Details] where [Order ID]=? and [Group ID]=? "
                     "order by [Order Detail ID]"),
                 { mOrder, group })) {
            QStringList fields;
            for (int c = 0; c < row.count(); ++c)
                fields << platform::textOf(row.value(c));
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }
};

TEST_F(BenchRoundTripTest, StoreRestoreStoreKeepsTheLines)
{
    for (const Configuration& c : Configurations()) {
        configure(c);
        const QStringList stored = benchLines();
        ASSERT_FALSE(stored.isEmpty()) << c.name;

        // The rebuild drops the ticks, so whatever the second store writes must have come from the
        // bench lines.
        mForm->PVLoadProducts2(mForm->pvTree, true);
        mForm->RestoreBenchFromGroupCursor();
        mForm->StoreBenchToGroupCursor();

        EXPECT_EQ(benchLines(), stored) << c.name;
        EXPECT_TRUE(messages().unexpected().isEmpty()) << c.name;
        messages().clear();
    }
}

TEST_F(BenchRoundTripTest, BenchCartBenchCartKeepsTheGroup)
{
    for (const Configuration& c : Configurations()) {
        configure(c);
        mForm->txtTag->setText(QStringLiteral("EF-7"));
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart()) << c.name;
        const int32_t group = gBenchGroupId;
        const QStringList placed = cartRows(group);
        ASSERT_FALSE(placed.isEmpty()) << c.name;

        loadGroup(group);
        ASSERT_TRUE(mForm->BenchHasFan()) << c.name;
        EXPECT_EQ(cartRowCount(group), 0) << c.name;
        // The global is emptied again before the second placing. If the old group number comes
        // back, it was kept by the window and is not a leftover here.
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart()) << c.name;

        EXPECT_EQ(gBenchGroupId, group) << c.name;
        EXPECT_EQ(cartRows(group), placed) << c.name;
        // Every line of these fans has its price; the discharge position, which the price list
        // gives at 0, asks for no factory pricing.
        EXPECT_EQ(messages().shownTexts(), QStringList()) << c.name;
        messages().clear();
        // The next configuration starts with an empty cart.
        gPriceDb->execute(QStringLiteral("delete from [Order Details] where [Order ID]=?"), { mOrder });
    }
}

} // namespace
