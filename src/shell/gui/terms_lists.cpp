/*
 * Pairs each fixed entry with a numeric code as item data, so a selection must be read by its
 * data, not its row: without the None entry, row 0 carries code 1.
 */
#include "shell/gui/terms_lists.h"

#include "shell/pricing_settings.h"

#include <QComboBox>

void FillFreightTerms(QComboBox* list, bool includeNone)
{
    list->clear();
    if (includeNone)
        list->addItem(QString::fromLatin1(kNoTermsText), 0);
    list->addItem(QStringLiteral("Plus Freight"), 1);
    list->addItem(QStringLiteral("Freight Allowed"), 2);
}

void FillPaymentTerms(QComboBox* list, bool includeNone)
{
    if (includeNone)
        list->addItem(QString::fromLatin1(kNoTermsText), 0);
    // The code is independent of the number shown: "60" carries 1.
    list->addItem(QStringLiteral("60"), 1);
    list->addItem(QStringLiteral("90"), 2);
    list->addItem(QStringLiteral("Net 30 days from invoice date"), 3);
    list->addItem(QStringLiteral("2% 10th, net 30"), 4);
    list->addItem(QStringLiteral("Upon delivery"), 5);
    list->addItem(QStringLiteral("Cash In Advance"), 6);
}
