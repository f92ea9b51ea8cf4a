/*
 * Shows the AMCA qualifying statement of one fan series in a modal box, with its seal or logo
 * picture and the name of its printed catalogue. ShowAmcaRatingInfo puts the series in a global,
 * and the dialog's constructor builds the controls and then loads the data. Loading reads the
 * series' row of the SerFeatr table, which decides both the text and the picture path left in
 * gAmcaSeal, and then fits that picture into its box. The row therefore has to be read before the
 * picture is fitted.
 */
#include "selection/frm_amca_rating_info.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/rtf_reader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

using namespace platform;

QString gAmcaSeries;
// Path of the picture to show, chosen by readFeatureRow and loaded by FitSealPicture. Empty means
// the picture box stays blank.
QString gAmcaSeal;

void ResetAmcaRatingInfo()
{
    gAmcaSeries.clear();
    gAmcaSeal.clear();
}

namespace {

const platform::ModuleReset kReset("selection/frm_amca_rating_info", &ResetAmcaRatingInfo);

// Client area and controls, twips.
constexpr int kMargin = 180;
// The largest box a shrunk picture may fill; FitSealPicture adjusts the label to the picture from
// here.
constexpr int kImageWidth = 2148;
constexpr int kImageHeight = 3444;
constexpr int kTextLeft = kMargin + kImageWidth + 180;
constexpr int kTextWidth = 5556;
constexpr int kTextHeight = 4008;
// The rows stack downward from here: 180 + 4008 + 120 puts the catalogue line at 4308, the button
// follows at 4308 + 480 + 120 = 4908, and the client height comes to 4908 + 350 + 180 = 5438.
constexpr int kCatalogueTop = kMargin + kTextHeight + 120;
constexpr int kCatalogueHeight = 480; // two lines for a long catalogue name
constexpr int kCloseWidth = 1200;
constexpr int kCloseHeight = 350;
constexpr int kCloseTop = kCatalogueTop + kCatalogueHeight + 120;
constexpr int kWidth = kTextLeft + kTextWidth + 2 * kMargin;
constexpr int kHeight = kCloseTop + kCloseHeight + kMargin;

// A field of the feature row by its name, in any letter case, as the table layer gives it.
QVariant fieldOf(const QSqlQuery& query, const char* name)
{
    const int index = query.record().indexOf(QLatin1String(name));
    // indexOf gives -1 for an absent column. Throwing names the missing field in the message,
    // where reading on would yield only an invalid value.
    if (index < 0)
        throw DbError(QStringLiteral("The series feature table SerFeatr.Dbf has no field [%1].")
                          .arg(QLatin1String(name)));
    return query.value(index);
}

} // namespace

void ShowAmcaRatingInfo(const QString& series, const QString& model)
{
    (void)model; // the information is the series', whatever model the caller has chosen
    // Must be set before instance(): constructing the dialog runs Form_Load, which looks up the
    // row and builds the title from this global.
    gAmcaSeries = series;
    frmAMCARatingInfo* form = frmAMCARatingInfo::instance();
    platform::runModal(*form);
}

frmAMCARatingInfo::frmAMCARatingInfo(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmAMCARatingInfo"));
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Comes last because it fills the controls and centres the dialog by its final size.
    Form_Load();
}

frmAMCARatingInfo::~frmAMCARatingInfo() = default;

void frmAMCARatingInfo::createControls()
{
    Image1 = named(new QLabel(this), "Image1");
    Image1->setGeometry(TwipsRect(kMargin, kMargin, kImageWidth, kImageHeight));
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblSecondary = named(new QLabel(this), "lblSecondary");
    lblSecondary->setGeometry(TwipsRect(kTextLeft, kMargin, kTextWidth, kTextHeight));
    lblSecondary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSecondary->setWordWrap(true);
    // Keeps QLabel from guessing the format, so table text that resembles markup is shown
    // literally.
    lblSecondary->setTextFormat(Qt::PlainText);

    lblPrintedCatalogue = named(new QLabel(this), "lblPrintedCatalogue");
    lblPrintedCatalogue->setGeometry(
        TwipsRect(kMargin, kCatalogueTop, kWidth - 2 * kMargin, kCatalogueHeight));
    lblPrintedCatalogue->setTextFormat(Qt::PlainText);
    lblPrintedCatalogue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrintedCatalogue->setWordWrap(true);

    cmdOK = named(new QPushButton(QStringLiteral("&Close"), this), "cmdOK");
    cmdOK->setGeometry(TwipsRect(kWidth - kMargin - kCloseWidth, kCloseTop, kCloseWidth, kCloseHeight));
    cmdOK->setDefault(true);

    Picture1 = named(new QLabel(this), "Picture1");
    // Hidden holder for the picture at its natural size; Image1 is the one the user sees.
    Picture1->setVisible(false);
}

