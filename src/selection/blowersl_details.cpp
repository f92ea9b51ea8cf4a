// Blowersl: the details of the chosen row on the "Performance" tab and the ducted sound level.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/db_error.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "selection/blowersl_plenum.h"
#include "selection/frm_graph.h"
#include "selection/sound_details.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>

using namespace platform;

namespace {

const char* const kWallFactorText
    = "AMCA Certified Ratings are not applicable when Wall Proximity Correction Factors are used.";
// Grid columns the details read.
constexpr int kColRpm = 5;
constexpr int kColPower = 6; // BHP, or watts in SI units
constexpr int kColEfficiency = 7; // percent
constexpr int kColLwa = 8; // dB
// Horsepower per watt and watts per horsepower (the latter held in single precision).
constexpr double kHpPerWatt = 0.00134102;
// The right edge of the buttons beside the small curve (twips on the tab page).
constexpr int kDetailColumnRight = 10330 + 1740;
const double kWattsPerHp = double(vb::Sng(745.701));

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect twips,
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(align);
    return l;
}

void paintRed(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    w->setPalette(pal);
}

// Each failure of one row's details is shown once; the steps after it still run, so that the
// row's sound, components and limits never stay those of the row shown before.
class StepGuard {
public:
    bool run(const std::function<void()>& step)
    {
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            const QString text = platform::ErrorText(error);
            if (!mShown.contains(text)) {
                mShown << text;
                MsgBox(text, MsgOk);
            }
            return false;
        }
    }

private:
    QStringList mShown;
};

} // namespace

void Blowersl::setShaft(const QString& diameter, const QString& lengthInches)
{
    mShaftText = diameter;
    mShaftLengthText = lengthInches;
    mShaftInches = ShaftInchesOf(diameter);
    showShaft();
}

void Blowersl::showShaft()
{
    // Centimetres say so: the window's other SI figures carry their units.
    lblShaft->setText(ShaftDiameterText(mShaftText, gMetricUnits));
    lblShaftLength->setText(ShaftLengthText(mShaftLengthText, gMetricUnits));
}

