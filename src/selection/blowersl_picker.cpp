// Blowersl, stage 1: the series picker - the product tree's click rules, the thumbnails and
// feature texts of the ticked series, and Continue, which hands the ticked series on.
#include "selection/blowersl.h"

#include "engine/model_pictures.h"
#include "engine/series_rules.h"
#include "platform/db_error.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/rtf_reader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "selection/frm_cross_reference.h"
#include "selection/no_selection_products_seam.h"
#include "selection/product_tree.h"
#include "shell/globals.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>
#include <exception>

using namespace platform;

namespace {

// These sizes are in twips, like the TwipsRect arguments they feed, and include no gap; the layout
// adds 60 between thumbnails, giving a pitch of 1200 across and 1296 down.
constexpr int kThumbWidth = 1140;
constexpr int kThumbHeight = 1236;
constexpr int kTreeWidth = 6600;
const QColor kGreyText(128, 128, 128);

// The series codes whose cut at the first "-" would lose the code; the click rules protect
// "785-2", the features pane "785-2 " (with the blank), so "785-2" shows the features of "785".
bool protectedCode(const QString& code, bool featuresPane)
{
    // Matched as prefixes, so a longer code is kept too: "V2NUD-EC" starts with "V2N" and stays
    // whole, while "485-Z" matches nothing and is cut to "485".
    static const char* const prefixes[] { "XRH", "ERH", "585-2", "V2N", "RBF", "KTZ-D", "VN-V", "VN-EC",
        "Q-V", "Q-EC", "R-V", "R-EC" };
    for (const char* prefix : prefixes) {
        if (code.startsWith(QLatin1String(prefix)))
            return true;
    }
    return code.startsWith(featuresPane ? QLatin1String("785-2 ") : QLatin1String("785-2"));
}

// Linked series of the click rules: ticking the first ticks the second among its siblings.
struct LinkedSeries {
    // Compared with the shortened code from nodeSeriesCode, and by equality, so "RG" does not also
    // catch "RGRM".
    const char* code;
    // Compared with the sibling's full tree key, which is not shortened first.
    const char* linkedKey;
    // When true, the clicked node itself turns grey, not the linked one.
    bool grey;
};
constexpr LinkedSeries kLinked[] { { "ZZ_VJNUDEC", "V2NUD-EC", true }, { "ZZ_VJNDDEC", "V2NDD-EC", true },
    { "785", "KXG", false }, { "RX", "VJNDD", false }, { "RXUB", "VJNUD", false }, { "RG", "VJNDB", false },
    { "RGRM", "VJNUB", false } };

} // namespace

// Everything here is a child of frameTVTree or of a box inside it, so hiding that one frame puts
// the whole picker stage away. It has to run before connectTreeHandlers, which connects to these
// controls.
void Blowersl::createPickerControls()
{
    frameTVTree = named(new QFrame(this), QStringLiteral("frameTVTree"));
    frameTVTree->setGeometry(TwipsRect(120, 120, 13875, 8600));
    pvTree = named(new ProductTree(frameTVTree), QStringLiteral("pvTree"));
    pvTree->setGeometry(TwipsRect(0, 0, kTreeWidth, 5400));
    // A grid of five by five: k = 7 falls in column 2 of row 1, at left 6840 + 2 * 1200 = 9240 and
    // top 1296. ShowSeriesThumbnails later places each box it uses from mThumbnailRects instead.
    for (int k = 0; k < 25; ++k) {
        QLabel* box = named(new QLabel(frameTVTree), QStringLiteral("picSelected%1").arg(k));
        box->setGeometry(TwipsRect(kTreeWidth + 240 + (k % 5) * (kThumbWidth + 60),
            (k / 5) * (kThumbHeight + 60), kThumbWidth, kThumbHeight));
        box->setScaledContents(true);
        box->hide();
        picSelected[k] = box;
    }
    // This label stays hidden; it is only handed to LoadPictureFitted as the source beside the
    // visible box.
    picSource = named(new QLabel(frameTVTree), QStringLiteral("picSource"));
    picSource->hide();
    frameDetailedSpecs = named(new QGroupBox(frameTVTree), QStringLiteral("frameDetailedSpecs"));
    frameDetailedSpecs->setGeometry(TwipsRect(0, 5480, 13755, 2100));
    rtfFeatures = tabMovesOn(named(new QTextEdit(frameDetailedSpecs), QStringLiteral("rtfFeatures")));
    rtfCommon = tabMovesOn(named(new QTextEdit(frameDetailedSpecs), QStringLiteral("rtfCommon")));
    rtfFeatures->setGeometry(TwipsRect(120, 300, 6700, 1700));
    rtfCommon->setGeometry(TwipsRect(6940, 300, 6700, 1700));
    for (QTextEdit* box : { rtfFeatures, rtfCommon })
        box->setReadOnly(true);
    // The pane stays hidden until pvTree_NodeSelected finds a feature row for the current node.
    frameDetailedSpecs->hide();
    cmdCrossReference
        = named(new QPushButton(QStringLiteral("X-Ref"), frameTVTree), QStringLiteral("cmdCrossReference"));
    cmdCrossReference->setToolTip(QStringLiteral("Opens a cross reference of fan manufacturers products."));
    cmdCrossReference->setGeometry(TwipsRect(0, 7700, 900, 450));
    lblWebSiteCatalogue = named(new QLabel(frameTVTree), QStringLiteral("lblWebSiteCatalogue"));
    lblWebSiteCatalogue->setGeometry(TwipsRect(1000, 7800, 6000, 350));
    cmdCloseSelection
        = named(new QPushButton(QStringLiteral("Cancel"), frameTVTree), QStringLiteral("cmdCloseSelection"));
    cmdContinueSelection = named(
        new QPushButton(QStringLiteral("&Continue"), frameTVTree), QStringLiteral("cmdContinueSelection"));
    cmdCloseSelection->setGeometry(TwipsRect(10600, 7800, 1455, 350));
    cmdContinueSelection->setGeometry(TwipsRect(12200, 7800, 1455, 350));
}

