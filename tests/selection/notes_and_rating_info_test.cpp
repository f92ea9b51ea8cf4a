// The series notes window and the AMCA rating-information window, driven through their entry
// points and handlers while they are shown modally, and the main window's AMCA menu on the
// demo catalogue's series features.

#include "demodata/series_features.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/gui/rtf_reader.h"
#include "platform/message_service.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_model_notes.h"
#include "selection/selection_commands.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testing_support::messages;

namespace {

// Deletions asked for with deleteLater() normally wait until control returns to an event loop,
// which a test body does not have. Sending the DeferredDelete events here runs them at once for
// all receivers, so isLoaded() can be checked straight afterwards.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `step` on the window once it shows modally. The timer belongs to the helper, so a
// window that never shows leaves no step behind for a later test.
template <typename Window> class WhileShown {
public:
    // The zero-interval timer fires on the first pass of an event loop, which is the modal loop of
    // the window opened next. The helper must therefore be built before the call that shows the
    // window, and `step` must close that window, or the modal call does not return.
    explicit WhileShown(std::function<void(Window*)> step)
    {
        mTimer.setSingleShot(true);
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, [this, step] {
            // Asked before instance(), because instance() creates the window when there is none;
            // without this guard the helper would make the very window it is meant to wait for.
            if (!Window::isLoaded())
                return; // nothing shown: runs() tells
            Window* window = Window::instance();
            // Taken before `step` runs, since the step closes the window and the modal state would
            // be gone afterwards.
            mSeenModal = window->isVisible() && window->isModal();
            ++mRuns;
            step(window);
        });
        mTimer.start();
    }
    ~WhileShown() { mTimer.stop(); }
    int runs() const { return mRuns; }
    bool seenModal() const { return mSeenModal; }

private:
    QTimer mTimer;
    int mRuns = 0;
    bool mSeenModal = false;
};

// ---- series notes ----

class ModelNotes : public ::testing::Test {
protected:
    // A test that ends early can leave its window loaded, and instance() would hand that same
    // window, with its old text and tick, to the next test.
    void TearDown() override
    {
        if (frmModelNotes::isLoaded())
            delete frmModelNotes::instance();
        flushDeletes();
    }
};

const QString kVfdNote = QStringLiteral("KTZ-D Series - VFD required to operate at the desired performance.");

TEST_F(ModelNotes, ShowsTheNoteUntilTheUserTicksTheBox)
{
    // The flag is 0 while the note is to be shown and -1 once the user has suppressed it.
    // ShowModelNotes takes it by reference, so the blocks below pass the same variable on and each
    // builds on the state the last one left.
    int16_t shownFlag = 0;
    {
        QStringList seen;
        bool ticked = true;
        QColor colour;
        // The step fills these locals by reference while ShowModelNotes is still blocked in its
        // modal loop, so the window's contents can be compared after the window has closed.
        WhileShown<frmModelNotes> close([&](frmModelNotes* w) {
            seen << w->windowTitle() << w->lblMessage->text() << w->chkSuppress->text()
                 << w->cmdClose->text();
            ticked = w->chkSuppress->isChecked();
            colour = w->lblMessage->palette().color(QPalette::WindowText);
            w->cmdClose_Click();
        });
        // The return value follows the box: false when the note was closed unticked, true when it
        // is suppressed.
        EXPECT_FALSE(ShowModelNotes(kVfdNote, shownFlag));
        EXPECT_TRUE(close.seenModal());
        EXPECT_EQ(seen,
            (QStringList { QStringLiteral("Important Series Notes"), kVfdNote,
                QStringLiteral("Do not show this message again for the current Zephal session"),
                QStringLiteral("&OK") }));
        EXPECT_FALSE(ticked);
        EXPECT_EQ(colour, QColor(255, 0, 0));
        EXPECT_EQ(shownFlag, 0);
    }
    flushDeletes();
    EXPECT_FALSE(frmModelNotes::isLoaded());
    {
        // Shown again; this time the user ticks the box.
        WhileShown<frmModelNotes> tick([](frmModelNotes* w) {
            // click() toggles the box and emits clicked() as a user's click does; setChecked()
            // would change the state without that signal.
            w->chkSuppress->click();
            w->cmdClose_Click();
        });
        EXPECT_TRUE(ShowModelNotes(kVfdNote, shownFlag));
        EXPECT_EQ(tick.runs(), 1);
        EXPECT_EQ(shownFlag, -1);
        EXPECT_TRUE(gSuppressModelNote);
    }
    {
        // No longer shown.
        WhileShown<frmModelNotes> never([](frmModelNotes* w) { w->cmdClose_Click(); });
        // The flag is still -1 from the block above and force is false, so the call returns true
        // without opening the window.
        EXPECT_TRUE(ShowModelNotes(kVfdNote, shownFlag, false));
        // Gives the pending timer its chance to fire. Without this pass runs() would be 0 merely
        // because no event loop had run, and the check would prove nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(never.runs(), 0);
        EXPECT_EQ(shownFlag, -1);
    }
}

