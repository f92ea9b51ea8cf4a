/*
 * Reads the first catalogue row marked active into a struct of trimmed texts and builds the
 * printouts' address and phone texts from it; the card's code is returned in the struct, while
 * gContractCode is only ever cleared here.
 */
#include "drives/contract_card.h"

#include "platform/catalogue_db.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

qint32 gContractCode = 0;

void ResetContractCard()
{
    gContractCode = 0;
}

namespace {

const platform::ModuleReset kReset("drives/contract_card", &ResetContractCard);

QString FieldText(const QSqlRecord& row, const char* name)
{
    // A column the table lacks and a Null value both come back as empty text, so a card can be
    // read from a table without every field.
    const int index = row.indexOf(QLatin1String(name));
    return index < 0 || row.isNull(index) ? QString() : row.value(index).toString().trimmed();
}

} // namespace

std::optional<ContractCard> ReadActiveContractCard(platform::CatalogueDb& db)
{
    db.requireTable(QStringLiteral("Contract"));
    const QList<QSqlRecord> rows = db.rows(QStringLiteral("Select * from [Contract] where [active]=1"));
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& row = rows.first();
    ContractCard card;
    card.code = static_cast<qint32>(vb::Val(FieldText(row, "code")));
    card.name = FieldText(row, "Name");
    card.street = FieldText(row, "Street");
    card.city = FieldText(row, "City");
    card.prov = FieldText(row, "Prov");
    card.country = FieldText(row, "Country");
    card.postal = FieldText(row, "Postal");
    card.contact = FieldText(row, "Contact");
    card.phone = FieldText(row, "Phone");
    card.fax = FieldText(row, "Fax");
    return card;
}

QString ContractCityLine(const ContractCard& card)
{
    // The city decides for the whole line: without it, a province or postal code on the card is
    // not printed either.
    if (card.city.isEmpty())
        return QString();
    return card.city + QLatin1Char(' ') + card.prov + QLatin1Char(' ') + card.country + QLatin1Char(' ')
        + card.postal;
}

QString ContractPhoneText(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    return vb::Format(digits, QStringLiteral("(###) ###-####"));
}