// A click on a box arrives as nodeCheck followed by itemClicked, a click on the text as
// itemClicked alone. mBoxToggled and mBoxStateBefore carry the earlier tick from the first signal
// to the second, so that applyClickRules gets the state before the click either way.
void Blowersl::connectTreeHandlers()
{
    connect(cmdCloseSelection, &QPushButton::clicked, this, [this] { cmdCloseSelection_Click(); });
    connect(cmdContinueSelection, &QPushButton::clicked, this, [this] { cmdContinueSelection_Click(); });
    connect(cmdCrossReference, &QPushButton::clicked, this, [this] { cmdCrossReference_Click(); });
    connect(pvTree, &ProductTree::nodeCheck, this, [this](int node) {
        // The box has its new tick already; the click that follows judges the tick it had.
        mBoxToggled = node;
        mBoxStateBefore = pvTree->checkState(node) ? 0 : 1;
        pvTree_NodeCheck(node);
    });
    connect(pvTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int node = pvTree->nodeOf(item);
        if (node < 0 || !(item->flags() & Qt::ItemIsEnabled))
            return;
        // After a click on the text no box was toggled, so the present tick is also the one the
        // click found.
        const int found = node == mBoxToggled ? mBoxStateBefore : pvTree->checkState(node);
        // Forgotten after one use; otherwise a later click on the same node's text would be judged
        // by an outdated tick.
        mBoxToggled = -1;
        applyClickRules(node, found);
        ShowSeriesThumbnails();
    });
    connect(pvTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int node = pvTree->nodeOf(item);
        if (node >= 0 && (item->flags() & Qt::ItemIsEnabled))
            pvTree_NodeDblClick(node);
    });
    // The current item also changes through the keyboard, so the features follow the highlighted
    // node without a click and without touching its tick.
    connect(pvTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int node = pvTree->nodeOf(item);
        if (node >= 0)
            pvTree_NodeSelected(node);
    });
}

// Gives the code that the click rules and the feature table look up. A key holding "@" yields the
// node's visible text instead, cut to as many characters as stand before the "@" in the key. Then
// the part from the first "-" on is dropped unless protectedCode keeps it: "785-Z" becomes "785".
QString Blowersl::nodeSeriesCode(int node, bool featuresPane) const
{
    const QString key = pvTree->key(node);
    QString code = key;
    const int at = key.indexOf(QLatin1Char('@'));
    if (at >= 0)
        code = pvTree->text(node).left(at);
    const int dash = code.indexOf(QLatin1Char('-'));
    if (dash >= 0 && !protectedCode(code, featuresPane))
        code = code.left(dash).trimmed();
    return code;
}

// A wall family is a "-Z" node whose very next node in tree order has a key ending in "-K". The
// bounds test comes before the second key is read, so the last node of the tree simply answers
// false.
bool Blowersl::isWallFamily(int node) const
{
    const int next = node + 1;
    return pvTree->key(node).endsWith(QLatin1String("-Z")) && next < pvTree->nodeCount()
        && pvTree->key(next).endsWith(QLatin1String("-K"));
}

