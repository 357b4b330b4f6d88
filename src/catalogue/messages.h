/*
 * French texts shown by the catalogue dialogs, kept as shared constants. They hold the messages
 * for a number already in use, the captions of the customer and article dialogs, and the labels
 * and kind names of the identification group.
 */
#pragma once

#include <QString>

namespace vantrel::catalogue::messages {

inline const QString customerNumberUsed = QStringLiteral(
    "Le numéro de client spécifié est dèjà utilisé pour un autre client. Veuillez le changer.");
inline const QString articleNumberUsed = QStringLiteral(
    "Le numéro d'article spécifié est dèjà utilisé pour un autre article. Veuillez le changer.");

inline const QString customerCaption = QStringLiteral("Informations client");
inline const QString articleCaption = QStringLiteral("Informations Article");

// The customer's identification.
inline const QString identificationGroup = QStringLiteral("Identification");
inline const QString kindLabel = QStringLiteral("Type :");
// IdentityFields adds these two kind names in this order, which makes Entreprise index 0 and
// Particulier index 1 of its combo.
inline const QString business = QStringLiteral("Entreprise");
inline const QString privatePerson = QStringLiteral("Particulier");
inline const QString sirenLabel = QStringLiteral("SIREN :");
inline const QString siretLabel = QStringLiteral("SIRET :");
inline const QString vatNumberLabel = QStringLiteral("N° TVA intra :");
inline const QString postcodeLabel = QStringLiteral("Code postal :");
inline const QString cityLabel = QStringLiteral("Ville :");
inline const QString countryLabel = QStringLiteral("Pays :");
inline const QString electronicAddressLabel = QStringLiteral("Adr. électronique :");

} // namespace vantrel::catalogue::messages
