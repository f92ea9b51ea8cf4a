// The workbench tree's selection, click and collapse events and the blower node's caption.

#include "cart/frm_cart.h"
#include "cart/frm_cart_controls.h"
#include "cart/workbench_tree.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/product_tree.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <exception>

namespace {

// The catalogue row that describes a tree line: description, notes and picture file.
struct LineRow {
    bool found = false;
    QString description;
    QString notes;
    QString graphicFile;
};

LineRow ReadLineRow(const QString& sql, const QString& key)
{
    LineRow row;
    const QList<QSqlRecord> rows = gPriceDb->rows(sql, { key });
    if (rows.isEmpty())
        return row;
    const QSqlRecord& record = rows.first();
    row.found = true;
    row.description = record.value(QStringLiteral("Description")).toString();
    row.notes = record.value(QStringLiteral("Notes")).toString();
    row.graphicFile = record.value(QStringLiteral("Graphic File")).toString();
    return row;
}

// The catalogue names a picture of the icons folder by its bare file name. A name that would
// reach outside that folder (a path, a drive, "..") is no picture of ours: it shows none.
bool IsPlainIconName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

void frmCart::connectTreeEvents()
{
    // The option picture is fitted into this area afresh for every line.
    mOptionPictureArea = imgOption->geometry();
    mOptionPictureSource = new QLabel(this);
    mOptionPictureSource->setObjectName(QStringLiteral("picOptionSource"));
    mOptionPictureSource->hide();

    connect(pvTree, &ProductTree::nodeSelected, this, [this](int node) { pvTree_NodeSelected(node); });
    connect(pvTree, &ProductTree::nodeClick, this, [this](int node) { pvTree_NodeClick(node); });
    connect(pvTree, &ProductTree::nodeCollapse, this, [this](int node) { pvTree_NodeCollapse(node); });

    const std::pair<QWidget*, void (frmCart::*)()> benchBoxes[] = {
        { txtWorkBenchCFM, &frmCart::txtWorkBenchCFM_LostFocus },
        { txtWorkBenchSP, &frmCart::txtWorkBenchSP_LostFocus },
        { txtWorkBenchAltitude, &frmCart::txtWorkBenchAltitude_LostFocus },
        { txtWorkBenchTemperature, &frmCart::txtWorkBenchTemperature_LostFocus },
        { txtTag, &frmCart::txtTag_LostFocus },
        { txtUserNotes, &frmCart::txtUserNotes_LostFocus },
    };
    for (const auto& [box, handler] : benchBoxes)
        new LostFocusWatcher(box, [this, handler = handler](Qt::FocusReason reason) {
            LeaveBenchBox(reason, handler);
            return true;
        });
    // A tag typed again, or another fan's, is refused anew.
    connect(txtTag, &QLineEdit::textChanged, this, [this] { mTagRefusalSaid = false; });
}

void frmCart::LeaveBenchBox(Qt::FocusReason reason, void (frmCart::*handler)())
{
    const QWidget* to = QApplication::focusWidget();
    const bool forPlacing = (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && to
        && (to == cmdSendToCart || to == cmdCopy || to == cmdClose);
    const QScopedValueRollback<bool> leaving(mBoxLeftForPlacing, forPlacing);
    (this->*handler)();
}

void frmCart::HideOptionPicture()
{
    imgOption->clear();
    imgOption->hide();
}

void frmCart::pvTree_NodeSelected(int node)
{
    try {
        const int line = TreeLineOfKey(pvTree->key(node));
        const TreeItem* item = line >= 1 && line <= kMaxTreeLines ? &gTreeItems[line] : nullptr;
        const QString category = item ? item->Category : QString();
        const bool blower = category == QLatin1String("BLOWER");

        LineRow row;
        if (category == QLatin1String("PART") && !item->PartNumber.isEmpty())
            row = ReadLineRow(QStringLiteral("Select * from [PARTS] where [Part Number]=? order by rowid"),
                item->PartNumber);
        else if (category == QLatin1String("OPTION") && !item->PartNumber.isEmpty())
            row = ReadLineRow(QStringLiteral("Select * from [Options] where [Part Number]=? order by rowid"),
                item->PartNumber);
        else if (blower)
            // The caption carries the price after the model; the bench model itself is the key.
            row = ReadLineRow(QStringLiteral("Select * from [Blowers] where [Model]=? order by rowid"),
                txtModel->text().trimmed());

        if (!row.found) {
            txtDescription->clear();
            HideOptionPicture();
            return;
        }
        if (!blower) {
            txtDescription->setText(row.description);
            txtNotes->setPlainText(row.notes);
        }

        QString file;
        if (!row.graphicFile.isEmpty() && IsPlainIconName(row.graphicFile))
            file = platform::resolvePath(gDataPath, QStringLiteral("icons/") + row.graphicFile);
        // A missing file counts as an empty one: no picture, and no error.
        if (file.isEmpty() || !platform::fileExists(file) || QFileInfo(file).size() < 1) {
            HideOptionPicture();
            return;
        }
        imgOption->setGeometry(mOptionPictureArea);
        QString error;
        if (!platform::LoadPictureFitted(file, mOptionPictureSource, imgOption, true, platform::kAlignLeft,
                platform::kAlignTop, false, &error)) {
            // The previous line's picture must not stand for this one.
            HideOptionPicture();
            ShowError(error);
            return;
        }
        imgOption->show();
    } catch (const std::exception& e) {
        ShowError(platform::ErrorText(e));
    }
}

void frmCart::pvTree_NodeClick(int /*node*/)
{
    if (mTreeChecked)
        UpdateMotorStatus();
}

void frmCart::pvTree_NodeCollapse(int /*node*/)
{
    // No line reacts to being closed.
}

void frmCart::ShowRotationInBlowerCaption()
{
    const int node = pvTree->findKey(TreeNodeKey(1));
    if (node < 0)
        return;
    const TreeItem& blower = gTreeItems[1];
    pvTree->setText(node,
        blower.RotationText.isEmpty()
            ? blower.Caption
            : blower.Caption + QStringLiteral(" [") + blower.RotationText + QLatin1Char(']'));
}
