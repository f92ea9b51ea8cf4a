#include "coils/form_prepared_for.h"

#include "coils/command_windows.h"
#include "coils/engine/coil_state.h"
#include "coils/form1.h"
#include "coils/form_preferences.h"
#include "platform/clock.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/print_service.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

using platform::TwipsRect;

namespace {
FormPreparedFor* gFormPreparedFor = nullptr;
constexpr int kClientWidth = 5664;
constexpr int kClientHeight = 4032;
} // namespace

FormPreparedFor::FormPreparedFor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormPreparedFor"));
    setWindowTitle(QStringLiteral("Prepared For:"));
    // The coil program's windows share one small face; the labels are laid out for it.
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    std::array<QLineEdit*, 7> b {};
    Frame1 = coils::CreateContactFrame(this, QStringLiteral("Optional - For \"Prepared For\" on reports"),
        QRect(300, 255, 5025, 2865),
        { "TXTForsFirstName", "TXTForsLastName", "TXTForsCompany", "TXTForsStreet", "TXTForsCityStateZip",
            "TXTForsPhone", "TXTForsFax" },
        b, labels);
    TXTForsFirstName = b[0];
    TXTForsLastName = b[1];
    TXTForsCompany = b[2];
    TXTForsStreet = b[3];
    TXTForsCityStateZip = b[4];
    TXTForsPhone = b[5];
    TXTForsFax = b[6];
    Command1 = new QPushButton(QStringLiteral("....Back"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(3255, 3525, 885, 315));
    CMDPreparedForNext = new QPushButton(QStringLiteral("Next..."), this);
    CMDPreparedForNext->setObjectName(QStringLiteral("CMDPreparedForNext"));
    CMDPreparedForNext->setGeometry(TwipsRect(4470, 3525, 885, 315));
    for (int i = 0; i < 6; ++i)
        setTabOrder(b[i], b[i + 1]);
    setTabOrder(b[6], CMDPreparedForNext);
    setTabOrder(CMDPreparedForNext, Command1);
    connect(Command1, &QPushButton::clicked, this, &FormPreparedFor::Command1_Click);
    connect(CMDPreparedForNext, &QPushButton::clicked, this, &FormPreparedFor::CMDPreparedForNext_Click);

    // Opens centred on the screen, beside whatever window is in front.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

coils::PreparedForInfo FormPreparedFor::Info() const
{
    return { TXTForsFirstName->text(), TXTForsLastName->text(), TXTForsCompany->text(), TXTForsStreet->text(),
        TXTForsCityStateZip->text(), TXTForsPhone->text(), TXTForsFax->text() };
}

void FormPreparedFor::Command1_Click()
{
    // A print dialog of "Print" still up would print the report the user has just cancelled.
    platform::dismiss(*this);
}

void FormPreparedFor::CMDPreparedForNext_Click()
{
    // The report prints the design window's entries beside its results: only beside the results
    // those entries produced, as the submittal does. Before any calculation there are none.
    if (Form1* design = form1(); !design || !design->ResultsCurrent()) {
        const QString action = QStringLiteral("printing the report");
        platform::MsgBox(design && design->anyResults() ? coils::resultsNotCurrentMessage(action)
                                                        : coils::nothingCalculatedMessage(action),
            platform::MsgOk, coils::coilProgramTitle());
        return;
    }
    platform::PrintService& service = platform::printService();
    QPrinter& printer = service.printer();
    // Cancel prints nothing and says nothing; the window stays for another try.
    if (!service.printDialog(printer, QStringLiteral("Print"), 0, 0))
        return;
    printer.setPageOrientation(QPageLayout::Portrait);
    const platform::CopiesResult result
        = platform::printCopies(service, printer, QStringLiteral("Engineering Report"), printer.copyCount(),
            [](platform::PrintSurface& surface, QString* failure) {
                // Each copy prints the windows and results as they stand when it starts.
                return coils::PrintEngineeringReport(
                    surface, coils::ReadEngineeringReportInputs(), platform::now(), failure);
            });
    if (result.failed) {
        // The failed copy was aborted (nothing of it went out) and no further copy was made.
        platform::MsgBox(
            QStringLiteral("The engineering report was not printed: ") + result.failure + QLatin1Char('.'),
            platform::MsgExclamation, coils::coilProgramTitle());
        return;
    }
    platform::dismiss(*this);
}

void FormPreparedFor::closeEvent(QCloseEvent* event)
{
    // Never unloaded: the customer's block lives in this one window for the whole run.
    event->ignore();
    platform::dismiss(*this);
}

FormPreparedFor* formPreparedFor()
{
    return gFormPreparedFor;
}

FormPreparedFor* createFormPreparedFor()
{
    if (!gFormPreparedFor)
        gFormPreparedFor = new FormPreparedFor;
    return gFormPreparedFor;
}

void destroyFormPreparedFor()
{
    delete gFormPreparedFor;
    gFormPreparedFor = nullptr;
}

namespace coils {

void ShowPreparedFor()
{
    FormPreparedFor* form = createFormPreparedFor();
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace coils
