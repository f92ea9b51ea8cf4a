#pragma once
// Text a project file cannot carry unchanged. The file is Windows-1252 text, so a character
// beyond that code page would come back as "?"; and inside a text item the character of code 23
// stands for a double quote, so one that the user typed would come back as a quote. A project
// holding such text is not exported: the user is told which field holds what, and can change it.

#include <QSqlRecord>
#include <QString>
#include <stdexcept>

// The characters of text that a project file cannot carry, each once, in the order they first
// appear; empty when the text travels unchanged.
QString CharactersProjectFileCannotCarry(const QString& text);

// A project that holds text its file cannot carry; reason() says which field holds what.
class ProjectTextRefused : public std::runtime_error {
public:
    explicit ProjectTextRefused(const QString& reason)
        : std::runtime_error(reason.toStdString())
        , mReason(reason)
    {
    }
    const QString& reason() const { return mReason; }

private:
    QString mReason;
};

// Checks every value of a row of table ("Orders", "Order Details" or "Orders - Non Tarno
// Items") as the export reads it, before anything is written. Throws ProjectTextRefused for the
// first value holding a character the file cannot carry, e.g. 'The project's Reference holds
// "Ж" (U+0416), which a project file cannot carry.  Project was not exported'.
void CheckProjectFileText(const QString& table, const QSqlRecord& row);
