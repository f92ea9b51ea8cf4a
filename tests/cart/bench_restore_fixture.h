#pragma once
// A cart window on a project of the demo copy with a demo model on its bench, for the tests that
// take fans back onto the workbench and tick their trees again.

#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "engine/engine_globals.h"
#include "platform/gui/product_tree.h"
#include "platform/vb_numbers.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <functional>

namespace testing_support {

// The demo model most tests put on the bench: a framed blower with a motor branch, mounting,
// discharge and rotation options, inlet guards by wheel size and drives of one make.
inline constexpr int kRbi14BlowerId = 234;
inline constexpr const char* kRbi14 = "RBI-14";

class BenchRestoreTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        mOrder = addProject();
        mForm = loadCart(mOrder);
        // No fan speed and the notice given: drives price nothing unless a test types a speed.
        mForm->txtWorkBenchRPM->clear();
        mForm->mNoRpmNoticeShown = true;
        messages().clear();
    }

    void TearDown() override
    {
        gRotationText.clear();
        {
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->setCurrentIndex(-1);
        }
        CartWindowTest::TearDown();
    }

    // The marker file that lets the tree hold user-defined items.
    void allowUserItems(bool allowed)
    {
        const QString path = gDataPath + QStringLiteral("/UserAddedItems.dat");
        if (allowed) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(path);
        }
    }

    // Chooses the series and the model on the bench as a user does; the tree is built.
    void chooseModel(const QString& series, int blowerId)
    {
        mForm->cboSeries->setCurrentIndex(mForm->cboSeries->findText(series));
        const int entry = mForm->cboList->findData(blowerId);
        ASSERT_GE(entry, 0) << series.toStdString();
        mForm->cboList->setCurrentIndex(entry);
        ASSERT_GT(gTreeItemCount, 1);
    }

    // The first tree line that passes the test; 0 when none does.
    static int lineWhere(const std::function<bool(const TreeItem&)>& test)
    {
        for (int i = 1; i <= gTreeItemCount; ++i)
            if (test(gTreeItems[size_t(i)]))
                return i;
        return 0;
    }
    static int optionLine(const char* captionPart)
    {
        return lineWhere([captionPart](const TreeItem& item) {
            return item.Category == QLatin1String("OPTION")
                && item.Caption.contains(QLatin1String(captionPart));
        });
    }

    bool nodeChecked(int line) const
    {
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        return node >= 0 && mForm->pvTree->checkState(node) == 1;
    }
    QString nodeText(int line) const
    {
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        return node >= 0 ? mForm->pvTree->text(node) : QString();
    }

    // Ticks a line and its node as the user's tick leaves them.
    void tick(int line)
    {
        ASSERT_GT(line, 0);
        gTreeItems[size_t(line)].Selected = true;
        mForm->pvTree->setCheckState(mForm->pvTree->findKey(TreeNodeKey(line)), 1);
    }

    // A bench line of the project.
    void benchLine(const QString& type, const QVariant& code, QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("Order Id"), mOrder);
        fields.insert(QStringLiteral("Type"), type);
        fields.insert(QStringLiteral("Code"), code);
        insert(QStringLiteral("Group Cursor"), fields);
    }
    void clearBenchLines()
    {
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor] where [Order Id]=?"), { mOrder });
    }

    // The project's bench lines as comparable texts, in the order written.
    QStringList benchLines() const
    {
        return PriceRowTexts(
            QStringLiteral("select [Type], [Code], [Item Name], [Price], [Quantity], [Notes], [Frame], "
                           "[Volts], [Group ID] from [Group Cursor] where [Order Id]=? order by [Order]"),
            { mOrder });
    }

    int32_t cartRowCount(int32_t group) const
    {
        return int32_t(platform::numberOf(gPriceDb->scalar(
            QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and [Group ID]=?"),
            { mOrder, group })));
    }

    // Takes the cart group onto the bench as Place on Workbench does.
    void loadGroup(int32_t group)
    {
        gOrderId = mOrder;
        gBenchGroupId = group;
        mForm->mCursorGroupId = group;
        mForm->LoadWorkbench(true);
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

// The same fixture once in inch-pound units and once in SI (the parameter: SI on).
class BenchRestoreUnitsTest : public BenchRestoreTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BenchRestoreTest::SetUp();
        gMetricUnits = GetParam();
        gImperialUnits = !GetParam();
    }
    void TearDown() override
    {
        gMetricUnits = false;
        gImperialUnits = true;
        BenchRestoreTest::TearDown();
    }

    // The tree line of a motor choice, by its category and caption (0 when there is none).
    static int motorLine(const char* category, const char* caption)
    {
        return lineWhere([category, caption](const TreeItem& item) {
            return item.Category == QLatin1String(category) && item.Caption == QLatin1String(caption);
        });
    }
};

} // namespace testing_support
