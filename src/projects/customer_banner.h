#pragma once
// The customer and project cards. Each card of CONTRACT (contract.dbf in the catalogue folder,
// the table [contract] of gDbfDb) names a contractor, a project and the submitting company with
// the person who prepared the quotation; PERSONS holds the preparers' names. CustomerBanner
// lists, adds, edits, clears and deletes cards, keeps one card active (the drive and shaft
// printouts print it) and, opened from a pricing project, copies the chosen card into the
// project boxes of the cart.
//
// Telephone and fax numbers are stored as their ten digits, as SUBMIT keeps them, and shown
// through kPhoneInputMask. Every name and value reaches the tables as a bound value.

#include "shell/gui/single_window.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class CatalogueDb;
}

// One card as CONTRACT holds it; Null fields read as empty text.
struct CustomerCard {
    int32_t code = 0;
    QString name, street, city, prov, country, postal, contact, phone, fax;
    QString projNum, projName, projLoc, projEng, projArc, projRef;
    QString sName, sStreet, sCity, sProv, sCountry, sPostal, sContact, sPhone, sFax;
    QString prepared;

    bool operator==(const CustomerCard&) const = default;
};

// A row of the card list: "Contractor", "Project #", "Project Name" and the hidden code.
struct CardListRow {
    QString contractor, projectNumber, projectName;
    int32_t code = 0;
    bool active = false;
};

// The data side of the cards; each throws platform::DbError (a missing table or field, a file
// that cannot be written, in which case the table is left as it was).
namespace cards {

// Every card ordered by contractor name, as the list shows them.
QList<CardListRow> ReadCardList(platform::CatalogueDb& db);
// The card with the code; none when there is no such card.
std::optional<CustomerCard> ReadCard(platform::CatalogueDb& db, int32_t code);
// The first card of the table in its stored order; none when the table is empty.
std::optional<CustomerCard> FirstCard(platform::CatalogueDb& db);
// One more than the highest code; 1 when the table is empty or the highest code is empty.
int32_t NextCardCode(platform::CatalogueDb& db);
// Adds a card under the next code with the user's company (the first row of SUBMIT) as its
// submitting company and every other field empty; its code.
int32_t AddCard(platform::CatalogueDb& db);
// Writes every field of the card over the card with its code.
void StoreCard(platform::CatalogueDb& db, const CustomerCard& card);
void DeleteCard(platform::CatalogueDb& db, int32_t code);
// Makes the card with the code the only active one, in one write of the table. When no card
// has the code nothing changes, so a vanished card never leaves the table without an active one.
void MarkActiveCard(platform::CatalogueDb& db, int32_t code);

// The preparers' names in name order.
QStringList ReadPreparers(platform::CatalogueDb& db);
// Adds the name to PERSONS unless a row holds it already (without regard to letter case);
// true when it was added. An empty name is never added.
bool AddPreparer(platform::CatalogueDb& db, const QString& name);
// Deletes the preparer and empties PREPARED on every card that names them; false, changing
// nothing, when PERSONS has no such name.
bool DeletePreparer(platform::CatalogueDb& db, const QString& name);

// The parts of a contractor or submitted-by block as the card's boxes show them; a telephone or
// fax that is not entered is empty, an entered one is its shown text "(999) 999-9999".
struct BlockParts {
    QString name, street, city, prov, postal, country, contact, phone, fax;
};
// The block the project's contractor and submitted-by boxes get: lines joined by CR LF.
QString ComposeBlock(const BlockParts& parts);

} // namespace cards

class CustomerBanner : public UnloadableDialog, public SingleWindow<CustomerBanner, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // The main window's command: the cards without Select, not blocking the main window.
    static void showFromMainWindow(QWidget* owner);
    // From a pricing project: modally, with Select; returns when the window has closed.
    static void showForProject(QWidget* owner);
    ~CustomerBanner() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Activate();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdSearch_Click(); // "&Edit" in the list view, "&Search" in the card view
    void cmdClearProject_Click();
    void cmdContacts_Click();
    void cmdClose_Click();
    void cmdSelect_Click();
    void comboPersons_Click();
    void MSFlexGrid1_DblClick();
    void Form_QueryUnload(bool& cancel) override;

    // True while the card view is shown.
    bool inCardView() const;
    // The code of the card the card view holds; 0 for none.
    int32_t shownCardCode() const { return mCardCode; }
    // The code under the grid's current row; 0 when the list is empty.
    int32_t listCurrentCode() const;

    // Controls of the window.
    QFrame* FrameList = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QFrame* frameEdit = nullptr;
    QLineEdit* txtContractorName = nullptr;
    QLineEdit* txtContractorStreet = nullptr;
    QLineEdit* txtContractorCity = nullptr;
    QLineEdit* txtContractorProv = nullptr;
    QLineEdit* txtContractorCountry = nullptr;
    QLineEdit* txtContractorPostal = nullptr;
    QLineEdit* txtContractorContact = nullptr;
    QLineEdit* mskContractorPhone = nullptr;
    QLineEdit* mskContractorFax = nullptr;
    QLineEdit* txtProjectNumber = nullptr;
    QLineEdit* txtProjectName = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtEngineer = nullptr;
    QLineEdit* txtArchitect = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtSubmittedByName = nullptr;
    QLineEdit* txtSubmittedByStreet = nullptr;
    QLineEdit* txtSubmittedByCity = nullptr;
    QLineEdit* txtSubmittedByProv = nullptr;
    QLineEdit* txtSubmittedByCountry = nullptr;
    QLineEdit* txtSubmittedByPostal = nullptr;
    QLineEdit* txtSubmittedByContact = nullptr; // S_CONTACT, kept but not shown
    QLineEdit* mskSubmittedByPhone = nullptr;
    QLineEdit* mskSubmittedByFax = nullptr;
    QComboBox* comboPersons = nullptr;
    QPushButton* cmdContacts = nullptr;
    QLineEdit* txtPreparedBy = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClearProject = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSelect = nullptr;

    // The two blocks of the shown card, as Select writes them.
    QString contractorBlock() const;
    QString submittedByBlock() const;

protected:
    bool event(QEvent* event) override;

private:
    explicit CustomerBanner(QWidget* parent = nullptr);
    void createControls();
    void createCardControls();
    void connectHandlers();

    // The card view's boxes.
    CustomerCard cardFromBoxes() const;
    void showCard(const CustomerCard& card);
    // Loads the card into the card view; false when it is gone.
    bool loadCard(int32_t code);
    // Writes the boxes over the shown card when they differ from what was last read or written.
    void storeShownCard();
    void fillPreparers();
    void readList(int32_t keepCode);
    void showListView();
    void showCardView();
    // The grid's current card into the card view, as "&Edit" does, without changing views.
    bool loadListCard();
    void addNewCard();
    void selectIntoProject();

    int32_t mCardCode = 0;
    CustomerCard mLoaded;
    bool mActivating = false;
    bool mActivationFailed = false;
    bool mActivatedOnce = false;
    // "&Close" hides the card view before the closing rules run; they keep its card all the same.
    bool mClosingFromCardView = false;
};
