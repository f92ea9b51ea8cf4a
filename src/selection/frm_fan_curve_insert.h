#pragma once
// frmFanCurveInsert: the help-text viewer of the data folder's help documents - how to insert
// fan curves into other documents (the default), pricing tips, the series' written descriptions and sound
// information - with a button that copies the selected text, or the fan-curve picture of the
// last submittal, to the clipboard, and addresses in the text that open in the browser on a
// click.

#include "shell/gui/single_window.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QTextEdit;

enum class FanCurveTopic { InsertingCurves, PricingTips, SeriesSpecs, SoundInfo };

class frmFanCurveInsert;

// Loads the window and ticks the topic's hidden box (none for InsertingCurves); not shown yet.
frmFanCurveInsert* LoadFanCurveInsert(QWidget* owner, FanCurveTopic topic);
// Loads the window for the topic and shows it modally.
void ShowFanCurveInsert(QWidget* owner, FanCurveTopic topic);

// The placeholder of TheFanCurve.rtf that stands for the data folder.
inline constexpr const char* kInstallationFolderPlaceholder = "<Zephal Installation Folder>";

// The help text with the first placeholder replaced by the data folder as RTF must spell it (a
// backslash doubled, braces and characters beyond ASCII escaped); other placeholders stay.
QString InsertInstallationFolder(const QString& rtf, const QString& dataPath);

// The word around the caret of a text, as a link click takes it: from just after the nearest
// separator (line feed, carriage return, blank) before the caret to the next one at or after it.
QString WordAroundCaret(const QString& text, int caret);

class frmFanCurveInsert : public UnloadableDialog,
                          public SingleWindow<frmFanCurveInsert, WindowOwner::Caller> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; its Close button unloads it.
    friend SingleWindow;
    ~frmFanCurveInsert() override;

    // Event handlers, by their names.
    void Form_Load();
    void chkPricingTips_Click();
    void chkSeriesSpecs_Click();
    void chkSoundInfo_Click();
    void cmdClipboard_Click();
    void RichTextBox1_Click();
    void Form_Resize();
    void cmdOK_Click();

    // Controls of the window.
    QTextEdit* RichTextBox1 = nullptr;
    QPushButton* cmdClipboard = nullptr;
    QPushButton* cmdOK = nullptr;
    QCheckBox* chkPricingTips = nullptr;
    QCheckBox* chkSeriesSpecs = nullptr;
    QCheckBox* chkSoundInfo = nullptr;

    // The smallest client area, twips.
    static constexpr int kMinWidth = 3000;
    static constexpr int kMinHeight = 2000;

protected:
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmFanCurveInsert(QWidget* owner);
    void createControls();
    // Shows a help document of the data folder's help folder; false with the reason when it
    // cannot be read.
    bool loadDocument(const QString& fileName, QString* error);
    void showTopic(const QString& title, const QString& fileName, const QString& buttonCaption);
};