// The node is not needed, because the thumbnails are rebuilt from the ticks of the whole tree.
void Blowersl::pvTree_NodeCheck(int node)
{
    (void)node;
    ShowSeriesThumbnails();
}

void Blowersl::pvTree_NodeChanged(int node)
{
    (void)node;
    ShowSeriesThumbnails();
}

// Toggles the tick directly, without applyClickRules, so this handler ticks no linked series and
// sets no family members. Top-level nodes are left alone.
void Blowersl::pvTree_NodeDblClick(int node)
{
    if (pvTree->level(node) == 0)
        return;
    pvTree->setCheckState(node, pvTree->checkState(node) == 1 ? 0 : 1);
    ShowSeriesThumbnails();
}

// Takes the tick as it stands for the state found, and leaves redrawing the thumbnails to the
// caller.
void Blowersl::pvTree_NodeClick(int node)
{
    applyClickRules(node, pvTree->checkState(node));
}

// foundState is the node's tick before the click, 1 for ticked. The order of the rules matters:
// the early returns for list-only products, top-level nodes and options being cleared keep the
// family and linked-series rules from running for them.
void Blowersl::applyClickRules(int node, int foundState)
{
    const QString key = pvTree->key(node);
    // Rule 1, the products sold without a performance selection: their list opens on the family
    // of the node and nothing else happens (without the list their nodes are greyed).
    if (IsNoSelectionProductKey(key)) {
        if (NoSelectionProducts().installed())
            NoSelectionProducts().show(key, this);
        return;
    }
    const int level = pvTree->level(node);
    if (level == 0)
        return;
    // Clicking an option that was already chosen clears it, so a group of options can return to
    // having none chosen.
    if (foundState == 1 && pvTree->buttonType(node) == TreeButton::Option) {
        pvTree->setCheckState(node, 0);
        return;
    }
    if (level == 1 && key.endsWith(QLatin1String("-Z"))) {
        if (foundState == 1) {
            pvTree->collapseNode(node);
        } else {
            pvTree->expandNode(node);
            // Positions count the node's children from 0. A family with fewer children is no
            // error, since a missing position is skipped.
            auto setMember = [this, node](int position, int state) {
                const int member = pvTree->child(node, position);
                if (member >= 0)
                    pvTree->setCheckState(member, state);
            };
            setMember(1, 0);
            // For these families the first two members end up ticked and positions 2 and 3 keep
            // their state. For the others only position 0 is ticked among the first four. The list
            // holds full keys, compared exactly.
            static const QStringList pairs { "785-Z", "485-Z", "RKR-Z", "RKE-Z", "285-Z" };
            if (pairs.contains(key)) {
                setMember(0, 1);
                setMember(1, 1);
            } else {
                setMember(2, 0);
                setMember(3, 0);
                setMember(0, 1);
            }
        }
    }
    // Links work only on a first-level node that was unticked before the click. Unticking it later
    // therefore leaves the linked series ticked.
    if (level != 1 || foundState != 0)
        return;
    const QString code = nodeSeriesCode(node, false);
    for (const LinkedSeries& link : kLinked) {
        if (code != QLatin1String(link.code))
            continue;
        // Later siblings are searched before earlier ones, and a match in the first loop keeps the
        // second from starting. -1 means that the linked series is not among the siblings, and
        // then nothing is ticked.
        int match = -1;
        for (int s = pvTree->nextSibling(node); s >= 0 && match < 0; s = pvTree->nextSibling(s)) {
            if (pvTree->key(s) == QLatin1String(link.linkedKey))
                match = s;
        }
        for (int s = pvTree->previousSibling(node); s >= 0 && match < 0; s = pvTree->previousSibling(s)) {
            if (pvTree->key(s) == QLatin1String(link.linkedKey))
                match = s;
        }
        if (match >= 0)
            pvTree->setCheckState(match, 1);
        // Applied whether or not the linked sibling was found.
        if (link.grey)
            pvTree->setForeColor(node, kGreyText);
        break;
    }
}

