#pragma once
// Modal things other than message boxes: file pickers, the input box, the printer set-up and
// "end the program". Tests install a recorder that answers from a script and never blocks.

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

namespace platform {

// Who asks before a save replaces a file that exists: the save dialog, as the name is chosen (No
// keeps the dialog open for another name), or the caller, once it knows the full name it writes.
// One of them asks, never both.
enum class ReplaceAsked { ByDialog, ByCaller };

class DialogService {
public:
    virtual ~DialogService() = default;
    // An empty result means the user cancelled.
    virtual QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString getSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, ReplaceAsked asked)
        = 0;
    // Returns false when the user cancelled.
    virtual bool inputBox(const QString& prompt, const QString& caption, QString& value) = 0;
    // The printer set-up dialog; returns false when cancelled.
    virtual bool printerSetup() = 0;
    // Ends the program with the given exit code once the event loop regains control.
    virtual void endProgram(int exitCode) = 0;
    // A window of the program shown modally: show runs its modal loop and returns its result.
    virtual int showModal(const QString& windowName, const std::function<int()>& show) { return show(); }
};

DialogService& dialogService();
void setDialogService(std::shared_ptr<DialogService> service);

// Where nobody can be asked (no window system, the system ending the program, a benchmark):
// every file picker, input box and printer set-up counts as cancelled.
class CancellingDialogService : public DialogService {
public:
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&, ReplaceAsked) override
    {
        return {};
    }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    bool printerSetup() override { return false; }
    void endProgram(int exitCode) override;
};

class RecordingDialogService : public DialogService {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    // Where the dialog asks before replacing and the name answered names a file that exists, its
    // question is recorded ("replace:path") and answered from nextReplaceAnswers; No takes the next
    // name, as the dialog stays open for another. A question nobody scripted is answered No and
    // counted in unscriptedReplaceQuestions.
    QString getSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, ReplaceAsked asked) override;
    bool inputBox(const QString& prompt, const QString& caption, QString& value) override;
    bool printerSetup() override;
    void endProgram(int exitCode) override;
    // Runs the next scripted step in place of the modal loop and returns its answer; with no
    // step left the window is not shown and 0 comes back.
    int showModal(const QString& windowName, const std::function<int()>& show) override;

    std::deque<QString> nextFileNames; // answers of the file pickers, in order
    std::deque<bool> nextReplaceAnswers; // the save dialog's own question: true = Yes
    QList<ReplaceAsked> replaceAsked; // who asks before replacing, per save dialog shown
    int unscriptedReplaceQuestions = 0;
    std::deque<QString> nextInputs; // answers of the input box; none left = cancel
    bool printerSetupResult = true;
    QStringList calls; // "open:caption", "save:caption", "replace:path", "input:prompt", "printer",
                       // "end:N", "modal:windowName"
    int endedWith = -1;
    // What the user does in each modal window, in order: a step drives the loaded window through
    // its handlers and closes it.
    std::deque<std::function<int()>> nextModalSteps;
};

} // namespace platform
