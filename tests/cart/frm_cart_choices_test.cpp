// The workbench's series, model and quantity choices: the series' flags and filters, the text
// that decides whether a choice resets the bench, the one-shot skip of a model choice, the UL705
// notice, the rotation and discharge pickers and the duty inputs frame.
#include "cart/cart_services.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "engine/engine_globals.h"
#include "platform/gui/product_tree.h"
#include "selection/blowersl_ranking.h"
#include "selection/frm_arrangement_pickers.h"
#include "shell/series_access.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace testing_support;

namespace {

class FrmCartChoicesTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gUl705NoteShown = false;
        gSeriesAccess.AccessGKDI = true;
    }
    void TearDown() override
    {
        // Closing asks about a fan left on the bench; these tests leave theirs.
        if (frmCart::isLoaded()) {
            const QSignalBlocker quiet(frmCart::instance()->cboList);
            frmCart::instance()->cboList->setCurrentIndex(-1);
        }
        gUl705NoteShown = false;
        gSeriesAccess.AccessGKDI = false;
        CartWindowTest::TearDown();
    }

    // The cart on an empty project: New Fan has loaded an empty bench.
    frmCart* openBench()
    {
        frmCart* form = loadCart(addProject());
        acceptBuildErrors();
        return form;
    }
    void chooseSeries(frmCart* form, const char* series)
    {
        const int index = form->cboSeries->findText(QLatin1String(series));
        ASSERT_GE(index, 0) << series;
        form->cboSeries->setCurrentIndex(index);
        acceptBuildErrors();
    }
    void chooseModel(frmCart* form, const char* model)
    {
        // Series listed with shaft sizes show "model:  size".
        int index = -1;
        for (int i = 0; i < form->cboList->count() && index < 0; ++i) {
            const QString text = form->cboList->itemText(i);
            if (text == QLatin1String(model) || text.startsWith(QLatin1String(model) + QLatin1Char(':')))
                index = i;
        }
        ASSERT_GE(index, 0) << model;
        form->cboList->setCurrentIndex(index);
        acceptBuildErrors();
    }
    // The tree sections that are still missing report "not built" when a model is chosen; every
    // other box stays a failure of the test.
    void acceptBuildErrors()
    {
        for (const QString& text : messages().unexpected())
            EXPECT_TRUE(text.contains(QLatin1String("not built"))) << text.toStdString();
        if (messages().unusedAnswers() == 0)
            messages().clear();
    }
    int modalCount(const QString& window) const
    {
        return int(dialogs().calls.count(QStringLiteral("modal:") + window));
    }
};

bool SameCondition(const SqlCondition& a, const SqlCondition& b)
{
    return a.text == b.text && a.values == b.values;
}