// A closed database, a missing table, a failed query and a series without a row all end the same
// way: both texts are emptied and the pane is hidden. If several rows match, the first is shown.
void Blowersl::pvTree_NodeSelected(int node)
{
    const QString code = nodeSeriesCode(node, true);
    frameDetailedSpecs->setTitle(pvTree->text(node));
    QList<QSqlRecord> rows;
    try {
        if (gDbfDb && gDbfDb->hasTable(QStringLiteral("SerFeatr")))
            rows = gDbfDb->rows(QStringLiteral("select * from [SerFeatr] where [series] = ?"), { code });
    } catch (const std::exception&) {
        rows.clear(); // an unreadable table shows no features, as a series without a row
    }
    if (rows.isEmpty()) {
        rtfFeatures->setPlainText(QString());
        rtfCommon->setPlainText(QString());
        frameDetailedSpecs->hide();
        return;
    }
    setRtfText(*rtfCommon->document(), rows.first().value(QStringLiteral("Comm_RTF")).toString());
    setRtfText(*rtfFeatures->document(), rows.first().value(QStringLiteral("Feat_RTF")).toString());
    frameDetailedSpecs->show();
}

// Walks the tree in node order and gives each ticked first- or second-level node with a picture
// the next free box. Nodes without one use up no box, so the thumbnails have no gaps; ticked nodes
// beyond the 25 boxes are not pictured.
void Blowersl::ShowSeriesThumbnails()
{
    int next = 0;
    for (int n = 0; n < pvTree->nodeCount() && next < 25; ++n) {
        const int level = pvTree->level(n);
        if ((level != 1 && level != 2) || pvTree->checkState(n) != 1)
            continue;
        const QString key = pvTree->key(n);
        QString name;
        // Options are pictured by accessory, with "F" when no known code occurs in the key; "BGX"
        // borrows the "BGS" picture and "RJX" the "RJS" one. Other second-level nodes use the key
        // up to its first "-". A second-level key without "-" gets no name and is skipped.
        if (level == 2 && key.contains(QLatin1Char('-'))) {
            if (pvTree->buttonType(n) == TreeButton::Option) {
                name = QStringLiteral("F");
                if (key.contains(QLatin1String("BGS")))
                    name = QStringLiteral("BGS");
                if (key.contains(QLatin1String("RJB")))
                    name = QStringLiteral("RJB");
                if (key.contains(QLatin1String("RJS")))
                    name = QStringLiteral("RJS");
                if (key.contains(QLatin1String("BGX")))
                    name = QStringLiteral("BGS");
                if (key.contains(QLatin1String("RJX")))
                    name = QStringLiteral("RJS");
            } else {
                name = key.left(key.indexOf(QLatin1Char('-')));
            }
        } else if (level == 1) {
            // A family heading has no thumbnail of its own; its ticked members supply theirs.
            if (key.contains(QLatin1String("-Z")))
                continue;
            name = key.left(key.indexOf(QLatin1Char('@')) >= 0 ? key.indexOf(QLatin1Char('@')) : key.size());
        }
        if (name == QLatin1String("GKRMAW"))
            name = QStringLiteral("GKRM");
        if (name == QLatin1String("RV"))
            name = QStringLiteral("R");
        if (name.isEmpty())
            continue;
        const QString file = SeriesIconPath(name, true);
        if (file.isEmpty())
            continue;
        QLabel* box = picSelected[next];
        // The box gets its own rectangle back before each load, so that geometry left from an
        // earlier picture does not carry over.
        box->setGeometry(TwipsRect(mThumbnailRects[next].left(), mThumbnailRects[next].top(),
            mThumbnailRects[next].width(), mThumbnailRects[next].height()));
        box->show();
        LoadPictureFitted(file, picSource, box, true, kAlignCentreH, kAlignCentreV, false);
        ++next;
    }
    // Boxes filled by an earlier call but not needed now would otherwise keep showing series no
    // longer ticked.
    for (int k = next; k < 25; ++k)
        picSelected[k]->hide();
}

