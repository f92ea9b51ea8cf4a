// The demo motors and the combinations that cannot be factory mounted: what the workbench's
// motor choice must be able to find, grey and price.

#include "platform/sql_database.h"
#include "shell/text_helpers.h"
#include "support/demo_template.h"

#include <QDir>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

class MotorDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = platform::SqlDatabase::openFile(
            QDir(testing_support::demoFolderTemplate())
                .filePath(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    }
    int count(const QString& where, const QVariantList& params = {})
    {
        return db->scalar(QStringLiteral("select count(*) from [Motors] where ") + where, params).toInt();
    }

    std::unique_ptr<platform::SqlDatabase> db;
};

TEST_F(MotorDataTest, SingleVoltageMotorsOfEveryTypeAndVoltage)
{
    // The tree offers no tri-voltage line: each type needs motors of its own voltages.
    for (const char* type : { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" }) {
        SCOPED_TRACE(type);
        EXPECT_GT(count(QStringLiteral("[%1] and [3 Phase] and not [Trivoltage] and not [1200 RPM] and not "
                                       "[3450 RPM] and ([230] or [460])")
                            .arg(QLatin1String(type))),
            0);
    }
    EXPECT_GT(count(QStringLiteral("[230] and [460] and not [208] and not [Trivoltage]")), 0);
    for (const char* volts : { "200", "208", "230", "460", "575" }) {
        SCOPED_TRACE(volts);
        EXPECT_GT(count(QStringLiteral("[3 Phase] and not [Trivoltage] and [%1] and [Voltage]=?")
                            .arg(QLatin1String(volts)),
                      { QLatin1String(volts) }),
            0);
    }
    EXPECT_GT(count(QStringLiteral("[3450 RPM] and not [Trivoltage]")), 0);
    EXPECT_GT(count(QStringLiteral("[1200 RPM] and not [Trivoltage]")), 0);
    // A 115 V TEFC motor of 3 HP or more, which the roof exhausters do not offer.
    EXPECT_GT(count(QStringLiteral("[TEFC] and [115] and not [Trivoltage] and [HP]>=3")), 0);
}

TEST_F(MotorDataTest, SmallSinglePhaseMotorsStoredAsTheTreeHoldsThem)
{
    // 1/6 and 1/3 HP as 0.167 and 0.33, found by the seven-digit text of the tree's values.
    for (float hp : { 0.167f, 0.33f }) {
        SCOPED_TRACE(hp);
        EXPECT_GT(count(QStringLiteral("[1 Phase] and [115] and not [Trivoltage] and [HP]=?"),
                      { NormalizeDecimalText(hp).toDouble() }),
            0);
    }
    EXPECT_EQ(count(QStringLiteral("[HP] < 0.167")), 0);
}

TEST_F(MotorDataTest, EqualPricePairsPairedFramesAndTriVoltageOnlyHorsepowers)
{
    // Equal prices with and without premium efficiency, for the same choice.
    EXPECT_GT(db->scalar(QStringLiteral("select count(*) from [Motors] a join [Motors] b on a.[HP]=b.[HP] "
                                        "and a.[TEFC] and b.[TEFC] and a.[3 Phase] and b.[3 Phase] and "
                                        "a.[Voltage]=b.[Voltage] and a.[US Price]=b.[US Price] and "
                                        "a.[Premium Efficiency] and not b.[Premium Efficiency] and not "
                                        "a.[Trivoltage] and not b.[Trivoltage] and a.[1200 RPM]=b.[1200 RPM] "
                                        "and a.[3450 RPM]=b.[3450 RPM]"))
                  .toInt(),
        0);
    // Both frames of a pair for one choice.
    EXPECT_GT(
        db->scalar(QStringLiteral("select count(*) from [Motors] a join [Motors] b on a.[HP]=b.[HP] and "
                                  "a.[Voltage]=b.[Voltage] and a.[TEFC] and b.[TEFC] and a.[Frame]='143' "
                                  "and b.[Frame]='145' and not a.[Trivoltage] and not b.[Trivoltage]"))
            .toInt(),
        0);
    // The tri-voltage motors stay beside the others: a horsepower of the catalogue that only they
    // cover is one at which the workbench offers no voltage.
    EXPECT_GT(count(QStringLiteral("[TEFC] and [3 Phase] and [HP]=0.5 and [Trivoltage]")), 0);
}

TEST_F(MotorDataTest, FractionalThreePhaseMotorsInTheVoltagesTheWorkbenchOffers)
{
    // A fan of 1/4 to 3/4 HP gets a three-phase motor at every three-phase voltage of the tree:
    // TEFC from 1/4 HP, ODP from 1/2 HP, four-pole, in their NEMA frames (48 below 1/2 HP, 56
    // from there).
    struct Case {
        const char* type;
        double hp;
        const char* frame;
    } cases[] = {
        { "TEFC", 0.25, "48" },
        { "TEFC", 0.33, "48" },
        { "TEFC", 0.5, "56" },
        { "TEFC", 0.75, "56" },
        { "ODP", 0.5, "56" },
        { "ODP", 0.75, "56" },
    };
    for (const Case& c : cases) {
        for (const char* volts : { "200", "208", "230", "460", "575" }) {
            if (QLatin1String(c.type) == QLatin1String("ODP") && QLatin1String(volts) == QLatin1String("200"))
                continue; // the open motors are not built for 200 V
            SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.hp) + " HP " + volts + " V");
            EXPECT_GT(
                count(QStringLiteral("[%1] and [3 Phase] and [%2] and not [Trivoltage] and not [1200 RPM] "
                                     "and not [3450 RPM] and abs([HP]-?)<0.001 and [Frame]=? and "
                                     "instr([Include],'STD_')>0")
                          .arg(QLatin1String(c.type), QLatin1String(volts)),
                    { c.hp, QLatin1String(c.frame) }),
                0);
        }
    }
    // Premium efficiency starts at 1 HP, also among these.
    EXPECT_EQ(count(QStringLiteral("[3 Phase] and [Premium Efficiency] and [HP]<1")), 0);
}