TEST_F(FrmCartChoicesTest, SeriesFlagsComeFromTheSeriesRowOrTheDirectDriveTest)
{
    gPriceDb->execute(
        QStringLiteral("update Series set [Show Shaft]=-1, [Notes]='Row notes', [Include]='STD_XP_', "
                       "[Exclude]=Null, [ShowPhase]=-1, [Subgroups]=0, [Drives]=-1 where Series='GK'"));
    gPriceDb->execute(
        QStringLiteral("update Series set [Show Shaft]=0, [Notes]=Null, [Include]=Null, "
                       "[Exclude]='XP_', [ShowPhase]=0, [Subgroups]=-1, [Drives]=0 where Series='MW'"));
    struct Case {
        const char* series;
        bool multiShaft;
        const char* notes;
        bool phaseShown;
        bool subGroupsShown;
        bool drives;
        bool directDrive;
        const char* include;
        const char* exclude;
        bool utility;
        bool plenum;
    };
    // Series without a row (RNGB belt drive, Q fixed performance) keep the shaft flag and the
    // notes that were there before: "kept" below.
    const Case cases[] = {
        { "GK", true, "Row notes", true, false, true, false, "STD_XP_", "", true, false },
        { "MW", false, "", false, true, false, true, "", "XP_", false, false },
        { "RNGB", true, "kept", false, false, true, false, "", "", false, false },
        { "Q", true, "kept", false, false, false, true, "", "", false, false },
        { "GKDI", true, "", false, false, true, false, "", "", false, false },
        { "XQJDL", false, "", false, false, false, false, "", "", false, true },
    };
    frmCart* form = openBench();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        form->chkMultiShaftSeries->setChecked(true);
        form->txtBlowerNotes->setPlainText(QStringLiteral("kept"));
        form->cboPhase->show();
        form->cboSubGroups->show();
        chooseSeries(form, c.series);
        if (QLatin1String(c.series) == QLatin1String("GKDI")
            || QLatin1String(c.series) == QLatin1String("XQJDL")) {
            // Their rows carry their own notes and flags; only the family flags matter here.
            EXPECT_EQ(form->mUtilityBlowerSeries, c.utility);
            EXPECT_EQ(form->mDirectDriveSeries, c.plenum);
            continue;
        }
        EXPECT_EQ(form->chkMultiShaftSeries->isChecked(), c.multiShaft);
        EXPECT_EQ(form->txtBlowerNotes->toPlainText(), QLatin1String(c.notes));
        EXPECT_EQ(!form->cboPhase->isHidden(), c.phaseShown);
        EXPECT_EQ(!form->lblPhase->isHidden(), c.phaseShown);
        EXPECT_EQ(!form->cboSubGroups->isHidden(), c.subGroupsShown);
        EXPECT_EQ(!form->lblSubGroups->isHidden(), c.subGroupsShown);
        EXPECT_EQ(form->chkDrives->isChecked(), c.drives);
        EXPECT_EQ(form->chkDirectDriveOnWorkBench->isChecked(), c.directDrive);
        EXPECT_TRUE(
            SameCondition(gIncludeSql, OptionFilterSql(QStringLiteral("Include"), QLatin1String(c.include))));
        EXPECT_TRUE(
            SameCondition(gExcludeSql, OptionFilterSql(QStringLiteral("Exclude"), QLatin1String(c.exclude))));
        EXPECT_EQ(form->mUtilityBlowerSeries, c.utility);
        EXPECT_EQ(form->mDirectDriveSeries, c.plenum);
        EXPECT_TRUE(form->cboList->isEnabledTo(form->tabWorkbench));
        EXPECT_EQ(form->mLastSeriesText, QLatin1String(c.series));
    }
}

TEST_F(FrmCartChoicesTest, SeriesChoiceShowsItsPictureAndListsItsModels)
{
    frmCart* form = openBench();
    chooseSeries(form, "885");
    EXPECT_FALSE(form->picSeries->isHidden());
    EXPECT_FALSE(form->picSeries->pixmap().isNull());
    EXPECT_EQ(form->cboList->count(), 20);
    EXPECT_EQ(form->cboList->currentIndex(), -1);
    EXPECT_TRUE(form->frameInputs->isHidden());

    // No picture file for the square inline fans.
    chooseSeries(form, "Q");
    EXPECT_TRUE(form->picSeries->isHidden());
    EXPECT_EQ(form->cboList->count(), 3);
}

TEST_F(FrmCartChoicesTest, FiltersNarrowTheModelListAndKeepTheBenchModel)
{
    gPriceDb->execute(QStringLiteral("update Series set [Subgroups]=-1 where Series='885'"));
    gPriceDb->execute(
        QStringLiteral("update Blowers set [SubModel]=1 where Series='885' and Model like '%-II'"));
    gPriceDb->execute(
        QStringLiteral("update Blowers set [SubModel]=0 where Series='885' and Model not like '%-II'"));
    frmCart* form = openBench();
    chooseSeries(form, "885");
    ASSERT_FALSE(form->cboSubGroups->isHidden());
    chooseModel(form, "810-II");
    ASSERT_EQ(modalCount(QStringLiteral("frm885Series")), 1);

    form->cboSubGroups->setCurrentIndex(2); // "with Cabinet Backguard and Shutter": [SubModel] 1
    acceptBuildErrors();
    EXPECT_EQ(form->cboList->count(), 10);
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("810-II"));
    // The model text was the last one chosen: its re-selection changes nothing.
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 1);

    form->cboSubGroups->setCurrentIndex(1); // "Base": the bench model is not listed
    acceptBuildErrors();
    EXPECT_EQ(form->cboList->count(), 10);
    EXPECT_EQ(form->cboList->currentIndex(), -1);
}

