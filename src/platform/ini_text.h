#pragma once
// The text of an .ini file in the layout of QSettings, read and changed line by line. One reading
// serves both the values the program reads and the lines it changes, so that the two always agree
// on where a value ends. It follows QSettings' notation, except that a line always ends at its
// line end (or a "\" continuation): QSettings reads a quote left open in a hand-typed line on into
// the lines after it, hiding them; here such a line cannot be read, and the lines after it are.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace platform {

// A value's whole name ("Section/Name"): "\" and "/" both separate its parts, and empty parts go.
QString normalSettingKey(const QString& key);

// One line of the file (a value continued by "\" spans several).
struct IniLine {
    enum Kind { Other, Section, Value };
    QByteArray bytes; // the whole line, its end included
    Kind kind = Other;
    QString section; // the section the line lies in, or opens
    QString key; // a value's whole name
    QString value; // a value's text as the program reads it
    // Why the line cannot be read (a value whose quote is not closed, a line that is neither a
    // value, a section, a comment nor blank); empty when it can. Such a line gives no value.
    QString problem;
    int number = 0; // the number of the line's first line in the file, from 1
};

QList<IniLine> iniLines(const QByteArray& text);

// The values of the lines that can be read; a name given twice reads as its last line.
QMap<QString, QString> iniValues(const QList<IniLine>& lines);

// The lines of a file with the program's changes. A line the program does not change keeps its
// bytes.
class IniEditor {
public:
    explicit IniEditor(const QByteArray& text);

    QByteArray text() const;
    const QList<IniLine>& lines() const { return mLines; }

    // The value's line gets the new text, unless the file already reads as that text (a value
    // typed by hand in another notation keeps it); a value not in the file goes last into its
    // section.
    void set(const QString& key, const QString& value);
    // Removes the values whose names `removes` takes; a section left without a line goes too.
    void remove(const std::function<bool(const QString&)>& removes);

private:
    QList<IniLine> mLines;
    QByteArray mLineEnd;
};

} // namespace platform
