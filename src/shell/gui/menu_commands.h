#pragma once
// The ids of the main window's commands: its menu items and toolbar buttons. A menu item and a
// button that do the same thing keep ids of their own (ID_BLOWERSELECTION and ID_SELECTION); a
// window registers its handler for both. The numbers are fixed: the command bars address their
// actions by them.

enum MenuCommandId : int {
    // " &Files/Settings "
    ID_PROJECTNAME = 2,
    ID_SAVEDSUBMITTALS = 3,
    ID_OPENPRICINGFILE = 4,
    ID_SIUNITS = 6,
    ID_IPUNITS = 7,
    ID_PREFERENCES = 9,
    ID_PRINTERSETUP = 10,
    ID_EXIT = 12,
    // " &Selection "
    ID_BLOWERSELECTION = 14,
    ID_DRIVESELECTION = 15,
    ID_EDIRECTDRIVE = 17,
    // "&Pricing"
    ID_PRICEFANS = 19,
    // "&Kelvane"
    ID_KELVANEMODULES = 21,
    // "Z&epCAD"
    ID_ZEPCADDRAWINGS = 23,
    // "&Library"
    ID_FANCURVES = 25,
    ID_BLOWERCROSSREFERENCE = 26,
    ID_PULLEYCROSSREFERENCE = 27,
    ID_INSERTINGCURVES = 28,
    ID_INSERTINGSERIESSPECS = 29,
    ID_FANCATALOGUES = 30,
    // "&Tools"
    ID_AMPVSHP = 32,
    ID_FANLAWS = 33,
    ID_UNITSCONVERSION = 34,
    ID_SHAFTSIZE = 35,
    // "AMCA &Dir": three headings and the series with a rating-information page.
    ID_AMCA_SOUNDANDAIR = 37,
    ID_AMCA_785 = 38,
    ID_AMCA_785_2 = 39,
    ID_AMCA_5785 = 40,
    ID_AMCA_5785_2 = 41,
    ID_AMCA_485 = 42,
    ID_AMCA_285 = 43,
    ID_AMCA_XQJ_BI = 44,
    ID_AMCA_XQJ_AF = 45,
    ID_AMCA_XRH_B = 46,
    ID_AMCA_XRH_D = 47,
    ID_AMCA_RKR = 48,
    ID_AMCA_AIR = 49,
    ID_AMCA_885 = 50,
    ID_AMCA_GK = 52,
    ID_AMCA_GKDI = 53,
    ID_AMCA_NOTLICENSED = 54,
    ID_AMCA_385 = 55,
    ID_AMCA_985 = 56,
    ID_AMCA_685 = 57,
    ID_AMCA_685_2 = 58,
    ID_AMCA_585 = 59,
    ID_AMCA_585_2 = 60,
    ID_AMCA_GXBP = 61,
    ID_AMCA_GXC = 62,
    ID_AMCA_XP = 63,
    ID_AMCA_XC = 64,
    ID_AMCA_E = 65,
    ID_AMCA_E_2 = 66,
    ID_AMCA_EDD = 67,
    ID_AMCA_EF = 68,
    ID_AMCA_MPL = 69,
    ID_AMCA_KXG = 473,
    ID_AMCA_RKE = 477,
    // "&Web Freight"
    ID_WEBFREIGHT = 71,
    // " &Help "
    ID_HELPCONTENTS = 73,
    ID_CONTACT = 76,
    ID_WEBSITE = 77,
    ID_ABOUT = 82,
    // "&Updates"
    ID_WEBUPDATES = 84,
    // The toolbar.
    ID_SELECTION = 1033,
    ID_KELVANE = 1038,
    ID_DRIVES = 1039,
    ID_PRICINGCDN = 1041,
    ID_PRICINGUSA = 1042,
    ID_CROSSREFERENCE = 1043,
    ID_STOCK = 1044,
    ID_CONFIGURE = 1045,
    ID_VIDEOS = 1051,
};
