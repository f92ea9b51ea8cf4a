#pragma once
// The maker's name and address as the program's printed pages carry them.

// The maker's name as a page's title prints it: whole, on one line, in one size.
inline const char* const kMakerName = "Tarno Fan Company Ltd.";
// Five lines: company, street, city with province and postal code, phone, fax.
inline const char* const kMakerAddress[5] = { "Tarno Fan Company Ltd.", "1200 Industrial Boulevard",
    "Winnipeg, MB  R2X 2T4", "Phone: (204) 555-0100", "Fax: (204) 555-0101" };
