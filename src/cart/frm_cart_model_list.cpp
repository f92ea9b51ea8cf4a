// The workbench's model list and the motor of motorised model codes (model_list.h holds the
// query and the code reading).

#include "cart/frm_cart.h"
#include "cart/model_list.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void frmCart::createModelListControls()
{
    if (chkMultiShaftSeries)
        return;
    chkMultiShaftSeries = new QCheckBox(tabWorkbench);
    chkMultiShaftSeries->setObjectName(QStringLiteral("chkMultiShaftSeries"));
    chkMultiShaftSeries->hide();
    txtBlowerDescription = new QLineEdit(tabWorkbench);
    txtBlowerDescription->setObjectName(QStringLiteral("txtBlowerDescription"));
    txtBlowerDescription->hide();
}

void frmCart::FillModelList()
{
    if (cboSeries->currentIndex() == -1)
        return;
    const int32_t remembered = cboList->currentIndex() >= 0 ? cboList->currentData().toInt() : 0;

    // A filter list counts only while it is shown; its own flag decides, since the tab or the
    // window may be hidden themselves.
    const auto shown = [](const QWidget* list) { return list->isVisibleTo(list->parentWidget()); };
    ModelListFilter filter;
    filter.series = cboSeries->currentText();
    filter.phaseIndex = shown(cboPhase) ? cboPhase->currentIndex() : 0;
    filter.subGroupIndex = shown(cboSubGroups) ? cboSubGroups->currentIndex() : 0;
    filter.canadaPricing = gCanadaPricing;
    const QList<ModelListEntry> models
        = ReadModelList(*gPriceDb, filter, chkMultiShaftSeries && chkMultiShaftSeries->isChecked());

    {
        const QSignalBlocker blocker(cboList);
        cboList->clear();
    }
    for (const ModelListEntry& entry : models) {
        {
            // Adding an item chooses nothing: the first item added to an empty list would be.
            const QSignalBlocker blocker(cboList);
            const int chosen = cboList->currentIndex();
            cboList->addItem(entry.text, entry.blowerId);
            if (chosen == -1)
                cboList->setCurrentIndex(-1);
        }
        if (remembered != 0 && entry.blowerId == remembered) {
            // Choosing runs the model-chosen handling, which rebuilds the tree for it.
            cboList->setCurrentIndex(cboList->count() - 1);
            if (txtBlowerDescription)
                txtBlowerDescription->setText(entry.description);
        }
    }
}

bool frmCart::DecodeMotorisedModel(ModelMotorCode& code)
{
    return DecodeModelMotorCode(code);
}
