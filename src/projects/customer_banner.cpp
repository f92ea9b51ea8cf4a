/*
 * Keeps the customer and project cards of the contract table and shows them in one window that
 * switches between a list and the boxes of one card. The functions in cards do the reading and
 * writing; the window calls them and turns their exceptions into message boxes. Loading a card
 * fills the boxes and remembers their content in mLoaded, and storing writes only when the boxes
 * differ from that. gContractCode carries the chosen card from one activation to the next, and
 * closing marks that card active in the table. Loading replaces whatever the boxes hold, so typed
 * changes have to be stored before another card is loaded.
 */
#include "projects/customer_banner.h"

#include "submittals/frm_quick_submittal.h"

#include "cart/cart_services.h"
#include "cart/frm_cart.h"
#include "drives/contract_card.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/code_page_entry.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "projects/frm_contacts.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/gui/frm_initial_welcome.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

using namespace platform;

// ---------------------------------------------------------------------------------------------
// The cards' tables

namespace cards {
namespace {

const QString kContract = QStringLiteral("contract");
const QString kPersons = QStringLiteral("persons");

// The fields of a card in the order of the statements below.
const char* const kCardFields[] = { "NAME", "STREET", "CITY", "PROV", "COUNTRY", "POSTAL", "CONTACT", "PHONE",
    "FAX", "PROJNUM", "PROJNAME", "PROJLOC", "PROJENG", "PROJARC", "PROJREF", "S_NAME", "S_STREET", "S_CITY",
    "S_PROV", "S_COUNTRY", "S_POSTAL", "S_CONTACT", "S_PHONE", "S_FAX", "PREPARED" };

// The pointers stand in exactly the order of kCardFields, so one index names a column and its
// member both when reading and when writing. A field added to one list needs the same place in the
// other: cardFromRow indexes kCardFields up to the size of this list, and StoreCard pairs its
// assignments with these values by position. The pointers are good only while the card passed in
// lives.
QList<QString*> cardValues(CustomerCard& c)
{
    return { &c.name, &c.street, &c.city, &c.prov, &c.country, &c.postal, &c.contact, &c.phone, &c.fax,
        &c.projNum, &c.projName, &c.projLoc, &c.projEng, &c.projArc, &c.projRef, &c.sName, &c.sStreet,
        &c.sCity, &c.sProv, &c.sCountry, &c.sPostal, &c.sContact, &c.sPhone, &c.sFax, &c.prepared };
}

QString fieldText(const QSqlRecord& row, const char* name)
{
    const int index = row.indexOf(QLatin1String(name));
    // A missing column is an error that names the field, so that it cannot pass for a card whose
    // field is merely empty.
    if (index < 0)
        throw DbError(
            QStringLiteral("The customer card table contract.dbf has no field %1.").arg(QLatin1String(name)));
    return textOf(row.value(index)).trimmed();
}

// Null becomes 0, which the window treats as "no card", since NextCardCode starts at 1. The number
// is rounded rather than cut off, so a code held as 11.9999 reads as 12.
int32_t codeOf(const QVariant& value)
{
    return value.isNull() ? 0 : int32_t(std::lround(value.toDouble()));
}

CustomerCard cardFromRow(const QSqlRecord& row)
{
    CustomerCard card;
    // CODE is read apart because kCardFields leaves it out: StoreCard finds the card by its code
    // and must not assign it.
    card.code = codeOf(row.value(row.indexOf(QStringLiteral("CODE"))));
    QList<QString*> values = cardValues(card);
    for (int i = 0; i < values.size(); ++i)
        *values[i] = fieldText(row, kCardFields[i]);
    return card;
}

std::optional<CustomerCard> firstCardOf(const QList<QSqlRecord>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return cardFromRow(rows.first());
}

} // namespace

QList<CardListRow> ReadCardList(CatalogueDb& db)
{
    db.requireTable(kContract);
    QList<CardListRow> list;
    // The values are taken by position below, so the order of the selected columns matters and
    // their aliases do not. Only an ACTIVE of exactly 1 counts as the active mark; Null reads as
    // 0.
    QSqlQuery query = db.select(QStringLiteral(
        "select [Name] as Contractor, [Projnum] as [Project #], [Projname] as [Project Name], [Code], "
        "[Active] from [contract] order by [name]"));
    while (query.next())
        list.append({ textOf(query.value(0)).trimmed(), textOf(query.value(1)).trimmed(),
            textOf(query.value(2)).trimmed(), codeOf(query.value(3)), codeOf(query.value(4)) == 1 });
    return list;
}

// Should two rows share a code, the one with the lowest rowid is returned, so repeated calls give
// the same card. A code without a row gives nullopt, which loadCard reports as false.
std::optional<CustomerCard> ReadCard(CatalogueDb& db, int32_t code)
{
    db.requireTable(kContract);
    return firstCardOf(
        db.rows(QStringLiteral("select * from [contract] where [CODE]=? order by rowid limit 1"), { code }));
}

// First by rowid, not by name, so this need not be the first row of the list. Form_Activate uses
// it both to learn whether the table has a card at all and as the card to fall back on.
std::optional<CustomerCard> FirstCard(CatalogueDb& db)
{
    db.requireTable(kContract);
    return firstCardOf(db.rows(QStringLiteral("select * from [contract] order by rowid limit 1")));
}

int32_t NextCardCode(CatalogueDb& db)
{
    db.requireTable(kContract);
    const QVariant highest = db.sql().scalar(QStringLiteral("select max([CODE]) from [contract]"));
    // The maximum over an empty table is Null, so the first card gets code 1. Otherwise it is one
    // above the highest in use: codes 1, 2 and 5 give 6, the gap at 3 staying unused, but once
    // card 5 is deleted the next code is 3.
    if (!highest.isValid() || highest.isNull())
        return 1;
    return codeOf(highest) + 1;
}

// Writes the new row at once, with the program's own company as the submitting side and phone and
// fax reduced to digits, the form in which the window also stores them. The customer and project
// columns are not set here. The returned code is what the caller loads the card by.
int32_t AddCard(CatalogueDb& db)
{
    const CompanyRecord own = ReadCompanyRecord(db);
    const int32_t code = NextCardCode(db);
    db.execute(kContract,
        QStringLiteral(
            "insert into [contract] ([CODE], [S_NAME], [S_STREET], [S_CITY], [S_PROV], [S_COUNTRY], "
            "[S_POSTAL], [S_CONTACT], [S_PHONE], [S_FAX]) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { code, own.Name, own.Street, own.City, own.Prov, own.Country, own.Postal, own.Contact,
            PhoneDigits(own.Phone), PhoneDigits(own.Fax) });
    return code;
}

void StoreCard(CatalogueDb& db, const CustomerCard& card)
{
    db.requireTable(kContract);
    QStringList assignments;
    for (const char* field : kCardFields)
        assignments << QStringLiteral("[%1]=?").arg(QLatin1String(field));
    // The parameters follow the question marks: one value for each field in the order of
    // kCardFields, then the code for the where clause. The copy is needed because cardValues hands
    // out pointers to members that can be changed.
    QVariantList params;
    CustomerCard copy = card;
    for (const QString* value : cardValues(copy))
        params << *value;
    params << card.code;
    db.execute(kContract,
        QStringLiteral("update [contract] set %1 where [CODE]=?").arg(assignments.join(QStringLiteral(", "))),
        params);
}

void DeleteCard(CatalogueDb& db, int32_t code)
{
    db.execute(kContract, QStringLiteral("delete from [contract] where [CODE]=?"), { code });
}

// With card 3 active, marking card 5 sets 5 to 1 and 3 to 0 and gives the other rows the value
// they had. A code that is not on file fails the exists test, so no row changes and the old mark
// stays. The code is bound twice, once for the case and once for that test.
void MarkActiveCard(CatalogueDb& db, int32_t code)
{
    // One statement, so that one write of the file moves the mark: a write that fails leaves
    // the table, and with it the previous active card, as it was.
    db.execute(kContract,
        QStringLiteral("update [contract] set [ACTIVE] = case when [CODE]=? then 1 when [ACTIVE]=1 then 0 "
                       "else [ACTIVE] end where exists (select 1 from [contract] where [CODE]=?)"),
        { code, code });
}

QStringList ReadPreparers(CatalogueDb& db)
{
    db.requireTable(kPersons);
    QStringList names;
    QSqlQuery query = db.select(QStringLiteral("select [NAME] from [persons] order by [NAME]"));
    while (query.next())
        names << textOf(query.value(0)).trimmed();
    return names;
}

namespace {

// Compares the name as it is given; both callers trim it first, since a blank at the end would
// make a known name look new.
bool hasPreparer(CatalogueDb& db, const QString& name)
{
    db.requireTable(kPersons);
    return !db.rows(QStringLiteral("select 1 from [persons] where [NAME]=? limit 1"), { name }).isEmpty();
}

} // namespace

// False means that nothing was added, because the name is blank or already on file; it is not a
// failure. Form_QueryUnload relies on this when it passes whatever the preparer box holds at
// closing.
bool AddPreparer(CatalogueDb& db, const QString& name)
{
    // The table keeps names without their trailing blanks; a blank typed after a name must not
    // make it a second person.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || hasPreparer(db, trimmed))
        return false;
    db.execute(kPersons, QStringLiteral("insert into [persons] ([NAME]) values (?)"), { trimmed });
    return true;
}

// Removes the person and blanks the name in the cards prepared by that person. A name not on file
// returns false before either write, so the cards are left alone too.
bool DeletePreparer(CatalogueDb& db, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!hasPreparer(db, trimmed))
        return false;
    // The cards first: should the second write fail, the name is still on file and offered, so
    // deleting it again finishes the job; the other way round the cards would keep a name the
    // dialog can no longer find.
    db.execute(
        kContract, QStringLiteral("update [contract] set [PREPARED]='' where [PREPARED]=?"), { trimmed });
    db.execute(kPersons, QStringLiteral("delete from [persons] where [NAME]=?"), { trimmed });
    return true;
}

