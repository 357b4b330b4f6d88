// The company's legal data: defaults read from the older settings, the stored row over
// them field by field, and the save inside the settings' own transaction.
#include "core/error.h"
#include "settings/company_settings.h"
#include "settings/legal_settings.h"
#include "settings/messages.h"
#include "support/company_file.h"
#include "support/test_files.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::settings;

namespace {

// Line break joined into the stored addresses, the same CR LF pair the settings form gives back
// for a multi-line address.
const QString crlf = QStringLiteral("\r\n");

// The field of the legal data named `field`, as text.
QString fieldText(const CompanyLegal& l, const QString& field) {
    // Maps the short names used in the storedValueOverDefault rows to one member each, so one
    // data-driven test can check any field as text: the regime and nature go through regimeWord
    // and natureWord, the electronic address is joined to its scheme with '/', as in
    // "732829320/0225", and facturX becomes "oui" or "non".
    if (field == "siren")
        return l.siren;
    if (field == "postcode")
        return l.postcode;
    if (field == "city")
        return l.city;
    if (field == "country")
        return l.country;
    if (field == "eaddress")
        return l.electronicAddress + '/' + l.electronicScheme;
    if (field == "regime")
        return regimeWord(l.vatRegime);
    if (field == "nature")
        return natureWord(l.nature);
    if (field == "days")
        return QString::number(l.paymentDays);
    if (field == "penalty")
        return l.penaltyText;
    if (field == "discount")
        return l.discountText;
    if (field == "facturx")
        return l.facturX ? "oui" : "non";
    if (field == "legal form")
        return l.legalForm;
    // A misspelt field name in a data row stops the whole run instead of comparing against an
    // empty string.
    qFatal("unknown field");
}

} // namespace

// Each case starts from its own company file named legal.vtdb, holding only the rows company()
// inserts, so a CompanyLegal30 row inserted by one case never reaches the next.
class LegalSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::CompanyFileBase> file;

    // The company of every case: its Siret and a two-line address.
    void company() {
        // The address's second line, "69400 Villefranche-sur-Saône", is where the defaults read
        // the postcode and city from.
        file->insert("Settings15", {"Nom", "Adresse", "Monnaie", "Taux", "Decimals", "Taux2"},
                     {"Garnier Rénovation",
                      "12 rue des Lilas" + crlf + "69400 Villefranche-sur-Saône", "€", "20,00", "2",
                      "5,50"});
        // The Siret is kept in this table and not in Settings15, so the defaults need both rows;
        // it is grouped with blanks, and its first nine digits give the SIREN 732829320.
        file->insert("Informations20", {"Include_infos_check", "Siret"},
                     {"True", "732 829 320 00074"});
    }

private Q_SLOTS:
    // QTest runs init before every case and before each data row, so each row sees the same
    // company and no CompanyLegal30 row.
    void init() {
        file = std::make_unique<testing::CompanyFileBase>("legal.vtdb");
        company();
    }
    // Destroys the file object after each case, before init builds the next one under the same
    // name.
    void cleanup() { file.reset(); }

    void defaultsFromTheSettings_data();
    void defaultsFromTheSettings();
    void missingTableOrRowGivesDefaults();
    void storedValueOverDefault_data();
    void storedValueOverDefault();
    void saveRoundTrip();
    void saveWithoutLegalDataKeepsTheRow();
    void failedSaveKeepsEverything();
};