void frmAMCARatingInfo::Form_Load()
{
    // Runs inside the constructor, so errors end here as a message and the dialog still gets
    // built. A failure in readFeatureRow skips the picture and the title; a picture failure is
    // handled in FitSealPicture itself, so the title is still set.
    try {
        WaitCursor wait;
        if (QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        cmdOK->resize(TwipsRect(0, 0, kCloseWidth, kCloseHeight).size());
        lblPrintedCatalogue->clear();
        readFeatureRow();
        FitSealPicture();
        setWindowTitle(
            QStringLiteral("AMCA Qualifying Statements for the ") + gAmcaSeries + QStringLiteral(" Series"));
    } catch (const DbError& error) {
        MsgBox(error.description(), MsgOk);
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

void frmAMCARatingInfo::readFeatureRow()
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    gDbfDb->requireTable(QStringLiteral("SerFeatr.Dbf"));
    QSqlQuery query
        = gDbfDb->select(QStringLiteral("Select * from [SerFeatr] where [series]=?"), { gAmcaSeries });
    // A series without a row is not an error: the text says so, and the emptied seal path makes
    // FitSealPicture show no picture. With several matching rows only the first is used.
    if (!query.next()) {
        lblSecondary->setText(QStringLiteral("Series Info not found on file"));
        gAmcaSeal.clear();
        lblPrintedCatalogue->clear();
        return;
    }
    // A Null logical counts as not certified.
    const bool soundAndAir = boolOf(fieldOf(query, "AMCA_Sound"));
    // Sound and air takes precedence, so a row with both flags set gets only the combined seal.
    const bool airOnly = !soundAndAir && boolOf(fieldOf(query, "AMCA_Air"));
    gAmcaSeal = soundAndAir ? gAmcaSoundAirSeal : (airOnly ? gAmcaAirSeal : gMakerLogo);
    // The text follows the same choice as the picture: with either flag set it is AMCA_Seal, with
    // neither it is Tarno_Seal beside the maker's logo.
    const QVariant statement = fieldOf(query, soundAndAir || airOnly ? "AMCA_Seal" : "Tarno_Seal");
    lblSecondary->setText(StatementText(textOf(statement)));
    const QString catalogue = textOf(fieldOf(query, "Catalogue"));
    if (!catalogue.isEmpty())
        lblPrintedCatalogue->setText(QStringLiteral("Printed Catalogue: ") + catalogue);
}

QString frmAMCARatingInfo::StatementText(const QString& field)
{
    QString text = isRtf(field) ? rtfToPlainText(field) : field;
    // The pairs go first; replacing single returns first would turn each "\r\n" into two line
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty line sets the first line (the statement's heading) off from the rest.
    const int lineEnd = text.indexOf(QLatin1Char('\n'));
    // "Heading\nBody" has its line end at 7, so the insertion at 8 gives "Heading\n\nBody". Text
    // of a single line stays as it is.
    if (lineEnd >= 0)
        text.insert(lineEnd + 1, QLatin1Char('\n'));
    return text;
}

void frmAMCARatingInfo::FitSealPicture()
{
    try {
        WaitCursor wait;
        // A missing file blanks the box without a message, unlike a file that exists but cannot be
        // read.
        if (gAmcaSeal.isEmpty() || !fileExists(gAmcaSeal)) {
            Image1->clear();
            return;
        }
        // The picture is recognised by its content, whatever its extension says.
        QString error;
        const Picture picture = LoadPicture(gAmcaSeal, &error);
        if (picture.isNull())
            throw DbError(error);
        Picture1->setPixmap(QPixmap::fromImage(picture.image()));
        Picture1->adjustSize();
        const QSize natural = picture.size();
        QRect box = Image1->geometry();
        const int frame = 2 * Image1->frameWidth();
        if (natural.width() > box.width() || natural.height() > box.height()) {
            // Shrunk to fit with its proportions; the box keeps its top-left corner.
            const double boxRatio = double(box.width()) / box.height();
            const double pictureRatio = double(natural.width()) / natural.height();
            // The side that limits the picture keeps its length. In a 200 x 300 box (ratio 0.67)
            // an 800 x 600 picture (1.33) keeps the width and gets height 150, while a 300 x 900
            // one (0.33) keeps the height and gets width 100.
            if (boxRatio >= pictureRatio)
                box.setWidth(int(std::lround(box.height() * pictureRatio)));
            else
                box.setHeight(int(std::lround(box.width() / pictureRatio)));
            Image1->setScaledContents(true);
            // Set before the scaling, which takes its target size from the label's contents
            // rectangle inside the frame.
            Image1->setGeometry(box);
            // Scaled smoothly once here; the label then has nothing left to stretch.
            Image1->setPixmap(QPixmap::fromImage(picture.scaled(Image1->contentsRect().size())));
        } else {
            // The frame is added on both sides so that it does not cover the picture: with a frame
            // width of 1, a 100 x 80 picture gets a 102 x 82 label.
            box.setSize(natural + QSize(frame, frame));
            Image1->setScaledContents(false);
            Image1->setGeometry(box);
            Image1->setPixmap(QPixmap::fromImage(picture.image()));
        }
    } catch (const DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmAMCARatingInfo::cmdOK_Click()
{
    unload();
}
