#pragma once
// How a representative reaches the maker: the telephone number of the notes, the order fax and
// the sales desk's mailbox of the ordering reminders and the e-mailed order, the plant's
// telephone of the motor warnings, the name, address, fax and web site of the contact box, and
// the two plants whose towns the freight line of a quotation names. Settings, so that a
// distributor's build can carry its own; the defaults are the demo maker's placeholders (the
// telephone and fax of the printed letterhead, reserved 555 numbers, example domains).

#include "platform/app_settings.h"

inline constexpr platform::SettingKey kMakerTelephone { "Cart", "Maker Telephone", "(204) 555-0100" };
inline constexpr platform::SettingKey kMakerOrderFax { "Cart", "Maker Order Fax", "(204) 555-0101" };
inline constexpr platform::SettingKey kMakerSalesDesk { "Cart", "Maker Sales Desk",
    "salesdesk@tarno.example.com" };
inline constexpr platform::SettingKey kMakerPlantTelephone { "Cart", "Maker Plant Telephone",
    "(204) 555-0130" };

// The company's name as the letterhead sets it: the first word large, the rest after it.
inline constexpr platform::SettingKey kMakerNameFirst { "Maker", "Name First", "Tarno" };
inline constexpr platform::SettingKey kMakerNameRest { "Maker", "Name Rest", "Industries Ltd." };
inline constexpr platform::SettingKey kMakerStreet { "Maker", "Street", "1200 Industrial Boulevard" };
// City, province, country and postal code, separated by ", ".
inline constexpr platform::SettingKey kMakerCityLine { "Maker", "City Line",
    "Winnipeg, Manitoba, Canada, R2X 2T4" };
inline constexpr platform::SettingKey kMakerFax { "Maker", "Fax", "(204) 555-0101" };
// Town, province or state, and postal or ZIP code of each plant.
inline constexpr platform::SettingKey kMakerCanadianPlant { "Maker", "Canadian Plant",
    "Winnipeg, MB  R2X 2T4" };
inline constexpr platform::SettingKey kMakerUsPlant { "Maker", "US Plant", "Grand Forks, ND  58203" };
// The maker's web site, opened from the main window's menu and the contact box.
inline constexpr platform::SettingKey kMakerSiteUrl { "Web", "MakerSiteUrl", "https://www.tarno.example/" };
// Where the stand-alone updater is downloaded by hand: the maker's site and its mirror.
inline constexpr platform::SettingKey kInstallerPrimaryUrl { "Web", "InstallerPrimaryUrl",
    "https://www.tarno.example.com/downloads/ZephalUpdate.exe" };
inline constexpr platform::SettingKey kInstallerMirrorUrl { "Web", "InstallerMirrorUrl",
    "https://mirror.tarno.example.com/downloads/ZephalUpdate.exe" };
// The weekly stock availability document, opened from the stock look-up.
inline constexpr platform::SettingKey kAvailabilityDocumentUrl { "Web", "AvailabilityDocumentUrl",
    "https://www.tarno.example.com/downloads/BrulexTarnoClassAAvailability.pdf" };

// The company line of the contact box: the whole name.
inline QString MakerCompanyName()
{
    return kMakerNameFirst.read() + QLatin1Char(' ') + kMakerNameRest.read();
}