TEST_F(ModelNotes, ForceShowsTheTickedBoxAndClearingItShowsTheNoteAgain)
{
    // Starting from -1 the note would stay hidden, so it is the force argument alone that opens
    // the window here.
    int16_t shownFlag = -1;
    bool tickedOnLoad = false;
    WhileShown<frmModelNotes> untick([&](frmModelNotes* w) {
        tickedOnLoad = w->chkSuppress->isChecked();
        w->chkSuppress->click();
        // Checked while the window is still open, before cmdClose_Click runs: the global is
        // already clear once the box has been unticked.
        EXPECT_FALSE(gSuppressModelNote);
        w->cmdClose_Click();
    });
    EXPECT_FALSE(ShowModelNotes(kVfdNote, shownFlag, true));
    EXPECT_TRUE(tickedOnLoad);
    EXPECT_EQ(shownFlag, 0);
}

// close() goes past cmdClose_Click, so this covers the other way out: the tick must reach both the
// return value and the flag even when the button's handler never ran.
TEST_F(ModelNotes, ClosingByTheCloseBoxKeepsTheBoxState)
{
    int16_t shownFlag = 0;
    WhileShown<frmModelNotes> closeBox([](frmModelNotes* w) {
        w->chkSuppress->click();
        w->close();
    });
    EXPECT_TRUE(ShowModelNotes(kVfdNote, shownFlag));
    EXPECT_EQ(shownFlag, -1);
}

// ---- rating information ----

const QString kNotFound = QStringLiteral("Series Info not found on file");

// The fill matters: a new QImage has undefined pixels. A single flat colour is enough, because the
// tests tell the seals apart by path and size and not by content.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

class RatingInfo : public ::testing::Test {
protected:
    // gDataPath comes first because savePicture() and databaseFolder() build their paths from it,
    // and the folders come before the pictures because QImage::save() creates none. The three
    // sizes differ on purpose: 60 x 40 fits the image area as it is, while the 600 x 160 logo has
    // to be shrunk.
    void SetUp() override
    {
        gDataPath = mFolder.path();
        QDir(gDataPath).mkpath(QStringLiteral("Database"));
        QDir(gDataPath).mkpath(QStringLiteral("icons"));
        gAmcaSoundAirSeal = savePicture(QStringLiteral("AmcaSoundAir.jpg"), Picture(320, 320));
        gAmcaAirSeal = savePicture(QStringLiteral("AmcaAir.jpg"), Picture(60, 40));
        gMakerLogo = savePicture(QStringLiteral("TarnoLogo.jpg"), Picture(600, 160));
    }
    void TearDown() override
    {
        if (frmAMCARatingInfo::isLoaded())
            delete frmAMCARatingInfo::instance();
        flushDeletes();
    }