// Builds the address text from the parts that are filled in; an empty part leaves out its
// separator or its line. City "Ottawa" with "ON", "K1A" and "Canada" gives "Ottawa, ON K1A
// Canada", and without the province "Ottawa K1A  Canada". The lines are joined by CR LF, with none
// after the last.
QString ComposeBlock(const BlockParts& p)
{
    QStringList lines;
    if (!p.name.isEmpty())
        lines << p.name;
    if (!p.street.isEmpty())
        lines << p.street;
    // Without a city the whole line goes, province, postal code and country with it.
    if (!p.city.isEmpty()) {
        QString line = p.city;
        if (!p.prov.isEmpty())
            line += QStringLiteral(", ") + p.prov;
        if (!p.postal.isEmpty())
            line += QLatin1Char(' ') + p.postal;
        if (!p.country.isEmpty())
            line += QStringLiteral("  ") + p.country;
        lines << line;
    }
    if (!p.contact.isEmpty()) {
        // An empty line sets the contact off from the address. With no address above it the
        // contact opens the block, so no empty line may come first.
        if (!lines.isEmpty())
            lines << QString();
        lines << p.contact;
    }
    // Phone and fax share one line. With a fax alone the line keeps the two blanks that otherwise
    // part it from the phone.
    if (!p.phone.isEmpty() && !p.fax.isEmpty())
        lines << QStringLiteral("Phone: ") + p.phone + QStringLiteral("  Fax: ") + p.fax;
    else if (!p.phone.isEmpty())
        lines << QStringLiteral("Phone: ") + p.phone;
    else if (!p.fax.isEmpty())
        lines << QStringLiteral("  Fax: ") + p.fax;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace cards

// ---------------------------------------------------------------------------------------------
// The window

namespace {

// Throws when no database is open, so callers need no null check of their own; the message reaches
// the user through the catch of the handler that was running.
CatalogueDb& cardDb()
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    return *gDbfDb;
}

// Layout, twips. The card view holds the contractor on the left and the submitting company on
// the right, the project below both; the list view takes its place and size.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 9360;
constexpr int kFrameHeight = 5160;
constexpr int kRowHeight = 360;
constexpr int kBoxHeight = 300;
constexpr int kLeftLabel = 120;
constexpr int kLeftBox = 1440;
constexpr int kRightLabel = 4800;
constexpr int kRightBox = 6120;
constexpr int kBoxWidth = 3100;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;
constexpr int kButtonStep = 510;

// Row 0 lies at 240 twips and each further row 360 lower, so row 7 is at 2760. Rows may be
// fractions: the rule above the project part uses 9.4, which gives 3624, between the boxes of rows
// 8 and 10.
int rowTop(double row)
{
    return int(240 + row * kRowHeight);
}

// Column shares of the list, per cent of the grid's width.
constexpr int kColumnShares[] = { 35, 20, 45 };

// The text of a masked number as the box shows it; empty when no digit is entered.
QString shownNumber(const QLineEdit* box)
{
    // A masked box can give back its mask's own characters when nothing was typed, and
    // ComposeBlock would print a phone line for them. So the digits decide whether there is a
    // number, and the display text only how it looks.
    return PhoneDigits(box->text()).isEmpty() ? QString() : box->displayText();
}

// A card table that could not be written back to its file (a full disk, a file that may not be
// written) in the program's words: what was not done, which file, what stops it and what to do
// before `then`; empty for any other failure.
QString cardFileRefusal(const std::exception& error, const QString& outcome, const QString& then)
{
    // The file paths below come from the open database, so without one no refusal can be worded
    // and the caller falls back on the plain error text.
    if (!gDbfDb)
        return {};
    const QString failure = ErrorText(error);
    const std::pair<QString, QString> files[]
        = { { QStringLiteral("contract"), QStringLiteral("the customer cards file") },
              { QStringLiteral("persons"), QStringLiteral("the contacts file") } };
    // The file the failure names first, so that a full disk is said of the file that met it.
    QList<std::pair<QString, QString>> order;
    for (const auto& [table, file] : files) {
        if (!gDbfDb->hasTable(table))
            continue;
        if (failure.contains(gDbfDb->tablePath(table)))
            order.prepend({ gDbfDb->tablePath(table), file });
        else
            order.append({ gDbfDb->tablePath(table), file });
    }
    // The first file for which a text comes back ends the search. An empty result matters to the
    // callers: showMessage then shows the error itself, and Form_QueryUnload lets the window
    // close.
    for (const auto& [path, file] : order) {
        const QString text = cannotWriteFileText(outcome, file, path, failure, then);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

void showMessage(const std::exception& error)
{
    const QString refusal = cardFileRefusal(
        error, QStringLiteral("The change could not be stored"), QStringLiteral("make the change again"));
    MsgBox(refusal.isEmpty() ? ErrorText(error) : refusal, MsgOk);
}

} // namespace

void CustomerBanner::showFromMainWindow(QWidget* owner)
{
    CustomerBanner* form = instance();
    // Both ways of opening use the same instance, so each sets the visibility of Select itself;
    // here there is no project window for it to fill.
    form->cmdSelect->setVisible(false);
    // Qt's setParent hides the widget, and without the flags it would turn the dialog into a child
    // inside the owner. Passing the present flags keeps it a window of its own, and the show()
    // below brings it back. A null owner leaves the parent as it is.
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags());
    form->setModal(false);
    form->show();
    form->raise();
    form->activateWindow();
}

// Runs the window modally over the given owner with Select on offer. The call returns when the
// modal loop has ended, by which time Select has filled the project boxes if it was used.
void CustomerBanner::showForProject(QWidget* owner)
{
    CustomerBanner* form = instance();
    form->cmdSelect->setVisible(true);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, false); });
    // A modal loop ended another way (a test's scripted step) still leaves no window behind.
    if (sInstance == form)
        form->unload();
}

