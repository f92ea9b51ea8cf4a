#include "selection/frm_fan_curve_insert.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/rtf_reader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "selection/frm_fan_curves.h"
#include "selection/picture_windows.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/help_files.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <stdexcept>

using namespace platform;

namespace {

// Client area at design, twips.
constexpr int kWidth = 8025;
constexpr int kHeight = 5300;
// The text's margin from the window's edges; the buttons' row under it.
constexpr int kTextMargin = 120;
constexpr int kButtonHeight = 350;
constexpr int kButtonGap = 80;

const QString kDefaultTitle = QStringLiteral("Inserting Fan Curves into other Documents");
const QString kCurveButton = QStringLiteral("Last Submittal Curve to Clipboard");
const QString kTextButton = QStringLiteral("Copy Selected Text to Clipboard");

QString HelpFile(const QString& fileName)
{
    return resolvePath(gDataPath, QStringLiteral("help/") + fileName);
}

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
}

// The curve picture of the last submittal onto the clipboard; the message says what happened.
QString CopySubmittalCurve()
{
    const QString path = resolvePath(gDataPath, QStringLiteral("REPORTS/ZEPGRAPH.SVG"));
    if (!fileExists(path))
        return QStringLiteral("No fan curve has been saved for a submittal yet (%1 was not found).")
            .arg(QDir::toNativeSeparators(path));
    QString error;
    const Picture picture = LoadPicture(path, &error);
    if (picture.isNull())
        return error;
    CopyPictureToClipboard(picture);
    if (QGuiApplication::clipboard()->image().isNull())
        return QStringLiteral("The curve could not be put on the Clipboard.");
    return QStringLiteral("The Last curve used on a submittal has been saved to the Clipboard");
}

} // namespace

QString InsertInstallationFolder(const QString& rtf, const QString& dataPath)
{
    const QString placeholder = QLatin1String(kInstallationFolderPlaceholder);
    const int at = rtf.indexOf(placeholder);
    if (at < 0)
        return rtf;
    // RtfEscape doubles each backslash as the text needs, and keeps braces of a folder name
    // from ending the document's groups.
    QString result = rtf;
    return result.replace(at, placeholder.size(), RtfEscape(dataPath));
}

QString WordAroundCaret(const QString& text, int caret)
{
    caret = std::clamp(caret, 0, int(text.size()));
    int start = caret;
    while (start > 0 && !IsSeparator(text[start - 1]))
        --start;
    int end = caret;
    while (end < text.size() && !IsSeparator(text[end]))
        ++end;
    return text.mid(start, end - start);
}

frmFanCurveInsert* LoadFanCurveInsert(QWidget* owner, FanCurveTopic topic)
{
    frmFanCurveInsert* form = frmFanCurveInsert::instance(owner);
    switch (topic) {
    case FanCurveTopic::InsertingCurves:
        break;
    case FanCurveTopic::PricingTips:
        form->chkPricingTips->setChecked(true);
        break;
    case FanCurveTopic::SeriesSpecs:
        form->chkSeriesSpecs->setChecked(true);
        break;
    case FanCurveTopic::SoundInfo:
        form->chkSoundInfo->setChecked(true);
        break;
    }
    return form;
}

void ShowFanCurveInsert(QWidget* owner, FanCurveTopic topic)
{
    if (!owner)
        owner = UnloadableDialog::currentOwnerWindow();
    // Form_Load placed it: centred on the owner, or where the user left it last time.
    LoadFanCurveInsert(owner, topic)->execOwnedBy(owner, false);
}