    QString databaseFolder() const { return QDir(gDataPath).filePath(QStringLiteral("Database")); }
    QString savePicture(const QString& name, const QImage& image)
    {
        const QString path = QDir(gDataPath).filePath(QStringLiteral("icons/") + name);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    // A features table of the fields the window reads, one row per case.
    void writeFeatures(const QList<QVariantList>& rows)
    {
        // Field types follow the DBF format: 'C' is text of the given width, at most 254
        // characters, and 'L' is a one-character logical, which can also be blank. Row values must
        // come in the order of these fields.
        platform::DbfTable table;
        table.fields = { { QStringLiteral("SERIES"), 'C', 10, 0 },
            { QStringLiteral("AMCA_SOUND"), 'L', 1, 0 }, { QStringLiteral("AMCA_AIR"), 'L', 1, 0 },
            { QStringLiteral("AMCA_SEAL"), 'C', 254, 0 }, { QStringLiteral("TARNO_SEAL"), 'C', 254, 0 },
            { QStringLiteral("CATALOGUE"), 'C', 80, 0 } };
        table.rows = rows;
        platform::writeDbf(QDir(databaseFolder()).filePath(QStringLiteral("SerFeatr.Dbf")), table);
        // The folder is opened after the table has been written, so the catalogue sees the rows of
        // this test.
        gDbfDb = platform::CatalogueDb::openFolder(databaseFolder());
    }

    // Loads the window for the series the way ShowAmcaRatingInfo does, without its modal loop.
    frmAMCARatingInfo* load(const QString& series)
    {
        // The window fills itself while it is created, so an existing one must go first and
        // gAmcaSeries must be set before instance(). A pointer from an earlier load() is dead
        // after the next call; callers take a new pointer and copy any geometry they want to
        // compare.
        if (frmAMCARatingInfo::isLoaded())
            delete frmAMCARatingInfo::instance();
        gAmcaSeries = series;
        return frmAMCARatingInfo::instance();
    }

    testing_support::TempFolder mFolder;
};

TEST_F(RatingInfo, WindowHasTheNamedControls)
{
    // With no rows the series is not found, which shows that the controls exist whatever the table
    // holds.
    writeFeatures({});
    frmAMCARatingInfo* w = load(QStringLiteral("785"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Image1")), w->Image1);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblSecondary")), w->lblSecondary);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblPrintedCatalogue")), w->lblPrintedCatalogue);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), w->cmdOK);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Picture1")), w->Picture1);
    // The window is not shown here, so isVisible() would be false for every control. isVisibleTo()
    // tells whether the label would appear if its window were shown.
    EXPECT_FALSE(w->Picture1->isVisibleTo(w));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(w->cmdOK->isDefault());
    EXPECT_TRUE(w->font().bold());
}

