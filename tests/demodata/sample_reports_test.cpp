// The demo's saved submittal: the data page states the duty that the curve page draws, and the
// power curve reads against an axis of its own, not against the pressure axis.

#include "demodata/sample_reports.h"

#include "platform/gui/report_file.h"
#include "platform/gui/report_page.h"
#include "support/test_support.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct SvgText {
    QString text;
    double x = 0;
    QString fill;
};

// The texts of an SVG drawing with their x positions and colours, as QSvgGenerator writes them.
QList<SvgText> SvgTexts(const QByteArray& svg)
{
    QList<SvgText> texts;
    QXmlStreamReader xml(svg);
    QString fill;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("g") && xml.attributes().hasAttribute(QLatin1String("fill")))
            fill = xml.attributes().value(QLatin1String("fill")).toString();
        if (xml.name() == QLatin1String("text")) {
            SvgText t;
            t.x = xml.attributes().value(QLatin1String("x")).toDouble();
            t.fill = xml.attributes().hasAttribute(QLatin1String("fill"))
                ? xml.attributes().value(QLatin1String("fill")).toString()
                : fill;
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            texts << t;
        }
    }
    return texts;
}

class SampleSubmittal : public testing::Test {
protected:
    void SetUp() override
    {
        demodata::WriteSampleReports(mFolder.path());
        QString error;
        ASSERT_TRUE(
            platform::LoadPageFile(mFolder.file(demodata::SampleSubmittalFileName()), &mPages, &error))
            << error.toStdString();
        ASSERT_EQ(mPages.size(), 2);
    }

    testing_support::TempFolder mFolder;
    QList<platform::Page> mPages;
};

TEST_F(SampleSubmittal, DataPageStatesTheDutyTheCurvePageDraws)
{
    // 2.42 (1 - 0.25 r - 0.75 r^3) + 0.02 and 1 + 2.85 r - 1.1 r^2 at r = 6000 / 9000.
    const demodata::SampleFanPoint duty = demodata::SampleFanAt(6000);
    EXPECT_NEAR(duty.sp, 1.4989, 1e-4);
    EXPECT_NEAR(duty.bhp, 2.4111, 1e-4);
    EXPECT_TRUE(mPages[0].findText(QStringLiteral("1.50 in. wg at 70 F, sea level")));
    EXPECT_TRUE(mPages[0].findText(QStringLiteral("2.41 BHP")));
}

TEST_F(SampleSubmittal, PowerCurveHasItsOwnAxisAtTheRight)
{
    const platform::PageItem* curve = nullptr;
    for (const platform::PageItem& item : mPages[1].items) {
        if (item.kind == platform::PageItem::Vector)
            curve = &item;
    }
    ASSERT_TRUE(curve);
    const QList<SvgText> texts = SvgTexts(curve->data);

    // The pressure ticks 0.0 to 3.0 in the pressure curve's blue at the left, the power ticks
    // 0.0 to 5.0 in the power curve's red at the right, each axis captioned.
    const QStringList pressureTicks { "0.0", "0.6", "1.2", "1.8", "2.4", "3.0" };
    const QStringList powerTicks { "0.0", "1.0", "2.0", "3.0", "4.0", "5.0" };
    QStringList blue, red;
    double blueRight = -1e9, redLeft = 1e9, rightmostFlow = -1e9;
    for (const SvgText& t : texts) {
        if (t.fill == QLatin1String("#0000a0")) {
            blue << t.text;
            if (t.text != QLatin1String("in. wg"))
                blueRight = std::max(blueRight, t.x);
        } else if (t.fill == QLatin1String("#a00000")) {
            red << t.text;
            if (t.text != QLatin1String("BHP"))
                redLeft = std::min(redLeft, t.x);
        } else if (t.text == QLatin1String("10000")) {
            rightmostFlow = t.x;
        }
    }
    EXPECT_EQ(blue, pressureTicks + QStringList { "in. wg" });
    EXPECT_EQ(red, powerTicks + QStringList { "BHP" });
    EXPECT_GT(redLeft, rightmostFlow);
    EXPECT_LT(blueRight, redLeft);
}

} // namespace
