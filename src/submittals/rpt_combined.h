#pragma once
// The two report containers of the picture and combined submittals. rptCombined is an empty
// layout whose pages come from outside: the caller appends the finished pages of other reports
// and shows it. rptFullImage is one page holding one product page picture across the whole
// sheet; it is run for its page, or previewed on its own.

#include "platform/gui/report_engine.h"

class rptCombined : public platform::Report {
public:
    rptCombined();

    // Appends the pages of a finished run at the end; returns how many were added.
    int appendPages(const QList<platform::Page>& pages);

    // Report events: opening (the toolbar and the stored zoom), toolbar commands by caption.
    void ActiveReport_ReportStart();
    void ActiveReport_ToolbarClick(const QString& caption);
};

class rptFullImage : public platform::Report {
public:
    rptFullImage();

    // Loads the page picture into Image1; false with the reason in *error when it cannot be read.
    bool loadPicture(const QString& path, QString* error = nullptr);

    void ActiveReport_ReportStart();
    void ActiveReport_ToolbarClick(const QString& caption);
};

// Draws "Page i of n" on every page, in Liberation Sans 9 (Arial's metrics), 720 twips from the
// paper's left edge and 1008 twips above its bottom edge, as a text item of the page, so that the
// PDF and the page file carry it.
void StampPageNumbers(QList<platform::Page>& pages);
