// The maker's contact box: its lines and their looks from the maker settings, and the two live
// labels through the shell recorder.

#include "platform/shell_service.h"
#include "projects/card_commands.h"
#include "projects/frm_contact_info.h"
#include "shell/gui/menu_form.h"
#include "shell/maker_contact.h"
#include "support/test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Opens the contact dialog and compares its label texts, fonts, colours and stacking with fixed
// expectations, then sends real mouse clicks to the links and reads what the shell recorder took
// down. The form comes from frmContactInfo::instance(), which builds it when none is loaded and
// hands back the same one afterwards, so a form left behind would carry its texts into the next
// test; TearDown deletes it for that reason. Settings must therefore be written before the first
// instance() call. The last test reaches the dialog through the main window's command instead.
class ContactInfoTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Asking isLoaded() first matters because instance() would otherwise build a form just to
        // delete it, as after the modal test, which ends with none loaded.
        if (frmContactInfo::isLoaded())
            delete frmContactInfo::instance();
    }
};

TEST_F(ContactInfoTest, LinesAndTheirLooks)
{
    frmContactInfo* form = frmContactInfo::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Brulex/Tarno Industries Contact Info"));
    EXPECT_EQ(form->lblCompany->text(), QStringLiteral("Tarno Industries Ltd."));
    EXPECT_EQ(form->lblStreet->text(), QStringLiteral("1200 Industrial Boulevard"));
    EXPECT_EQ(form->lblCity->text(), QStringLiteral("Winnipeg, Manitoba, Canada, R2X 2T4"));
    EXPECT_EQ(form->lblNumbers->text(), QStringLiteral("Phone: (204) 555-0100     Fax: (204) 555-0101"));
    EXPECT_EQ(form->lblEmail->text(), QStringLiteral("salesdesk@tarno.example.com"));
    EXPECT_EQ(form->lblWebSite->text(), QStringLiteral("www.tarno.example"));

    EXPECT_EQ(form->lblCompany->font().pointSize(), 18);
    EXPECT_TRUE(form->lblCompany->font().bold());
    EXPECT_EQ(form->lblCompany->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    for (QLabel* link : { form->lblEmail, form->lblWebSite }) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_TRUE(link->font().bold());
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    for (QLabel* plain : { form->lblStreet, form->lblCity, form->lblNumbers })
        EXPECT_FALSE(plain->font().bold()) << plain->objectName().toStdString();
    // The lines stand in one frame, top to bottom.
    const QList<QLabel*> order { form->lblCompany, form->lblStreet, form->lblCity, form->lblNumbers,
        form->lblEmail, form->lblWebSite };
    // y() is relative to the parent widget, so comparing the positions means something only
    // because each label is first shown to stand in Frame1.
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->parentWidget(), form->Frame1);
        if (i > 0)
            EXPECT_GT(order[i]->y(), order[i - 1]->y());
    }
    EXPECT_EQ(form->cmdOk->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form->cmdOk->isDefault());
    // The hint combines the minimize and maximize bits, so the test passes only when both are
    // clear.
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(ContactInfoTest, TheLinesFollowTheSettings)
{
    // Written before the form exists, so that it is built from these values; the two name parts
    // are joined by one space into "Orla Air Systems".
    kMakerNameFirst.write(QStringLiteral("Orla"));
    kMakerNameRest.write(QStringLiteral("Air Systems"));
    kMakerFax.write(QStringLiteral("(306) 555-0199"));
    kMakerSalesDesk.write(QStringLiteral("orders@orla.example.org"));
    frmContactInfo* form = frmContactInfo::instance();
    EXPECT_EQ(form->lblCompany->text(), QStringLiteral("Orla Air Systems"));
    EXPECT_TRUE(form->lblNumbers->text().endsWith(QLatin1String("     Fax: (306) 555-0199")));
    QTest::mouseClick(form->lblEmail, Qt::LeftButton);
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].verb, QStringLiteral("mail"));
    EXPECT_EQ(shell().calls[0].target, QStringLiteral("orders@orla.example.org"));
}

TEST_F(ContactInfoTest, LinksGoThroughTheShellAndTheirOutcomeIsIgnored)
{
    frmContactInfo* form = frmContactInfo::instance();
    // Both shell results must look the same to the user. The calls are cleared at the start of
    // each pass, so the count of 2 covers that pass alone.
    for (bool opens : { true, false }) {
        SCOPED_TRACE(opens ? "opens" : "nothing to open with");
        shell().calls.clear();
        shell().result = opens;
        QTest::mouseClick(form->lblEmail, Qt::LeftButton);
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        ASSERT_EQ(shell().calls.size(), 2);
        EXPECT_EQ(shell().calls[0].verb, QStringLiteral("mail"));
        EXPECT_EQ(shell().calls[0].target, QStringLiteral("salesdesk@tarno.example.com"));
        EXPECT_EQ(shell().calls[1].verb, QStringLiteral("url"));
        // The label shows the bare host name; the click adds the scheme in front and a slash at
        // the end.
        EXPECT_EQ(shell().calls[1].target, QStringLiteral("https://www.tarno.example/"));
        // No box either way, and the dialog stays.
        EXPECT_TRUE(messages().shown().isEmpty());
        EXPECT_TRUE(frmContactInfo::isLoaded());
    }
    // A click on the caption beside a link opens nothing.
    shell().calls.clear();
    QTest::mouseClick(form->lblEmailCaption, Qt::LeftButton);
    EXPECT_TRUE(shell().calls.isEmpty());
}

TEST_F(ContactInfoTest, MainWindowCommandShowsItModallyAndCloseEndsIt)
{
    MenuForm menu;
    RegisterCardCommands(menu.seam());
    ASSERT_TRUE(menu.hasCommandHandler(76));
    bool seen = false;
    // The step is queued before the command runs and stands in for the user while the dialog is
    // modal. It closes the dialog through its own handler, and the flag shows that the step really
    // ran, since expectations inside a step that is never called could not fail.
    dialogs().nextModalSteps.push_back([&seen] {
        EXPECT_TRUE(frmContactInfo::isLoaded());
        frmContactInfo::instance()->cmdOk_Click();
        seen = true;
        return 0;
    });
    menu.CommandBarsFrame1_Execute(76);
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs().calls, QStringList({ "modal:frmContactInfo" }));
    EXPECT_FALSE(frmContactInfo::isLoaded());
}

} // namespace