CustomerBanner::CustomerBanner(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("CustomerBanner"));
    // The order matters: the handlers connect to the controls, and Form_Load fills the grid and
    // switches between the two frames, so both must exist before it runs.
    createControls();
    connectHandlers();
    Form_Load();
}

CustomerBanner::~CustomerBanner() = default;

void CustomerBanner::createControls()
{
    const QRect frame = TwipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    FrameList = named(new QFrame(this), "FrameList", frame);
    MSFlexGrid1 = named(new QTableWidget(0, 5, FrameList), "MSFlexGrid1", QRect(QPoint(0, 0), frame.size()));
    MSFlexGrid1->setHorizontalHeaderLabels({ QStringLiteral("Contractor"), QStringLiteral("Project #"),
        QStringLiteral("Project Name"), QStringLiteral("Code"), QStringLiteral("Active") });
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->verticalHeader()->setVisible(false);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The code and the active mark ride along unseen.
    MSFlexGrid1->setColumnHidden(3, true);
    MSFlexGrid1->setColumnHidden(4, true);
    // The shares add up to 100, so the three visible columns fill the grid, which has no
    // horizontal scroll bar: of 9360 twips they take 3276, 1872 and 4212.
    const int gridTwips = PixelsToTwipsX(MSFlexGrid1->width());
    for (int c = 0; c < 3; ++c)
        MSFlexGrid1->setColumnWidth(c, TwipsToPixelsX(std::round(gridTwips * kColumnShares[c] / 100.0)));

    frameEdit = named(new QFrame(this), "frameEdit", frame);
    frameEdit->setFrameShape(QFrame::StyledPanel);
    createCardControls();

    const int buttonLeft = kFrameLeft + kFrameWidth + 100;
    auto button = [this, buttonLeft](const char* name, const QString& caption, int top) {
        auto* b = named(
            new QPushButton(caption, this), name, TwipsRect(buttonLeft, top, kButtonWidth, kButtonHeight));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
        // text box would then click one of them, adding or deleting a card by accident.
        b->setAutoDefault(false);
        return b;
    };
    const int addTop = kFrameTop + 100;
    cmdAdd = button("cmdAdd", QStringLiteral("&Add New"), addTop);
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"), addTop + kButtonStep);
    cmdSearch = button("cmdSearch", QStringLiteral("&Edit"), addTop + 2 * kButtonStep);
    cmdClearProject = button("cmdClearProject", QStringLiteral("Clear &Project"), addTop + 3 * kButtonStep);
    // Close ends level with the bottom of the frame, its top at 120 + 5160 - 350 = 4930, and
    // Select sits one step above at 4420. The other four buttons are counted down from the top.
    const int closeTop = kFrameTop + kFrameHeight - kButtonHeight;
    cmdClose = button("cmdClose", QStringLiteral("&Close"), closeTop);
    cmdSelect = button("cmdSelect", QStringLiteral("Select"), closeTop - kButtonStep);
    setFixedSize(TwipsRect(0, 0, buttonLeft + kButtonWidth + 120, kFrameTop + kFrameHeight + 120).size());
}

