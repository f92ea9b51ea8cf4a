#pragma once
// Keeping the project in the cart under a name.

class QWidget;

// Asks for a name for the project gOrderId of gPriceDb in frmSaveCart, pre-filled with its
// [Reference] (Null as empty). A non-empty answer becomes [Reference] with [System] False, in
// one statement, and clears gProjectNotSaved; an empty one changes nothing, so the project stays
// temporary. A project that is not found shows no dialog. The arrow pointer holds while the
// dialog is up. Failures are shown with ShowError.
void SaveCartAsProject(QWidget* owner = nullptr);

// Keeps the project gOrderId under the name it has ([Reference] as it stands, even empty) without
// asking: [System] False and gProjectNotSaved cleared. For the system's end, when nobody is there
// to name it. Throws platform::DbError.
void KeepCartProjectUnderItsName();
