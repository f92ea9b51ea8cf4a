// The workbench's series, filter, model and quantity choices.

#include "cart/frm_cart.h"

void frmCart::connectChoices() { }

void frmCart::cboSeries_GotFocus() { }

void frmCart::cboSeries_Click() { }

void frmCart::cboPhase_Click() { }

void frmCart::cboSubGroups_Click() { }

void frmCart::cboList_Click() { }

void frmCart::ChooseRotationDischarge() { }

void frmCart::cboQuantity_Change() { }

void frmCart::cboQuantity_Click() { }