void CustomerBanner::createCardControls()
{
    QWidget* f = frameEdit;
    auto label = [f](const char* name, const QString& caption, int left, double row, int width = 1280) {
        auto* l = named(new QLabel(caption, f), name, TwipsRect(left, rowTop(row) + 15, width, 285));
        return l;
    };
    auto box = [f](const char* name, int left, double row, int width, int limit) {
        auto* b = named(new QLineEdit(f), name, TwipsRect(left, rowTop(row), width, kBoxHeight));
        // The limit also holds for text set by the program: QLineEdit cuts a longer stored value
        // when showCard fills the box. As mLoaded is read back from the boxes, such a cut alone
        // does not count as a change.
        b->setMaxLength(limit);
        RefuseCharactersBeyondCp1252(b, QStringLiteral("the customer cards"));
        return b;
    };
    auto phone = [f](const char* name, int left, double row) {
        QLineEdit* b = CreatePhoneBox(f, name);
        b->setGeometry(TwipsRect(left, rowTop(row), 1700, kBoxHeight));
        return b;
    };
    // The postal box shares its row with the short province box and ends flush with the full-width
    // boxes above: 3640 + 900 = 1440 + 3100 = 4540.
    constexpr int kShortBox = 1100;
    constexpr int kPostalLabel = 2640;
    constexpr int kPostalBox = 3640;
    constexpr int kPostalWidth = 900;

    // The contractor.
    label("lblContractor", QStringLiteral("Contractor:"), kLeftLabel, 0);
    txtContractorName = box("txtContractorName", kLeftBox, 0, kBoxWidth, 25);
    label("lblContractorStreet", QStringLiteral("Street:"), kLeftLabel, 1);
    txtContractorStreet = box("txtContractorStreet", kLeftBox, 1, kBoxWidth, 40);
    label("lblContractorCity", QStringLiteral("City:"), kLeftLabel, 2);
    txtContractorCity = box("txtContractorCity", kLeftBox, 2, kBoxWidth, 40);
    label("lblContractorProv", QStringLiteral("Prov/State:"), kLeftLabel, 3);
    txtContractorProv = box("txtContractorProv", kLeftBox, 3, kShortBox, 10);
    label("lblContractorPostal", QStringLiteral("Postal/Zip:"), kPostalLabel, 3, 980);
    txtContractorPostal = box("txtContractorPostal", kPostalBox, 3, kPostalWidth, 10);
    label("lblContractorCountry", QStringLiteral("Country:"), kLeftLabel, 4);
    txtContractorCountry = box("txtContractorCountry", kLeftBox, 4, kBoxWidth, 15);
    txtContractorContact = box("txtContractorContact", kLeftBox, 5, kBoxWidth, 40);
    txtContractorContact->setToolTip(QStringLiteral("The contractor's contact person"));
    label("lblContractorPhone", QStringLiteral("Telephone:"), kLeftLabel, 6);
    mskContractorPhone = phone("mskContractorPhone", kLeftBox, 6);
    label("lblContractorFax", QStringLiteral("Fax:"), kLeftLabel, 7);
    mskContractorFax = phone("mskContractorFax", kLeftBox, 7);

    // The submitting company and who prepared the quotation.
    label("lblSubmittedBy", QStringLiteral("Submitted by:"), kRightLabel, 0);
    txtSubmittedByName = box("txtSubmittedByName", kRightBox, 0, kBoxWidth, 40);
    label("lblSubmittedByStreet", QStringLiteral("Street:"), kRightLabel, 1);
    txtSubmittedByStreet = box("txtSubmittedByStreet", kRightBox, 1, kBoxWidth, 40);
    label("lblSubmittedByCity", QStringLiteral("City:"), kRightLabel, 2);
    txtSubmittedByCity = box("txtSubmittedByCity", kRightBox, 2, kBoxWidth, 40);
    label("lblSubmittedByProv", QStringLiteral("Prov/State:"), kRightLabel, 3);
    txtSubmittedByProv = box("txtSubmittedByProv", kRightBox, 3, kShortBox, 10);
    // The postal positions are given for the left column; adding the distance between the columns,
    // 6120 - 1440 = 4680, puts this label at 7320 and its box at 8320.
    label("lblSubmittedByPostal", QStringLiteral("Postal/Zip:"), kRightBox + kPostalLabel - kLeftBox, 3, 980);
    txtSubmittedByPostal
        = box("txtSubmittedByPostal", kRightBox + kPostalBox - kLeftBox, 3, kPostalWidth, 10);
    label("lblSubmittedByCountry", QStringLiteral("Country:"), kRightLabel, 4);
    txtSubmittedByCountry = box("txtSubmittedByCountry", kRightBox, 4, kBoxWidth, 15);
    label("lblSubmittedByPhone", QStringLiteral("Telephone:"), kRightLabel, 5);
    mskSubmittedByPhone = phone("mskSubmittedByPhone", kRightBox, 5);
    label("lblSubmittedByFax", QStringLiteral("Fax:"), kRightLabel, 6);
    mskSubmittedByFax = phone("mskSubmittedByFax", kRightBox, 6);
    // This box stays hidden, on the same row as the fax, and only carries the stored S_CONTACT.
    // StoreCard writes all fields of a card from the boxes, so without it each store would blank
    // that column.
    txtSubmittedByContact = box("txtSubmittedByContact", kRightBox, 6, kBoxWidth, 40);
    txtSubmittedByContact->setVisible(false);
    label("lblPersons", QStringLiteral("Select a 'Contact' on File:"), kRightLabel, 7, 2300);
    // The list only offers names; the choice is copied into the preparer box below, where any
    // other name can still be typed. List and Contacts button both end at 9220, in line with the
    // right edge of the boxes.
    comboPersons = named(new QComboBox(f), "comboPersons", TwipsRect(7140, rowTop(7), 2080, kBoxHeight));
    comboPersons->setEditable(false);
    label("lblPreparedBy", QStringLiteral("Contact:"), kRightLabel, 8);
    txtPreparedBy = box("txtPreparedBy", kRightBox, 8, 1920, 40);
    cmdContacts = named(new QPushButton(QStringLiteral("Co&ntacts"), f), "cmdContacts",
        TwipsRect(8100, rowTop(8) - 25, 1120, kButtonHeight));
    cmdContacts->setAutoDefault(false);

    // The project, across both columns.
    auto* rule = named(new QFrame(f), "lineProject", TwipsRect(120, rowTop(9.4), kFrameWidth - 240, 30));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    label("lblProjectNumber", QStringLiteral("Project No.:"), kLeftLabel, 10);
    txtProjectNumber = box("txtProjectNumber", kLeftBox, 10, kBoxWidth, 15);
    label("lblProjectName", QStringLiteral("Project Name:"), kLeftLabel, 11);
    txtProjectName = box("txtProjectName", kLeftBox, 11, kBoxWidth, 25);
    label("lblLocation", QStringLiteral("Location:"), kLeftLabel, 12);
    txtLocation = box("txtLocation", kLeftBox, 12, kBoxWidth, 40);
    label("lblEngineer", QStringLiteral("Engineer:"), kRightLabel, 10);
    txtEngineer = box("txtEngineer", kRightBox, 10, kBoxWidth, 25);
    label("lblArchitect", QStringLiteral("Architect:"), kRightLabel, 11);
    txtArchitect = box("txtArchitect", kRightBox, 11, kBoxWidth, 25);
    label("lblReference", QStringLiteral("Reference:"), kRightLabel, 12);
    txtReference = box("txtReference", kRightBox, 12, kBoxWidth, 40);
}