void Blowersl::createDetailControls()
{
    framespecs = named(new QTabWidget(this), "framespecs", TwipsRect(120, 5300, 12200, 3500));
    auto* performance = named(new QWidget, "tabPerformance");
    auto* availability = named(new QWidget, "tabAvailability");
    auto* components = named(new QWidget, "tabComponents");
    framespecs->addTab(performance, QStringLiteral("Performance"));
    framespecs->addTab(availability, QStringLiteral("Availability"));
    framespecs->addTab(components, QStringLiteral("Component Information"));
    framespecs->hide();

    QWidget* p = performance;
    // The sound block: frequencies over their levels.
    CreateSoundBandLabels(p, 120, 60, lblBands);

    // The ducted sound lines and their hidden levels.
    auto ducted = [p](const char* name, int top, void (Blowersl::*handler)(), Blowersl* self) {
        auto* line = named(new DuctedLine(p), name, TwipsRect(120, top, 6000, 280));
        line->setToolTip(QLatin1String(kDuctedSoundTip));
        line->onClick = [self, handler] { (self->*handler)(); };
        return line;
    };
    rtfDuctedOR = ducted("rtfDuctedOR", 880, &Blowersl::rtfDuctedOR_Click, this);
    rtfDuctedAnd = ducted("rtfDuctedAnd", 1160, &Blowersl::rtfDuctedAnd_Click, this);
    lblDuctedOr = label(p, "lblDuctedOr", QString(), QRect(0, 0, 600, 240));
    lblDuctedAnd = label(p, "lblDuctedAnd", QString(), QRect(0, 0, 600, 240));
    lblDuctedOr->hide();
    lblDuctedAnd->hide();

    // The rated values, red, right of their titles, in two columns.
    auto value = [p](const char* title, const char* titleName, const char* name, int column, int row,
                     QLabel** titleOut = nullptr) {
        const int left = column == 0 ? 120 : 3150;
        const int top = 1520 + row * 270;
        QLabel* t = label(p, titleName, QLatin1String(title), QRect(left, top, 1380, 250),
            Qt::AlignRight | Qt::AlignVCenter);
        if (titleOut)
            *titleOut = t;
        QLabel* v = label(p, name, QString(), QRect(left + 1440, top, 1500, 250));
        paintRed(v);
        return v;
    };
    lblShaft = value("Shaft Dia.:", "lblShaftTit", "lblShaft", 0, 0);
    lblRpm = value("Max RPM:", "lblRpmTit", "lblRpm", 0, 1);
    lblBhp = value("Max BHP:", "lblBhpTit", "lblBhp", 0, 2, &lblBhpTit);
    lblOutlet = value("Outlet Velocity:", "lblOutletTit", "lblOutlet", 0, 3);
    lblTip = value("Tip Speed:", "lblTipTit", "lblTip", 1, 0);
    lblWheel = value("Wheel Dia:", "lblWheelTit", "lblWheel", 1, 1);
    lblWeight = value("Unit Weight:", "lblWeightTit", "lblWeight", 1, 2);
    lblShaftLength = label(p, "lblShaftLength", QString(), QRect(0, 0, 900, 240));
    lblShaftLength->hide();
    // "See..." lies over the maximum BHP and covers it while visible.
    cmdSee = named(
        new QPushButton(QStringLiteral("See..."), p), "cmdSee", TwipsRect(1560, 1520 + 2 * 270, 1000, 250));
    cmdSee->hide();
    cmdSee->raise();
    lblAMCATitle
        = label(p, "lblAMCATitle", QString(), QRect(120, 2640, 700, 250), Qt::AlignLeft | Qt::AlignTop);
    lblAmcaInfo
        = label(p, "lblAmcaInfo", QString(), QRect(840, 2640, 5400, 440), Qt::AlignLeft | Qt::AlignTop);
    lblAmcaInfo->setWordWrap(true);

    // Under the buttons beside the curve, where the note has room for its lines.
    frameNonStandardModel = named(new QFrame(p), "frameNonStandardModel", TwipsRect(10330, 1100, 1740, 1000));
    QLabel* note = label(frameNonStandardModel, "lblNonStandardModel",
        QStringLiteral("Non Standard Model Consult Factory for Availability"), QRect(0, 0, 1740, 1000),
        Qt::AlignCenter);
    note->setWordWrap(true);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    paintRed(note);
    frameNonStandardModel->hide();

    graphSmall = named(new FanChart(p), "graphSmall", TwipsRect(6350, 60, 3900, 3020));
    cmdSound = named(
        new QPushButton(QStringLiteral("Sound &Info"), p), "cmdSound", TwipsRect(10330, 120, 1740, 350));
    cmdCurvetoClipboard = named(new QPushButton(QStringLiteral("C&urve to Clipboard"), p),
        "cmdCurvetoClipboard", TwipsRect(10330, 560, 1740, 350));
    // "Curve to Clipboard" filled its 1740 twips from edge to edge. The column beside the curve
    // widens for it leftwards, its right edge kept inside the tab, and the curve gives way.
    platform::GiveCaptionRoom(cmdCurvetoClipboard);
    const int columnWidth = cmdCurvetoClipboard->width();
    const int columnLeft = TwipsToPixelsX(kDetailColumnRight) - columnWidth;
    for (QWidget* control :
        std::initializer_list<QWidget*> { cmdSound, cmdCurvetoClipboard, frameNonStandardModel })
        control->setGeometry(columnLeft, control->y(), columnWidth, control->height());
    note->resize(columnWidth, note->height());
    graphSmall->resize(columnLeft - TwipsToPixelsX(80) - graphSmall->x(), graphSmall->height());

    connect(graphSmall, &FanChart::clicked, this, [this] { graphSmall_Click(); });
    connect(cmdSound, &QPushButton::clicked, this, [this] { cmdSound_Click(); });
    connect(cmdCurvetoClipboard, &QPushButton::clicked, this, [this] { cmdCurvetoClipboard_Click(); });
    connect(cmdSee, &QPushButton::clicked, this, [this] { cmdSee_Click(); });
    connect(framespecs, &QTabWidget::currentChanged, this, [this, previous = 0](int now) mutable {
        const int before = previous;
        previous = now;
        framespecs_Click(before);
    });
}

