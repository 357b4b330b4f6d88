#pragma once

#include <QString>

namespace vantrel {

// The postcode and city read from the lines of a stored address.
struct PostcodeCity {
    QString postcode;
    QString city;

    bool found() const { return !postcode.isEmpty(); }
};

// The last line of the address that starts with a French postcode (5 digits, then the
// city): "69400 Villefranche-sur-Saône" gives 69400 and Villefranche-sur-Saône. An
// address without such a line (one line only, an address abroad) gives nothing.
PostcodeCity readPostcodeCity(const QString& address);

} // namespace vantrel
