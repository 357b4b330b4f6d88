#include "output/legal_blocks.h"

#include "catalogue/customer_identity.h"
#include "core/date_text.h"
#include "documents/invoice_legal.h"
#include "output/messages.h"

#include <QRegularExpression>

namespace vantrel::output {

namespace {

const char* const legalElements[] = {"hduedate",     "duedate", "hdeliverydate",
                                     "deliverydate", "nature",  "buyerref",
                                     "fsellerlegal", "custids", "mentions"};

void setText(report::Page& page, const char* name, const QString& text) {
    if (report::Element* e = page.find(QLatin1String(name)))
        e->text = text;
}

QString natureText(OperationNature nature) {
    switch (nature) {
    case OperationNature::Goods:
        return messages::natureGoods;
    case OperationNature::Services:
        return messages::natureServices;
    case OperationNature::Both:
        return messages::natureBoth;
    }
    return {};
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

// A capital typed as a bare number is in euros.
QString capitalText(const QString& capital) {
    static const QRegularExpression bareNumber(QStringLiteral("^[0-9 .,\u00a0\u202f]+$"));
    const QString trimmed = capital.trimmed();
    return bareNumber.match(trimmed).hasMatch() ? trimmed + QStringLiteral(" €") : trimmed;
}

// The register mention names the court or the chamber ("RCS Lyon", "RM 69"); the
// number registered there is the SIREN, unless the mention already carries one.
QString registration(const QString& mention, const QString& siren) {
    static const QRegularExpression digits(QStringLiteral("\\d{3}"));
    QString trimmed = mention.trimmed();
    if (trimmed.isEmpty() || siren.trimmed().isEmpty() || digits.match(trimmed).hasMatch())
        return trimmed;
    return trimmed + QLatin1Char(' ') + sirenText(siren.trimmed());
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
    setText(page, "hdeliverydate", blocks.deliveryCaption);
    setText(page, "deliverydate", blocks.deliveryDate);
    setText(page, "nature", blocks.nature);
    setText(page, "buyerref", blocks.buyerReference);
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
    if (facts.invoice) {
        // A delivery on the day of the invoice goes without saying.
        const QString delivery = canonicalDateText(facts.deliveryDate);
        if (!delivery.isEmpty() && delivery != canonicalDateText(facts.invoiceDate)) {
            blocks.deliveryCaption = messages::deliveryDateCaption;
            blocks.deliveryDate = delivery;
        }
        if (facts.nature)
            blocks.nature = messages::natureCaption + natureText(*facts.nature);
        if (!facts.buyerReference.trimmed().isEmpty())
            blocks.buyerReference =
                messages::buyerReferenceCaption + facts.buyerReference.trimmed();
    }

    QString seller = facts.legalForm.trimmed();
    if (!facts.capital.trimmed().isEmpty())
        seller = joined({seller, messages::capitalCaption + capitalText(facts.capital)},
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

LegalBlocks legalBlocks(db::Connection& dqd, DocumentKind kind, const QStringList& document,
                        const settings::CompanyLegal& company) {
    const QString customer = document.value(0);
    const QString date = document.value(2);
    const QString number = document.value(3);

    LegalFacts facts;
    facts.invoice = kind == DocumentKind::Invoice;
    facts.legalForm = company.legalForm;
    facts.capital = company.capital;
    facts.registration = registration(company.registerMention, company.siren);
    facts.franchise = company.vatRegime == VatRegime::Franchise;
    facts.penalties = company.penaltyText;
    facts.indemnity = company.indemnityText;
    facts.discount = company.discountText;
    facts.insurance = company.insuranceText;

    // An invoice prints the identifiers it was saved with (or, saved before it kept
    // them, those of its customer); a quote those of its customer as they are now.
    std::optional<catalogue::CustomerIdentity> buyer;
    if (facts.invoice) {
        const documents::InvoiceLegal legal =
            documents::resolveInvoiceLegal(dqd, number, date, customer, company);
        facts.dueDate = legal.terms.dueDate;
        facts.invoiceDate = date;
        facts.deliveryDate = legal.terms.deliveryDate;
        facts.nature = legal.terms.nature;
        facts.buyerReference = legal.terms.buyerReference;
        buyer = legal.buyer;
    } else {
        buyer = catalogue::customerIdentityByName(dqd, customer);
    }
    // A private person has no SIREN or VAT number to print.
    if (buyer && buyer->kind == PartyKind::Business) {
        facts.buyerSiren = buyer->siren;
        facts.buyerVatNumber = buyer->vatNumber;
    }
    return composeLegalBlocks(facts);
}

} // namespace vantrel::output