// AMCA_SOUND is looked at first and gives the sound-and-air seal even when AMCA_AIR is false, as
// in S1. Otherwise AMCA_AIR gives the air seal, as in A1. With neither, the maker's logo and the
// TARNO_SEAL text are used, as in N1 and E1.
TEST_F(RatingInfo, FeatureRowChoosesSealStatementAndCatalogue)
{
    // Written into the logical fields as a blank, which must count as false: A1 has no sound value
    // and still gets the air seal, and E1 has neither and gets the logo.
    const QVariant null;
    writeFeatures({
        { QStringLiteral("S1"), true, false,
            QStringLiteral("Licensed for Sound and Air\nLine two\nLine three"), QStringLiteral("maker text"),
            QStringLiteral("Catalogue A") },
        { QStringLiteral("A1"), null, true, QStringLiteral("Licensed for Air"), QStringLiteral("maker text"),
            QString() },
        { QStringLiteral("N1"), false, null, QStringLiteral("seal text"),
            QStringLiteral("Not licensed\r\nby AMCA"), QStringLiteral("Catalogue B") },
        { QStringLiteral("E1"), null, null, QStringLiteral("seal text"), QString(), QString() },
        { QStringLiteral("R1"), true, true, QStringLiteral("{\\rtf1\\ansi \\b Licensed\\b0\\par Body text}"),
            QString(), QString() },
    });
    // In the expected statements only the first line break is doubled, which sets the heading
    // apart: "a\nb\nc" becomes "a\n\nb\nc", and CR LF or an RTF \par counts as one break. "s1"
    // finds row S1 although the case differs, and the name with quotes in it is compared as plain
    // text and finds nothing.
    const struct {
        const char* series;
        QString statement;
        QString seal;
        QString catalogue;
    } cases[] = {
        { "S1", QStringLiteral("Licensed for Sound and Air\n\nLine two\nLine three"), gAmcaSoundAirSeal,
            QStringLiteral("Printed Catalogue: Catalogue A") },
        { "A1", QStringLiteral("Licensed for Air"), gAmcaAirSeal, QString() },
        { "N1", QStringLiteral("Not licensed\n\nby AMCA"), gMakerLogo,
            QStringLiteral("Printed Catalogue: Catalogue B") },
        { "E1", QString(), gMakerLogo, QString() },
        { "R1", QStringLiteral("Licensed\n\nBody text"), gAmcaSoundAirSeal, QString() },
        { "s1", QStringLiteral("Licensed for Sound and Air\n\nLine two\nLine three"), gAmcaSoundAirSeal,
            QStringLiteral("Printed Catalogue: Catalogue A") },
        { "ZZZ", kNotFound, QString(), QString() },
        { "S1' or '1'='1", kNotFound, QString(), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        frmAMCARatingInfo* w = load(QLatin1String(c.series));
        EXPECT_EQ(w->lblSecondary->text(), c.statement);
        // The global must be reset on each load: ZZZ comes right after a series with a seal, and a
        // path left over from that one would show here.
        EXPECT_EQ(gAmcaSeal, c.seal);
        EXPECT_EQ(w->lblPrintedCatalogue->text(), c.catalogue);
        EXPECT_EQ(w->windowTitle(),
            QStringLiteral("AMCA Qualifying Statements for the ") + QLatin1String(c.series)
                + QStringLiteral(" Series"));
        EXPECT_EQ(w->Image1->pixmap().isNull(), c.seal.isEmpty());
    }
    // A series without a row is told by the statement label alone, with no message box.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(RatingInfo, SealFitsTheImageAreaWithItsProportions)
{
    gAmcaSoundAirSeal = savePicture(QStringLiteral("Tall.jpg"), Picture(100, 1000));
    // The flags pick the picture for each row: BIG has no licence and gets the 600 x 160 logo,
    // SMALL gets the 60 x 40 air seal, and TALL gets the 100 x 1000 picture saved above.
    writeFeatures({ { QStringLiteral("BIG"), false, false, QString(), QString(), QString() },
        { QStringLiteral("SMALL"), false, true, QString(), QString(), QString() },
        { QStringLiteral("TALL"), true, false, QString(), QString(), QString() } });

    // A series without a row leaves the area as designed.
    const QRect area = load(QStringLiteral("NONE"))->Image1->geometry();

    frmAMCARatingInfo* w = load(QStringLiteral("BIG")); // the 600 x 160 logo: wider than the area
    EXPECT_TRUE(w->Image1->hasScaledContents());
    const QRect wide = w->Image1->geometry();
    EXPECT_EQ(wide.topLeft(), area.topLeft());
    EXPECT_LE(wide.width(), area.width());
    // The tolerance leaves room for whole pixels. A width of 300, for example, calls for a height
    // of 80 and a ratio of 3.75; a height of 79 would give 3.80, which still passes.
    EXPECT_NEAR(double(wide.width()) / wide.height(), 600.0 / 160.0, 0.1);

    w = load(QStringLiteral("TALL"));
    const QRect tall = w->Image1->geometry();
    EXPECT_TRUE(w->Image1->hasScaledContents());
    EXPECT_EQ(tall.height(), area.height());
    EXPECT_NEAR(double(tall.width()) / tall.height(), 0.1, 0.01);

    w = load(QStringLiteral("SMALL")); // the 60 x 40 air seal fits: natural size
    EXPECT_FALSE(w->Image1->hasScaledContents());
    // contentsRect() leaves out any frame of the label, so it can be compared with the bare
    // picture size.
    EXPECT_EQ(w->Image1->contentsRect().size(), QSize(60, 40));
    EXPECT_EQ(w->Image1->geometry().topLeft(), area.topLeft());
    EXPECT_EQ(w->Picture1->size(), QSize(60, 40));
}

TEST_F(RatingInfo, MissingOrBrokenSealLeavesTheAreaEmpty)
{
    writeFeatures(
        { { QStringLiteral("S1"), true, false, QStringLiteral("Licensed"), QString(), QString() } });
    // A seal file that is absent is passed over quietly and the statement still appears; the
    // second half of the test has the file present but unreadable, which is reported.
    QFile::remove(gAmcaSoundAirSeal);
    frmAMCARatingInfo* w = load(QStringLiteral("S1"));
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    EXPECT_EQ(w->lblSecondary->text(), QStringLiteral("Licensed"));
    EXPECT_TRUE(messages().shown().isEmpty());

    ASSERT_TRUE(platform::writeTextLines(gAmcaSoundAirSeal, { QStringLiteral("not a picture") }));
    // The answer is queued before load(), because the message box comes up while the window is
    // being created.
    messages().setNextAnswer(platform::ResultOk);
    w = load(QStringLiteral("S1"));
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    // Fatal, because the next lines index the first message and an empty list would crash the
    // test.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(QStringLiteral("Invalid picture")));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgCritical);
    // The rest of the window is filled all the same.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("AMCA Qualifying Statements for the S1 Series"));
}

TEST_F(RatingInfo, MissingFeatureTableIsReported)
{
    // No table has been written, so the folder is opened without SerFeatr.Dbf; the message comes
    // when the window looks for its row.
    gDbfDb = platform::CatalogueDb::openFolder(databaseFolder());
    messages().setNextAnswer(platform::ResultOk);
    frmAMCARatingInfo* w = load(QStringLiteral("785"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QStringLiteral("SerFeatr"), Qt::CaseInsensitive));
    // The style is a plain OK box without an icon, unlike the critical box for a broken picture.
    // The window is still returned, with its catalogue line empty.
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk);
    EXPECT_TRUE(w->lblPrintedCatalogue->text().isEmpty());
}

TEST_F(RatingInfo, ShownModallyWithTheSameInformationForAnyModel)
{
    writeFeatures({ { QStringLiteral("785"), true, true, QStringLiteral("Heading\nStatement"), QString(),
        QStringLiteral("Catalogue A") } });
    QStringList seen;
    for (const QString& model : { QStringLiteral("785-10"), QStringLiteral("785-22") }) {
        WhileShown<frmAMCARatingInfo> close([&](frmAMCARatingInfo* w) {
            seen << w->windowTitle() + QLatin1Char('|') + w->lblSecondary->text() + QLatin1Char('|')
                    + w->lblPrintedCatalogue->text();
            w->cmdOK_Click();
        });
        ShowAmcaRatingInfo(QStringLiteral("785"), model);
        EXPECT_TRUE(close.seenModal());
        // The closed window must be gone before the next round, so that the second model gets a
        // new window and not the text left in the first.
        flushDeletes();
        EXPECT_FALSE(frmAMCARatingInfo::isLoaded());
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0],
        QStringLiteral("AMCA Qualifying Statements for the 785 Series|Heading\n\nStatement|Printed "
                       "Catalogue: Catalogue A"));
}