// Another series with no model chosen empties the tree: the price shown goes with it, and Place
// in Cart places nothing (not the model shown before) and says why.
TEST_F(FrmCartChoicesTest, ASeriesWithoutAModelShowsNoPriceAndPlacesNothing)
{
    frmCart* form = openBench();
    chooseSeries(form, "885");
    chooseModel(form, "809");
    ASSERT_NE(form->txtExtendedPrice->text(), QStringLiteral("0.00"));

    chooseSeries(form, "Q");
    ASSERT_EQ(form->cboList->currentIndex(), -1);
    EXPECT_EQ(form->pvTree->nodeCount(), 0);
    EXPECT_EQ(form->txtExtendedPrice->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->txtUnitPrice->text(), QStringLiteral("0.00"));

    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    form->cmdSendToCart_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.startsWith(QStringLiteral("No fan was placed in the cart")))
        << messages().shown().first().text.toStdString();
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"),
                      { QVariant(gOrderId) })
                  .toInt(),
        0);
    EXPECT_EQ(form->cboSeries->currentText(), QStringLiteral("Q"));

    // Neither the pricing sheet nor the clipboard gets the model no longer shown.
    ASSERT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    form->PrintFanPricing(frmCart::kOutputPrint);
    form->CopyFansToClipboard();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(
        QStringLiteral("The workbench shows no model, so there is no fan pricing sheet")));
    EXPECT_TRUE(messages().shown()[1].text.startsWith(
        QStringLiteral("The workbench shows no model, so no fan was copied")));
    EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(FrmCartChoicesTest, ChoosingTheSameTextAgainDoesNothingAndTheSkipFlagSkipsOnce)
{
    frmCart* form = openBench();
    chooseSeries(form, "885");
    chooseModel(form, "809");
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("809"));
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 1);

    // The same model again: no reset, no rebuild, no picker.
    form->cboList_Click();
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 1);

    // The series' focus stores the series text, so the model's re-selection runs in full.
    form->cboSeries_GotFocus();
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("885"));
    form->cboSeries_Click();
    acceptBuildErrors();
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("809"));
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 2);
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("809"));

    // The skip flag swallows exactly one model choice.
    form->mSkipModelClick = true;
    chooseModel(form, "810");
    EXPECT_FALSE(form->mSkipModelClick);
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("809"));
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 2);
    chooseModel(form, "812");
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("812"));
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 3);
}

// The user picks the series already shown: the bench is chosen afresh, the tree rebuilt without
// the earlier choices and the arrangement asked again; a pick that changes the series runs the
// series handler once, not again at its activation.
TEST_F(FrmCartChoicesTest, RePickingTheSeriesShownChoosesTheBenchAfresh)
{
    frmCart* form = openBench();
    chooseSeries(form, "885");
    chooseModel(form, "809");
    ASSERT_EQ(modalCount(QStringLiteral("frm885Series")), 1);
    int ticked = 0;
    for (int line = 1; line <= gTreeItemCount && !ticked; ++line)
        if (gTreeItems[size_t(line)].HasCheckBox)
            ticked = line;
    ASSERT_GT(ticked, 0);
    gTreeItems[size_t(ticked)].Selected = true;
    form->pvTree->setCheckState(form->pvTree->findKey(TreeNodeKey(ticked)), 1);

    // The user opens the list and picks the same entry.
    QCoreApplication::processEvents();
    emit form->cboSeries->activated(form->cboSeries->currentIndex());
    acceptBuildErrors();
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("809"));
    EXPECT_EQ(modalCount(QStringLiteral("frm885Series")), 2);
    EXPECT_FALSE(gTreeItems[size_t(ticked)].Selected);
    EXPECT_EQ(form->pvTree->checkState(form->pvTree->findKey(TreeNodeKey(ticked))), 0);

    // Another series, picked: the index change runs its handler, the activation that follows
    // does not run it again.
    QCoreApplication::processEvents();
    const int other = form->cboSeries->findText(QStringLiteral("RBI"));
    ASSERT_GE(other, 0);
    form->cboSeries->setCurrentIndex(other);
    acceptBuildErrors();
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("RBI"));
    form->mLastSeriesText = QStringLiteral("marker");
    emit form->cboSeries->activated(other);
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("marker"));
    QCoreApplication::processEvents();
    emit form->cboSeries->activated(other);
    acceptBuildErrors();
    EXPECT_EQ(form->mLastSeriesText, QStringLiteral("RBI"));
}

