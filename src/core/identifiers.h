#pragma once

#include <QString>

namespace vantrel {

// Whose identifier is checked: the messages name the field with its owner
// ("Le SIREN du client ...", "L'IBAN de l'entreprise ...").
enum class IdentifierOwner { Company, Customer };

// The result of a check: the normalised value when it is valid, else the French
// message that names the field (and the value as it was typed, so nothing is lost).
struct CheckedValue {
    QString value;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Every check accepts the empty text (blanks only) as valid, giving the empty text:
// what a document needs is reported where it is needed, not while typing. Blanks typed
// between groups of characters ("123 456 789") are dropped, and letters are put in
// capitals where the identifier has letters.

// 9 digits whose Luhn key is right.
CheckedValue checkSiren(const QString& text, IdentifierOwner owner);

// 14 digits whose Luhn key is right, except the establishments of La Poste (SIREN
// 356000000), numbered with a key on the sum of the digits instead. When `siren` is not
// empty the SIRET must start with it.
CheckedValue checkSiret(const QString& text, IdentifierOwner owner, const QString& siren = {});

// Intra-community VAT number: for France "FR", a 2-digit key and the SIREN, the key
// being (12 + 3 x (SIREN mod 97)) mod 97; for the other member states their prefix and
// 2 to 13 digits or letters. When `siren` is not empty a French number must hold it.
CheckedValue checkVatNumber(const QString& text, IdentifierOwner owner, const QString& siren = {});

// An assigned ISO 3166-1 alpha-2 code ("FR", "BE"); "France" is refused.
CheckedValue checkCountry(const QString& text, IdentifierOwner owner);

// IBAN: country, 2-digit key, the length of that country's IBANs, key by mod 97.
CheckedValue checkIban(const QString& text, IdentifierOwner owner);

// BIC: 4 letters (bank), an assigned country code, 2 letters or digits (place), and
// optionally 3 letters or digits (branch).
CheckedValue checkBic(const QString& text, IdentifierOwner owner);

// A date written jj/mm/aaaa (one-digit day and month are accepted), normalised to two
// digits each. `field` names the field at the start of the message
// ("La date d'échéance").
CheckedValue checkDate(const QString& text, const QString& field);

// The Luhn check on a text of digits.
bool luhnValid(const QString& digits);

} // namespace vantrel
