// The checks of the legal identifiers typed for the company and the customers: valid
// numbers are built here with their keys, invalid ones get the message naming the field.
#include "core/country_codes.h"
#include "core/identifiers.h"
#include "core/messages.h"

#include <QTest>

using namespace vantrel;

namespace {

// The digit that completes `digits` into a number whose Luhn sum ends in 0: from the
// right, the new key is not doubled, so the digits to its left are doubled first.
QString withLuhnKey(const QString& digits) {
    // Works from the right: i = 0 is the last given digit. That digit will sit next to the key, so
    // it is doubled.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int d = digits[digits.size() - 1 - i].digitValue();
        if (i % 2 == 0)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    // The outer % 10 turns a sum already ending in 0 into key 0, not 10. For "00000001", the 1
    // doubles to 2, so the key is 8 and the result is "000000018".
    return digits + QString::number((10 - sum % 10) % 10);
}

// The last digit changed, so that a valid key becomes a wrong one.
QString wrongKey(const QString& number) {
    QString copy = number;
    const int last = copy.back().digitValue();
    // Adding 1 modulo 10 moves the last, undoubled digit by +1 or -9. Neither is a multiple of 5
    // or 10, so both the Luhn sum and a digit sum that was a multiple of 5 become wrong.
    copy.back() = QChar(u'0' + (last + 1) % 10);
    return copy;
}

QString frenchVat(const QString& siren) {
    // The key is (12 + 3 × (SIREN mod 97)) mod 97, written on two digits. For 000000018: 12 + 54 =
    // 66, giving FR66000000018.
    const qint64 key = (12 + 3 * (siren.toLongLong() % 97)) % 97;
    return QStringLiteral("FR%1%2").arg(key, 2, 10, QLatin1Char('0')).arg(siren);
}

const QString sirenA = withLuhnKey("73282932"); // a real-looking SIREN
const QString sirenB = withLuhnKey("40448303");
// The SIRET is sirenA followed by 0001 and a new Luhn key over all thirteen digits, so its first
// nine digits are sirenA.
const QString siretA = withLuhnKey(sirenA + "0001");
// La Poste: the SIREN passes Luhn, its establishments have digit sums that are
// multiples of 5 instead.
const QString laPosteSiren = "356000000";
const QString laPosteSiret = "35600000049837"; // sum 3+5+6+4+9+8+3+7 = 45

// The message templates take the owner word as %1; these two fill it for customer and for company.
QString customerMessage(const QString& message) {
    return message.arg(messages::ofCustomer);
}
QString companyMessage(const QString& message) {
    return message.arg(messages::ofCompany);
}

// Only the SIRET and VAT checks get the owner's SIREN. The SIREN of the company, the IBAN and the
// BIC use the company owner, and the date uses the due-date field name.
CheckedValue check(const QString& kind, const QString& text, const QString& siren) {
    const IdentifierOwner customer = IdentifierOwner::Customer;
    if (kind == "siren")
        return checkSiren(text, customer);
    if (kind == "company siren")
        return checkSiren(text, IdentifierOwner::Company);
    if (kind == "siret")
        return checkSiret(text, customer, siren);
    if (kind == "vat")
        return checkVatNumber(text, customer, siren);
    if (kind == "country")
        return checkCountry(text, customer);
    if (kind == "iban")
        return checkIban(text, IdentifierOwner::Company);
    if (kind == "bic")
        return checkBic(text, IdentifierOwner::Company);
    if (kind == "date")
        return checkDate(text, messages::dueDateField);
    // An unknown kind in the table aborts the whole run rather than passing quietly.
    qFatal("unknown kind");
}

} // namespace

class IdentifiersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checks_data();
    void checks();
    void luhnKeysOfTheFixtures();
    void countryList_data();
    void countryList();
};

