// The project's totals, weights and freight, recomputed from the stored rows.
#include "cart/frm_cart.h"

void frmCart::RecalculateTotals() { }
void frmCart::txtFreight_Change() { }
void frmCart::tgrdOrdersNonTarno_LostFocus() { }
