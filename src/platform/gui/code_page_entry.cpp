/*
 * Keeps text that Windows-1252 cannot hold out of a line edit: validate() records the offending
 * characters, and the box's inputRejected signal then fetches them for the message.
 */
#include "platform/gui/code_page_entry.h"

#include "platform/files.h"
#include "platform/message_service.h"

#include <QLineEdit>

namespace platform {

QValidator::State Cp1252Validator::validate(QString& input, int& position) const
{
    Q_UNUSED(position);
    mRefused = charactersBeyondCp1252(input);
    // Invalid makes the box drop the edit; Intermediate would let the text stand.
    return mRefused.isEmpty() ? Acceptable : Invalid;
}

void RefuseCharactersBeyondCp1252(QLineEdit* box, const QString& store)
{
    // The box owns the validator as its parent; setValidator() takes no ownership.
    auto* validator = new Cp1252Validator(box);
    box->setValidator(validator);
    // The box also refuses text beyond its length; that needs no words.
    QObject::connect(box, &QLineEdit::inputRejected, validator, [validator, store] {
        const QString refused = validator->takeRefused();
        if (refused.isEmpty())
            return;
        MsgBox(describeCharacters(refused) + QStringLiteral(" cannot be stored in ") + store
                + QStringLiteral(", whose file keeps only the characters of Windows-1252 (the letters and "
                                 "signs of Western European languages)."),
            MsgOk | MsgExclamation);
    });
}

} // namespace platform
