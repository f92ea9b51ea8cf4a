#pragma once
// rptLoadReport: the viewer of a saved report page file. A layout without content of its own
// (a page header, a detail and a page footer, no controls, no data); its pages come only from a
// loaded page file. Its tag is never set, so export and e-mail from it use an empty title.

#include "platform/gui/report_engine.h"

class QWidget;

class rptLoadReport : public platform::Report {
public:
    rptLoadReport();

    // Loads the page file into the pages; the print range becomes all loaded pages. False, with
    // the reason naming the file in *error, when the file cannot be read or is no page file.
    bool loadPageFile(const QString& path, QString* error);
};

// Loads the page file and shows it modally in the viewer (with the toolbar and handlers every
// report preview has) over `owner`; a file that cannot be loaded is reported in a message box.
void ShowSavedReport(const QString& path, QWidget* owner);
