#include "coils/form_sub_header.h"

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/form3.h"
#include "coils/form5.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::TwipsRect;

namespace {
FormSubHeader* gFormSubHeader = nullptr;
// Characters the project and the tag each take.
constexpr int kSubmittalEntryLength = 80;

QFrame* Rule(QWidget* parent, const char* name, int y, const QColor& colour)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(TwipsRect(90, y, 6420, 15));
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    return line;
}

// A right-aligned caption placed by its design box, grown to the height and width its font
// needs (a box drawn for a smaller font would cut the descenders off "Tag:"); it keeps its
// right edge beside its entry box and its middle on the entry's line.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, const QRect& design)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QSize needed = label->sizeHint();
    QRect box = design;
    if (needed.height() > box.height()) {
        box.setHeight(needed.height());
        box.moveCenter(QPoint(box.center().x(), design.center().y()));
    }
    if (needed.width() > box.width())
        box.setLeft(design.right() + 1 - needed.width());
    label->setGeometry(box);
    return label;
}
} // namespace

FormSubHeader::FormSubHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSubHeader"));
    setWindowTitle(QStringLiteral("Data for Submittal"));
    setFixedSize(platform::TwipsToPixelsX(7524), platform::TwipsToPixelsY(1884));
    Line1 = Rule(this, "Line1", 0, QColor(0x80, 0x80, 0x80));
    Line2 = Rule(this, "Line2", 15, QColor(0xC0, 0xC0, 0xC0));
    Frame2 = new QGroupBox(QStringLiteral("Optional - For  Submittal Printout"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipsRect(48, 48, 6108, 1665));
    Label19 = Caption(Frame2, "Label19", QStringLiteral("Project:"), TwipsRect(456, 732, 924, 192));
    TXTProject = new QLineEdit(Frame2);
    TXTProject->setObjectName(QStringLiteral("TXTProject"));
    TXTProject->setGeometry(TwipsRect(1440, 690, 2910, 285));
    Label17 = Caption(Frame2, "Label17", QStringLiteral("Tag:"), TwipsRect(648, 1032, 696, 192));
    TXTTag = new QLineEdit(Frame2);
    TXTTag->setObjectName(QStringLiteral("TXTTag"));
    TXTTag->setGeometry(TwipsRect(1440, 1005, 2910, 285));
    // The sheet holds the two between its header and the drawing: as long as they may be, they
    // print whole there, set smaller and wrapped.
    TXTProject->setMaxLength(kSubmittalEntryLength);
    TXTTag->setMaxLength(kSubmittalEntryLength);
    TxtPrinting = new QLineEdit(QStringLiteral("Printing..."), this);
    TxtPrinting->setObjectName(QStringLiteral("TxtPrinting"));
    TxtPrinting->setGeometry(TwipsRect(6240, 168, 1164, 465));
    TxtPrinting->setReadOnly(true);
    TxtPrinting->setFocusPolicy(Qt::NoFocus);
    QPalette pal = TxtPrinting->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::Text, QColor(0xFF, 0x00, 0xFF));
    TxtPrinting->setPalette(pal);
    TxtPrinting->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    TxtPrinting->hide();
    CmdContinue = new QPushButton(QStringLiteral("Print"), this);
    CmdContinue->setObjectName(QStringLiteral("CmdContinue"));
    CmdContinue->setGeometry(TwipsRect(6240, 936, 1200, 350));
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(6240, 1368, 1200, 350));
    connect(CmdContinue, &QPushButton::clicked, this, &FormSubHeader::CmdContinue_Click);
    connect(Command1, &QPushButton::clicked, this, &FormSubHeader::Command1_Click);
}

void FormSubHeader::Form_Load()
{
    // Tab order: the tag box first, unless no project is entered yet.
    if (TXTProject->text().isEmpty()) {
        setTabOrder(TXTProject, TXTTag);
        setTabOrder(TXTTag, CmdContinue);
        TXTProject->setFocus();
    } else {
        setTabOrder(TXTTag, TXTProject);
        setTabOrder(TXTProject, CmdContinue);
        TXTTag->setFocus();
    }
    setTabOrder(CmdContinue, Command1);
}

void FormSubHeader::CmdContinue_Click()
{
    // The sheet sets the quick selector's entries beside its result boxes; once an entry has
    // changed, those figures belong to entries no longer on screen.
    if (Form3* quick = form3(); quick && !quick->ResultsCurrent()) {
        platform::MsgBox(coils::resultsNotCurrentMessage(QStringLiteral("printing the submittal")),
            platform::MsgOk, coils::coilProgramTitle());
        return;
    }
    TxtPrinting->show();
    TxtPrinting->repaint();
    createForm5()->Command3_Click();
    TxtPrinting->hide();
}

void FormSubHeader::Command1_Click()
{
    // A print dialog of "Print" still up would print the sheet the user has just cancelled.
    platform::dismiss(*this);
}

FormSubHeader* formSubHeader()
{
    return gFormSubHeader;
}

FormSubHeader* createFormSubHeader()
{
    if (!gFormSubHeader) {
        gFormSubHeader = new FormSubHeader;
        gFormSubHeader->Form_Load();
    }
    return gFormSubHeader;
}

void destroyFormSubHeader()
{
    delete gFormSubHeader;
    gFormSubHeader = nullptr;
}
