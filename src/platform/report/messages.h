/*
 * French error texts of the report engine, filled in with QString::arg(). Some are whole messages
 * naming a template, file or printer. Others are reasons that report.cpp and replacing_file.cpp
 * pass as the %2 of templateDamaged, templateUnreadable, pageFileUnreadable or pdfUnwritable,
 * after filling in their own limit or name.
 */
#pragma once

#include <QString>

// Texts of the report engine's errors; %1 is the file, %2 the element or the reason.
namespace vantrel::report::messages {

// Takes the path only; ReportProject::load throws it before trying to read.
inline const QString templateMissing =
    QStringLiteral("Le modèle d'impression « %1 » est introuvable.");
inline const QString templateUnreadable =
    QStringLiteral("Le modèle d'impression « %1 » ne peut pas être lu : %2");
inline const QString templateDamaged =
    QStringLiteral("Le modèle d'impression « %1 » n'est pas un modèle valide : %2");
// %2 is the name passed to select().
inline const QString reportMissing =
    QStringLiteral("Le modèle d'impression « %1 » ne contient pas le rapport « %2 ».");
// %2 is the full "report.page" name given to findPage().
inline const QString pageMissing =
    QStringLiteral("Le modèle d'impression « %1 » ne contient pas la page « %2 ».");
inline const QString elementMissing =
    QStringLiteral("Le modèle d'impression « %1 » ne contient pas l'élément « %2 ».");
// %3 is the expected kind as kindName() spells it, such as "memo".
inline const QString elementWrongKind = QStringLiteral(
    "Dans le modèle d'impression « %1 », l'élément « %2 » n'est pas du type attendu (%3).");
inline const QString pageFileUnwritable =
    QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2");
inline const QString pageFileUnreadable =
    QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2");
inline const QString pdfUnwritable =
    QStringLiteral("Le fichier PDF « %1 » ne peut pas être écrit : %2");
inline const QString printerUnusable =
    QStringLiteral("L'imprimante « %1 » ne peut pas imprimer le document.");

// Reasons given after pdfUnwritable when the file in place cannot be replaced.
inline const QString targetIsFolder = QStringLiteral("c'est un dossier");
// ReplacingFile::open() resolves a link first, then uses this when the existing target is not
// writable.
inline const QString targetReadOnly = QStringLiteral("le fichier existant est en lecture seule");

// A filling that would go past the limits of a report.
inline const QString tooManyPages =
    QStringLiteral("Le document dépasserait %1 pages : il ne peut pas être mis en page.");
// Report::create() throws this when the names in use reach the limit.
inline const QString tooManyElements =
    QStringLiteral("Le document dépasserait %1 éléments : il ne peut pas être mis en page.");

// Reasons given after templateDamaged, templateUnreadable and pageFileUnreadable.
inline const QString fileTooLarge = QStringLiteral("le fichier dépasse %1 octets");
// Counts are checked before any element is built.
inline const QString tooManyReportsInFile = QStringLiteral("plus de %1 rapports");
inline const QString tooManyPagesInFile = QStringLiteral("le rapport « %1 » a plus de %2 pages");
inline const QString tooManyElementsInFile = QStringLiteral("plus de %1 éléments");
// %1 is the key with its prefix, such as "font.size" or "paper.width". %3 and %4 are the bounds,
// written with six significant digits.
inline const QString valueOutOfRange =
    QStringLiteral("la valeur « %1 » de l'élément « %2 » n'est pas un nombre de %3 à %4");
inline const QString reportValueOutOfRange =
    QStringLiteral("la valeur « %1 » du rapport « %2 » n'est pas un nombre de %3 à %4");
inline const QString wrongType =
    QStringLiteral("la valeur « %1 » de l'élément « %2 » n'est pas du type attendu");
inline const QString reportWrongType =
    QStringLiteral("la valeur « %1 » du rapport « %2 » n'est pas du type attendu");
// %1 is the element name and %2 the limit.
inline const QString textTooLong =
    QStringLiteral("le texte de l'élément « %1 » dépasse %2 caractères");
// Checked from the PNG header, before the picture is decoded.
inline const QString imageTooLarge =
    QStringLiteral("l'image de l'élément « %1 » dépasse %2 pixels");

} // namespace vantrel::report::messages