void CustomerBanner::connectHandlers()
{
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdClearProject, &QPushButton::clicked, this, [this] { cmdClearProject_Click(); });
    connect(cmdContacts, &QPushButton::clicked, this, [this] { cmdContacts_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    // The activated signal comes only from a choice by the user, so refilling the list and
    // resetting its index in fillPreparers does not overwrite the preparer box.
    connect(comboPersons, &QComboBox::activated, this, [this] { comboPersons_Click(); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
}

bool CustomerBanner::event(QEvent* e)
{
    // Every activation, also when a modal child closes. One that failed is not retried on the
    // activation its own message box brings, or the two would take turns for ever.
    if (e->type() == QEvent::WindowActivate && !mActivationFailed && !isUnloading())
        Form_Activate();
    return UnloadableDialog::event(e);
}

void CustomerBanner::Form_Load()
{
    setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" Customer/Project Information"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A failure is reported and not passed on, since this runs inside the constructor: the window
    // still opens, with whatever the list holds.
    try {
        readList(0);
    } catch (const std::exception& error) {
        showMessage(error);
    }
    showListView();
}

// Refreshes the window each time it becomes active: the preparers are read again, typed changes
// are stored, and the current card is loaded anew from the table. An empty table gets a new card
// at once, so there is one to work on.
void CustomerBanner::Form_Activate()
{
    // A message box opened from here can make the window active again when it closes, and that
    // activation must not start a second pass inside the first.
    if (mActivating)
        return;
    mActivating = true;
    const bool firstActivation = !mActivatedOnce;
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" Customer/Project Information"));
        fillPreparers();
        CatalogueDb& db = cardDb();
        if (cards::FirstCard(db)) {
            // Moving the card view keeps what was typed into it, as leaving a row does. A card the
            // file refuses stays in its boxes as typed and is stored by the next command that
            // stores it, which says why: the window becomes active again as the OK of that very
            // box closes it, and a box of its own here would say the same refusal twice.
            const bool stored = [this] {
                try {
                    storeShownCard();
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            }();
            // After a refused store nothing is loaded, because loading would replace the typed
            // text that is not yet on file.
            if (stored) {
                if (gContractCode > 0) {
                    // A chosen card that has since been removed gives way to the first one on
                    // file. FirstCard may be dereferenced here because the test above has just
                    // found a card.
                    if (!loadCard(gContractCode))
                        loadCard(cards::FirstCard(db)->code);
                } else {
                    loadCard(cards::FirstCard(db)->code);
                    gContractCode = mCardCode;
                }
            }
            // The list opens on that card, so that opening and closing the window leaves the
            // active card where it was.
            if (firstActivation && !inCardView())
                readList(mCardCode);
        } else {
            addNewCard();
        }
        mActivationFailed = false;
        mActivatedOnce = true;
    } catch (const std::exception& error) {
        // Set before the message box opens, since event() checks this flag on the activation that
        // follows the closing of that box.
        mActivationFailed = true;
        showMessage(error);
    }
    mActivating = false;
}

bool CustomerBanner::inCardView() const
{
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the whole window is not yet shown, and the card view would then be taken for the list.
    return !frameEdit->isHidden();
}

// Reads the code back from hidden column 3 of the current row. No current row, or a row without
// that cell, gives 0, which loadListCard takes as nothing to load.
int32_t CustomerBanner::listCurrentCode() const
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0 || row >= MSFlexGrid1->rowCount())
        return 0;
    return MSFlexGrid1->item(row, 3) ? MSFlexGrid1->item(row, 3)->text().toInt() : 0;
}

