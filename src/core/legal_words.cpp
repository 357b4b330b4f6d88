/*
 * Maps three enums to their stored French words and back. Each enumerator's value is its index in
 * the matching word array, so the order of each array must follow its enum. Reading trims the text
 * and compares exactly, and an unknown word gives nullopt.
 */
#include "core/legal_words.h"

namespace vantrel {
namespace {

template <typename Enum, size_t N>
std::optional<Enum> readWord(const QString& stored, const QString (&words)[N]) {
    for (size_t i = 0; i < N; ++i) {
        // The comparison keeps case, so "normal" gives nullopt rather than Normal.
        if (stored.trimmed() == words[i])
            return Enum(i);
    }
    return std::nullopt;
}

const QString natureWords[] = {QStringLiteral("Biens"), QStringLiteral("Services"),
                               QStringLiteral("Biens et services")};
const QString regimeWords[] = {QStringLiteral("Normal"), QStringLiteral("Franchise")};
const QString kindWords[] = {QStringLiteral("Entreprise"), QStringLiteral("Particulier")};

} // namespace

QString natureWord(OperationNature nature) {
    return natureWords[int(nature)];
}
std::optional<OperationNature> readNature(const QString& stored) {
    return readWord<OperationNature>(stored, natureWords);
}

QString regimeWord(VatRegime regime) {
    return regimeWords[int(regime)];
}
std::optional<VatRegime> readRegime(const QString& stored) {
    return readWord<VatRegime>(stored, regimeWords);
}

QString kindWord(PartyKind kind) {
    return kindWords[int(kind)];
}
std::optional<PartyKind> readKind(const QString& stored) {
    return readWord<PartyKind>(stored, kindWords);
}

} // namespace vantrel
