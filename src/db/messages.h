/*
 * French texts shown to the user by the database dialogs and the file upgrade. They cover the
 * notice before an older file is upgraded, the upgrade's progress and cancellation texts, and the
 * note asking the user to keep the file and remember its path. They also hold the labels and
 * warnings of the remembered-paths and current-path dialogs.
 */
#pragma once

#include <QString>

namespace vantrel::db::messages {

// It tells the user the file is about to be updated for the new features and asks them not to open
// it with the earlier version afterwards; two carriage returns split its two sentences.
inline const QString upgradeNotice = QStringLiteral(
    "Vantrel va procéder à la mise à jour de votre base de données créée avec la version "
    "antérieure pour pouvoir utiliser les nouvelles fonctionnalités de cette version.\r\r"
    "Veuillez ne pas utiliser l'ancienne version pour ouvrir cette base de données.");

// The progress of the upgrade, and its end when the user stopped it.
inline const QString upgradeTitle = QStringLiteral("Mise à jour de la base de données");
inline const QString upgradeProgress =
    QStringLiteral("Mise à jour des factures et des devis en cours...");
inline const QString upgradeCancelled =
    QStringLiteral("La mise à jour de la base de données a été annulée. Le fichier n'a pas été "
                   "modifié ; il sera mis à jour à sa prochaine ouverture.");

// The same note appears in both the current-path dialog and the open dialog.
inline const QString keepFileNote =
    QStringLiteral("Veuillez garder précieusement le fichier de base de données sur laquelle vous "
                   "travaillez car il contient "
                   "toutes vos données. Veuillez aussi vous souvenir de son chemin.");

// The remembered-paths dialog.
inline const QString openTitle = QStringLiteral("Ouvrir une base de données");
inline const QString rememberedLabel = QStringLiteral("Chemins de bases de données mémorisés :");
inline const QString boldNote =
    QStringLiteral("(S'il y a une base ouverte actuellement, elle est marquée en gras.)");
inline const QString fileColumn = QStringLiteral("Nom du fichier");
inline const QString folderColumn = QStringLiteral("Chemin");
// In Qt an ampersand before a letter makes that letter the button's Alt shortcut.
inline const QString openOtherButton = QStringLiteral("&Ouvrir un autre fichier");
inline const QString openButton = QStringLiteral("&Ouvrir");
inline const QString cancelButton = QStringLiteral("&Annuler");
inline const QString selectAFile =
    QStringLiteral("Veuillez sélectionner un fichier de base de données");
inline const QString fileNotThere = QStringLiteral("Ce fichier n'existe pas dans cet emplacement.");

// The open-database path dialog.
inline const QString currentTitle = QStringLiteral("Chemin de la base ouverte");
inline const QString currentLabel = QStringLiteral("Chemin de la base en cours :");
inline const QString closeButton = QStringLiteral("Fermer");

} // namespace vantrel::db::messages