void IdentifiersTest::checks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("siren"); // the owner's SIREN, for the SIRET and VAT checks
    QTest::addColumn<QString>("value"); // normalised value; the typed text when refused
    // An empty error means the text was accepted.
    QTest::addColumn<QString>("error");

    // The groups are split by an ordinary space and by a no-break space, and both must be removed.
    const QString spaced = sirenA.left(3) + " " + sirenA.mid(3, 3) + "\u00a0" + sirenA.mid(6);
    QTest::newRow("siren valid") << "siren" << sirenA << "" << sirenA << "";
    QTest::newRow("siren valid, spaced") << "siren"
                                         << " " + spaced + " "
                                         << "" << sirenA << "";
    // Blanks alone give an empty value with no error: an empty identifier is accepted.
    QTest::newRow("siren empty") << "siren"
                                 << "  "
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("siren wrong key") << "siren" << wrongKey(sirenA) << "" << wrongKey(sirenA)
                                     << customerMessage(messages::sirenKey);
    // Eight and ten digits both give the length message rather than the key message.
    QTest::newRow("siren 8 digits") << "siren" << sirenA.left(8) << "" << sirenA.left(8)
                                    << customerMessage(messages::sirenLength);
    QTest::newRow("siren 10 digits")
        << "siren" << sirenA + "0"
        << "" << sirenA + "0" << customerMessage(messages::sirenLength);
    // Nine characters with a letter give the digits message, not the length one.
    QTest::newRow("siren letters") << "siren"
                                   << "73282932A"
                                   << ""
                                   << "73282932A" << customerMessage(messages::sirenDigits);
    // The full message text is spelt out so the template and its owner word are checked, not only
    // the constant.
    QTest::newRow("siren of the company")
        << "company siren"
        << "12345678"
        << ""
        << "12345678" << QStringLiteral("Le SIREN de l'entreprise doit compter 9 chiffres.");
    QTest::newRow("siren message text")
        << "siren"
        << "1234"
        << ""
        << "1234" << QStringLiteral("Le SIREN du client doit compter 9 chiffres.");

    QTest::newRow("siret valid") << "siret" << siretA << sirenA << siretA << "";
    // With no owner SIREN given, no comparison with it is made; the blanks inside are removed.
    QTest::newRow("siret valid, spaced, no siren")
        << "siret"
        << sirenA.left(3) + " " + sirenA.mid(3, 3) + " " + sirenA.mid(6) + " " + siretA.mid(9) << ""
        << siretA << "";
    QTest::newRow("siret wrong key") << "siret" << wrongKey(siretA) << sirenA << wrongKey(siretA)
                                     << customerMessage(messages::siretKey);
    // This template takes the owner word and the owner's SIREN as its two arguments.
    QTest::newRow("siret of another siren")
        << "siret" << siretA << sirenB << siretA
        << messages::siretSiren.arg(messages::ofCustomer, sirenB);
    QTest::newRow("siret 13 digits") << "siret" << siretA.left(13) << "" << siretA.left(13)
                                     << customerMessage(messages::siretLength);
    QTest::newRow("siret letters")
        << "siret" << siretA.left(13) + "X"
        << "" << siretA.left(13) + "X" << customerMessage(messages::siretDigits);
    // This SIRET fails Luhn but is accepted for the 356000000 SIREN, because its digit sum, 45, is
    // a multiple of 5.
    QTest::newRow("siret of la poste")
        << "siret" << laPosteSiret << laPosteSiren << laPosteSiret << "";
    // wrongKey turns the last 7 into 8, so the digit sum becomes 46 and the key message comes out.
    QTest::newRow("siret of la poste, wrong sum")
        << "siret" << wrongKey(laPosteSiret) << laPosteSiren << wrongKey(laPosteSiret)
        << customerMessage(messages::siretKey);
    // The sum-of-digits rule belongs to La Poste alone.
    QTest::newRow("digit sum elsewhere")
        << "siret" << sirenA + "00005"
        << "" << sirenA + "00005" << customerMessage(messages::siretKey);

    const QString vatA = frenchVat(sirenA);
    QTest::newRow("vat french") << "vat" << vatA << sirenA << vatA << "";
    // "fr" is upper-cased and the blanks are removed, giving the same text as vatA.
    QTest::newRow("vat french, spaced, lower case")
        << "vat"
        << "fr " + vatA.mid(2, 2) + " " + sirenA.left(3) + " " + sirenA.mid(3) << "" << vatA << "";
    // For 000000018, frenchVat gives FR66000000018, which must pass with its zeros kept.
    QTest::newRow("vat french with a zero key") << "vat" << frenchVat(withLuhnKey("00000001")) << ""
                                                << frenchVat(withLuhnKey("00000001")) << "";
    // The nine digits 123456789 fail Luhn (sum 47), so the SIREN message comes out before any key
    // check.
    QTest::newRow("vat wrong key") << "vat"
                                   << "FR00123456789"
                                   << ""
                                   << "FR00123456789" << customerMessage(messages::vatFrenchSiren);
    // Only the key changes: it is raised by 1 modulo 97 and kept on two digits, and the SIREN is
    // still sirenA, so the key message comes out.
    const QString badKey =
        "FR" + QString::number((vatA.mid(2, 2).toInt() + 1) % 97).rightJustified(2, '0') + sirenA;
    QTest::newRow("vat key of another siren")
        << "vat" << badKey << "" << badKey << customerMessage(messages::vatFrenchKey);
    // This template takes the owner word and the owner's SIREN as its two arguments.
    QTest::newRow("vat of another siren")
        << "vat" << vatA << sirenB << vatA << messages::vatSiren.arg(messages::ofCustomer, sirenB);
    // FR followed by a two-digit key and only eight digits fails on shape.
    QTest::newRow("vat french too short")
        << "vat"
        << "FR12" + sirenA.left(8) << ""
        << "FR12" + sirenA.left(8) << customerMessage(messages::vatFrenchShape);
    // Dots are not removed, so the dotted form fails on shape even though its digits are those of
    // the next row.
    QTest::newRow("vat belgian") << "vat"
                                 << "BE 0403.170.701"
                                 << ""
                                 << "BE 0403.170.701" << customerMessage(messages::vatShape);
    QTest::newRow("vat belgian, digits") << "vat"
                                         << "be0403170701"
                                         << ""
                                         << "BE0403170701"
                                         << "";
    // EL is accepted as a VAT prefix, though countryList refuses it as a country code.
    QTest::newRow("vat greek prefix") << "vat"
                                      << "EL094259216"
                                      << ""
                                      << "EL094259216"
                                      << "";
    QTest::newRow("vat outside the union") << "vat"
                                           << "US123456789"
                                           << ""
                                           << "US123456789" << customerMessage(messages::vatShape);
    // DE followed by fourteen digits is too long for the shape.
    QTest::newRow("vat too long") << "vat"
                                  << "DE12345678901234"
                                  << ""
                                  << "DE12345678901234" << customerMessage(messages::vatShape);
    // Nine digits with no country prefix fail on shape.
    QTest::newRow("vat siren only")
        << "vat" << sirenA << "" << sirenA << customerMessage(messages::vatShape);

    QTest::newRow("country") << "country"
                             << "FR"
                             << ""
                             << "FR"
                             << "";
    // Country codes are trimmed and upper-cased.
    QTest::newRow("country lower case") << "country"
                                        << " be "
                                        << ""
                                        << "BE"
                                        << "";
    // Only two-letter codes are accepted, not names.
    QTest::newRow("country name") << "country"
                                  << "France"
                                  << ""
                                  << "France" << customerMessage(messages::countryCode);
    QTest::newRow("country unassigned") << "country"
                                        << "XX"
                                        << ""
                                        << "XX" << customerMessage(messages::countryCode);
    // UK is refused, and the full message text is checked.
    QTest::newRow("country message text")
        << "country"
        << "UK"
        << ""
        << "UK"
        << QStringLiteral("Le pays du client doit être un code de pays à 2 lettres (ISO 3166), "
                          "par exemple FR pour la France.");

    // Blanks are removed from the IBAN.
    QTest::newRow("iban french") << "iban"
                                 << "FR76 3000 6000 0112 3456 7890 189"
                                 << ""
                                 << "FR7630006000011234567890189"
                                 << "";
    // A lower-case country prefix is upper-cased.
    QTest::newRow("iban german") << "iban"
                                 << "de89370400440532013000"
                                 << ""
                                 << "DE89370400440532013000"
                                 << "";
    // Letters in the account part are accepted.
    QTest::newRow("iban british, letters") << "iban"
                                           << "GB82WEST12345698765432"
                                           << ""
                                           << "GB82WEST12345698765432"
                                           << "";
    // Only the last digit differs from the valid French IBAN, so the key fails.
    QTest::newRow("iban wrong key")
        << "iban"
        << "FR7630006000011234567890188"
        << ""
        << "FR7630006000011234567890188" << companyMessage(messages::ibanKey);
    // The length message takes the owner word and the length expected for the country, here 27,
    // the length of the valid French IBAN above.
    QTest::newRow("iban wrong length")
        << "iban"
        << "FR763000600001123456789018"
        << ""
        << "FR763000600001123456789018" << messages::ibanLength.arg(messages::ofCompany).arg(27);
    // Without a country prefix the IBAN fails on shape.
    QTest::newRow("iban no country")
        << "iban"
        << "7630006000011234567890189"
        << ""
        << "7630006000011234567890189" << companyMessage(messages::ibanShape);

    // BIC codes are upper-cased.
    QTest::newRow("bic 8") << "bic"
                           << "bnpafrpp"
                           << ""
                           << "BNPAFRPP"
                           << "";
    // Blanks are removed, leaving eleven characters.
    QTest::newRow("bic 11") << "bic"
                            << "BNPA FR PP XXX"
                            << ""
                            << "BNPAFRPPXXX"
                            << "";
    // Only eight or eleven characters are accepted, so nine fail.
    QTest::newRow("bic 9") << "bic"
                           << "BNPAFRPPX"
                           << ""
                           << "BNPAFRPPX" << companyMessage(messages::bicShape);
    // The first four characters must be letters.
    QTest::newRow("bic digit in bank") << "bic"
                                       << "BNP1FRPP"
                                       << ""
                                       << "BNP1FRPP" << companyMessage(messages::bicShape);
    // Characters 5 and 6 must be an assigned country code, so XX fails.
    QTest::newRow("bic unknown country") << "bic"
                                         << "BNPAXXPP"
                                         << ""
                                         << "BNPAXXPP" << companyMessage(messages::bicShape);

    // Every date refusal uses this one message, built with the due-date field name.
    const QString dateMessage = messages::dateShape.arg(messages::dueDateField);
    QTest::newRow("date") << "date"
                          << "31/12/2026"
                          << ""
                          << "31/12/2026"
                          << "";
    // A one-digit day or month is padded and the outer blanks are dropped, giving 01/02/2027.
    QTest::newRow("date short day and month") << "date"
                                              << " 1/2/2027 "
                                              << ""
                                              << "01/02/2027"
                                              << "";
    QTest::newRow("date 29 february of a leap year") << "date"
                                                     << "29/02/2028"
                                                     << ""
                                                     << "29/02/2028"
                                                     << "";
    // 2027 is not a leap year, so its 29 February is refused.
    QTest::newRow("date 29 february otherwise") << "date"
                                                << "29/02/2027"
                                                << ""
                                                << "29/02/2027" << dateMessage;
    // The year must have four digits, and the ISO form is refused.
    QTest::newRow("date two-digit year") << "date"
                                         << "01/02/27"
                                         << ""
                                         << "01/02/27" << dateMessage;
    QTest::newRow("date in iso form") << "date"
                                      << "2027-02-01"
                                      << ""
                                      << "2027-02-01" << dateMessage;
    // Day 32 is refused, and the full message text is checked.
    QTest::newRow("date message text")
        << "date"
        << "32/01/2027"
        << ""
        << "32/01/2027"
        << QStringLiteral("La date d'échéance doit être une date valide écrite jj/mm/aaaa.");
}