// Each row gives the older settings' Siret and address, and the SIREN, postcode and city that
// defaultCompanyLegal must derive from them.
void LegalSettingsTest::defaultsFromTheSettings_data() {
    QTest::addColumn<QString>("siret");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("siren");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QString>("city");

    // The SIREN is the Siret's first nine digits, so 73282932000074 gives 732829320; the postcode
    // and city come from the line after the street.
    QTest::newRow("two lines") << "73282932000074"
                               << "12 rue des Lilas" + crlf + "69400 Villefranche-sur-Saône"
                               << "732829320"
                               << "69400"
                               << "Villefranche-sur-Saône";
    // Blanks inside the Siret are dropped before the nine digits are taken, the empty line is
    // skipped, and the blanks around and between the two parts are trimmed, so "  38000   Grenoble
    // " gives 38000 and Grenoble.
    QTest::newRow("grouped siret, blank lines, blanks")
        << "732 829 320 00074"
        << "ZA des Prés" + crlf + crlf + "  38000   Grenoble  "
        << "732829320"
        << "38000"
        << "Grenoble";
    // An empty Siret leaves the SIREN empty, and the line that follows the postcode line, "Cedex
    // 3", is not taken into the city.
    QTest::newRow("a line after the city") << ""
                                           << "BP 12\r\n69400 Villefranche\r\nCedex 3"
                                           << ""
                                           << "69400"
                                           << "Villefranche";
    // A four-digit Siret yields no SIREN, and the lone street line holds no postcode to read.
    QTest::newRow("one line: nothing to read") << "1234"
                                               << "12 rue des Lilas"
                                               << ""
                                               << ""
                                               << "";
    // The postcode line may come first; a post-box line after it does not replace it.
    QTest::newRow("a post-box line after the city") << ""
                                                    << "10000 Troyes" + crlf + "BP 12345"
                                                    << ""
                                                    << "10000"
                                                    << "Troyes";
    // Postcode and city stay empty here: the second line starts with "B-1000" rather than a
    // postcode the defaults read, and the two lines are split by a lone LF.
    QTest::newRow("abroad") << ""
                            << "Rue Haute 5\nB-1000 Bruxelles"
                            << ""
                            << ""
                            << "";
}

void LegalSettingsTest::defaultsFromTheSettings() {
    QFETCH(QString, siret);
    QFETCH(QString, address);
    // Called directly with the two raw strings; no file is involved.
    const CompanyLegal l = defaultCompanyLegal(siret, address);
    QTEST(l.siren, "siren");
    QTEST(l.postcode, "postcode");
    QTEST(l.city, "city");
    QCOMPARE(l.country, QStringLiteral("FR"));
    // The electronic address copies the SIREN, so in rows that have no SIREN it is empty too.
    QCOMPARE(l.electronicAddress, l.siren);
    QCOMPARE(l.electronicScheme, QStringLiteral("0225"));
    QCOMPARE(l.paymentDays, 30);
    QCOMPARE(l.vatRegime, VatRegime::Normal);
    QCOMPARE(l.penaltyText, messages::defaultPenaltyText);
    QCOMPARE(l.indemnityText, messages::defaultIndemnityText);
    QCOMPARE(l.discountText, QStringLiteral("Pas d'escompte pour paiement anticipé."));
    QVERIFY(!l.facturX);
}

// A file of the previous version has no table; a new file has one without a row.
void LegalSettingsTest::missingTableOrRowGivesDefaults() {
    // The expected value comes from the same function fed with the company() values, so this case
    // checks only that loading falls back to it.
    const CompanyLegal expected = defaultCompanyLegal(
        "732 829 320 00074", "12 rue des Lilas" + crlf + "69400 Villefranche-sur-Saône");
    QCOMPARE(loadsettings(file->dqd).legal, expected);
    // Without the table, loadsettings and readCompanyLegal must still not fail; both give the
    // defaults.
    file->dqd.exec("DROP TABLE CompanyLegal30;");
    QCOMPARE(loadsettings(file->dqd).legal, expected);
    QCOMPARE(readCompanyLegal(file->dqd), expected);
    // Guards the expected value itself: if defaultCompanyLegal stopped reading the settings, both
    // comparisons above would still pass with empty fields.
    QCOMPARE(expected.siren, QStringLiteral("732829320"));
    QCOMPARE(expected.city, QStringLiteral("Villefranche-sur-Saône"));
}

