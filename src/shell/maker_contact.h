#pragma once
// How a representative reaches the maker from the cart: the telephone number of the notes, the
// order fax and the sales desk's mailbox of the ordering reminders and the e-mailed order, and
// the plant's telephone of the motor warnings. Settings, so that a distributor's build can carry
// its own; the defaults are the demo maker's placeholders (the telephone and fax of the printed
// letterhead, reserved 555 numbers and an example.com mailbox).

#include "platform/app_settings.h"

inline constexpr platform::SettingKey kMakerTelephone { "Cart", "Maker Telephone", "(204) 555-0100" };
inline constexpr platform::SettingKey kMakerOrderFax { "Cart", "Maker Order Fax", "(204) 555-0101" };
inline constexpr platform::SettingKey kMakerSalesDesk { "Cart", "Maker Sales Desk",
    "salesdesk@tarno.example.com" };
inline constexpr platform::SettingKey kMakerPlantTelephone { "Cart", "Maker Plant Telephone",
    "(204) 555-0130" };
