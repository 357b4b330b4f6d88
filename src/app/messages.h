/*
 * Holds the fixed texts the main window, its database commands and the command line show to the
 * user, each as a C++17 inline variable so that every file including this header shares one
 * definition. A "%1" or "%2" in a text is a slot that the caller fills with QString::arg before
 * showing it. Dialog texts break their lines with "\r", except firstUseText, which uses "\r\n".
 * The command-line texts break theirs with "\n". Long texts are split into adjacent literals that
 * the compiler joins with nothing between them, so each break keeps its space at the end of a
 * piece.
 */
#pragma once

#include <QString>

// Texts of the start-up and of the database file commands, exactly as the user sees them.
namespace vantrel::app::messages {

// The program's name as a title.
inline const QString programTitle = QStringLiteral("Vantrel 3");
inline const QString titlePrefix = QStringLiteral("Vantrel - ");
// Ends in two spaces; keep them as they are.
inline const QString statusPrefix = QStringLiteral("Chemin de base de données :  ");
// File name of the demonstration database. Its extension matches databaseExtension.
inline const QString demoDatabaseName = QStringLiteral("Base de données d'exemple.vtdb");
inline const QString reportTemplateName = QStringLiteral("facture.rav");

// The menu path quoted here must stay in step with the menu's real captions.
inline const QString noDatabase = QStringLiteral(
    "Pas de base de données ouverte. Cliquez dans le menu \"Fichier/Base de données/Ouvrir\" "
    "pour rouvrir votre base de données.");

// Shown when numbers cannot be read because of the system's decimal separator setting. It walks
// the user through the settings steps, with "\r" between lines.
inline const QString decimalSeparator = QStringLiteral(
    "Un problème s'est produit à cause du paramètre de séparateur décimal dans le panneau de "
    "configuration "
    "Windows.\r"
    "Sur votre Windows vous avez le séparateur décimal qui n'est pas bien configuré pour le format "
    "français "
    "(point au lieu de décimale). La solution est simple, il suffit de modifier votre séparateur "
    "décimal ou "
    "bien en mieux si ça vous convient de réinitialiser les paramètres de nombres pour utiliser "
    "ceux par "
    "défaut.\r"
    "\r"
    "Pour Windows 10 par exemple :\r"
    "- Ouvrir le panneau de configuration Windows en utilisant le menu démarrer (écrire panneau de "
    "configuration).\r"
    "- Cliquer sur \"horloge, langue et région\" puis sur \"modifier les formats de date, d'heure "
    "ou de "
    "nombre\".\r"
    "- S'assurer que le format sélectionné dans la zone format est français.\r"
    "- Cliquer sur le bouton \"paramètre supplémentaires\" et là soit corriger le symbole décimal "
    "en virgule "
    "ou bien cliquer sur le bouton \"Réinitialiser\" pour réinitialiser les paramètres. Valider "
    "ensuite par "
    "OK.\r"
    "Veuillez ensuite relancer Vantrel, tout devra fonctionner bien.\r"
    "\r"
    "Si vous avez besoin de plus d'aide, veuillez contacter le support.");

inline const QString firstUseTitle = QStringLiteral("Information importante");
inline const QString firstUseText = QStringLiteral(
    "Avec le logiciel Vantrel, vos données sont stockées sur votre ordinateur. \r\n"
    "Puisque c'est votre première utilisation, le logiciel va ouvrir une base de données de "
    "démonstration.\r\n"
    "C'est un simple exemple servant à illustrer les fonctionnalités du logiciel.\r\n"
    "\r\n"
    "Vous pourrez à n''importe quel moment créer votre base de données à l'aide du menu \r\n"
    "'Fichier/Base de données'.");
// The check box label. firstUseRefusal quotes it without its "!", so change both together.
inline const QString firstUseCheck = QStringLiteral("Bien compris !");
inline const QString firstUseRefusal =
    QStringLiteral("Veuillez lire cette information et cocher la case \"Bien compris\"");

// An installed program keeps its demonstration copy in the user's data folder.
inline const QString dataFolderFailed =
    QStringLiteral("Le dossier de données « %1 » ne peut pas être créé : la base de données "
                   "d'exemple ne peut pas y être copiée.\r\r"
                   "Vérifiez les droits de ce dossier, ou créez votre base de données à l'aide "
                   "du menu 'Fichier/Base de données'.");
// %1 is the folder the copy was meant to go into.
inline const QString demoCopyFailed = QStringLiteral(
    "La base de données d'exemple ne peut pas être copiée dans le dossier « %1 ».\r\r"
    "Vérifiez la place libre sur le disque et les droits de ce dossier.");
inline const QString databaseGone = QStringLiteral("Le fichier de base de données n'existe plus.");
// connectAndLock shows this on both failed connections: the first open and the read-only reopen.
inline const QString openFailed = QStringLiteral("Erreur lors de l'ouverture.");
// opendbClick shows this when the chosen path is the one already open, and then opens nothing.
inline const QString alreadyOpen =
    QStringLiteral("Le fichier est déjà ouvert, c'est la base de données en cours.");
// openChosenPath shows this, and closes the file again, when its version tag is neither the
// previous nor the current one.
inline const QString laterVersion =
    QStringLiteral("Cette base de données a été créée avec une version ultérieure.\r\r"
                   "Veuillez utiliser une version plus récente pour l'ouvrir.");
// Passed by Crer1Click as the note, which is shown only when the new file really opened.
inline const QString createdAndOpened =
    QStringLiteral("La base de données a été créée et ouverte.\r\r"
                   "Note: veuillez garder précieusement le fichier de la base de données sur "
                   "laquelle vous travaillez car il "
                   "contient toutes vos données. Veuillez aussi vous souvenir de son chemin.");
// The note of opendbClick, shown after a successful open.
inline const QString opened =
    QStringLiteral("La base de données que vous avez sélectionnée a été ouverte.");
// Crer1Click refuses a name that already exists, so an existing file is never overwritten.
inline const QString fileExists = QStringLiteral("Le fichier existe dèja.");
// Shown just before afterCreatingDatabase runs, only when the created file is the one open.
inline const QString fillInSettings = QStringLiteral(
    "Veuillez remplir les champs avec vos informations dans la boîte qui va s'afficher.");

// A company file that can only be read: it cannot be written, or another program holds it.
inline const QString readOnlyTitleSuffix = QStringLiteral(" (lecture seule)");
// Short marker for a file opened read-only.
inline const QString readOnlyStatus = QStringLiteral("Lecture seule");
// Shown after an open that fell back to reading only without the user choosing it, meaning the
// lock was not held by another program.
inline const QString readOnlyNotice = QStringLiteral(
    "Ce fichier de base de données ne peut pas être modifié : le fichier ou son "
    "dossier est en lecture seule.\r\r"
    "Il est ouvert en lecture seule. Vous pouvez consulter, imprimer, exporter et "
    "sauvegarder vos documents, mais rien ne peut y être ajouté, modifié ou supprimé.");
// Refusal for a command that would write while the file is open read-only.
inline const QString readOnlyRefusal =
    QStringLiteral("La base de données est ouverte en lecture seule : cette opération la "
                   "modifierait et n'est pas possible.\r\r"
                   "Pour modifier vos données, rouvrez la base de données quand son fichier et son "
                   "dossier peuvent être modifiés et qu'aucun autre programme ne l'utilise.");
// okbtnClick shows this after closing the file again, when the schema would need writing to be
// usable.
inline const QString readOnlyCannotUpgrade =
    QStringLiteral("Cette base de données doit être mise à jour avant de pouvoir être utilisée, ce "
                   "qui est impossible en lecture seule. Elle n'a pas été ouverte.\r\r"
                   "Veuillez l'ouvrir quand son fichier et son dossier peuvent être modifiés et "
                   "qu'aucun autre programme ne l'utilise.");
// The question when another program holds the file: who, where and since when, as far
// as its lock tells.
inline const QString lockedOpenedBy =
    QStringLiteral("Ce fichier de base de données est déjà ouvert");
// Each piece begins with a space, so the pieces can be appended after lockedOpenedBy. %1 is the
// user name here and the computer name in lockedOnHost.
inline const QString lockedByUser = QStringLiteral(" par l'utilisateur \"%1\"");
inline const QString lockedByProgram = QStringLiteral(" par un autre programme");
inline const QString lockedOnHost = QStringLiteral(" sur l'ordinateur \"%1\"");
// %1 is the date and %2 the time.
inline const QString lockedSince = QStringLiteral(" depuis le %1 à %2");
// Begins with the full stop that ends the sentence built from the pieces above. %1 is the lock
// file the user may delete.
inline const QString lockedChoice =
    QStringLiteral(".\r\rVoulez-vous l'ouvrir en lecture seule ? Vous pourrez consulter, imprimer, "
                   "exporter et sauvegarder vos documents, mais rien modifier.\r\r"
                   "Si ce programme ne fonctionne plus (par exemple après une panne de l'autre "
                   "ordinateur), fermez Vantrel partout puis supprimez le fichier \"%1\" pour "
                   "libérer la base de données.");

// The titles databaseDialog puts on the open and save dialogs.
inline const QString openDialogTitle = QStringLiteral("Ouvrir une base de données");
inline const QString createDialogTitle = QStringLiteral("Créer une base de données");
// The text before the bar is the description shown; the pattern after it selects the files. Keep
// its extension the same as databaseExtension.
inline const QString databaseFilter = QStringLiteral("Base de données Vantrel (*.vtdb)|*.vtdb");
// Without the dot; the save dialog's default extension.
inline const QString databaseExtension = QStringLiteral("vtdb");

// The command line: its help, its refusals (exit code 2) and the failures of an export
// run from it (exit code 1), written on the terminal with a line feed after each line.
inline const QString usage = QStringLiteral(
    "Utilisation :\n"
    "  vantrel [BASE.vtdb]\n"
    "      ouvre le programme, sur la base de données BASE.vtdb quand elle est donnée (un\n"
    "      chemin ou une adresse « file:// ») ; si Vantrel est déjà ouvert, sa fenêtre\n"
    "      ouvre cette base de données.\n"
    "  vantrel --export-pdf [--devis] BASE.vtdb NUMÉRO SORTIE.pdf\n"
    "      écrit la facture (le devis avec --devis) de numéro NUMÉRO de la base de données\n"
    "      BASE.vtdb dans le fichier PDF SORTIE.pdf, tel que la commande « Exporter » le fait,\n"
    "      sans ouvrir de fenêtre.\n"
    "  vantrel --facturx-xml BASE.vtdb NUMÉRO SORTIE.xml\n"
    "      écrit les données de la facture de numéro NUMÉRO en facture électronique (XML du\n"
    "      Factur-X, profil EN 16931) dans le fichier SORTIE.xml, sans ouvrir de fenêtre.\n"
    "  vantrel --export-facturx BASE.vtdb NUMÉRO SORTIE.pdf\n"
    "      écrit la facture de numéro NUMÉRO en facture électronique Factur-X : le PDF de\n"
    "      la commande « Exporter » avec son XML joint, dans le fichier SORTIE.pdf.\n"
    "\n"
    "Options :\n"
    "  --export-pdf   exporte un document en PDF sans ouvrir de fenêtre\n"
    "  --devis        le document à exporter est un devis (une facture sinon)\n"
    "  --facturx-xml  écrit le XML de facture électronique d'une facture\n"
    "  --export-facturx  exporte une facture en PDF Factur-X (PDF et XML joint)\n"
    "  -h, --help     affiche cette aide\n"
    "\n"
    "Code de sortie : 0 si le fichier a été écrit, 1 si l'exportation a échoué (le fichier\n"
    "existant reste alors tel quel), 2 si les arguments sont incorrects.\n");
inline const QString seeHelp =
    QStringLiteral("Tapez « vantrel --help » pour la liste des options.");
inline const QString unknownOption = QStringLiteral("Option inconnue : « %1 ».");
inline const QString quoteWithoutExport =
    QStringLiteral("L'option « --devis » ne s'emploie qu'avec « --export-pdf ».");
// %1 is the option and %2 what is missing. The phrases below (xmlArgument, databaseArgument,
// numberArgument, pdfArgument) are lower-case and have no full stop, as this message supplies its
// own.
inline const QString missingArguments = QStringLiteral("Il manque des arguments à « %1 » : %2.");
inline const QString xmlArgument = QStringLiteral("le fichier XML à écrire");
// Both slots take option names.
inline const QString twoExports =
    QStringLiteral("Les options « %1 » et « %2 » ne s'emploient pas ensemble.");
inline const QString extraArgument = QStringLiteral("Argument en trop : « %1 ».");
// %1 is the option whose argument is empty.
inline const QString emptyArgument = QStringLiteral("Un argument de « %1 » est vide.");
inline const QString databaseArgument = QStringLiteral("la base de données");
inline const QString numberArgument = QStringLiteral("le numéro du document");
inline const QString pdfArgument = QStringLiteral("le fichier PDF à écrire");

// openGivenFile fills %1 with the path written in the system's native separators.
inline const QString databaseMissing =
    QStringLiteral("Le fichier de base de données « %1 » n'existe pas.");
inline const QString notADatabase =
    QStringLiteral("Le fichier « %1 » n'est pas une base de données Vantrel.");
// Tells the user the file must be opened once in the program to be brought up to date.
inline const QString previousFormat =
    QStringLiteral("La base de données « %1 » a été créée avec la version antérieure : ouvrez-la "
                   "une fois dans Vantrel "
                   "pour la mettre à jour.");
inline const QString laterFormat =
    QStringLiteral("La base de données « %1 » a été créée avec une version ultérieure de Vantrel.");
// %1 is the document number and %2 the database.
inline const QString invoiceMissing = QStringLiteral("La facture n° %1 n'existe pas dans « %2 ».");
inline const QString quoteMissing = QStringLiteral("Le devis n° %1 n'existe pas dans « %2 ».");
// %1 is the reason the export failed.
inline const QString xmlExportFailed =
    QStringLiteral("L'exportation en facture électronique a échoué : %1");
// %1 is the XML file and %2 the reason.
inline const QString xmlNotWritten =
    QStringLiteral("Le fichier XML « %1 » ne peut pas être écrit : %2");
inline const QString exportFailed = QStringLiteral("L'exportation en PDF a échoué : %1");
// %1 is the reason the folder could not be made.
inline const QString scratchNotMade =
    QStringLiteral("Le dossier temporaire des pages n'a pas pu être créé : %1");

// The Factur-X export of the main window: the Edition menu's and the list's item, the
// document toolbar's button, its save dialog, and the ordinary export's offer when an
// invoice set to be exported as Factur-X still lacks data.
inline const QString facturxCommand = QStringLiteral("Exporter en &Factur-X...");
// The toolbar's wording: the menu item's text without its shortcut marker and ellipsis.
inline const QString facturxButton = QStringLiteral("Exporter en Factur-X");
inline const QString facturxTitle = QStringLiteral("Exportation en Factur-X");
// "Envoyer par e-mail...": a new message in the user's mail program, its subject and the
// document's PDF joined to it; the folder the PDF is written into for the mail program,
// and what the user is told when no mail program took the message.
inline const QString sendPdfCommand = QStringLiteral("&Envoyer par e-mail...");
// The subject of the new message; %1 is filled by the caller.
inline const QString invoiceSubject = QStringLiteral("Facture %1");
inline const QString quoteSubject = QStringLiteral("Devis %1");
// Ends in six X, the form of template Qt's temporary-folder classes replace with random
// characters.
inline const QString sendFolderTemplate = QStringLiteral("vantrel-envoi-XXXXXX");
inline const QString sendFolderNotMade =
    QStringLiteral("Le dossier temporaire du document à envoyer n'a pas pu être créé dans « %1 ».");
// %1 is the path of the PDF left on disk, so the user can attach it by hand.
inline const QString noMailProgram = QStringLiteral(
    "Aucun programme de messagerie n'a pu être ouvert : la commande xdg-email est absente ou "
    "aucun programme de messagerie n'est configuré sur cet ordinateur.\r\r"
    "Le document a été enregistré au format PDF ici :\r%1\r\r"
    "Vous pouvez le joindre vous-même à un message.");
// %1 is the message that says what data is missing; the question follows after a blank line.
inline const QString plainPdfOffer =
    QStringLiteral("%1\r\rVoulez-vous l'exporter en PDF ordinaire, sans ses données de facture "
                   "électronique ?");

} // namespace vantrel::app::messages
