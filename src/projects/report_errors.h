#pragma once
// The errors of one report run. A handler's error is shown (ShowError) and the run goes on with
// what the handler had set; the same failing look-up on every line of a run is told once.

#include "platform/db_error.h"
#include "shell/messages.h"

#include <QSet>
#include <QString>
#include <exception>

class ReportErrors {
public:
    void show(const QString& text)
    {
        if (mShown.contains(text))
            return;
        mShown.insert(text);
        ShowError(text);
    }

    template <typename Handler> void guard(Handler&& handler)
    {
        try {
            handler();
        } catch (const std::exception& error) {
            show(platform::ErrorText(error));
        }
    }

    // A new run tells its errors again.
    void clear() { mShown.clear(); }

private:
    QSet<QString> mShown;
};
