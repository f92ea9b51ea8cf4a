// The cart lines grid: its columns, unbound prices, edits of cost and quote, sorting, and the
// record source of "Hide Options and Accessories".
#include "cart/frm_cart.h"

void frmCart::setUpCartGrid() { }
void frmCart::chkBlowerSummary_Click() { }
void frmCart::tgrdOrderDetails_HeadClick(int column) { (void)column; }
void frmCart::tgrdOrderDetails_DblClick() { }
void frmCart::tgrdOrderDetails_LostFocus() { }
int frmCart::cartColumn(const QString& caption) const { (void)caption; return -1; }
