#pragma once
// The active customer card: the row of the catalogue's customer table (CONTRACT.DBF) whose
// `active` is 1. The shaft printout puts it on its letterhead; the drive printouts use the same
// card. gContractCode is the code of the current card, 0 when none is active.

#include <QString>
#include <optional>

namespace platform {
class CatalogueDb;
}

extern qint32 gContractCode;
// Forgets the current card, as at program start.
void ResetContractCard();

struct ContractCard {
    qint32 code = 0;
    // Empty text stands for a Null field: the printouts print nothing for it.
    QString name, street, city, prov, country, postal, contact, phone, fax;
};

// The first active card, none when no card is active. Throws platform::DbError when the table
// is missing.
std::optional<ContractCard> ReadActiveContractCard(platform::CatalogueDb& db);

// The letterhead's third line: city, province, country and postal code joined by single blanks;
// nothing without a city.
QString ContractCityLine(const ContractCard& card);
// A phone or fax number of digits as "(###) ###-####"; an empty field gives nothing.
QString ContractPhoneText(const QString& digits);
