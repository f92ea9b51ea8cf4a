// The finder on the demo program folder as the program starts on it: the demo's active saved
// projects newest first, and none of the inactive or temporary ones. With ZEPHAL_FINDER_SHOT
// set to a file name the shown window is also saved there as a picture, for a person to look at.

#include "finder_fixture.h"

#include "demodata/price_projects.h"

#include "platform/gui/data_grid.h"

#include <QImage>
#include <QLineEdit>
#include <QSqlRecord>

namespace {

using testing_support::FinderTest;

class FinderDemoTest : public FinderTest {
protected:
    bool keepDemoProjects() const override { return true; }
};

TEST_F(FinderDemoTest, ListsTheDemoProjectsAsSaved)
{
    frmFindOrder* form = frmFindOrder::instance();
    const QStringList references = listed(form);
    EXPECT_GE(references.size(), 12);
    EXPECT_EQ(references.first(), QLatin1String(demodata::kProjectWithQuote));
    for (const char* hidden :
        { demodata::kProjectLost, demodata::kProjectKitchen, demodata::kProjectUnsaved })
        EXPECT_FALSE(references.contains(QLatin1String(hidden))) << hidden;
    EXPECT_TRUE(references.contains(QLatin1String(demodata::kProjectClinic)));

    // "Lakeshore" is in two references; "Great Lakes" is a company.
    form->txtSearch->setText(QStringLiteral("lakeshore"));
    form->cmdSearch_Click();
    EXPECT_EQ(listed(form).size(), 2);

    const QString shot = qEnvironmentVariable("ZEPHAL_FINDER_SHOT");
    if (!shot.isEmpty()) {
        form->txtSearch->clear();
        form->cmdSearch_Click();
        form->datOrders->moveFirst();
        form->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().toImage().save(shot));
    }
}

} // namespace