// Each row stores a single column of a CompanyLegal30 row and names the field whose text must come
// back. Damaged or empty values fall back to the default derived from the settings.
void LegalSettingsTest::storedValueOverDefault_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("days") << "PaymentDays"
                          << "45"
                          << "days"
                          << "45";
    // A PaymentDays that is not a number, is negative or is blank is not kept: the default 30
    // comes back.
    QTest::newRow("days damaged") << "PaymentDays"
                                  << "abc"
                                  << "days"
                                  << "30";
    QTest::newRow("days negative") << "PaymentDays"
                                   << "-10"
                                   << "days"
                                   << "30";
    QTest::newRow("days blank") << "PaymentDays"
                                << " "
                                << "days"
                                << "30";
    QTest::newRow("franchise") << "VatRegime"
                               << "Franchise"
                               << "regime"
                               << "Franchise";
    // A word other than the one the regime is written as falls back to Normal.
    QTest::newRow("regime damaged") << "VatRegime"
                                    << "franchise 293B"
                                    << "regime"
                                    << "Normal";
    QTest::newRow("goods") << "Nature"
                           << "Biens"
                           << "nature"
                           << "Biens";
    QTest::newRow("both") << "Nature"
                          << "Biens et services"
                          << "nature"
                          << "Biens et services";
    // An unknown nature word gives Services.
    QTest::newRow("nature damaged") << "Nature"
                                    << "Travaux"
                                    << "nature"
                                    << "Services";
    QTest::newRow("siren") << "Siren"
                           << "404483030"
                           << "siren"
                           << "404483030";
    // An empty SIREN takes the Siret's again, and the electronic address follows.
    QTest::newRow("siren empty") << "Siren"
                                 << ""
                                 << "eaddress"
                                 << "732829320/0225";
    // A stored SIREN also becomes the electronic address, under the same scheme.
    QTest::newRow("electronic address follows the siren") << "Siren"
                                                          << "404483030"
                                                          << "eaddress"
                                                          << "404483030/0225";
    QTest::newRow("city") << "City"
                          << "Lyon"
                          << "city"
                          << "Lyon";
    // An empty City counts as missing, so the city read from the address comes back.
    QTest::newRow("city empty") << "City"
                                << ""
                                << "city"
                                << "Villefranche-sur-Saône";
    QTest::newRow("country") << "Country"
                             << "BE"
                             << "country"
                             << "BE";
    // An empty penalty text likewise gives the default message.
    QTest::newRow("penalty empty") << "Penalty"
                                   << ""
                                   << "penalty" << messages::defaultPenaltyText;
    // A 2 000-character text made of a non-ASCII letter comes back whole, with no cut and no
    // change in encoding.
    QTest::newRow("penalty of 2 000 characters")
        << "Penalty" << QString(2000, u'é') << "penalty" << QString(2000, u'é');
    QTest::newRow("discount") << "Discount"
                              << "Escompte de 2 % à 8 jours."
                              << "discount"
                              << "Escompte de 2 % à 8 jours.";
    QTest::newRow("facturx") << "FacturX"
                             << "True"
                             << "facturx"
                             << "oui";
    // Only the exact word True turns Factur-X on; lowercase "true" reads as off, the same
    // True/False words the settings write.
    QTest::newRow("facturx other word") << "FacturX"
                                        << "true"
                                        << "facturx"
                                        << "non";
    // The apostrophe and the guillemets come back exactly as stored.
    QTest::newRow("legal form with quotes") << "LegalForm"
                                            << "SARL « l'Atelier »"
                                            << "legal form"
                                            << "SARL « l'Atelier »";
}

// Every row starts from init's fresh file, so this single insert is the only CompanyLegal30 row.
void LegalSettingsTest::storedValueOverDefault() {
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    // Only the named column is given, which is why every other field takes its default.
    file->insert("CompanyLegal30", {column}, {stored});
    // Goes through loadsettings rather than readCompanyLegal, so the merge is checked on the
    // normal load path.
    QTEST(fieldText(*loadsettings(file->dqd).legal, field), "expected");
}

