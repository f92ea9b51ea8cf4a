#pragma once
// The clean-up when the main window closes, apart from closing the other windows.

// Deletes the temporary cart orders ([Orders] rows whose [System] is true); errors ignored.
void DeleteTemporaryOrders();

// Everything after the other windows have closed: the curve picture, the bench lines, the
// orders without lines, the catalogue folder, Setup.Dta, the price/order database and the
// downloaded files. Stops before Setup.Dta when a program update has been launched.
void FinishShutdown();