TEST_F(FrmCartChoicesTest, BenchFanFromTheCartWarnsOnceAtTheSeriesFocus)
{
    frmCart* form = openBench();
    chooseSeries(form, "885");
    struct Case {
        const char* name;
        int answer;
        const char* stored;
    };
    const Case cases[] = { { "no", 7, "before" }, { "yes", 6, "885" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->mLastSeriesText = QStringLiteral("before");
        form->mBenchFromCart = true;
        messages().setNextAnswer(c.answer);
        form->cboSeries_GotFocus();
        EXPECT_EQ(messages().shownTexts(),
            QStringList {
                "The current workbench fan came from your cart.  Selecting a new series will delete it.  "
                "Do you want to continue?" });
        EXPECT_FALSE(form->mBenchFromCart);
        EXPECT_EQ(form->mLastSeriesText, QLatin1String(c.stored));
        messages().clear();
        // Asked once per fan.
        form->cboSeries_GotFocus();
        EXPECT_TRUE(messages().shownTexts().isEmpty());
        EXPECT_EQ(form->mLastSeriesText, QStringLiteral("885"));
    }
}

TEST_F(FrmCartChoicesTest, Ul705NoticeComesBackAfterNoAndNotAfterYes)
{
    const QString notice
        = QStringLiteral("The VJN090 is UL705 rated only (not UL762). Do you want to suppress this "
                         "info message for the rest of your Zephal session?");
    frmCart* form = openBench();
    chooseSeries(form, "VJNUDV");
    struct Step {
        int answer; // 0: no question expected
        bool suppressedAfter;
    };
    const Step steps[] = { { 7, false }, { 6, true }, { 0, true } };
    const int index = form->cboList->findText(QStringLiteral("VJN090-UD008V"));
    ASSERT_GE(index, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.answer);
        {
            // Off the bench without running the model handler, so that the model counts as new.
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(-1);
        }
        form->mLastSeriesText.clear();
        messages().clear();
        if (step.answer)
            messages().setNextAnswer(step.answer);
        form->cboList->setCurrentIndex(index);
        EXPECT_EQ(messages().shownTexts().contains(notice), step.answer != 0);
        EXPECT_EQ(gUl705NoteShown, step.suppressedAfter);
        acceptBuildErrors();
    }
}

