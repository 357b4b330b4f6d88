#include "output/legal_blocks.h"

#include "output/messages.h"

namespace vantrel::output {

namespace {

const char* const legalElements[] = {"hduedate", "duedate", "fsellerlegal", "custids", "mentions"};

void setText(report::Page& page, const char* name, const QString& text) {
    if (report::Element* e = page.find(QLatin1String(name)))
        e->text = text;
}

// Nine digits read in three groups, as a SIREN is usually printed; anything else as
// stored.
QString sirenText(const QString& siren) {
    if (siren.size() != 9)
        return siren;
    return siren.left(3) + QLatin1Char(' ') + siren.mid(3, 3) + QLatin1Char(' ') + siren.mid(6);
}

QString joined(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(separator);
}

} // namespace

bool hasLegalBlocks(const report::Page& page) {
    for (const char* name : legalElements)
        if (page.find(QLatin1String(name)))
            return true;
    return false;
}

void fillLegalBlocks(report::Page& page, const LegalBlocks& blocks) {
    setText(page, "hduedate", blocks.dueDateCaption);
    setText(page, "duedate", blocks.dueDate);
    setText(page, "fsellerlegal", blocks.sellerLegal);
    setText(page, "custids", blocks.buyerIdentifiers);
    setText(page, "mentions", blocks.mentions);
}

LegalBlocks composeLegalBlocks(const LegalFacts& facts) {
    LegalBlocks blocks;
    if (facts.invoice && !facts.dueDate.trimmed().isEmpty()) {
        blocks.dueDateCaption = messages::dueDateCaption;
        blocks.dueDate = facts.dueDate;
    }

    QString seller = facts.legalForm.trimmed();
    if (!facts.capital.trimmed().isEmpty())
        seller = joined({seller, messages::capitalCaption + facts.capital.trimmed()},
                        QStringLiteral(" "));
    blocks.sellerLegal = joined({seller, facts.registration}, messages::blockSeparator);

    blocks.buyerIdentifiers =
        joined({facts.buyerSiren.trimmed().isEmpty()
                    ? QString()
                    : messages::sirenCaption + sirenText(facts.buyerSiren.trimmed()),
                facts.buyerVatNumber.trimmed().isEmpty()
                    ? QString()
                    : messages::vatNumberCaption + facts.buyerVatNumber.trimmed()},
               messages::blockSeparator);

    QStringList mentions;
    // The payment terms bind only an invoice; the VAT regime and the insurance hold for
    // a quote as well.
    if (facts.invoice)
        mentions << facts.penalties << facts.indemnity << facts.discount;
    if (facts.franchise)
        mentions << messages::franchiseMention;
    mentions << facts.insurance;
    blocks.mentions = joined(mentions, QStringLiteral("\r\n"));
    return blocks;
}

} // namespace vantrel::output
