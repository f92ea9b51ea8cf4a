#pragma once
// Text boxes whose text is stored in a Windows-1252 file (the .DBF tables): a character the file
// has no byte for would come back as "?", so the box refuses it as it is typed or pasted, as it
// refuses text beyond its length, and the user is told which character and why.

#include <QString>
#include <QValidator>
#include <utility>

class QLineEdit;

namespace platform {

// Accepts text that Windows-1252 holds whole; remembers what it last refused.
class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
    // The characters of the last text refused, each once, handed over once; empty after an
    // accepted text.
    QString takeRefused() { return std::exchange(mRefused, QString()); }

private:
    mutable QString mRefused;
};

// Gives box a Cp1252Validator; a refused entry shows why, through the message service:
// '"Ж" (U+0416) cannot be stored in ' + store + ', whose file keeps only ...'. store names where
// the text goes ("the customer cards").
void RefuseCharactersBeyondCp1252(QLineEdit* box, const QString& store);

} // namespace platform
