#pragma once
// The windows the design window's commands open. Each lives in its own file; the start-up
// installs them all on the design window in one place.

class Form1;

namespace coils {

// "Match Coil": the match search window Form2, loaded at its first showing, brought to the
// front afterwards (form2.cpp).
void ShowMatchSearch();
// "Default Info/Values": FormPreferences, modeless and without an owner (form_preferences.cpp).
void ShowPreferences();
// "Print Report": FormPreparedFor, created at its first showing (form_prepared_for.cpp).
void ShowPreparedFor();

// Gives the design window its three command windows.
void InstallCommandWindows(Form1& design);

} // namespace coils