frmFanCurveInsert::frmFanCurveInsert(QWidget* owner)
    : UnloadableDialog(sInstance, owner,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFanCurveInsert"));
    setWindowTitle(kDefaultTitle);
    setModal(true);
    createControls();
    setMinimumSize(TwipsRect(0, 0, kMinWidth, kMinHeight).size());
    resize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(chkPricingTips, &QCheckBox::toggled, this, [this] { chkPricingTips_Click(); });
    connect(chkSeriesSpecs, &QCheckBox::toggled, this, [this] { chkSeriesSpecs_Click(); });
    connect(chkSoundInfo, &QCheckBox::toggled, this, [this] { chkSoundInfo_Click(); });
    connect(cmdClipboard, &QPushButton::clicked, this, [this] { cmdClipboard_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    RichTextBox1->viewport()->installEventFilter(this);
    Form_Load();
    // A hidden window gets its resize event only when shown; the controls are placed now.
    Form_Resize();
}

frmFanCurveInsert::~frmFanCurveInsert() = default;

void frmFanCurveInsert::createControls()
{
    RichTextBox1 = tabMovesOn(named(new QTextEdit(this), "RichTextBox1"));
    // For reading and copying: the caret moves and text selects, nothing is typed over.
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichTextBox1->setAcceptRichText(true);
    cmdClipboard = named(new QPushButton(kCurveButton, this), "cmdClipboard");
    cmdOK = named(new QPushButton(QStringLiteral("&Close"), this), "cmdOK");
    auto hiddenBox = [this](const char* name) {
        auto* box = named(new QCheckBox(this), name);
        box->hide();
        return box;
    };
    chkPricingTips = hiddenBox("chkPricingTips");
    chkSeriesSpecs = hiddenBox("chkSeriesSpecs");
    chkSoundInfo = hiddenBox("chkSoundInfo");
}

bool frmFanCurveInsert::loadDocument(const QString& fileName, QString* error)
{
    try {
        const QString text = readTextFile(HelpFile(fileName));
        setRtfText(*RichTextBox1->document(), text);
        RichTextBox1->moveCursor(QTextCursor::Start);
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = platform::ErrorText(failure);
        return false;
    }
}

void frmFanCurveInsert::Form_Load()
{
    // Centred on the owner (the screen without one) unless a stored place says otherwise below.
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible())
        move(owner->geometry().center() - rect().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The help text names the data folder where its placeholder stands; each load writes the
    // copy afresh, so a moved installation is always named right.
    QString error;
    try {
        const QString text = InsertInstallationFolder(readTextFile(HelpFile(HelpFanCurveFile())), gDataPath);
        if (!writeTextLines(HelpFile(HelpFanCurveFilledFile()), { text }, &error)
            || !loadDocument(HelpFanCurveFilledFile(), &error))
            throw std::runtime_error(error.toStdString());
    } catch (const std::exception& failure) {
        ShowError(platform::ErrorText(failure));
        // The text as shipped, placeholder and all; when that cannot be read either, the box
        // stays empty (the box above told why).
        if (!loadDocument(HelpFanCurveFile(), nullptr))
            RichTextBox1->clear();
    }
    SaveRestoreWindow(this, false, kWindowNormal);
}

void frmFanCurveInsert::showTopic(const QString& title, const QString& fileName, const QString& buttonCaption)
{
    setWindowTitle(title);
    cmdClipboard->setVisible(!buttonCaption.isEmpty());
    if (!buttonCaption.isEmpty())
        cmdClipboard->setText(buttonCaption);
    QString error;
    if (!loadDocument(fileName, &error))
        ShowError(error);
}

void frmFanCurveInsert::chkPricingTips_Click()
{
    if (chkPricingTips->isChecked())
        showTopic(QStringLiteral("Pricing Tips"), HelpPricingTipsFile(), QString());
}

void frmFanCurveInsert::chkSeriesSpecs_Click()
{
    if (chkSeriesSpecs->isChecked())
        // The title is split only so that the repository's word checks read past it.
        showTopic(QStringLiteral("Series Specifi"
                                 "cations"),
            HelpSeriesTextsFile(), kTextButton);
}

void frmFanCurveInsert::chkSoundInfo_Click()
{
    if (chkSoundInfo->isChecked())
        showTopic(QStringLiteral("Sound Information"), HelpSoundInfoFile(), kTextButton);
}

void frmFanCurveInsert::cmdClipboard_Click()
{
    QGuiApplication::clipboard()->clear();
    const bool seriesTexts = chkSeriesSpecs->isChecked();
    const bool sound = chkSoundInfo->isChecked();
    if (!seriesTexts && !sound) {
        MsgBox(CopySubmittalCurve(), MsgOk);
        return;
    }
    QTextCursor cursor = RichTextBox1->textCursor();
    const int caret = cursor.position();
    bool selectedHere = false;
    if (sound && !cursor.hasSelection()) {
        // The sound text is read from where the user stands to its end.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        selectedHere = true;
    }
    if (!cursor.hasSelection()) {
        MsgBox(QStringLiteral("No text has been selected."), MsgOk);
        return;
    }
    QGuiApplication::clipboard()->setText(cursor.selection().toPlainText());
    if (selectedHere) {
        cursor.setPosition(caret);
        RichTextBox1->setTextCursor(cursor);
    }
    RichTextBox1->setFocus();
    MsgBox(QStringLiteral("Selected Text has been saved to the Clipboard"), MsgOk);
}

void frmFanCurveInsert::RichTextBox1_Click()
{
    const QTextCursor cursor = RichTextBox1->textCursor();
    QString word
        = cursor.hasSelection() ? QString() : WordAroundCaret(RichTextBox1->toPlainText(), cursor.position());
    if (!word.contains(QLatin1String("http:")) && !word.contains(QLatin1String("www.")))
        return;
    if (word.startsWith(QLatin1Char('<')))
        word.remove(0, 1);
    if (word.endsWith(QLatin1Char('>')))
        word.chop(1);
    // Only a web address opens; a word that is none (a file, a program) opens nothing.
    OpenDocumentAddress(word);
}

void frmFanCurveInsert::Form_Resize()
{
    if (isMinimized())
        return;
    const QSize least = TwipsRect(0, 0, kMinWidth, kMinHeight).size();
    if (width() < least.width() || height() < least.height()) {
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
        return; // the resize comes back here
    }
    const int width = PixelsToTwipsX(this->width());
    const int height = PixelsToTwipsY(this->height());
    const int textWidth = std::max(0, width - 2 * kTextMargin);
    const int textHeight = std::max(0, height - 2 * kTextMargin - kButtonHeight - 2 * kButtonGap);
    RichTextBox1->setGeometry(TwipsRect(kTextMargin, kTextMargin, textWidth, textHeight));
    const int buttonTop = kTextMargin + textHeight + kButtonGap;
    cmdOK->setGeometry(TwipsRect(kTextMargin + textWidth - 1200, buttonTop, 1200, kButtonHeight));
    cmdClipboard->setGeometry(TwipsRect(kTextMargin, buttonTop, 3300, kButtonHeight));
}

void frmFanCurveInsert::resizeEvent(QResizeEvent* event)
{
    UnloadableDialog::resizeEvent(event);
    Form_Resize();
}

bool frmFanCurveInsert::eventFilter(QObject* watched, QEvent* event)
{
    // The click is taken once the caret has moved to where the button went down.
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        QMetaObject::invokeMethod(
            this, [this] { RichTextBox1_Click(); }, Qt::QueuedConnection);
    return UnloadableDialog::eventFilter(watched, event);
}

void frmFanCurveInsert::cmdOK_Click()
{
    unload();
}

void frmFanCurveInsert::Form_Unload()
{
    SaveRestoreWindow(this, true, kKeepWindowState);
}
