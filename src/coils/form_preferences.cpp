#include "coils/form_preferences.h"

#include "coils/coils_ini.h"
#include "coils/command_windows.h"
#include "coils/form1.h"
#include "coils/kelvane_main.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using platform::TwipsRect;

namespace coils {

QGroupBox* CreateContactFrame(QWidget* window, const QString& caption, const QRect& frame,
    const std::array<const char*, 7>& names, std::array<QLineEdit*, 7>& boxes, std::array<QLabel*, 7>& labels)
{
    constexpr int kTops[7] = { 375, 690, 1005, 1320, 1635, 1950, 2265 };
    constexpr int kBoxLeft = 1440;
    constexpr int kLabelLeft = 60;
    constexpr int kLabelGap = 60;
    auto* group = new QGroupBox(caption, window);
    group->setObjectName(QStringLiteral("Frame1"));
    group->setGeometry(TwipsRect(frame.left(), frame.top(), frame.width(), frame.height()));
    for (int i = 0; i < 7; ++i) {
        // The phone and fax boxes are a little taller, as they always were.
        const int height = i >= 5 ? 300 : 285;
        boxes[i] = new QLineEdit(group);
        boxes[i]->setObjectName(QLatin1String(names[i]));
        boxes[i]->setGeometry(TwipsRect(kBoxLeft, kTops[i], 2910, height));
        labels[i] = new QLabel(QLatin1String(kContactLabels[i]), group);
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        labels[i]->setGeometry(TwipsRect(kLabelLeft, kTops[i], kBoxLeft - kLabelGap - kLabelLeft, height));
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels[i]->setBuddy(boxes[i]);
    }
    return group;
}

} // namespace coils

namespace {
FormPreferences* gFormPreferences = nullptr;
constexpr int kClientWidth = 5244;
constexpr int kClientHeight = 3540;
} // namespace

FormPreferences::FormPreferences(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormPreferences"));
    setWindowTitle(QStringLiteral("User Preferences/Info"));
    // The coil program's windows share one small face; the labels are laid out for it.
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    std::array<QLineEdit*, 7> b {};
    Frame1 = coils::CreateContactFrame(this, QStringLiteral("Optional - For \"Prepared By\" on reports"),
        QRect(72, 72, 5025, 2865),
        { "TXTUsersFirstName", "TXTUsersLastName", "TXTUsersCompany", "TXTUsersStreet",
            "TXTUsersCityStateZip", "TXTUsersPhone", "TXTUsersFax" },
        b, labels);
    TXTUsersFirstName = b[0];
    TXTUsersLastName = b[1];
    TXTUsersCompany = b[2];
    TXTUsersStreet = b[3];
    TXTUsersCityStateZip = b[4];
    TXTUsersPhone = b[5];
    TXTUsersFax = b[6];
    CMDPreferencesNext = new QPushButton(QStringLiteral("OK"), this);
    CMDPreferencesNext->setObjectName(QStringLiteral("CMDPreferencesNext"));
    CMDPreferencesNext->setGeometry(TwipsRect(3912, 3048, 1200, 350));
    for (int i = 0; i < 6; ++i)
        setTabOrder(b[i], b[i + 1]);
    setTabOrder(b[6], CMDPreferencesNext);

    LoadFromInfo();
    // The boxes are the block's editor: what is typed is the block at once.
    coils::PreparedByInfo& info = coils::preparedByInfo();
    const auto fields = info.fields();
    for (int i = 0; i < 7; ++i) {
        QString* field = fields[i];
        connect(b[i], &QLineEdit::textChanged, this, [field](const QString& text) { *field = text; });
    }
    connect(CMDPreferencesNext, &QPushButton::clicked, this, &FormPreferences::CMDPreferencesNext_Click);
}

std::array<QLineEdit*, 7> FormPreferences::boxes() const
{
    return { TXTUsersFirstName, TXTUsersLastName, TXTUsersCompany, TXTUsersStreet, TXTUsersCityStateZip,
        TXTUsersPhone, TXTUsersFax };
}

void FormPreferences::LoadFromInfo()
{
    const auto fields = std::as_const(coils::preparedByInfo()).fields();
    const auto b = boxes();
    for (int i = 0; i < 7; ++i)
        if (b[i]->text() != *fields[i])
            b[i]->setText(*fields[i]);
}

void FormPreferences::Form_Load()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

bool FormPreferences::Confirm()
{
    using namespace coils;
    // A letter the file has no byte for would come back as "?" at the next start: the window
    // stays open on what was typed, so that the user can change it.
    const QString refusal = PreparedByRefusal(preparedByInfo());
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::MsgOk | platform::MsgExclamation, coilProgramTitle());
        return false;
    }
    // Kept at once, so that a program ended before its orderly exit does not lose it; what cannot
    // be written now is tried again at the exit.
    QString error;
    if (!WriteCoilsIni(KelvaneProgramFolder(), preparedByInfo(), coilState(), &error))
        platform::MsgBox(coilsIniNotWrittenAtOkMessage(KelvaneProgramFolder(), error), platform::MsgOk,
            coilProgramTitle());
    return true;
}

void FormPreferences::CMDPreferencesNext_Click()
{
    if (!Confirm())
        return;
    platform::dismiss(*this);
    if (Form1* design = form1())
        design->setVisible(true);
}

void FormPreferences::closeEvent(QCloseEvent* event)
{
    // Never unloaded: the texts live in this one window for the whole run. The close box keeps
    // them as "OK" does.
    event->ignore();
    if (Confirm())
        platform::dismiss(*this);
}

FormPreferences* formPreferences()
{
    return gFormPreferences;
}

FormPreferences* createFormPreferences()
{
    if (!gFormPreferences) {
        gFormPreferences = new FormPreferences;
        gFormPreferences->Form_Load();
    }
    return gFormPreferences;
}

void destroyFormPreferences()
{
    delete gFormPreferences;
    gFormPreferences = nullptr;
}

namespace coils {

void ShowPreferences()
{
    FormPreferences* form = createFormPreferences();
    form->LoadFromInfo();
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace coils
