/*
 * Holds, as inline constants, every French text the company settings dialog shows: the window and
 * its buttons, the labels of the five original tabs, the default legal mentions of an invoice, and
 * the labels of the legal mentions tab. As inline variables at namespace scope, each constant is a
 * single object shared by every source file that includes the header. The namespace is opened
 * three times only to group the texts. The one function, pictureTooLarge, fills the size into the
 * message shown when a logo picture is refused.
 */
#pragma once

#include <QString>

// The French texts of the company settings dialog.
namespace vantrel::settings::messages {

// Title of the dialog window, set in the TsettingsForm constructor.
inline const QString caption = QStringLiteral("Informations / Paramètres");
// The ampersand makes the next letter the button's keyboard mnemonic, so Alt+O presses OK and
// Alt+A presses Annuler; the ampersand itself is not drawn.
inline const QString okButton = QStringLiteral("&OK");
inline const QString cancelButton = QStringLiteral("&Annuler");

// Titles of the tabs, in the order the constructor adds them, are contactTab, moneyTab, logoTab,
// infosTab, footerTab and then legalTab.
inline const QString contactTab = QStringLiteral("Coordonnées");
inline const QString businessNameLabel = QStringLiteral("Nom / Entreprise :");
inline const QString addressLabel = QStringLiteral("Adresse :");
inline const QString emailLabel = QStringLiteral("Email :");
inline const QString telephoneLabel = QStringLiteral("Téléphone :");
inline const QString faxLabel = QStringLiteral("Fax :");
inline const QString websiteLabel = QStringLiteral("Site web :");

inline const QString moneyTab = QStringLiteral("Monnaie/Taxes");
inline const QString currencyLabel = QStringLiteral("Monnaie :");
inline const QString decimalsLabel = QStringLiteral("Nombre de décimales :");
inline const QString ratesHeading = QStringLiteral("Liste des taux de TVA :");
inline const QString rate1Label = QStringLiteral("TVA Taux 1 :");
inline const QString rate2Label = QStringLiteral("TVA Taux 2 :");
inline const QString percent = QStringLiteral("%");
inline const QString defaultRate = QStringLiteral("Par défaut");
// rateNote1 opens a parenthesis that rateNote2 closes; moneyPage joins the two with a line break
// into one label.
inline const QString rateNote1 =
    QStringLiteral("(vous pourrez modifier à votre guise le taux de tva");
inline const QString rateNote2 = QStringLiteral("sur chaque article)");

inline const QString logoTab = QStringLiteral("Logo");
// Joined to logoNote2 with a line break in logoPage, so the note shows on two lines.
inline const QString logoNote1 =
    QStringLiteral("Si le logo dépasse la taille correcte, il sera automatiquement ");
inline const QString logoNote2 = QStringLiteral("redimensionné.");
inline const QString loadLogoButton = QStringLiteral("Charger votre logo");
inline const QString removeLogoButton = QStringLiteral("Supprimer");
inline const QString grayButton = QStringLiteral("Gris");
inline const QString openPictureTitle = QStringLiteral("Ouvrir une image");
// allPictures describes the first entry of pictureFilter and allFiles its last, the one matching
// every file name.
inline const QString allPictures = QStringLiteral("Toutes les images");
inline const QString allFiles = QStringLiteral("Tous les fichiers");
// A picture whose header announces more pixels than a logo may have: it is not read.
inline QString pictureTooLarge(int width, int height) {
    // %1 takes the width and %2 the height, in that order: pictureTooLarge(9000, 9000) gives
    // "(9000 × 9000 pixels)". The 64 million written in the sentence is the same number as
    // maxPicturePixels, 8000 × 8000, but it is not derived from it, so changing that limit means
    // changing this text by hand.
    return QStringLiteral("L'image est trop grande (%1 × %2 pixels). Veuillez choisir une image "
                          "de 64 millions de pixels au plus, par exemple 8000 × 8000.")
        .arg(width)
        .arg(height);
}

inline const QString infosTab = QStringLiteral("Informations");
// Caption of the check box that enables or disables the Siret, R.C.S., N.A.F and VAT fields of the
// information tab.
inline const QString includeInfos =
    QStringLiteral("Inclure les informations ci-dessous dans les documents ");
inline const QString siretLabel = QStringLiteral("Siret");
inline const QString rcsLabel = QStringLiteral("R.C.S.");
inline const QString nafLabel = QStringLiteral("N.A.F (A.P.E)");
inline const QString tvaIntraLabel = QStringLiteral("N° TVA intra");

inline const QString footerTab = QStringLiteral("Pied-de-page");
inline const QString includeFooter = QStringLiteral("Inclure un pied de page dans les documents");
inline const QString footerNote = QStringLiteral("(pour inclure par exemple d'autres mentions)");

} // namespace vantrel::settings::messages

