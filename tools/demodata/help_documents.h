#pragma once
// The help folder of the demo data folder: the program's help document (Help Contents and the
// series pages' offline help), the pulley cross-reference and the direct-drive catalogue
// section, as small PDF files, so that the commands that open them work out of the box.

#include <QString>
#include <QStringList>

namespace demodata {

// Writes the documents into `helpFolder` (made when missing); throws on a failed write.
void WriteHelpDocuments(const QString& helpFolder);

// The file names written, as the program opens them.
QStringList HelpDocumentFileNames();
// The rich-text topics of the help viewer, written beside them: inserting fan curves (with the
// placeholder "<Zephal Installation Folder>" twice), pricing tips, series descriptions and
// sound information, each with web links.
QStringList HelpTopicFileNames();

} // namespace demodata
