// Every fan of the demo projects comes back onto the workbench with the whole motor choice it was
// sold with, and placed back unchanged it is the same set of cart rows it was: every part, option,
// price, duty figure and text, in inch-pound and SI units.
#include "cart/cart_totals.h"
#include "cart/workbench_items.h"
#include "cart_window_fixture.h"
#include "demodata/order_output_projects.h"
#include "demodata/order_projects.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"
#include "selection/frm_model_notes.h"
#include "shell/money.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTimer>

#include <algorithm>

namespace {

using namespace testing_support;

class DemoProjectsOnTheBench : public CartWindowTest { };

TEST_F(DemoProjectsOnTheBench, EachBeltDriveFanRestoresItsMotorChoice)
{
    const QList<QSqlRecord> fans = gPriceDb->rows(QStringLiteral(
        "select d.[Order ID], d.[Group ID], d.[Item Name] from [Order Details] d join [Orders] o on "
        "o.[Order ID]=d.[Order ID] where d.[Type]='MOTORS' and not o.[System] order by d.[Order ID], "
        "d.[Group ID]"));
    ASSERT_GE(fans.size(), 5);
    for (const QSqlRecord& fan : fans) {
        const int32_t order = fan.value(0).toInt();
        const int32_t group = fan.value(1).toInt();
        SCOPED_TRACE(QStringLiteral("order %1 group %2: %3")
                         .arg(order)
                         .arg(group)
                         .arg(fan.value(2).toString())
                         .toStdString());
        frmCart* form = loadCart(order);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group));
        form->cmdEdit_Click();
        EXPECT_TRUE(form->mMotorSelected);
        EXPECT_FALSE(form->mMotorPartNumber.isEmpty());
        int checkedVolts = 0;
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[line].Category == QLatin1String("Motor Volts") && gTreeItems[line].Selected)
                ++checkedVolts;
        EXPECT_EQ(checkedVolts, 1);
        // Dropped again without a question: the fan is still in the database's bench lines only.
        form->cboList->setCurrentIndex(-1);
        messages().clear();
        form->unload();
        messages().clear();
    }
}

// Columns that placing a fan in the cart writes afresh on a new row, whatever the kept line held:
// - [Order Detail ID]: the placed line is a new row of the table;
// - [Report Order]: the numbering the printed report gave the line; a placed line has none until
//   the report numbers the cart again;
// - [Cost] (in the comparison below): the bench prices every line again from its list price and
//   the project's multiplier, so a unit cost typed over in the cart grid gives way to that cost;
//   the quote already is the computed cost's.
// Every other column, the submittal's [Hide Drives] and [Hide Motor] among them, is kept.

class DemoProjectRoundTrip : public CartWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gMetricUnits = GetParam();
        gImperialUnits = !GetParam();
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        messages().clear();
    }
    void TearDown() override
    {
        gMetricUnits = false;
        gImperialUnits = true;
        CartWindowTest::TearDown();
    }

    // Every row of the group, each as the whole set of its columns, sorted so that two sets
    // compare whatever order the rows were written in. The columns written afresh read as a new
    // row holds them.
    static QStringList groupRows(int32_t order, int32_t group)
    {
        const float multiplier = float(gPriceDb
                                           ->scalar(QStringLiteral("select [Multiplier] from [Orders] where "
                                                                   "[Order ID]=?"),
                                               { order })
                                           .toDouble())
            / 100.0f;
        QStringList rows;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select * from [Order Details] where [Order ID]=? and [Group ID]=?"),
                 { order, group })) {
            QStringList fields;
            for (int c = 0; c < row.count(); ++c) {
                const QString column = row.fieldName(c);
                if (column == QLatin1String("Order Detail ID"))
                    continue;
                QString value = platform::textOf(row.value(c));
                if (column == QLatin1String("Report Order"))
                    value.clear();
                else if (column == QLatin1String("Cost"))
                    value = platform::textOf(
                        RoundToCents(Currency::fromDouble(
                                         Currency::fromVariant(row.value(QStringLiteral("Price"))).toDouble()
                                         * double(multiplier)))
                            .toDouble());
                fields << column + QLatin1Char('=') + value;
            }
            rows << fields.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }

    // The rows lost and added, each with only the columns in which it differs from the row of the
    // same type and code on the other side.
    static QString difference(const QStringList& before, const QStringList& after)
    {
        auto key = [](const QString& row) { return row.section(QLatin1Char('|'), 2, 4); };
        auto shown = [&key](const QString& row, const QStringList& other) {
            for (const QString& o : other) {
                if (key(o) != key(row))
                    continue;
                const QStringList mine = row.split(QLatin1Char('|'));
                const QStringList theirs = o.split(QLatin1Char('|'));
                QStringList changed;
                for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i)
                    if (mine[i] != theirs[i])
                        changed << mine[i];
                return key(row) + QStringLiteral(": ") + changed.join(QLatin1Char('|'));
            }
            return row;
        };
        QString text;
        for (const QString& row : before)
            if (!after.contains(row))
                text += QStringLiteral("\n  lost:  ") + shown(row, after);
        for (const QString& row : after)
            if (!before.contains(row))
                text += QStringLiteral("\n  added: ") + shown(row, before);
        return text;
    }
};