// Collects the boxes into a card under the code last shown. Phone and fax are reduced to digits,
// so the characters of the mask neither reach the table nor count as a change when storeShownCard
// compares.
CustomerCard CustomerBanner::cardFromBoxes() const
{
    CustomerCard c;
    c.code = mCardCode;
    c.name = txtContractorName->text();
    c.street = txtContractorStreet->text();
    c.city = txtContractorCity->text();
    c.prov = txtContractorProv->text();
    c.country = txtContractorCountry->text();
    c.postal = txtContractorPostal->text();
    c.contact = txtContractorContact->text();
    c.phone = PhoneDigits(mskContractorPhone->text());
    c.fax = PhoneDigits(mskContractorFax->text());
    c.projNum = txtProjectNumber->text();
    c.projName = txtProjectName->text();
    c.projLoc = txtLocation->text();
    c.projEng = txtEngineer->text();
    c.projArc = txtArchitect->text();
    c.projRef = txtReference->text();
    c.sName = txtSubmittedByName->text();
    c.sStreet = txtSubmittedByStreet->text();
    c.sCity = txtSubmittedByCity->text();
    c.sProv = txtSubmittedByProv->text();
    c.sCountry = txtSubmittedByCountry->text();
    c.sPostal = txtSubmittedByPostal->text();
    c.sContact = txtSubmittedByContact->text();
    c.sPhone = PhoneDigits(mskSubmittedByPhone->text());
    c.sFax = PhoneDigits(mskSubmittedByFax->text());
    c.prepared = txtPreparedBy->text();
    return c;
}

void CustomerBanner::showCard(const CustomerCard& c)
{
    // Set before the boxes are read back at the end, because cardFromBoxes puts this code into
    // mLoaded. With the old code there, the next comparison would find a change where nobody typed
    // one.
    mCardCode = c.code;
    const std::pair<QLineEdit*, QString> boxes[] = { { txtContractorName, c.name },
        { txtContractorStreet, c.street }, { txtContractorCity, c.city }, { txtContractorProv, c.prov },
        { txtContractorCountry, c.country }, { txtContractorPostal, c.postal },
        { txtContractorContact, c.contact }, { mskContractorPhone, PhoneDigits(c.phone) },
        { mskContractorFax, PhoneDigits(c.fax) }, { txtProjectNumber, c.projNum },
        { txtProjectName, c.projName }, { txtLocation, c.projLoc }, { txtEngineer, c.projEng },
        { txtArchitect, c.projArc }, { txtReference, c.projRef }, { txtSubmittedByName, c.sName },
        { txtSubmittedByStreet, c.sStreet }, { txtSubmittedByCity, c.sCity }, { txtSubmittedByProv, c.sProv },
        { txtSubmittedByCountry, c.sCountry }, { txtSubmittedByPostal, c.sPostal },
        { txtSubmittedByContact, c.sContact }, { mskSubmittedByPhone, PhoneDigits(c.sPhone) },
        { mskSubmittedByFax, PhoneDigits(c.sFax) }, { txtPreparedBy, c.prepared } };
    for (const auto& [box, text] : boxes) {
        box->setText(text);
        // With the cursor at the start, a text longer than its box shows its beginning rather than
        // its end.
        box->setCursorPosition(0);
    }
    // What the boxes hold now, as they give it back (a number without its mask's characters).
    mLoaded = cardFromBoxes();
}

// Replaces the boxes without storing what they held. When the card is not on file it returns false
// and leaves the boxes, mCardCode and mLoaded as they were.
bool CustomerBanner::loadCard(int32_t code)
{
    const std::optional<CustomerCard> card = cards::ReadCard(cardDb(), code);
    if (!card)
        return false;
    showCard(*card);
    return true;
}