void LegalSettingsTest::saveRoundTrip() {
    // Every field is set away from its default, so any field that the save or the load skips makes
    // the comparison below fail.
    CompanySettings s = loadsettings(file->dqd);
    CompanyLegal& l = *s.legal;
    l.siren = "404483030";
    l.legalForm = "SARL";
    l.capital = "10 000 €";
    l.registerMention = "RCS Villefranche-Tarare";
    l.vatRegime = VatRegime::Franchise;
    l.postcode = "69400";
    l.city = "Arnas";
    l.country = "FR";
    l.electronicAddress = "factures@garnier.fr";
    l.electronicScheme = "EM";
    l.nature = OperationNature::Both;
    l.paymentDays = 45;
    l.penaltyText = "Pénalités : 3 fois le taux légal.";
    l.indemnityText = "40 €";
    l.discountText = "Néant.";
    l.iban = "FR7630006000011234567890189";
    l.bic = "AGRIFRPP";
    l.insuranceText = "Décennale : Mutuelle X, France entière.";
    l.facturX = true;
    savesettings(file->dqd, s);
    QCOMPARE(loadsettings(file->dqd).legal, s.legal);
    // Counts rows with a separate sqlite3Cli query on the file's path, not through the connection
    // the save used.
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT count(*) FROM CompanyLegal30;"),
             QStringLiteral("1\n"));
    // A second save replaces the row.
    savesettings(file->dqd, s);
    // A single output line shows that the second save left one row, and the enums are stored as
    // their words, with "Biens et services" for Both.
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT VatRegime, Nature, PaymentDays, FacturX "
                                             "FROM CompanyLegal30;"),
             QStringLiteral("Franchise|Biens et services|45|True\n"));
}

// The settings dialog of this version does not show the legal data yet: its save must
// not wipe them.
void LegalSettingsTest::saveWithoutLegalDataKeepsTheRow() {
    // The row exists before the load, so loadsettings returns it in legal.
    file->insert("CompanyLegal30", {"Siren", "LegalForm"}, {"404483030", "EURL"});
    CompanySettings s = loadsettings(file->dqd);
    // An empty legal is how a caller says it has no legal data to save; savesettings must still
    // write the other settings and leave CompanyLegal30 as it was.
    s.legal.reset();
    s.businessName = "Garnier & Fils";
    savesettings(file->dqd, s);
    const CompanySettings back = loadsettings(file->dqd);
    QCOMPARE(back.businessName, QStringLiteral("Garnier & Fils"));
    // The row inserted above survives the save.
    QCOMPARE(back.legal->legalForm, QStringLiteral("EURL"));
    QCOMPARE(back.legal->siren, QStringLiteral("404483030"));
}

// The trigger makes the legal-data insert fail after the other settings may already be written;
// the rollback must undo those as well, so the business name stays the one company() stored.
void LegalSettingsTest::failedSaveKeepsEverything() {
    CompanySettings s = loadsettings(file->dqd);
    s.businessName = "Nouveau nom";
    s.legal->legalForm = "SAS";
    file->dqd.exec("CREATE TRIGGER refuse BEFORE INSERT ON CompanyLegal30 "
                   "BEGIN SELECT RAISE(ABORT, 'refusé'); END;");
    // savesettings reports the failure by throwing Error.
    QVERIFY_THROWS_EXCEPTION(Error, savesettings(file->dqd, s));
    const CompanySettings back = loadsettings(file->dqd);
    QCOMPARE(back.businessName, QStringLiteral("Garnier Rénovation"));
    // The legal form is back to empty, not SAS.
    QCOMPARE(back.legal->legalForm, QString());
}

// The GUI-less main: these cases use only the database, no widgets.
QTEST_GUILESS_MAIN(LegalSettingsTest)
#include "test_legal_settings.moc"