// ---- the main window's AMCA menu on the demo catalogue ----

TEST_F(RatingInfo, AmcaMenuShowsEachSeriesOfTheDemoCatalogue)
{
    demodata::WriteSeriesFeatures(databaseFolder());
    gDbfDb = platform::CatalogueDb::openFolder(databaseFolder());
    MenuForm form;
    // Attaches the handlers to the menu form through its seam; CommandBarsFrame1_Execute below
    // reaches the rating window through them.
    RegisterSelectionCommands(form.seam());

    // Command ids of the menu, grouped by the seal expected for them. The series code is not
    // repeated here; it is read from each action's "series" property, so title and statement are
    // checked against what the menu itself carries.
    const QList<int> soundAndAir { 38, 39, 40, 41, 42, 43, 47, 473, 477, 48 };
    const QList<int> airOnly { 50, 52, 53 };
    const QList<int> notLicensed { 55, 56, 57, 58, 59, 60, 44, 45, 61, 62, 63, 46, 64, 65, 66, 67, 68, 69 };
    for (const QList<int>* group : { &soundAndAir, &airOnly, &notLicensed }) {
        for (int id : *group) {
            const QString series = form.action(id)->property("series").toString();
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(id).arg(series).toStdString());
            ASSERT_TRUE(form.hasCommandHandler(id));
            QString title;
            QString statement;
            QString seal;
            WhileShown<frmAMCARatingInfo> close([&](frmAMCARatingInfo* w) {
                title = w->windowTitle();
                statement = w->lblSecondary->text();
                seal = gAmcaSeal;
                w->cmdOK_Click();
            });
            // Blocks until the step has closed the modal window, so title, statement and seal are
            // filled when it returns.
            form.CommandBarsFrame1_Execute(id);
            flushDeletes();
            EXPECT_EQ(close.runs(), 1);
            EXPECT_EQ(title,
                QStringLiteral("AMCA Qualifying Statements for the ") + series + QStringLiteral(" Series"));
            EXPECT_TRUE(statement.contains(series + QStringLiteral(" Series"))) << statement.toStdString();
            // The loop runs over the addresses of the three lists, so comparing pointers is enough
            // to tell which group the id belongs to.
            const QString expectedSeal
                = group == &soundAndAir ? gAmcaSoundAirSeal : (group == &airOnly ? gAmcaAirSeal : gMakerLogo);
            EXPECT_EQ(seal, expectedSeal);
        }
    }
    // The three headings do nothing.
    for (int heading : { 37, 49, 54 }) {
        EXPECT_FALSE(form.hasCommandHandler(heading));
        form.CommandBarsFrame1_Execute(heading);
        EXPECT_FALSE(frmAMCARatingInfo::isLoaded());
    }
}