void CustomerBanner::storeShownCard()
{
    // No card is shown, as after a deletion, though the boxes may still hold the old text; it must
    // not be written.
    if (mCardCode <= 0)
        return;
    const CustomerCard now = cardFromBoxes();
    // Activations and closings call this again and again, so unchanged boxes cause no write to the
    // file.
    if (now == mLoaded)
        return;
    cards::StoreCard(cardDb(), now);
    // Reached only when the write went through. If StoreCard throws, mLoaded keeps the old
    // content, the boxes still count as changed, and the next call tries again.
    mLoaded = now;
}

void CustomerBanner::fillPreparers()
{
    QSqlQuery names = cardDb().select(QStringLiteral("select * from [persons] order by [name]"));
    FillContactList(names, comboPersons);
    comboPersons->setCurrentIndex(-1);
}

// Reads the list again and picks the current row by keepCode: a positive code selects that card, 0
// the first row, and a negative value stays at the same row position. A positive code that is no
// longer listed also falls back to the first row.
void CustomerBanner::readList(int32_t keepCode)
{
    // Taken before the rows are removed, because emptying the table loses the current row.
    const int previousRow = MSFlexGrid1->currentRow();
    const QList<CardListRow> rows = cards::ReadCardList(cardDb());
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setRowCount(int(rows.size()));
    int current = -1;
    for (int r = 0; r < rows.size(); ++r) {
        const CardListRow& row = rows[r];
        const QString texts[] = { row.contractor, row.projectNumber, row.projectName,
            QString::number(row.code), row.active ? QStringLiteral("1") : QStringLiteral("0") };
        for (int c = 0; c < 5; ++c)
            MSFlexGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
        if (keepCode > 0 && row.code == keepCode)
            current = r;
    }
    // With no rows the upper bound of the clamp below would be -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (rows.isEmpty())
        return;
    // After a deletion this lands on the card that followed: row 2 stays row 2. If the last of
    // five rows went, position 4 is clamped to 3, the new last row, and a previous row of -1
    // becomes 0.
    if (current < 0)
        current = keepCode < 0 ? std::clamp(previousRow, 0, int(rows.size()) - 1) : 0;
    MSFlexGrid1->setCurrentCell(current, 0);
}

void CustomerBanner::showListView()
{
    frameEdit->setVisible(false);
    FrameList->setVisible(true);
    // One button serves both directions; cmdSearch_Click goes by which view is open, so the
    // caption has to change together with the view.
    cmdSearch->setText(QStringLiteral("&Edit"));
    cmdClearProject->setVisible(false);
}

void CustomerBanner::showCardView()
{
    FrameList->setVisible(false);
    frameEdit->setVisible(true);
    cmdSearch->setText(QStringLiteral("&Search"));
    cmdClearProject->setVisible(true);
}

// Brings the card of the list's current row into the boxes and makes it the chosen one. Edit,
// Delete, Select and closing all start here from the list view, as they work on the boxes and
// mCardCode, not on the grid. On false gContractCode is unchanged.
bool CustomerBanner::loadListCard()
{
    const int32_t code = listCurrentCode();
    if (code <= 0 || !loadCard(code))
        return false;
    gContractCode = code;
    return true;
}

void CustomerBanner::addNewCard()
{
    const int32_t code = cards::AddCard(cardDb());
    // Without this the next activation would load the previously chosen card over the new one. The
    // row is already in the table at this point, so the new card stays on file even if nothing is
    // typed into it.
    gContractCode = code;
    loadCard(code);
    showCardView();
}

void CustomerBanner::cmdSearch_Click()
{
    try {
        if (!inCardView()) {
            // "&Edit": the card under the list's current row. One removed meanwhile leaves the
            // list, read again, where it is.
            if (!loadListCard()) {
                readList(-1);
                return;
            }
            showCardView();
            return;
        }
        // Storing comes first: if it throws, the card view stays open with the typed text. Only
        // then is the list read, so that it shows the new values and sorts the card by its new
        // name while keeping it current.
        storeShownCard();
        readList(mCardCode);
        showListView();
    } catch (const std::exception& error) {
        showMessage(error);
    }
}

void CustomerBanner::MSFlexGrid1_DblClick()
{
    // The handler called here toggles the views, so in the card view it would lead back to the
    // list.
    if (!inCardView())
        cmdSearch_Click();
}

void CustomerBanner::cmdAdd_Click()
{
    try {
        // The new card is loaded into the same boxes, so the one shown must be stored before. If
        // that fails, no new card is added.
        storeShownCard();
        addNewCard();
    } catch (const std::exception& error) {
        showMessage(error);
    }
}

void CustomerBanner::cmdDelete_Click()
{
    try {
        // From the list view the current row's card is loaded first, so that mCardCode names the
        // card to delete. If it cannot be loaded, nothing is deleted.
        if (!inCardView() && !loadListCard())
            return;
        if (mCardCode <= 0)
            return;
        cards::DeleteCard(cardDb(), mCardCode);
        // The boxes still hold the text of the deleted card. With the code at 0 storeShownCard
        // leaves them alone, until another card is loaded.
        mCardCode = 0;
        mLoaded = CustomerCard();
        readList(-1);
        showListView();
        // The table is not left empty: deleting the last card opens a new one at once, as
        // Form_Activate does for an empty table.
        if (MSFlexGrid1->rowCount() == 0) {
            addNewCard();
            return;
        }
        // The deleted code must not remain the chosen one; the card now under the list's current
        // row takes its place.
        gContractCode = listCurrentCode();
    } catch (const std::exception& error) {
        showMessage(error);
    }
}

