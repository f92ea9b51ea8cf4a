#pragma once
// Form5 ("Drawing"): the dimensioned drawing of the packaged module chosen on the quick
// selector, and the printer of its submittal sheet. The drawing is one procedure over the print
// surface with two targets, the window (through a backing image that repaints it) and the
// printed page; they differ only in origin, line widths, font and three text positions.

#include "platform/gui/print_surface.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace coils {

enum class DrawingTarget { Window, Page };

// Portion 1, the body (casing, stubs, fins, extension lines and the six dimension texts), or
// portion 3, the dimension lines and arrowheads, of module `index` (0 to 14) at scale `k`
// (twips per drawing unit) on a surface in twips. The surface keeps the last line width set.
void DrawModulePortion(
    platform::PrintSurface& surface, DrawingTarget target, int portion, int index, double k);
// The window's notes between the two portions: connection note, drain note and weight.
void DrawWindowNotes(platform::PrintSurface& surface, int index, double k);

// What the submittal sheet prints, read from the windows for each copy.
struct SubmittalInputs {
    int model = 0; // 0..14
    double gpm = 0, enteringDryBulb = 0, enteringWetBulb = 0, glycol = 0, enteringWater = 0;
    QString leavingWaterText, leavingDryBulbText, leavingWetBulbText; // read strictly
    double faceVelocity = 0, cfm = 0, totalCapacity = 0, sensibleCapacity = 0, airDrop = 0, liquidDrop = 0;
    bool cooling = false; // gHeatCoolMode is 2
    double faceArea = 0;
    double rows = 0;
    QString brand;
    QString project, tag;
};
SubmittalInputs ReadSubmittalInputs();

// One sheet on a begun surface: the page in twips and then in millimetres. Returns false with
// the reason when a value cannot be printed; the page is then unfinished.
bool PrintSubmittalPage(platform::PrintSurface& surface, const SubmittalInputs& in, QString* failure);

} // namespace coils

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    // "Screen" (hidden): clears the window and draws the chosen module anew.
    void Command1_Click();
    // "Printer" (hidden): the submittal sheet, one document per copy chosen in the print dialog.
    void Command3_Click();
    // "Close".
    void Command4_Click();

    // The drawing's backing image, what the window shows.
    const QImage& image() const { return mImage; }
    // Drawing scale: twips per drawing unit, kept as the text of the hidden box.
    double Scale() const;

    QPushButton* Command4 = nullptr; // "Close"
    QPushButton* Command1 = nullptr; // "Screen", hidden
    QPushButton* Command3 = nullptr; // "Printer", hidden
    QLineEdit* text1 = nullptr; // "30", hidden

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ClearImage();
    QImage mImage;
};

Form5* form5();
Form5* createForm5();
void destroyForm5();
