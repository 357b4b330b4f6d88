/*
 * Holds the program's French message texts as shared constants. The conversion errors carry %s and
 * are filled by withText. The failures texts are the opening sentences of an engine error box. The
 * identifier and date checks carry %1 and %2, which withText leaves untouched because it replaces
 * only %s.
 */
#pragma once

#include <QString>

// Texts of the conversion errors, with %s standing for the text that failed.
namespace vantrel::messages {

inline const QString notAnInteger = QStringLiteral("''%s'' n'est pas une valeur entière valide");
inline const QString notAFloat =
    QStringLiteral("'%s' n'est pas une valeur en virgule flottante correcte");
inline const QString notADate = QStringLiteral("'%s' n'est pas une date correcte");

// The message with the failed text in the place of %s.
inline QString withText(const QString& message, const QString& text) {
    // The copy is changed, not the shared constant, and every %s in it is replaced:
    // withText(notAFloat, "abc") gives "'abc' n'est pas une valeur en virgule flottante correcte".
    return QString(message).replace(QStringLiteral("%s"), text);
}

// The sentences that lead the box of an engine's error, by its kind; the engine's own
// text follows on the next line.
namespace failures {
// Each failures text is a whole sentence ending in a full stop, since the engine's own message
// follows on the next line.
inline const QString database = QStringLiteral("La base de données a refusé l'opération.");
inline const QString locked =
    QStringLiteral("Le fichier de base de données est verrouillé par un autre programme. Veuillez "
                   "réessayer dans un instant.");
inline const QString diskFull =
    QStringLiteral("Le disque est plein : les données n'ont pas pu être écrites.");
inline const QString readOnly = QStringLiteral(
    "Le fichier est en lecture seule : les modifications ne peuvent pas y être écrites.");
inline const QString cannotOpen = QStringLiteral("Le fichier ne peut pas être ouvert.");
inline const QString notADatabase = QStringLiteral("Ce fichier n'est pas une base de données.");
inline const QString damaged = QStringLiteral("Le fichier de base de données est endommagé.");
inline const QString missingTable = QStringLiteral("Une table manque dans la base de données.");
inline const QString missingColumn =
    QStringLiteral("Une colonne manque dans une table de la base de données.");
// From archive on, the sentences concern zip archives and plain files rather than the database.
inline const QString archive = QStringLiteral("L'archive n'a pas pu être traitée.");
inline const QString notAZip = QStringLiteral("Ce fichier n'est pas une archive zip.");
inline const QString damagedArchive =
    QStringLiteral("L'archive est endommagée : son contenu ne peut pas être relu.");
inline const QString encrypted = QStringLiteral(
    "L'archive contient un fichier protégé par un mot de passe, qui ne peut pas être lu.");
inline const QString cannotRead = QStringLiteral("Le fichier ne peut pas être lu.");
inline const QString cannotWrite = QStringLiteral("Le fichier ne peut pas être écrit.");
inline const QString temporaryFile = QStringLiteral("Le fichier temporaire ne peut pas être créé.");
inline const QString fileExists = QStringLiteral("Le fichier existe déjà.");
} // namespace failures

} // namespace vantrel::messages

// Texts of the identifier checks, with %1 standing for the field's owner ("du client",
// "de l'entreprise") and, where there is one, %2 for the related identifier.
namespace vantrel::messages {

// These owner phrases fill %1 of the texts below, giving for example "Le SIREN du client doit
// compter 9 chiffres.".
inline const QString ofCompany = QStringLiteral("de l'entreprise");
inline const QString ofCustomer = QStringLiteral("du client");

// Length, digits and check key each have their own message, and each takes only %1.
inline const QString sirenLength = QStringLiteral("Le SIREN %1 doit compter 9 chiffres.");
inline const QString sirenDigits = QStringLiteral("Le SIREN %1 ne doit contenir que des chiffres.");
inline const QString sirenKey = QStringLiteral(
    "Le SIREN %1 n'est pas valide : sa clé de contrôle (le dernier chiffre) est fausse.");

inline const QString siretLength = QStringLiteral("Le SIRET %1 doit compter 14 chiffres.");
inline const QString siretDigits = QStringLiteral("Le SIRET %1 ne doit contenir que des chiffres.");
inline const QString siretKey = QStringLiteral(
    "Le SIRET %1 n'est pas valide : sa clé de contrôle (le dernier chiffre) est fausse.");
// This text takes two arguments: %1 the owner, and %2 the SIREN the SIRET must begin with.
inline const QString siretSiren = QStringLiteral("Le SIRET %1 doit commencer par son SIREN (%2).");

// This is the general EU shape; the three vatFrench texts that follow cover a number starting with
// FR: its shape, its key against the SIREN, and the SIREN it contains.
inline const QString vatShape = QStringLiteral(
    "Le numéro de TVA intracommunautaire %1 doit commencer par le code d'un pays de l'Union "
    "européenne (FR, BE, DE...) suivi de 2 à 13 chiffres ou lettres.");
inline const QString vatFrenchShape = QStringLiteral(
    "Le numéro de TVA intracommunautaire %1 doit s'écrire FR, une clé de 2 chiffres, puis les "
    "9 chiffres du SIREN.");
inline const QString vatFrenchKey = QStringLiteral(
    "Le numéro de TVA intracommunautaire %1 n'est pas valide : sa clé ne correspond pas au "
    "SIREN qu'il contient.");
inline const QString vatFrenchSiren = QStringLiteral(
    "Le numéro de TVA intracommunautaire %1 n'est pas valide : le SIREN qu'il contient est "
    "faux.");
// Like siretSiren, this text takes the expected SIREN as %2.
inline const QString vatSiren =
    QStringLiteral("Le numéro de TVA intracommunautaire %1 doit contenir son SIREN (%2).");

inline const QString countryCode = QStringLiteral(
    "Le pays %1 doit être un code de pays à 2 lettres (ISO 3166), par exemple FR pour la "
    "France.");

inline const QString ibanShape = QStringLiteral(
    "L'IBAN %1 doit commencer par le code du pays (2 lettres) et une clé de 2 chiffres, suivis "
    "de chiffres ou de lettres.");
// Here %2 is the character count that the IBAN's country requires.
inline const QString ibanLength =
    QStringLiteral("L'IBAN %1 doit compter %2 caractères pour ce pays.");
inline const QString ibanKey =
    QStringLiteral("L'IBAN %1 n'est pas valide : sa clé de contrôle est fausse.");

inline const QString bicShape = QStringLiteral(
    "Le BIC %1 doit compter 8 ou 11 caractères : 4 lettres pour la banque, le code du pays, "
    "puis 2 ou 5 chiffres ou lettres.");

// %1: the field, e.g. "La date d'échéance".
inline const QString dateShape = QStringLiteral("%1 doit être une date valide écrite jj/mm/aaaa.");
// These field names fill dateShape's %1 and begin with a capital because they open the sentence:
// "La date d'échéance doit être une date valide écrite jj/mm/aaaa.".
inline const QString dueDateField = QStringLiteral("La date d'échéance");
inline const QString deliveryDateField = QStringLiteral("La date de livraison ou de prestation");

} // namespace vantrel::messages
