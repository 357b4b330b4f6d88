#pragma once

#include <QString>
#include <optional>

namespace vantrel {

// The words the legal tables store for their choices. A reader that meets any other
// text (a damaged value, a word of a later version) takes the field's default.

// What an invoice sells: goods, services, or both.
enum class OperationNature { Goods, Services, Both };
QString natureWord(OperationNature nature); // "Biens", "Services", "Biens et services"
std::optional<OperationNature> readNature(const QString& stored);

// Normal VAT, or the small businesses' exemption of art. 293 B du CGI.
enum class VatRegime { Normal, Franchise };
QString regimeWord(VatRegime regime); // "Normal", "Franchise"
std::optional<VatRegime> readRegime(const QString& stored);

// A customer that is a business or a private person.
enum class PartyKind { Business, Private };
QString kindWord(PartyKind kind); // "Entreprise", "Particulier"
std::optional<PartyKind> readKind(const QString& stored);

// Schemes of an electronic address: a SIREN, or an e-mail address.
inline const QString sirenScheme = QStringLiteral("0225");
inline const QString emailScheme = QStringLiteral("EM");

} // namespace vantrel
