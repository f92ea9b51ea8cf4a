#include "platform/gui/modal_runs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The dialogs whose loops run, outermost first.
std::vector<QPointer<QDialog>>& runs()
{
    static std::vector<QPointer<QDialog>> list;
    return list;
}

// Windows whose deletion was asked for while a loop inside them ran.
std::vector<QPointer<QObject>>& held()
{
    static std::vector<QPointer<QObject>> list;
    return list;
}

// Windows whose dismissal was asked for while a dialog inside them would not end, with the step
// that takes each away.
struct HeldDismissal {
    QPointer<QWidget> window;
    std::function<void()> go;
};

std::vector<HeldDismissal>& heldDismissals()
{
    static std::vector<HeldDismissal> list;
    return list;
}

bool inside(const QObject* window, const QObject* dialog)
{
    for (const QObject* o = dialog ? dialog->parent() : nullptr; o; o = o->parent())
        if (o == window)
            return true;
    return false;
}

// Whether a modal loop of a dialog inside the window (the window itself not counted) runs.
bool modalRunWithin(const QObject* window)
{
    return std::any_of(
        runs().begin(), runs().end(), [window](const QPointer<QDialog>& run) { return inside(window, run); });
}

// Whether a dialog inside the window is still on the screen, its loop running.
bool dialogUpWithin(const QObject* window)
{
    return std::any_of(runs().begin(), runs().end(),
        [window](const QPointer<QDialog>& run) { return run && run->isVisible() && inside(window, run); });
}

// Ends the dialogs still up inside the window, innermost first. A dialog that refuses to go (its
// own closing request) keeps its loop, and the window waits for it.
void endRunsWithin(const QObject* window)
{
    const std::vector<QPointer<QDialog>> running = runs();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (QDialog* dialog = it->data(); dialog && dialog->isVisible() && inside(window, dialog))
            endAsEscape(dialog);
}

// Watches deferred deletions while any loop runs: one of a window with a loop inside it is held
// until that loop returns.
class DeletionGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || !modalRunWithin(watched))
            return false;
        const QPointer<QObject> window(watched);
        if (std::find(held().begin(), held().end(), window) == held().end())
            held().push_back(window);
        endRunsWithin(watched);
        return true;
    }
};

QPointer<DeletionGuard>& guard()
{
    static QPointer<DeletionGuard> instance;
    return instance;
}

// The deletions held for loops that have all returned go ahead, from where the caller of the
// loop stands: the window goes once control is back in the event loop that called it.
void releaseHeld()
{
    // Taken out of the list before any runs: a step may open or end dialogs of its own.
    std::vector<HeldDismissal> due;
    std::vector<HeldDismissal>& dismissals = heldDismissals();
    for (auto it = dismissals.begin(); it != dismissals.end();) {
        if (it->window.isNull()) {
            it = dismissals.erase(it);
        } else if (!modalRunWithin(it->window)) {
            due.push_back(std::move(*it));
            it = dismissals.erase(it);
        } else {
            ++it;
        }
    }
    for (const HeldDismissal& dismissal : due)
        if (dismissal.window)
            dismissal.go();
    std::vector<QPointer<QObject>>& list = held();
    for (auto it = list.begin(); it != list.end();) {
        if (it->isNull()) {
            it = list.erase(it);
        } else if (!modalRunWithin(it->data())) {
            QCoreApplication::postEvent(it->data(), new QDeferredDeleteEvent());
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

int runModal(QDialog& dialog)
{
    if (runs().empty() && !guard() && QCoreApplication::instance()) {
        guard() = new DeletionGuard;
        QCoreApplication::instance()->installEventFilter(guard());
    }
    // Loops nest: the one that returns is the last one begun.
    runs().emplace_back(&dialog);
    const int result = dialog.exec();
    runs().pop_back();
    releaseHeld();
    if (runs().empty() && guard())
        delete guard().data();
    return result;
}

void endAsEscape(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        return;
    }
    window->close();
}

void dismiss(QWidget& window, std::function<void()> go)
{
    if (!go)
        go = [target = &window] { target->hide(); };
    endRunsWithin(&window);
    if (!dialogUpWithin(&window)) {
        go();
        return;
    }
    std::vector<HeldDismissal>& dismissals = heldDismissals();
    if (std::none_of(dismissals.begin(), dismissals.end(),
            [&window](const HeldDismissal& held) { return held.window == &window; }))
        dismissals.push_back({ &window, std::move(go) });
}

} // namespace platform