void Blowersl::ShowModelDetails()
{
    const int i = mSelectedResult;
    if (i < 1 || i > kRankPositions)
        return;
    const QString model = mRankModel[i].trimmed();
    const QString series = mRankSeries[i].trimmed();
    const int row = gridRow();
    if (row < 1)
        return;
    if (mResultData.size() < size_t(i))
        mResultData.resize(size_t(i));
    std::array<QString, 12>& data = mResultData[size_t(i - 1)];
    if (mResultBands.size() <= size_t(i))
        mResultBands.resize(size_t(i) + 1, SoundBandRow {});
    auto cell = [this, row](int column) { return gridText(row, column); };
    StepGuard guard;
    mSmallCurveInputs.reset(); // no curve of another row is drawn again for this one

    // Every action applies to the row shown; the ones without their window stay greyed.
    for (QPushButton* button : Command7) {
        if (button)
            button->setEnabled(true);
    }
    greyUnbuiltActions();

    lblAmcaInfo->setText(
        CorrectedPlenumSize(model) > 0 ? QLatin1String(kWallFactorText) : mResultAmcaText[i]);
    lblAMCATitle->setText(lblAmcaInfo->text().isEmpty() ? QString() : QStringLiteral("AMCA:"));
    lblRpm->setText(data[1]);

    guard.run([&] {
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        mDrivesAllowed = true;
        QSqlQuery blower
            = gPriceDb->select(QStringLiteral("select [Net Weight], [Ship Weight], [Drives] from [Blowers] "
                                              "where [Model] = ? order by rowid limit 1"),
                { model });
        if (!blower.next()) {
            mDrivesAllowed = series != QLatin1String("XQJDP") && series != QLatin1String("XQJDC")
                && series != QLatin1String("XQJDL");
        } else {
            const double net = vb::Val(textOf(blower.value(0)));
            if (net > 0)
                data[10] = vb::Str(net);
            const double ship = vb::Val(textOf(blower.value(1)));
            if (ship > 0)
                data[11] = vb::Str(ship);
            // A Null answer counts as a model with belt drives.
            mDrivesAllowed = blower.value(2).isNull() || boolOf(blower.value(2));
        }
        if (!mDrivesAllowed && Command7[4])
            Command7[4]->setEnabled(false);
    });

    mShownRpm = vb::Val(cell(kColRpm));
    mShownCfm = gSelCfm;
    guard.run([&] { showDetailFigures(); });
    // The catalogue's shaft (inches, or a word) until the shaft table or the drive chosen answers.
    QString shaftInches = data[3];
    setShaft(shaftInches, QString());

    guard.run([&] {
        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue tables are not open."));
        // The shaft table keys a model by its first 10 characters, as the rating reads it.
        const QString key = model.left(10);
        QList<QSqlRecord> shafts;
        if (model != gDrive.Model) {
            double hp = vb::Val(cell(kColPower));
            if (gMetricUnits)
                hp = vb::Val(vb::Str(hp * kHpPerWatt)); // watts to horsepower, as the query text held it
            shafts = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? and [MaxHp] >= ? "
                                                 "order by [MaxHp], [Shaftdiam]"),
                { key, hp });
            if (!shafts.isEmpty())
                shaftInches = textOf(shafts.first().value(QStringLiteral("Shaftdiam")));
        } else {
            shaftInches = gDrive.ShaftDiameter;
            shafts
                = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? and [ShaftDiam] = ?"),
                    { key, vb::Val(vb::Str(vb::Val(shaftInches))) });
        }
        frameNonStandardModel->setVisible(
            !shafts.isEmpty() && boolOf(shafts.first().value(QStringLiteral("NonStd"))));
        setShaft(shaftInches,
            shafts.isEmpty() ? QString() : textOf(shafts.first().value(QStringLiteral("Shaftlen"))));
    });

    const bool curveRead = guard.run([&] {
        vb::InputReader file = OpenModelsFile();
        while (!file.atEnd()) {
            file.readText(); // series
            if (file.atEnd())
                break;
            if (file.readText() == model) {
                ReadModelRecord(file);
                break;
            }
            file.readLine();
        }
    });

    gSelRpm = vb::Sng(vb::Val(cell(kColRpm)));
    gSelBhp = vb::Sng(gImperialUnits ? vb::Val(cell(kColPower))
                                     : vb::Int(vb::Val(cell(kColPower)) * kHpPerWatt * 100 + 0.5) / 100);
    gSelStaticEfficiency = vb::Sng(vb::Val(cell(kColEfficiency)));

    guard.run([&] { ComputeDuctedDba(); });

    guard.run([&] {
        SoundBandRow& bands = mResultBands[size_t(i)];
        if (LoadSoundData(series, model)) {
            NewSoundCalculator(int16_t(i), mResultBands);
        } else {
            for (int k = 1; k <= kSoundBands; ++k)
                bands[k] = 0;
        }
        for (int k = 1; k <= kSoundBands; ++k)
            lblBands[k]->setText(
                bands[1] != 0 ? vb::FormatSingle(bands[k], QStringLiteral("  ###")) : QStringLiteral("n/a"));
    });

    cmdSee->setVisible(gManufacturerMode);

    // A curve that cannot be drawn is reported, and the rest of the row is still shown. The
    // curve of another model is never drawn for this row.
    if (curveRead)
        guard.run([&] { DrawSmallCurve(); });

    guard.run([&] { FillComponentGrids(); });
    ShowOnlineAvailability();
    guard.run([&] { ShowDuctedDba(); });
}

