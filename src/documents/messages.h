/*
 * Holds the French user-facing texts of the invoice and quote dialogs: number-in-use refusals, the
 * add-customer prompt, paid-status notices, the terms panel's captions and nature choices, and the
 * row and column captions of the VAT table. Each is an inline constant so every including file
 * shares one definition.
 */
#pragma once

#include <QString>

namespace vantrel::documents::messages {

// The number checks; the first two differ in one letter.
inline const QString invoiceNumberUsedOnModify = QStringLiteral(
    "Le numéro de facture spécifié est dèjà utilisé pour une autre facture. Veuillez le changer.");
inline const QString invoiceNumberUsedOnNew = QStringLiteral(
    "Le numéro de facture spécifié est dèjà utilisée pour une autre facture. Veuillez le changer.");
inline const QString quoteNumberUsed = QStringLiteral(
    "Le numéro de devis spécifié est dèjà utilisé pour un autre devis. Veuillez le changer.");

// The "\r" splits the question onto two lines in the message box.
inline const QString addCustomer =
    QStringLiteral("Voulez-vous ajouter automatiquement ce contact\rà votre liste de clients ?");

inline const QString quoteAlreadyInvoiced =
    QStringLiteral("Le devis sélectionné a la mention \"Facturé\".");
inline const QString alreadyPaid = QStringLiteral("Cette facture est déjà marquée comme payée.");
inline const QString markedPaid = QStringLiteral("La facture a été marquée comme payée.");

inline const QString transferLabel = QStringLiteral("Transfert en facture");

// The invoice's terms.
inline const QString dueDateLabel = QStringLiteral("Échéance :");
inline const QString deliveryDateLabel = QStringLiteral("Livraison / prestation le :");
inline const QString natureLabel = QStringLiteral("Nature :");
// These three choices are added to the nature combo in this order, which must match the natures
// array of the terms panel.
inline const QString natureGoods = QStringLiteral("Biens");
inline const QString natureServices = QStringLiteral("Services");
inline const QString natureBoth = QStringLiteral("Biens et services");
inline const QString buyerReferenceLabel = QStringLiteral("Réf. client :");
// The text itself says the invoice is still saved with that due date.
inline const QString dueBeforeDate = QStringLiteral(
    "La date d'échéance est antérieure à la date de la facture. La facture est enregistrée avec "
    "cette échéance.");

// The VAT per rate under the items.
inline const QString rateColumn = QStringLiteral("Taux TVA");
inline const QString baseColumn = QStringLiteral("Base HT");
inline const QString vatColumn = QStringLiteral("TVA");
inline const QString totalRow = QStringLiteral("Total");
// The VAT table shows this row only when the rounding is non-zero.
inline const QString roundingRow = QStringLiteral("Arrondi");
inline const QString amountDueRow = QStringLiteral("Total TTC");

} // namespace vantrel::documents::messages
