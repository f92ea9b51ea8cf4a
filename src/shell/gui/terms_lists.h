#pragma once
// The freight- and payment-terms drop-down lists of the pricing windows. Item data is the
// terms code: 0 for "None, I will set them for each quote", then 1, 2, ... in list order.

class QComboBox;

// Empties the list, then adds the "None" entry (only when includeNone is true), "Plus Freight"
// and "Freight Allowed".
void FillFreightTerms(QComboBox* list, bool includeNone);

// Adds, without emptying the list first, the "None" entry (only when includeNone is true) and
// the six payment terms.
void FillPaymentTerms(QComboBox* list, bool includeNone);