TEST_F(MotorDataTest, SeriesCodesAdmitAndExcludeMotors)
{
    // Admitted only by a series code other than the standard one.
    EXPECT_GT(count(QStringLiteral("instr([Include],'STD_')=0")), 0);
    EXPECT_GT(
        db->scalar(QStringLiteral("select count(*) from [Series] where instr([Include],'XP_')>0")).toInt(),
        0);
    // Standard motors that a series' exclusion removes.
    const QList<QSqlRecord> excluding
        = db->rows(QStringLiteral("select [Exclude] from [Series] where [Exclude]<>''"));
    ASSERT_FALSE(excluding.isEmpty());
    int removed = 0;
    for (const QSqlRecord& series : excluding)
        for (const QString& code :
            platform::textOf(series.value(0)).split(QLatin1Char('_'), Qt::SkipEmptyParts))
            removed += count(QStringLiteral("instr([Include],'STD_')>0 and instr(ifnull([Exclude],''),?)>0"),
                { code + QLatin1Char('_') });
    EXPECT_GT(removed, 0);
}

TEST_F(MotorDataTest, NotMountedRunSingleAndListedShaftText)
{
    // Keys: a model's listed text and an HP its tree offers, on a model priced with mounting.
    auto offered = [this](const QString& key, double hp) {
        const QString model = key.section(QStringLiteral(":  "), 0, 0);
        return db->scalar(QStringLiteral("select count(*) from [Blowers] where [Model]=? and [Mounting] and "
                                         "[Motor] and [Minimum HP]<=? and [Maximum HP]>=?"),
                     { model, hp, hp })
                   .toInt()
            > 0;
    };
    QMap<QString, QList<double>> byModel;
    for (const QSqlRecord& r : db->rows(QStringLiteral("select [Model], [HP] from [Not Mounted]")))
        byModel[platform::textOf(r.value(0))] << platform::numberOf(r.value(1));

    // A run of horsepowers on one model, and a model with a single one.
    const QList<double> run = byModel.value(QStringLiteral("815-II"));
    EXPECT_EQ(run, (QList<double> { 7.5, 10 }));
    for (double hp : run)
        EXPECT_TRUE(offered(QStringLiteral("815-II"), hp)) << hp;
    ASSERT_EQ(byModel.value(QStringLiteral("VJN150-UB")).size(), 1);
    EXPECT_TRUE(offered(QStringLiteral("VJN150-UB"), byModel.value(QStringLiteral("VJN150-UB")).first()));

    // A model of a series listed with its shaft sizes, keyed by the text the list shows.
    const QString key = QStringLiteral("GK-18:  ")
        + InchesToFraction(
            db->scalar(QStringLiteral("select [Shaft Diameter] from [Blowers] where [Model]='GK-18'"))
                .toDouble());
    ASSERT_EQ(byModel.value(key).size(), 1) << key.toStdString();
    EXPECT_TRUE(offered(key, byModel.value(key).first()));
    EXPECT_EQ(
        db->scalar(QStringLiteral("select [Show Shaft] from [Series] where [Series]='GK'")).toInt(), -1);

    // Every row keys a line some tree has: the listed text of a model priced with mounting (with
    // its shaft size exactly where the series lists shafts), at an HP the model offers.
    for (auto it = byModel.cbegin(); it != byModel.cend(); ++it) {
        const QString model = it.key().section(QStringLiteral(":  "), 0, 0);
        const QString series = platform::textOf(
            db->scalar(QStringLiteral("select [Series] from [Blowers] where [Model]=?"), { model }));
        const bool showsShaft
            = db->scalar(QStringLiteral("select [Show Shaft] from [Series] where [Series]=?"), { series })
                  .toInt()
            != 0;
        if (showsShaft) {
            const QList<QSqlRecord> shafts = db->rows(
                QStringLiteral("select [Shaft Diameter] from [Blowers] where [Model]=?"), { model });
            bool listed = false;
            for (const QSqlRecord& shaft : shafts)
                listed = listed
                    || it.key()
                        == model + QStringLiteral(":  ") + InchesToFraction(shaft.value(0).toDouble());
            EXPECT_TRUE(listed) << it.key().toStdString();
        } else {
            EXPECT_EQ(it.key(), model);
        }
        for (double hp : it.value())
            EXPECT_TRUE(offered(it.key(), hp)) << it.key().toStdString() << " " << hp;
    }
}

} // namespace