TEST_F(FrmCartChoicesTest, EachArrangementSeriesOpensItsPickerWithoutCancel)
{
    struct Case {
        const char* series;
        const char* model;
        const char* picker; // "" when none opens
    };
    const Case cases[] = {
        { "885", "815", "frm885Series" },
        { "GK", "GK-10", "frmGKSeriesUtility" },
        { "GKRM", "GK-10RM", "frmGKSeriesRM" },
        { "GKDI", nullptr, "" },
        { "VJNUB", "VJN120-UB", "" },
    };
    frmCart* form = openBench();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        // A fan handed over from a selection builds its tree without the second motor status.
        gFromSelectionScreen = QLatin1String(c.series) == QLatin1String("GK");
        dialogs().calls.clear();
        chooseSeries(form, c.series);
        const char* model = c.model;
        if (!model) {
            ASSERT_GT(form->cboList->count(), 0);
            form->cboList->setCurrentIndex(0);
            acceptBuildErrors();
        } else {
            bool cancelHidden = false;
            QString caption;
            if (*c.picker) {
                const QString name = QLatin1String(c.picker);
                dialogs().nextModalSteps.push_back([&cancelHidden, &caption, name] {
                    ArrangementPicker* picker = nullptr;
                    for (QWidget* window : QApplication::topLevelWidgets())
                        if (auto* p = qobject_cast<ArrangementPicker*>(window); p && p->objectName() == name)
                            picker = p;
                    if (!picker)
                        return 0;
                    cancelHidden = picker->cmdCancel->isHidden();
                    picker->SelectArrangement(1);
                    caption = picker->design().arrangements[1].caption;
                    picker->cmdSelect_Click();
                    return 1;
                });
            }
            chooseModel(form, model);
            if (*c.picker) {
                EXPECT_TRUE(cancelHidden);
                EXPECT_FALSE(caption.isEmpty());
                EXPECT_EQ(gTreeItems[1].RotationText, caption);
                EXPECT_EQ(gDialogResult, 1);
            }
        }
        QStringList modal;
        for (const QString& call : dialogs().calls)
            if (call.startsWith(QLatin1String("modal:")))
                modal << call.mid(6);
        EXPECT_EQ(modal, *c.picker ? QStringList { QLatin1String(c.picker) } : QStringList {});
        EXPECT_TRUE(form->cmdSendToCart->isEnabledTo(form->tabWorkbench));
        EXPECT_TRUE(form->cmdCopy->isEnabledTo(form->tabWorkbench));
        EXPECT_TRUE(form->cmdDeleteWorkBench->isEnabledTo(form->tabWorkbench));
    }
}

// A picker the system's end answers without showing it (the dialog service shows nothing) is
// closed as a shown one is: the fan takes the arrangement it starts on, on screen and on disk.
TEST_F(FrmCartChoicesTest, APickerNeverShownTakesTheArrangementItStartsOn)
{
    frmCart* form = openBench();
    chooseSeries(form, "GK");
    chooseModel(form, "GK-10");
    EXPECT_EQ(modalCount(QStringLiteral("frmGKSeriesUtility")), 1);
    EXPECT_EQ(gTreeItems[1].RotationText, QStringLiteral("THD CCW"));
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select [Notes] from [Group Cursor] where [Order Id]=? and "
                                          "[Type]='BLOWERS'"),
                      { gOrderId })
                  .toString(),
        QStringLiteral("THD CCW"));
}

TEST_F(FrmCartChoicesTest, InputsFrameIsHiddenForSeriesSoldWithoutADuty)
{
    insert(QStringLiteral("Blowers"),
        { { "Series", "GQF" }, { "Model", "GQF-12" }, { "US", -1 }, { "Canada", -1 } });
    insert(QStringLiteral("Blowers"),
        { { "Series", "10EB" }, { "Model", "10EB-20" }, { "US", -1 }, { "Canada", -1 } });
    struct Case {
        const char* series;
        const char* model;
        bool shown;
    };
    const Case cases[] = { { "GQF", "GQF-12", false }, { "10EB", "10EB-20", false },
        { "VJNUB", "VJN120-UB", true }, { "GQF", "GQF-12", false } };
    frmCart* form = openBench();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        chooseSeries(form, c.series);
        EXPECT_TRUE(form->frameInputs->isHidden()); // no model yet
        chooseModel(form, c.model);
        EXPECT_EQ(!form->frameInputs->isHidden(), c.shown);
    }
}

TEST_F(FrmCartChoicesTest, QuantityIsTypedOrChosenAndTheListStaysOneToTen)
{
    frmCart* form = openBench();
    ASSERT_EQ(form->cboQuantity->count(), 10);
    EXPECT_TRUE(form->cboQuantity->isEditable());
    form->cboQuantity->setCurrentIndex(4);
    EXPECT_EQ(form->cboQuantity->currentText(), QStringLiteral(" 5"));
    // A typed number is used as typed and never joins the list.
    form->cboQuantity->lineEdit()->setText(QStringLiteral("12"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->cboQuantity->lineEdit(), &enter);
    EXPECT_EQ(form->cboQuantity->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form->cboQuantity->count(), 10);
}

} // namespace
