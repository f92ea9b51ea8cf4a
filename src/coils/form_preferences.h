#pragma once
// FormPreferences ("User Preferences/Info"): the user's own contact block, printed under
// "Prepared By:" on the engineering report and kept in Coils.ini between runs. The boxes show and
// edit the program's one PreparedByInfo (preparedByInfo()): every keystroke lands there, so the
// report and the Coils.ini writer see what is typed without any confirmation.
//
// The window is created once and only ever hidden ("OK" and the title bar's close box alike), so
// nothing typed is lost while the program runs.

#include <QWidget>
#include <array>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace coils {

// The titled frame both contact windows hold: seven labelled boxes one under the other, named
// `names` (first name to fax). `frame` is the frame's box in twips inside the window.
QGroupBox* CreateContactFrame(QWidget* window, const QString& caption, const QRect& frame,
    const std::array<const char*, 7>& names, std::array<QLineEdit*, 7>& boxes,
    std::array<QLabel*, 7>& labels);

} // namespace coils

class FormPreferences : public QWidget {
    Q_OBJECT
public:
    explicit FormPreferences(QWidget* parent = nullptr);

    // Runs once, when the window is created: centres it on the screen.
    void Form_Load();
    // "OK": stores the block in Coils.ini and hides the window (its texts stay) and shows the
    // design window. A block holding a letter Coils.ini cannot keep is refused with a message
    // naming the entry, and the window stays open on the texts as typed.
    void CMDPreferencesNext_Click();
    // Shows the contact block's current texts (a no-op while the boxes and the block agree).
    void LoadFromInfo();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* TXTUsersFirstName = nullptr;
    QLineEdit* TXTUsersLastName = nullptr;
    QLineEdit* TXTUsersCompany = nullptr;
    QLineEdit* TXTUsersStreet = nullptr;
    QLineEdit* TXTUsersCityStateZip = nullptr;
    QLineEdit* TXTUsersPhone = nullptr;
    QLineEdit* TXTUsersFax = nullptr;
    QPushButton* CMDPreferencesNext = nullptr;
    std::array<QLabel*, 7> labels {};

    // The seven boxes in the order of Coils.ini's lines 2 to 8.
    std::array<QLineEdit*, 7> boxes() const;

private:
    // What "OK" and the close box share: refuses a block Coils.ini cannot keep (false, with the
    // message shown), else writes Coils.ini (a failure is said; the exit tries again).
    bool Confirm();

protected:
    // The close box stores and hides the window like "OK" does, keeping its texts.
    void closeEvent(QCloseEvent* event) override;
};

// The window; nullptr until first needed.
FormPreferences* formPreferences();
// Creates (and loads) the window hidden when it does not exist yet.
FormPreferences* createFormPreferences();
void destroyFormPreferences();