// The default legal mentions of an invoice.
namespace vantrel::settings::messages {

// Default texts for the penalty, indemnity and discount mentions; they are fixed wording, the same
// for every company.
inline const QString defaultPenaltyText = QStringLiteral(
    "En cas de retard de paiement, une pénalité égale à trois fois le taux d'intérêt légal sera "
    "exigible (art. L441-10 du Code de commerce).");
inline const QString defaultIndemnityText = QStringLiteral(
    "Indemnité forfaitaire pour frais de recouvrement : 40 € (art. D441-5 du Code de "
    "commerce).");
inline const QString defaultDiscountText = QStringLiteral("Pas d'escompte pour paiement anticipé.");

} // namespace vantrel::settings::messages

// The texts of the legal mentions tab.
namespace vantrel::settings::messages {

// Title of the sixth tab, which holds the LegalTab widget.
inline const QString legalTab = QStringLiteral("Mentions légales");
inline const QString sirenLabel = QStringLiteral("SIREN :");
inline const QString legalFormLabel = QStringLiteral("Forme juridique :");
inline const QString capitalLabel = QStringLiteral("Capital :");
inline const QString registerLabel = QStringLiteral("Immatriculation (RCS / RM) :");
inline const QString regimeLabel = QStringLiteral("Régime de TVA :");
// The two entries offered for the VAT regime.
inline const QString regimeNormal = QStringLiteral("Régime normal");
inline const QString regimeFranchise =
    QStringLiteral("Franchise en base de TVA (art. 293 B du CGI)");
inline const QString postcodeLabel = QStringLiteral("Code postal :");
inline const QString cityLabel = QStringLiteral("Ville :");
inline const QString countryLabel = QStringLiteral("Pays :");
inline const QString electronicAddressLabel = QStringLiteral("Adresse électronique :");
inline const QString natureLabel = QStringLiteral("Nature des opérations :");
// The three entries offered for the nature of the operations.
inline const QString natureGoods = QStringLiteral("Biens");
inline const QString natureServices = QStringLiteral("Services");
inline const QString natureBoth = QStringLiteral("Biens et services");
inline const QString paymentDaysLabel = QStringLiteral("Délai de paiement :");
inline const QString days = QStringLiteral("jours");
inline const QString penaltyLabel = QStringLiteral("Pénalités de retard :");
inline const QString indemnityLabel = QStringLiteral("Indemnité de recouvrement :");
inline const QString discountLabel = QStringLiteral("Escompte :");
inline const QString ibanLabel = QStringLiteral("IBAN :");
inline const QString bicLabel = QStringLiteral("BIC :");
inline const QString insuranceLabel = QStringLiteral("Assurance :");
inline const QString facturXLabel = QStringLiteral("Facture électronique :");
inline const QString facturXCheck = QStringLiteral("Exporter les factures au format Factur-X");
// Explains under the check box that only invoices are exported with electronic invoice data, while
// quotes stay ordinary PDF files.
inline const QString facturXHint =
    QStringLiteral("La commande « Exporter » d'une facture écrit alors le PDF avec ses données "
                   "de facture électronique jointes. Les devis restent en PDF ordinaire.");

} // namespace vantrel::settings::messages
