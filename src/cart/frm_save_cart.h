#pragma once
// frmSaveCart ("Save Cart"): the name under which the project in the cart is kept. The name box
// starts from gCartDialog.SaveCartName; Save leaves the typed text there (not trimmed), Discard an empty
// text; the close box leaves gCartDialog.SaveCartName as it was.

#include "shell/gui/single_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The longest project name the box takes.
inline constexpr int kProjectNameLength = 50;

// Shows the dialog modally through the dialog seam, owned by and centred on owner.
void ShowSaveCart(QWidget* owner);

class frmSaveCart : public UnloadableDialog,
                    public SingleWindow<frmSaveCart, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmSaveCart() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdSave_Click();
    void cmdDiscard_Click();

    QLabel* Label2 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDiscard = nullptr;

private:
    explicit frmSaveCart(QWidget* parent);
    void createControls();
};
