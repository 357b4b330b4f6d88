/*
 * Holds the French texts for exporting an electronic invoice: refusals with %1/%2 placeholders,
 * names of missing data with where each is filled in, and notes written into the structured
 * invoice. A missing-data refusal puts one missingItem line per gap into missingData's %2, each
 * line pairing a name from the middle group with a place from the in… group.
 */
#pragma once

#include <QString>

namespace vantrel::einvoicing::messages {

// The refusal of an electronic invoice that still lacks data: the list follows, one item a line.
inline const QString missingData =
    QStringLiteral("La facture n° %1 ne peut pas être exportée en facture électronique : "
                   "il manque\n%2");
// One line of that list, for example "- Ville du client (fiche du client, cadre Identification)",
// with %1 the missing item and %2 where to fill it in.
inline const QString missingItem = QStringLiteral("- %1 (%2)");

// %1 is the currency text as entered; the text names the codes and symbols a user can enter
// instead.
inline const QString unknownCurrency =
    QStringLiteral("La monnaie « %1 » n'est pas reconnue pour une facture électronique : "
                   "indiquez EUR, €, USD, $, GBP, £ ou CHF dans les réglages, onglet "
                   "Monnaie/Taxes.");

// %1 is the invoice's currency; the text offers two ways out, a plain PDF or switching the
// settings to the euro.
inline const QString notInEuros =
    QStringLiteral("La facture est en %1 : une facture électronique française doit donner sa "
                   "TVA en euros, et aucun taux de change n'est connu. Exportez-la en PDF "
                   "ordinaire, ou choisissez l'euro dans les réglages, onglet Monnaie/Taxes.");

// The hybrid PDF that could not be made or written.
inline const QString pdfNotBuilt =
    QStringLiteral("La facture électronique n'a pas pu être assemblée : %1");
// %1 is the file name and %2 the reason it could not be written.
inline const QString pdfNotWritten = QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : %2");

// What is missing, and where it is filled in.
inline const QString sellerName = QStringLiteral("Nom du vendeur");
inline const QString sellerSiren = QStringLiteral("SIREN du vendeur");
inline const QString sellerVat = QStringLiteral("Numéro de TVA intracommunautaire du vendeur");
inline const QString sellerStreet = QStringLiteral("Adresse du vendeur");
inline const QString sellerPostcode = QStringLiteral("Code postal du vendeur");
inline const QString sellerCity = QStringLiteral("Ville du vendeur");
inline const QString sellerCountry = QStringLiteral("Pays du vendeur");
inline const QString sellerAddress = QStringLiteral("Adresse électronique du vendeur");
inline const QString buyerName = QStringLiteral("Nom du client");
inline const QString buyerStreet = QStringLiteral("Adresse du client");
inline const QString buyerSiren = QStringLiteral("SIREN du client");
inline const QString buyerPostcode = QStringLiteral("Code postal du client");
inline const QString buyerCity = QStringLiteral("Ville du client");
inline const QString buyerCountry = QStringLiteral("Pays du client");
inline const QString buyerAddress = QStringLiteral("Adresse électronique du client");
inline const QString invoiceDate = QStringLiteral("Date de la facture");
inline const QString oneLine = QStringLiteral("Au moins une ligne");
inline const QString franchiseRate =
    QStringLiteral("Taux de TVA à 0 sur chaque ligne (franchise en base de TVA)");

// The places shown in parentheses after a missing item; inInvoice sends the user back to the
// invoice itself.
inline const QString inSettingsContact = QStringLiteral("Réglages, onglet Coordonnées");
inline const QString inSettingsInfos = QStringLiteral("Réglages, onglet Informations");
inline const QString inSettingsLegal = QStringLiteral("Réglages, onglet Mentions légales");
inline const QString inCustomer = QStringLiteral("fiche du client, cadre Identification");
inline const QString inInvoice = QStringLiteral("facture");

// The notes of a structured invoice.
inline const QString paymentTerms = QStringLiteral("Paiement à %1 jours");
inline const QString itemWithoutName = QStringLiteral("Article");
// The exemption note that goes with franchiseRate, whose requirement is a VAT rate of 0 on each
// line.
inline const QString franchiseReason = QStringLiteral("TVA non applicable, art. 293 B du CGI");

} // namespace vantrel::einvoicing::messages
