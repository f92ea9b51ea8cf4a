/*
 * Joins a catalogue text to a part number or belt code for a cart row: parts are looked up by a
 * query in the open database, belts in a table built once from the beltref.dta lines.
 */
#include "demodata/drive_row_texts.h"

#include "demodata/drive_catalogue.h"

#include <QHash>
#include <QRegularExpression>

namespace demodata {

QString DrivePartText(platform::SqlDatabase& db, const QString& part)
{
    const QString description
        = db.scalar(QStringLiteral("Select [Description] from [Parts] where [Part Number]=?"), { part })
              .toString();
    return description.isEmpty() ? part : description + QStringLiteral(" \\ ") + part;
}

QString DriveBeltText(const QString& code)
{
    // beltref.dta's lines: "code","reference".
    static const QHash<QString, QString> references = [] {
        QHash<QString, QString> map;
        static const QRegularExpression line(QStringLiteral("^\"([^\"]*)\",\"([^\"]*)\"$"));
        // Lines that are not a quoted pair are skipped, and a code listed twice keeps its last
        // reference, since insert overwrites.
        for (const QString& text : BeltReferenceLines())
            if (const QRegularExpressionMatch m = line.match(text); m.hasMatch())
                map.insert(m.captured(1), m.captured(2));
        return map;
    }();
    const QString reference = references.value(code);
    return reference.isEmpty() ? code : code + QStringLiteral(" \\ ") + reference;
}

} // namespace demodata
