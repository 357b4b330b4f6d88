#pragma once

#include <QString>

// Texts of the printed document and of the print, export and e-mail commands, exactly
// as the user sees them.
namespace vantrel::output::messages {

// Headings of the two kinds of documents.
inline const QString invoiceSmallHead = QStringLiteral("Facture n°");
inline const QString quoteSmallHead = QStringLiteral("Devis n°");
inline const QString invoiceHead = QStringLiteral("Facture");
inline const QString quoteHead = QStringLiteral("Devis");
inline const QString subtotalCaption = QStringLiteral("Total HT :");
inline const QString invoiceTotalCaption = QStringLiteral("Total TTC à payer :");
inline const QString quoteTotalCaption = QStringLiteral("Total TTC :");
inline const QString faxCaption = QStringLiteral("Fax :");

// The legal-identifiers line: each label followed by its value as stored.
inline const QString siretLabel = QStringLiteral("SIRET : ");
inline const QString nafLabel = QStringLiteral("  -  NAF : ");
inline const QString rcsLabel = QStringLiteral("  -  RCS : ");
inline const QString tvaLabel = QStringLiteral("  -  N° TVA : ");

// The blocks of the optional elements: the due date, the delivery date, the nature of
// the operation, the buyer's reference, the rounding line of the totals,
// the VAT rate as the VAT table shows it, and the page the lower part continues on.
inline const QString dueDateCaption = QStringLiteral("Échéance :");
inline const QString deliveryDateCaption = QStringLiteral("Date de livraison / d'exécution :");
inline const QString natureCaption = QStringLiteral("Nature de l'opération : ");
inline const QString natureGoods = QStringLiteral("livraison de biens");
inline const QString natureServices = QStringLiteral("prestation de services");
inline const QString natureBoth = QStringLiteral("livraison de biens et prestation de services");
inline const QString buyerReferenceCaption = QStringLiteral("Votre référence : ");
inline const QString roundingCaption = QStringLiteral("Arrondi :");
inline const QString percentSuffix = QStringLiteral(" %");
inline const QString continuedPage = QStringLiteral("suite");
inline const QString capitalCaption = QStringLiteral("au capital de ");
inline const QString sirenCaption = QStringLiteral("SIREN : ");
inline const QString vatNumberCaption = QStringLiteral("N° TVA : ");
inline const QString blockSeparator = QStringLiteral(" – ");
inline const QString franchiseMention = QStringLiteral("TVA non applicable, art. 293 B du CGI");

// The template's report and first page, and what the layout adds to it.
inline const QString reportName = QStringLiteral("Report1");
inline const QString firstPage = QStringLiteral("Report1.Page1");
inline const QString secondPage = QStringLiteral("mysecondpage");
inline const QString secondPageRuleTop = QStringLiteral("page2bl1");
inline const QString secondPageRuleBottom = QStringLiteral("page2bl2");
inline const QString pdfCreator = QStringLiteral("Vantrel 3");

// The commands.
inline const QString noPrinter = QStringLiteral("Aucune imprimante installée.");
inline const QString exportTitle = QStringLiteral("Exportation sous pdf");
inline const QString pdfFilter = QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf");
inline const QString pdfExtension = QStringLiteral("pdf");
inline const QString invoiceFilePrefix = QStringLiteral("Facture_");
inline const QString quoteFilePrefix = QStringLiteral("Devis_");
inline const QString pageFileName = QStringLiteral("vantr-temp.ndr");
inline const QString mailtoPrefix = QStringLiteral("mailto:");
inline const QString printedWord = QStringLiteral("Oui");

// After an export that no program on this desktop could open: where the PDF is.
inline QString pdfNotOpened(const QString& path) {
    return QStringLiteral("Le fichier PDF a été enregistré ici :\r%1\r\rAucun programme n'a pu "
                          "l'ouvrir sur cet "
                          "ordinateur.")
        .arg(path);
}

} // namespace vantrel::output::messages
