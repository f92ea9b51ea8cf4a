// Rich text of the catalogue's notes and dimension tables, into a document and as plain text.
#include "fuzz_support.h"

#include "platform/gui/rtf_reader.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString text = fuzz::text(data, size);
    QTextDocument document;
    if (platform::isRtf(text))
        platform::setRtfText(document, text);
    platform::rtfToPlainText(text);
    return 0;
}