void Blowersl::showDetailFigures()
{
    if (mSelectedResult < 1 || size_t(mSelectedResult) > mResultData.size())
        return;
    const std::array<QString, 12>& data = mResultData[size_t(mSelectedResult - 1)];
    const double n = mShownRpm;
    const double d = vb::Val(data[4]);
    const double width = vb::Val(data[7]);
    const double height = vb::Val(data[8]);
    // An outlet without both sides has no velocity (and no division by its zero area).
    const bool outlet = width > 0 && height > 0;
    const double fpm = outlet ? double(vb::Sng(mShownCfm * 144.0f)) / (height * width) : 0;
    if (gImperialUnits) {
        lblBhpTit->setText(QStringLiteral("Max BHP:"));
        lblBhp->setText(data[2]);
        lblWeight->setText(data[10] + QStringLiteral(" lbs"));
        lblWheel->setText(data[4]);
        lblOutlet->setText(outlet
                ? vb::Format(vb::Int(fpm + 0.5), QStringLiteral("####")) + QStringLiteral(" FPM")
                : QString());
        lblTip->setText(vb::Str(vb::Int(d * 0.261799 * n + 0.5)) + QStringLiteral(" FPM"));
    } else {
        lblBhpTit->setText(QStringLiteral("Max Watts:"));
        lblBhp->setText(vb::Format(vb::Val(data[2]) * kWattsPerHp + 0.5, QStringLiteral("#######")));
        lblWheel->setText(WheelCentimetresText(d));
        // Speeds to the hundredth; a whole speed ends without a bare point ("12 m/s", not "12.").
        const auto metresPerSecond = [](double hundredths) {
            return vb::CStr(vb::Int(hundredths + 0.5) / 100) + QStringLiteral(" m/s");
        };
        lblOutlet->setText(outlet ? metresPerSecond(fpm * 0.00508 * 100) : QString());
        lblTip->setText(metresPerSecond(d * 7.979645 * n / 60));
        lblWeight->setText(vb::CStr(KilogramsOf(vb::Val(data[10]))) + QStringLiteral(" kg"));
    }
}

void Blowersl::showFiguresInUnits()
{
    if (!grdModels || !lblShaft)
        return;
    if (mRankCount > 0 && mRankEfficiency[1] != 0)
        showSearchTitle();
    showPowerColumn();
    // The details of the result shown last, from what they were made of: the row stays chosen.
    if (mSelectedResult >= 1 && mSelectedResult <= kRankPositions) {
        StepGuard guard;
        showDetailFigures();
        guard.run([&] { ShowDuctedDba(); });
        if (mSmallCurveInputs) {
            mSmallCurveInputs->metric = gMetricUnits;
            guard.run([&] { drawSmallCurve(*mSmallCurveInputs); });
        }
    }
    // The shaft box holds a drive's shaft as well, with no row chosen since.
    showShaft();
    if (frmGraph::isLoaded())
        frmGraph::instance()->ShowInUnits();
}

void Blowersl::framespecs_Click(int)
{
    if (framespecs->currentIndex() != 2)
        return;
    try {
        FillComponentGrids();
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

void Blowersl::cmdSee_Click()
{
    if (framespecs->isTabVisible(2))
        framespecs->setCurrentIndex(2);
}

void Blowersl::ShowOnlineAvailability()
{
    // Stock is not shown by this window: the tab is withdrawn, and "Component Information" keeps
    // its index 2.
    if (framespecs->isTabVisible(1))
        framespecs->setTabVisible(1, false);
}

// Both levels into the hidden labels; false when no line can be written for the row.
bool Blowersl::computeDuctedLevels()
{
    const double lwa = vb::Val(gridText(gridRow(), kColLwa));
    const DuctedLevels levels = DuctedSoundLevels(lwa);
    if (!levels.shown) {
        rtfDuctedOR->clear();
        rtfDuctedAnd->clear();
        if (lwa != 0) { // the distance is unusable: no level stands for this row
            lblDuctedOr->clear();
            lblDuctedAnd->clear();
        }
        return false;
    }
    lblDuctedOr->setText(levels.oneSide);
    lblDuctedAnd->setText(levels.bothSides);
    return true;
}

void Blowersl::ComputeDuctedDba()
{
    computeDuctedLevels();
}

void Blowersl::ShowDuctedDba()
{
    if (!computeDuctedLevels())
        return;
    const QString at = DuctedDistanceText(true);
    WriteDuctedLine(rtfDuctedOR, QStringLiteral("Ducted inlet or ducted outlet dBA @") + at, 2,
        lblDuctedOr->text(), true);
    WriteDuctedLine(rtfDuctedAnd, QStringLiteral("Ducted inlet and ducted outlet dBA @") + at, 3,
        lblDuctedAnd->text(), true);
}

void Blowersl::rtfDuctedOR_Click()
{
    MsgBox(rtfDuctedOR->toolTip(), MsgOk);
}

void Blowersl::rtfDuctedAnd_Click()
{
    MsgBox(rtfDuctedOR->toolTip(), MsgOk);
}