// Place on Workbench, then Place in Cart with nothing changed, for every group of every demo
// project: the group is the same rows with the same values (a row lost, a row added or a value
// changed fails), and the project's totals stay those it has stored.
TEST_P(DemoProjectRoundTrip, EveryLineOfEveryDemoProjectComesBackUnchanged)
{
    QStringList projects = demodata::DemoProjectNames();
    projects << demodata::QuotationProjectNames() << demodata::OrderOutputProjectNames()
             << demodata::OrderProjectNames() << QLatin1String(demodata::kProjectSubmittals);
    QList<QSqlRecord> groups;
    for (const QString& project : projects)
        groups << gPriceDb->rows(
            QStringLiteral("select distinct d.[Order ID], d.[Group ID], o.[Reference] from [Order Details] d "
                           "join [Orders] o on o.[Order ID]=d.[Order ID] where o.[Reference]=? "
                           "order by d.[Group ID]"),
            { project });
    ASSERT_GE(groups.size(), 20);
    // Fans that do not come back as they were, each for its own reason, which the bench tells:
    // the hospital's and the submittal set's destratification fans (6J-16, 6J-72, sold from the
    // products window) have no model in the price list and stay in the cart; the school's E-20,
    // the garage order's GK-15 and the submittal set's future XQJ-15 were stored without an
    // airflow, so the bench asks for one and, having no duty to choose a drive for, drops their
    // drives line; the university kitchen set's Inlet Cone Screen (ICS-20), an option the price
    // list does not have, is left out on the bench with a notice.
    const QList<std::pair<const char*, int32_t>> keptOff { { demodata::kQuoteHospital, 4 },
        { demodata::kProjectSchool, 1 }, { demodata::kQuoteUniversity, 6 },
        { demodata::kOrderGarageProject, 2 }, { demodata::kProjectSubmittals, 7 },
        { demodata::kProjectSubmittals, 9 } };
    int32_t loadedOrder = 0;
    frmCart* form = nullptr;
    // Lines whose submittal choices (Hide Drives, Hide Motor) are set: the trip must keep them.
    int keptHidden = 0;
    for (const QSqlRecord& g : groups) {
        const int32_t order = g.value(0).toInt();
        const int32_t group = g.value(1).toInt();
        SCOPED_TRACE(QStringLiteral("%1, group %2").arg(g.value(2).toString()).arg(group).toStdString());
        if (std::any_of(keptOff.begin(), keptOff.end(), [&g, group](const auto& off) {
                return g.value(2).toString() == QLatin1String(off.first) && group == off.second;
            }))
            continue;
        if (order != loadedOrder) {
            if (form)
                form->unload();
            form = loadCart(order);
            loadedOrder = order;
        }
        messages().clear();
        const QStringList before = groupRows(order, group);
        keptHidden
            += gPriceDb
                   ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                           "[Group ID]=? and ([Hide Drives]<>0 or [Hide Motor]<>0)"),
                       { order, group })
                   .toInt();
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group));
        form->cmdEdit_Click();
        ASSERT_TRUE(form->BenchHasFan());
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        messages().clear();
        // Placing a KTZ-D fan shows its series note in its own window, which the user closes.
        QStringList notes;
        QTimer closeNote;
        closeNote.setSingleShot(true);
        closeNote.setInterval(0);
        QObject::connect(&closeNote, &QTimer::timeout, [&notes] {
            if (!frmModelNotes::isLoaded() || !frmModelNotes::instance()->isVisible())
                return;
            notes << frmModelNotes::instance()->lblMessage->text();
            frmModelNotes::instance()->cmdClose_Click();
        });
        closeNote.start();
        const bool ktzd = form->cboSeries->currentText() == QLatin1String("KTZ-D");
        form->cmdSendToCart_Click();
        closeNote.stop();
        EXPECT_EQ(notes,
            ktzd ? QStringList { QStringLiteral(
                "KTZ-D Series - VFD required to operate at the desired performance.") }
                 : QStringList {});
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        ASSERT_FALSE(form->BenchHasFan());
        const QStringList after = groupRows(order, group);
        EXPECT_EQ(after, before) << difference(before, after).toStdString();
    }
    if (form)
        form->unload();
    EXPECT_GT(keptHidden, 0);

    // Each project's totals after the trip, and the totals it has stored, are the figures worked
    // by hand from the price list: each fan group's unit list (fan, motor, drives, options) times
    // its quantity, added up; the quote is the list at the project's multiplier, to the cent, with
    // its mark-up (method 0: cost x (1 + mark-up), method 1: cost / (1 - mark-up)), each line
    // taken to the cent, so that lines of odd cents add a few cents over the whole's product.
    struct Worked {
        const char* project;
        double list;
        double quote;
    };
    const Worked worked[] = {
        // XQJ-24 SF-1A/B 17,720 + GK-20 EF-1 4,160 + 785-18 RF-1 to RF-3 7,845; x 0.52 x 1.30.
        { "Riverside Medical Clinic - AHU and exhaust", 29725, 20094.10 },
        // E-20 AHU-3 SF 2,720 + 6 x PX12EF1 1,350 (8,100); x 0.48 / 0.75.
        { demodata::kProjectSchool, 10820, 6924.80 },
        // GXC-18 KEF-1 3,850; x 0.55 x 1.22.
        { "Lakewalk Hotel Kitchen Exhaust", 3850, 2583.35 },
        // GK-15 EF-10/11 2 x 3,610 + RG-18 3,540 + XQJ-20 4,680 + XQJDP-18 8,050 + KTZD400 7,000
        // + 385-22 3,915 + XQJ-15 3,080 + 12 x CE-80 130 + 2 x 6J-72 2,890; x 0.50 x 1.25
        // (28,015.625), the lines of odd cents 28,015.65.
        { demodata::kProjectSubmittals, 44825, 28015.65 },
        // GK-15 DH-1/2 2 x 2,645 + GK-20 EF-5 3,635; x 0.50 x 1.25 (5,578.125), by line 5,578.14.
        { "Maple Ridge Arena - Dehumidifier Fans (50 Hz)", 8925, 5578.14 },
        // RG-18 GEF-1 3,285 + GK-15 GEF-2 2,645; x 0.50 x 1.25 (3,706.25), by line 3,706.26.
        { demodata::kOrderGarageProject, 5930, 3706.26 },
        // RG-18 LEF-1 to 3 3 x 3,285 + GK-15 LEF-4 2,695; x 0.50 x 1.25 (7,843.75), by line
        // 7,843.77.
        { "St. Mary's Hospital - Lab Exhaust Order", 12550, 7843.77 },
        // GK-15 SF-1/2 2 x 3,015 + RG-18 3,285 + GK-20 RF-1 3,965 + GK-15 GEF-1 2,695;
        // x 0.48 x 1.25.
        { "Harbourfront Condominiums - Mechanical Order", 15975, 9585.00 },
        // GK-20 EF-10 3,705 + XQJ-24 SF-2A/B 2 x 7,365 + GK-20 EF-11 4,160 + 6J-16 2 x 6,420;
        // x 0.52 x 1.30.
        { demodata::kQuoteHospital, 35435, 23954.06 },
        // GXC-18 KEF-1/2 2 x 3,520 + GK-20 EF-1 to 3 3 x 4,290; x 0.48 / 0.75.
        { "Fargo Convention Center - Exhibit Hall", 19910, 12742.40 },
        // GK-20 FHE-1/2 2 x 4,855 + FHE-3 4,705 + FHE-4 5,040 + XQJDP-16 2 x 7,000 + XQJDP-13
        // 5,670 + GK-20 KEF-3 7,230; x 0.50 x 1.28.
        { demodata::kQuoteUniversity, 46355, 29667.20 },
        // GK-20 EF-Z1 4,270 + SF-Z1 3,705; x 0.52 x 1.30.
        { "Moorhead Ice Arena - Exhaust Retrofit", 7975, 5391.10 },
    };
    for (const QSqlRecord& project : gPriceDb->rows(
             QStringLiteral("select [Order ID], [Reference], [Tarno List], [Tarno Quote] from [Orders] "
                            "where not [System]"))) {
        const QString reference = project.value(1).toString();
        SCOPED_TRACE(reference.toStdString());
        // A demo project without lines has no totals.
        Currency list, quote;
        for (const Worked& w : worked) {
            if (reference == QLatin1String(w.project)) {
                list = Currency::fromDouble(w.list);
                quote = Currency::fromDouble(w.quote);
            }
        }
        const CartTotals totals = ReadCartTotals(*gPriceDb, project.value(0).toInt());
        EXPECT_EQ(totals.list, list);
        EXPECT_EQ(totals.quote, quote);
        EXPECT_EQ(Currency::fromVariant(project.value(2)), list);
        EXPECT_EQ(Currency::fromVariant(project.value(3)), quote);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, DemoProjectRoundTrip, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