TEST(SeriesFeaturesDemo, RichTextsFitTheirFieldsAndReadBack)
{
    const platform::DbfTable table = demodata::SeriesFeaturesTable();
    const int series = table.fieldIndex(QStringLiteral("Series"));
    const int features = table.fieldIndex(QStringLiteral("Feat_RTF"));
    const int common = table.fieldIndex(QStringLiteral("Comm_RTF"));
    // Fatal checks, since a field that was not found would give a negative index into the rows
    // below.
    ASSERT_GE(series, 0);
    ASSERT_GE(features, 0);
    ASSERT_GE(common, 0);
    QStringList codes;
    for (const QVariantList& row : table.rows) {
        const QString code = row[series].toString();
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(codes.contains(code)) << "one row per series";
        codes << code;
        for (int field : { features, common }) {
            const QString rtf = row[field].toString();
            EXPECT_TRUE(platform::isRtf(rtf));
            EXPECT_TRUE(rtf.endsWith(QLatin1Char('}')));
            // 254 characters is the most a DBF text field holds. A longer text would be cut when
            // written and lose its closing brace, which is why the end of the text is checked as
            // well.
            EXPECT_LE(rtf.size(), 254);
        }
        const QString plain = platform::rtfToPlainText(row[features].toString());
        EXPECT_TRUE(plain.startsWith(code + QStringLiteral(" - "))) << plain.toStdString();
        // A backslash left in the plain text would mean that an RTF control word had been passed
        // through as text.
        EXPECT_FALSE(plain.contains(QLatin1Char('\\'))) << plain.toStdString();
        EXPECT_TRUE(platform::rtfToPlainText(row[common].toString())
                        .startsWith(QStringLiteral("Standard construction")));
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("685-2")));
    EXPECT_TRUE(codes.contains(QStringLiteral("585-2")));
}

} // namespace
