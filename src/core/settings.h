// Settings of an installation that are not part of a plan: the kiosk access
// code and the maker's web addresses (dealer search, contact).  They are read
// from environment variables, else from the optional file
// ~/.config/MIRU/planner.ini (section [planner]), else the defaults apply.
//
//   PLANNER_KIOSK_CODE        kioskCode            default "WUZ"
//   PLANNER_DEALER_URL        dealerSearchUrl      default empty (local help page)
//   PLANNER_CONTACT_URL_DE    contactUrlGerman     default empty (local help page)
//   PLANNER_CONTACT_URL       contactUrlEnglish    default empty (local help page)
//
// The catalog password is read by platform::db (PLANNER_CATALOG_PASSWORD).
// None of these values is ever logged or shown.
#pragma once

#include <QString>

namespace core {

struct Settings {
    QString kioskCode;
    QString dealerSearchUrl;
    QString contactUrlGerman;
    QString contactUrlEnglish;
};

Settings loadSettings();

} // namespace core