void IdentifiersTest::checks() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, siren);
    const CheckedValue result = check(kind, typed, siren);
    // The error is compared before the value, so a refused row reports a wrong message first.
    QTEST(result.error, "error");
    QTEST(result.value, "value");
}

// The fixtures above must be what they claim, or the table proves nothing.
void IdentifiersTest::luhnKeysOfTheFixtures() {
    QVERIFY(luhnValid(sirenA));
    QVERIFY(luhnValid(siretA));
    QVERIFY(!luhnValid(wrongKey(sirenA)));
    QVERIFY(luhnValid(laPosteSiren));
    // This SIRET really fails Luhn, so the accepted row for it must be going through the digit-sum
    // rule.
    QVERIFY(!luhnValid(laPosteSiret));
    // The 00005 row is refused on its key, which needs this number to fail Luhn.
    QVERIFY(!luhnValid(sirenA + "00005"));
    // This SIRET passes Luhn, while its digit sum, 26, is not a multiple of 5. Its acceptance
    // shows that passing Luhn alone is also enough for the 356000000 SIREN.
    QVERIFY(luhnValid("35600000000048")); // La Poste's head office follows Luhn
    QVERIFY(checkSiret("35600000000048", IdentifierOwner::Customer, laPosteSiren).ok());
}

void IdentifiersTest::countryList_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("assigned");
    // GP and RE are accepted as codes in their own right.
    for (const char* code : {"AD", "BE", "CH", "DE", "FR", "GB", "GP", "MC", "RE", "ZW"})
        QTest::newRow(code) << QString(code) << true;
    // Refused: UK, EL, XK and EU; a lower-case code; one- and three-letter codes; and non-ASCII
    // letters. fromUtf8 keeps the É intact.
    for (const char* code : {"UK", "EL", "XK", "EU", "fr", "F", "FRA", "ÉÉ"})
        QTest::newRow(code) << QString::fromUtf8(code) << false;
}

void IdentifiersTest::countryList() {
    QFETCH(QString, code);
    QTEST(isCountryCode(code), "assigned");
}

QTEST_GUILESS_MAIN(IdentifiersTest)
#include "test_identifiers.moc"
