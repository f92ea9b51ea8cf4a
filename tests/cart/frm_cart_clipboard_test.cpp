// Fan to Clipboard on the cart window: which tab acts, the box it shows, and a clipboard that
// keeps its text when nothing or nothing whole can be copied.
#include "cart_window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace testing_support;

namespace {

const QString kKept = QStringLiteral("text the user copied before");

class FrmCartClipboardTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        // Models and part numbers of our own, so that the demo catalogue's rows do not matter.
        insert(QStringLiteral("Blowers"), { { "Model", "CLIP-10" }, { "Description", "Clip test blower" } });
        insert(QStringLiteral("Motors"),
            { { "Part Number", "CLIP-M1" }, { "HP", 0.75 }, { "ODP", -1 }, { "3 Phase", -1 }, { "208", -1 },
                { "230", -1 }, { "460", -1 } });
        QGuiApplication::clipboard()->setText(kKept);
    }

    // A project whose cart holds one fan line per quantity given, each with the same motor, and
    // whose bench holds one fan; the window loaded on it showing the tab.
    frmCart* loadProject(const QList<double>& fanQuantities, int tab)
    {
        mOrder = addProject();
        int group = 0;
        for (double quantity : fanQuantities) {
            ++group;
            addLine(mOrder, group, QStringLiteral("BLOWERS"), quantity, 1000, 550, 715,
                { { "Item Name", "CLIP-10" } });
            addLine(mOrder, group, QStringLiteral("MOTORS"), quantity, 200, 110, 143,
                { { "Item Name", "3/4 HP motor" }, { "Code", "CLIP-M1" } });
        }
        frmCart* form = loadCart(mOrder);
        for (const char* type : { "BLOWERS", "OPTION" })
            insert(QStringLiteral("Group Cursor"),
                { { "Order Id", mOrder }, { "Group ID", 1 }, { "Type", type }, { "Quantity", 1 },
                    { "Item Name",
                        QLatin1String(type) == QLatin1String("BLOWERS") ? "BENCH-20" : "Bench Guard" },
                    { "Price", 300 } });
        // Only the tab matters here, not what showing it does.
        const QSignalBlocker blocker(form->ssTab);
        form->ssTab->setCurrentIndex(tab);
        return form;
    }

    int32_t mOrder = 0;
};

QString Lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST_F(FrmCartClipboardTest, CopiesTheTabsFansAndSaysHowMany)
{
    const QString oneFan = Lines({ "Quantity: 1", "Clip test blower", "3/4 HP ODP 3 Phase 208/230/460 Volts",
        "List Price: $1,200.00" });
    const QString bench
        = Lines({ "Quantity: 1", "BENCH-20", "Options/Accessories", "\tBench Guard", "List Price: $600.00" });
    struct Case {
        const char* name;
        QList<double> fans;
        int tab;
        QString text;
        QString message;
    };
    const Case cases[] = {
        { "one fan in the cart", { 1 }, kCartTab, oneFan, "Fan copied to the Clipboard" },
        { "two fans in the cart", { 1, 1 }, kCartTab,
            oneFan + "\r\n" + oneFan + Lines({ "", "Total List Price: $2,400.00" }),
            "Fans copied to the Clipboard" },
        // The count is the cart summary's number of fans, not of groups.
        { "one group of three fans", { 3 }, kCartTab,
            Lines({ "Quantity: 3", "Clip test blower", "3/4 HP ODP 3 Phase 208/230/460 Volts",
                "List Price: $3,600.00" }),
            "Fans copied to the Clipboard" },
        { "the bench fan beside two in the cart", { 1, 1 }, kWorkbenchTab, bench,
            "Fan copied to the Clipboard" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        frmCart* form = loadProject(c.fans, c.tab);
        messages().setNextAnswer(platform::ResultOk);
        form->CopyFansToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, c.message);
        EXPECT_EQ(messages().shown()[0].style, platform::MsgOk);
        EXPECT_EQ(messages().shown()[0].caption, "Zephal 13");
        form->unload();
    }
}

TEST_F(FrmCartClipboardTest, OtherTabsAndEmptyProjectsLeaveTheClipboardAlone)
{
    struct Case {
        const char* name;
        QList<double> fans;
        int tab;
    };
    const Case cases[] = {
        { "other items", { 1, 1 }, kOtherItemsTab },
        { "order", { 1, 1 }, kOrderTab },
        { "quotation", { 1, 1 }, kQuotationTab },
        { "empty cart", {}, kCartTab },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmCart* form = loadProject(c.fans, c.tab);
        form->CopyFansToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kKept);
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        form->unload();
    }
    // An empty bench.
    frmCart* form = loadProject({ 1 }, kWorkbenchTab);
    gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
    form->CopyFansToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kKept);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(FrmCartClipboardTest, AnErrorIsShownAndTheClipboardKept)
{
    frmCart* form = loadProject({ 1, 1 }, kCartTab);
    // A catalogue that cannot be read half-way through the text.
    gPriceDb->execute(QStringLiteral("alter table [Motors] rename to [Motors Away]"));
    messages().setNextAnswer(platform::ResultOk);
    form->CopyFansToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kKept);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgCritical);
    EXPECT_TRUE(messages().shown()[0].text.contains("Motors")) << messages().shown()[0].text.toStdString();
}

} // namespace