// Empties the six project boxes and stores the card straight away; the contractor and the
// submitting company stay, so the card can serve the same customer's next project.
void CustomerBanner::cmdClearProject_Click()
{
    try {
        for (QLineEdit* box :
            { txtProjectName, txtProjectNumber, txtLocation, txtEngineer, txtArchitect, txtReference })
            box->clear();
        storeShownCard();
    } catch (const std::exception& error) {
        showMessage(error);
    }
}

void CustomerBanner::cmdContacts_Click()
{
    try {
        // DeletePreparer also blanks the name in the stored cards. With the boxes stored
        // beforehand, the activation after the dialog has nothing to write and loads the card
        // afresh; unsaved changes would be written then, and the old name with them.
        if (inCardView())
            storeShownCard();
        frmContacts::showModal(this);
        fillPreparers();
    } catch (const std::exception& error) {
        showMessage(error);
    }
}

void CustomerBanner::comboPersons_Click()
{
    if (comboPersons->currentIndex() >= 0)
        txtPreparedBy->setText(comboPersons->currentText());
}

void CustomerBanner::cmdClose_Click()
{
    // The card view goes first; the closing rules then keep its card, where the list view
    // would give the list's current one.
    mClosingFromCardView = inCardView();
    frameEdit->setVisible(false);
    if (unload())
        return;
    // The closing kept the window open (its card could not be stored): the card comes back as typed.
    frameEdit->setVisible(mClosingFromCardView);
    mClosingFromCardView = false;
}

// The parts are given by position, with the postal code before the country, whereas the card's own
// field list has the country first.
QString CustomerBanner::contractorBlock() const
{
    return cards::ComposeBlock(
        { txtContractorName->text(), txtContractorStreet->text(), txtContractorCity->text(),
            txtContractorProv->text(), txtContractorPostal->text(), txtContractorCountry->text(),
            txtContractorContact->text(), shownNumber(mskContractorPhone), shownNumber(mskContractorFax) });
}

QString CustomerBanner::submittedByBlock() const
{
    return cards::ComposeBlock(
        { txtSubmittedByName->text(), txtSubmittedByStreet->text(), txtSubmittedByCity->text(),
            txtSubmittedByProv->text(), txtSubmittedByPostal->text(), txtSubmittedByCountry->text(),
            txtPreparedBy->text(), shownNumber(mskSubmittedByPhone), shownNumber(mskSubmittedByFax) });
}

// Copies from the boxes, not from the table, so changes typed but not yet stored go along too. The
// generic lambda serves both windows because they name their boxes alike. With neither window
// loaded nothing is copied.
void CustomerBanner::selectIntoProject()
{
    // The open cart's project boxes, or else the quick submittal's: both bind them to the
    // project row's fields.
    const auto fill = [this](auto* target) {
        target->txtArchitect->setText(txtArchitect->text());
        target->txtLocation->setText(txtLocation->text());
        target->txtEngineer->setText(txtEngineer->text());
        // The project's Reference is its name, under which the finder lists it: a card without a
        // reference leaves the name as it is rather than blanking it.
        if (!txtReference->text().isEmpty())
            target->txtReference->setText(txtReference->text());
        target->txtProjectName->setText(txtProjectName->text());
        target->txtProjectNumber->setText(txtProjectNumber->text());
        // The boxes show line breaks as bare LF; the row stores them as CR LF.
        target->txtContractor->setPlainText(
            QString(contractorBlock()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        target->txtSubmittedBy->setPlainText(
            QString(submittedByBlock()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    if (frmCart::isLoaded())
        fill(frmCart::instance());
    else if (frmQuickSubmittal::isLoaded())
        fill(frmQuickSubmittal::instance());
}

void CustomerBanner::cmdSelect_Click()
{
    try {
        // From the list view the boxes may hold another card, so the current row's card is loaded
        // before they are copied. If there is none, the window stays open.
        if (!inCardView() && !loadListCard())
            return;
        selectIntoProject();
    } catch (const std::exception& error) {
        showMessage(error);
        return;
    }
    // Closing also stores the card and marks it active. Should the file refuse it, the window
    // stays open although the project boxes are already filled.
    unload();
}

// Closing from the list takes the current row's card; closing from the card view takes the one in
// the boxes. That card is stored, becomes the chosen one and gets the active mark, and its
// preparer is added to the contacts if new.
void CustomerBanner::Form_QueryUnload(bool& cancel)
{
    WaitCursor wait;
    try {
        // Both tests are needed: cmdClose_Click has already hidden the card frame and leaves only
        // the flag, while a closing that does not come through it finds the frame still showing.
        if (!inCardView() && !mClosingFromCardView)
            loadListCard();
        if (mCardCode > 0) {
            CatalogueDb& db = cardDb();
            // The store comes before the mark, so a card that cannot be written leaves
            // gContractCode and the active card in the table as they were.
            storeShownCard();
            gContractCode = mCardCode;
            cards::MarkActiveCard(db, gContractCode);
            cards::AddPreparer(db, txtPreparedBy->text());
        }
    } catch (const std::exception& error) {
        // A card file the machine refuses (a full disk, a file that may not be written) keeps the
        // window open with what was typed, to close again once the cause is mended; at the
        // system's end nobody can. Any other failure closes it all the same, as one that comes
        // again at every closing must not keep it open.
        const QString refusal = cardFileRefusal(
            error, QStringLiteral("The card could not be stored"), QStringLiteral("close the window again"));
        MsgBox(refusal.isEmpty() ? ErrorText(error) : refusal, MsgOk);
        cancel = !refusal.isEmpty() && !platform::systemEnding();
    }
}