// The first pass sorts the ticked first-level series into fixed-performance ones, collected in
// gDdSeries, and the rest. A mixture has to be resolved by the user before a second pass lists
// what is still ticked in List2. Then either the direct-drive window opens or the search stage
// follows.
void Blowersl::cmdContinueSelection_Click()
{
    List2->clear();
    gDdSeries.Count = 0;
    // A blank entry holds index 0, so the series appended below start at index 1 and Count leaves
    // the blank one out.
    gDdSeries.List = { DdSeriesEntry {} };
    bool directDrive = false;
    bool otherKind = false;
    for (int n = 0; n < pvTree->nodeCount(); ++n) {
        if (pvTree->level(n) != 1 || pvTree->checkState(n) != 1)
            continue;
        QString text = pvTree->text(n);
        QString code;
        if (IsFixedPerformanceSeries(text, code)) {
            DdSeriesEntry entry { code, 0 };
            if (isWallFamily(n)) {
                static const char* const accessories[] { "-KBGS", "-KRJS", "-KRJB", "-KBGX", "-KRJX" };
                // Removing the "-Z" gives the stem of the member keys: "785-Z" leads to
                // "785-KBGS", "785-KRJS" and so on.
                const QString family = pvTree->key(n).chopped(2);
                for (int a = 0; a < 5; ++a) {
                    const int member = pvTree->findKey(family + QLatin1String(accessories[a]));
                    // Flag is the accessory's place in the list counted from 1, so "-KRJB" gives
                    // 3, and 0 means none is ticked. If several are ticked, the last in the list
                    // wins.
                    if (member >= 0 && pvTree->checkState(member) == 1)
                        entry.Flag = int16_t(a + 1);
                }
            }
            gDdSeries.List.append(entry);
            ++gDdSeries.Count;
            directDrive = true;
        } else {
            otherKind = true;
        }
    }
    if (directDrive && otherKind) {
        const int answer = MsgBox(
            QStringLiteral(
                "You have selected both Single Speed Direct Drive and Belt Drive/Variable Speed Direct "
                "Drive units.  You cannot compare both types together.  Would you like to remove the "
                "Single Speed Direct Drive Units from the selection (No to remove the Belt "
                "Drive/Variable Speed Direct Drive units)?"),
            MsgYesNoCancel | MsgQuestion);
        // Cancelling keeps the picker open with its ticks unchanged; the next Continue starts the
        // lists afresh.
        if (answer != ResultYes && answer != ResultNo)
            return;
        const bool removeDirectDrive = answer == ResultYes;
        for (int n = 0; n < pvTree->nodeCount(); ++n) {
            const int level = pvTree->level(n);
            if ((level != 1 && level != 2) || pvTree->checkState(n) != 1)
                continue;
            QString text = pvTree->text(n);
            QString code;
            // One comparison serves both answers: Yes unticks the nodes that are fixed-performance
            // series, No unticks those that are not. Second-level nodes are included, because the
            // list below takes them as well.
            if (IsFixedPerformanceSeries(text, code) == removeDirectDrive)
                pvTree->setCheckState(n, 0);
        }
        if (removeDirectDrive)
            directDrive = false;
        ShowSeriesThumbnails();
    }
    // This has to follow the unticking above, or List2 would still name the series the user chose
    // to remove.
    for (int n = 0; n < pvTree->nodeCount(); ++n) {
        const int level = pvTree->level(n);
        if ((level == 1 || level == 2) && pvTree->checkState(n) == 1)
            List2->addItem(pvTree->text(n));
    }
    if (List2->count() == 0) {
        MsgBox(QStringLiteral("You must select at least one series. Click the box beside the series name to "
                              "indicate that you want to use that series for the selection.  You may select "
                              "more than one series."),
            MsgOk | MsgInformation);
        return;
    }
    if (directDrive) {
        // The opener is tested before it is called. If none is set, the picker stays visible, and
        // the search stage is not entered in either case.
        if (directDriveWindow()) {
            directDriveWindow()();
            hide();
        }
        return;
    }
    frameTVTree->hide();
    cmdContinue_Click();
}

// Switches between the two stages: from 1 to the search parameters, from any other value back to
// the picker.
void Blowersl::cmdContinue_Click()
{
    try {
        if (mStage == 1) {
            txtCFM->show();
            txtSP->show();
            txtTemperature->show();
            SearchParameters->update();
            update();
            // Leaves before the wait cursor is set, so no override cursor has to be undone on this
            // path.
            if (List2->count() == 0)
                return;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ShowSearchStage();
            // Set only after ShowSearchStage has returned; if that throws, the stage is still 1
            // and Continue can be tried again.
            mStage = 2;
            command5->setEnabled(true);
            command5->setDefault(true);
            txtCFM->setFocus();
            QApplication::restoreOverrideCursor();
        } else {
            // Takes off one override cursor if one is still in force; with none set, Qt does
            // nothing here.
            QApplication::restoreOverrideCursor();
            lblSearching->hide();
            SearchParameters->setTitle(QStringLiteral("Search Parameters"));
            SearchParameters->setStyleSheet(QString());
            ShowSeriesPicker();
            mStage = 1;
            frameTVTree->show();
            ShowSeriesThumbnails();
        }
    } catch (const std::exception& error) {
        // Errors are reported here because Qt does not support exceptions passing from a slot
        // through its event loop.
        MsgBox(platform::ErrorText(error));
    }
}

void Blowersl::cmdCrossReference_Click()
{
    frmCrossReference::showModal(nullptr);
}
