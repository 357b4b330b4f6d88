/*
 * Writes an invoice as Cross Industry Invoice XML for Factur-X. facturxXml refuses, with French
 * messages, invoices that missingData rejects and currencies other than the euro, then lets a
 * Writer stream the document. The Writer emits the context, the header, each line, then the header
 * agreement, delivery and settlement, in that fixed order; its small helpers put elements into the
 * ram namespace, and each start() must be matched by one end(). Amounts come from vatBreakdown and
 * are written with a decimal point.
 */
#include "einvoicing/facturx_xml.h"

#include "core/date_text.h"
#include "core/money.h"
#include "core/numbers.h"
#include "core/vat_breakdown.h"
#include "einvoicing/currency_code.h"
#include "einvoicing/messages.h"

#include <QXmlStreamWriter>

namespace vantrel::einvoicing {

namespace {

// Namespaces declared on the root: rsm for the envelope, ram for most elements, udt for date
// strings; qdt is declared but nothing below writes into it.
const QString rsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString ram = QStringLiteral(
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString udt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString qdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// A number with a decimal point, as the XML wants it.
QString decimal(long double value, int decimals) {
    // Any comma in formatFixed's text becomes a point.
    return formatFixed(value, decimals).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString amount(long double value) {
    return decimal(value, 2);
}

// Quantities and prices keep up to four decimals, without trailing zeros beyond
// `atLeast` decimals.
QString trimmedDecimal(long double value, int atLeast = 0) {
    // Example: 12.5 with atLeast 2 gives "12.5000", shortest = 7 - 4 + 2 = 5, so the zeros are
    // chopped to "12.50"; 3 with atLeast 0 chops "3.0000" to "3.", then the dot goes, giving "3".
    QString text = decimal(value, 4);
    const qsizetype shortest = text.size() - 4 + atLeast;
    while (text.size() > shortest && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Only spaces are removed; other separators stay.
QString compact(const QString& identifier) {
    QString text = identifier;
    text.remove(QLatin1Char(' '));
    return text;
}

// The exemption reason is filled only for the franchise category.
struct TaxCategory {
    QString code;
    QString exemptionReason;
};

// How the French platforms treat the invoice: between businesses in France, with a
// business abroad, or with a private person.
QString buyerTreatment(const catalogue::CustomerIdentity& buyer) {
    if (buyer.kind == PartyKind::Private)
        return QStringLiteral("B2C");
    return isFrench(buyer) ? QStringLiteral("B2B") : QStringLiteral("B2BINT");
}

// Keeps references into the invoice, so it must not outlive it; its stream writer appends to the
// caller's QByteArray.
class Writer {
public:
    Writer(const FacturxInvoice& invoice, const QString& currency, QByteArray* out)
        : invoice_(invoice), legal_(invoice.legal), currency_(currency), xml_(out) {}

    void write() {
        // The breakdown is computed before any output, so an Error from it leaves the buffer
        // untouched.
        const VatBreakdown amounts = vatBreakdown(invoice_.document.items);
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeNamespace(rsm, QStringLiteral("rsm"));
        xml_.writeNamespace(qdt, QStringLiteral("qdt"));
        xml_.writeNamespace(ram, QStringLiteral("ram"));
        xml_.writeNamespace(udt, QStringLiteral("udt"));
        xml_.writeStartElement(rsm, QStringLiteral("CrossIndustryInvoice"));
        context();
        header();
        xml_.writeStartElement(rsm, QStringLiteral("SupplyChainTradeTransaction"));
        // Line identifiers count from 1 in the order of the document's lines.
        int lineId = 0;
        for (const LineItem& item : invoice_.document.items)
            line(item, ++lineId);
        agreement();
        delivery();
        settlement(amounts);
        // Closes the transaction, then the root element.
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void text(const QString& name, const QString& value) {
        xml_.writeTextElement(ram, name, value);
    }
    void start(const QString& name) { xml_.writeStartElement(ram, name); }
    void end() { xml_.writeEndElement(); }
    void withScheme(const QString& name, const QString& scheme, const QString& value) {
        start(name);
        xml_.writeAttribute(QStringLiteral("schemeID"), scheme);
        xml_.writeCharacters(value);
        end();
    }
    void date(const QString& name, const QDate& day) {
        start(name);
        xml_.writeStartElement(udt, QStringLiteral("DateTimeString"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        xml_.writeCharacters(day.toString(QStringLiteral("yyyyMMdd")));
        xml_.writeEndElement();
        end();
    }
    // Blank notes are skipped entirely, so none of the legal texts is required.
    void note(const QString& content, const QString& subject) {
        if (content.trimmed().isEmpty())
            return;
        start(QStringLiteral("IncludedNote"));
        text(QStringLiteral("Content"), content.trimmed());
        text(QStringLiteral("SubjectCode"), subject);
        end();
    }

    // Both falls through to M1, as would any value the switch does not list.
    QString billingMode() const {
        switch (invoice_.invoiceLegal.terms.nature) {
        case OperationNature::Goods:
            return QStringLiteral("B1");
        case OperationNature::Services:
            return QStringLiteral("S1");
        case OperationNature::Both:
            break;
        }
        return QStringLiteral("M1");
    }

    // Under the franchise every rate, zero or not, is exempt with the franchise reason; otherwise
    // zero is Z and any other rate S.
    TaxCategory category(long double rate) const {
        if (legal_.vatRegime == VatRegime::Franchise)
            return {QStringLiteral("E"), messages::franchiseReason};
        if (rate == 0)
            return {QStringLiteral("Z"), {}};
        return {QStringLiteral("S"), {}};
    }

    void context() {
        xml_.writeStartElement(rsm, QStringLiteral("ExchangedDocumentContext"));
        start(QStringLiteral("BusinessProcessSpecifiedDocumentContextParameter"));
        text(QStringLiteral("ID"), billingMode());
        end();
        start(QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
        text(QStringLiteral("ID"), QStringLiteral("urn:cen.eu:en16931:2017"));
        end();
        xml_.writeEndElement();
    }

    void header() {
        const documents::Document& document = invoice_.document;
        xml_.writeStartElement(rsm, QStringLiteral("ExchangedDocument"));
        text(QStringLiteral("ID"), document.num.trimmed());
        text(QStringLiteral("TypeCode"), QStringLiteral("380"));
        // Safe to dereference only because facturxXml first refuses invoices whose date
        // missingData finds unreadable.
        date(QStringLiteral("IssueDateTime"), *readableDate(document.date));
        // The first note states the buyer treatment computed from the buyer's identifiers.
        note(buyerTreatment(buyerIdentity(invoice_)), QStringLiteral("BAR"));
        note(legal_.indemnityText, QStringLiteral("PMT"));
        note(legal_.penaltyText, QStringLiteral("PMD"));
        note(legal_.discountText, QStringLiteral("AAB"));
        xml_.writeEndElement();
    }

    void line(const LineItem& item, int lineId) {
        start(QStringLiteral("IncludedSupplyChainTradeLineItem"));
        start(QStringLiteral("AssociatedDocumentLineDocument"));
        text(QStringLiteral("LineID"), QString::number(lineId));
        end();
        start(QStringLiteral("SpecifiedTradeProduct"));
        if (!item.code.trimmed().isEmpty())
            text(QStringLiteral("SellerAssignedID"), item.code.trimmed());
        // The name falls back from the description to the code, then to a fixed text, so it is
        // never empty.
        QString name = item.description.trimmed();
        if (name.isEmpty())
            name = item.code.trimmed().isEmpty() ? messages::itemWithoutName : item.code.trimmed();
        text(QStringLiteral("Name"), name);
        end();
        start(QStringLiteral("SpecifiedLineTradeAgreement"));
        start(QStringLiteral("NetPriceProductTradePrice"));
        // Prices keep at least two decimals, quantities below none.
        text(QStringLiteral("ChargeAmount"), trimmedDecimal(moneyValue(item.unitPrice), 2));
        end();
        end();
        start(QStringLiteral("SpecifiedLineTradeDelivery"));
        start(QStringLiteral("BilledQuantity"));
        xml_.writeAttribute(QStringLiteral("unitCode"), QStringLiteral("C62"));
        xml_.writeCharacters(trimmedDecimal(toFloat(item.quantity)));
        end();
        end();
        start(QStringLiteral("SpecifiedLineTradeSettlement"));
        const long double rate = toFloat(item.rate);
        const TaxCategory tax = category(rate);
        start(QStringLiteral("ApplicableTradeTax"));
        text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        text(QStringLiteral("CategoryCode"), tax.code);
        text(QStringLiteral("RateApplicablePercent"), amount(rate));
        end();
        start(QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        text(QStringLiteral("LineTotalAmount"), amount(lineNet2(item)));
        end();
        end();
        end();
    }

    void address(const QString& lines, const QString& postcode, const QString& city,
                 const QString& country) {
        // LineOne is always written, empty when no street line exists; a third and further lines
        // are joined, so lines a, b, c, d give LineThree "c, d".
        const QStringList street = streetLines(lines);
        start(QStringLiteral("PostalTradeAddress"));
        text(QStringLiteral("PostcodeCode"), postcode.trimmed());
        text(QStringLiteral("LineOne"), street.value(0));
        if (street.size() > 1)
            text(QStringLiteral("LineTwo"), street.value(1));
        if (street.size() > 2)
            text(QStringLiteral("LineThree"), street.mid(2).join(QStringLiteral(", ")));
        text(QStringLiteral("CityName"), city.trimmed());
        // A blank country is written as FR, the same default isFrench assumes.
        text(QStringLiteral("CountryID"),
             country.trimmed().isEmpty() ? QStringLiteral("FR") : country.trimmed());
        end();
    }

    void agreement() {
        const documents::Document& document = invoice_.document;
        const settings::CompanySettings& company = invoice_.company;
        start(QStringLiteral("ApplicableHeaderTradeAgreement"));
        // The buyer reference is written only when non-blank.
        if (!invoice_.invoiceLegal.terms.buyerReference.trimmed().isEmpty())
            text(QStringLiteral("BuyerReference"),
                 invoice_.invoiceLegal.terms.buyerReference.trimmed());

        start(QStringLiteral("SellerTradeParty"));
        text(QStringLiteral("Name"), company.businessName.trimmed());
        start(QStringLiteral("SpecifiedLegalOrganization"));
        withScheme(QStringLiteral("ID"), QStringLiteral("0002"), compact(legal_.siren));
        end();
        address(company.address, legal_.postcode, legal_.city, legal_.country);
        start(QStringLiteral("URIUniversalCommunication"));
        withScheme(QStringLiteral("URIID"), legal_.electronicScheme,
                   legal_.electronicAddress.trimmed());
        end();
        // A seller under the franchise often has no VAT number; its SIREN is then its
        // tax registration, which an exempt invoice must name.
        start(QStringLiteral("SpecifiedTaxRegistration"));
        if (!company.tvaIntra.trimmed().isEmpty())
            withScheme(QStringLiteral("ID"), QStringLiteral("VA"), compact(company.tvaIntra));
        else
            withScheme(QStringLiteral("ID"), QStringLiteral("FC"), compact(legal_.siren));
        end();
        end();

        const catalogue::CustomerIdentity buyer = buyerIdentity(invoice_);
        start(QStringLiteral("BuyerTradeParty"));
        // The buyer's name is the one typed on the invoice, not one from the customer record.
        text(QStringLiteral("Name"), document.customer.trimmed());
        // A business buyer's SIREN goes out whenever present, even abroad, although it is required
        // only in France.
        if (buyer.kind == PartyKind::Business && !buyer.siren.trimmed().isEmpty()) {
            start(QStringLiteral("SpecifiedLegalOrganization"));
            withScheme(QStringLiteral("ID"), QStringLiteral("0002"), compact(buyer.siren));
            end();
        }
        address(document.address, buyer.postcode, buyer.city, buyer.country);
        start(QStringLiteral("URIUniversalCommunication"));
        withScheme(QStringLiteral("URIID"), buyer.electronicScheme,
                   buyer.electronicAddress.trimmed());
        end();
        // The buyer's VAT number is written only when present.
        if (!buyer.vatNumber.trimmed().isEmpty()) {
            start(QStringLiteral("SpecifiedTaxRegistration"));
            withScheme(QStringLiteral("ID"), QStringLiteral("VA"), compact(buyer.vatNumber));
            end();
        }
        end();
        end();
    }

    void delivery() {
        start(QStringLiteral("ApplicableHeaderTradeDelivery"));
        // Without a date of its own, the delivery or service took place on the invoice date.
        const std::optional<QDate> delivered =
            readableDate(invoice_.invoiceLegal.terms.deliveryDate);
        start(QStringLiteral("ActualDeliverySupplyChainEvent"));
        // Falls back on the invoice date, which missingData guarantees readable.
        date(QStringLiteral("OccurrenceDateTime"),
             delivered ? *delivered : *readableDate(invoice_.document.date));
        end();
        end();
    }

    void settlement(const VatBreakdown& amounts) {
        start(QStringLiteral("ApplicableHeaderTradeSettlement"));
        text(QStringLiteral("InvoiceCurrencyCode"), currency_);
        // Payment means are written only with an IBAN; the BIC is nested inside them and only when
        // present.
        if (!legal_.iban.trimmed().isEmpty()) {
            start(QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
            text(QStringLiteral("TypeCode"), QStringLiteral("58"));
            start(QStringLiteral("PayeePartyCreditorFinancialAccount"));
            text(QStringLiteral("IBANID"), compact(legal_.iban));
            end();
            if (!legal_.bic.trimmed().isEmpty()) {
                start(QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
                text(QStringLiteral("BICID"), compact(legal_.bic));
                end();
            }
            end();
        }
        for (const VatRateAmounts& rate : amounts.rates) {
            // Each rate's category is recomputed from the rate, so the totals agree with the lines
            // of that rate.
            const TaxCategory tax = category(rate.rate);
            start(QStringLiteral("ApplicableTradeTax"));
            text(QStringLiteral("CalculatedAmount"), amount(rate.vat));
            text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
            if (!tax.exemptionReason.isEmpty())
                text(QStringLiteral("ExemptionReason"), tax.exemptionReason);
            text(QStringLiteral("BasisAmount"), amount(rate.base));
            text(QStringLiteral("CategoryCode"), tax.code);
            text(QStringLiteral("RateApplicablePercent"), amount(rate.rate));
            end();
        }
        start(QStringLiteral("SpecifiedTradePaymentTerms"));
        // The description always states the company's payment days, even when a due date of its
        // own is given.
        text(QStringLiteral("Description"), messages::paymentTerms.arg(legal_.paymentDays));
        // An empty or unreadable due date omits the element.
        if (const std::optional<QDate> due = readableDate(invoice_.invoiceLegal.terms.dueDate))
            date(QStringLiteral("DueDateDateTime"), *due);
        end();
        start(QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
        text(QStringLiteral("LineTotalAmount"), amount(amounts.totalBase));
        // Both totals are the sum of the bases, since no header allowance or charge is ever
        // written.
        text(QStringLiteral("TaxBasisTotalAmount"), amount(amounts.totalBase));
        start(QStringLiteral("TaxTotalAmount"));
        xml_.writeAttribute(QStringLiteral("currencyID"), currency_);
        xml_.writeCharacters(amount(amounts.totalVat));
        end();
        // Rounding appears only when non-zero; the amount due below includes it through
        // amountDue().
        if (amounts.rounding != 0)
            text(QStringLiteral("RoundingAmount"), amount(amounts.rounding));
        text(QStringLiteral("GrandTotalAmount"), amount(amounts.grandTotal));
        text(QStringLiteral("DuePayableAmount"), amount(amounts.amountDue()));
        end();
        end();
    }

    const FacturxInvoice& invoice_;
    const settings::CompanyLegal& legal_;
    QString currency_;
    QXmlStreamWriter xml_;
};

} // namespace

QByteArray facturxXml(const FacturxInvoice& invoice) {
    // The checks run in this order: missing data first, listed one per line, then an unknown
    // currency, then one other than the euro.
    const QStringList missing = missingData(invoice);
    if (!missing.isEmpty())
        throw FacturxRefusal{messages::missingData.arg(invoice.document.num.trimmed(),
                                                       missing.join(QLatin1Char('\n')))};
    const std::optional<QString> currency = currencyCode(invoice.company.currency);
    if (!currency)
        throw FacturxRefusal{messages::unknownCurrency.arg(invoice.company.currency)};
    // The French platforms want the VAT in euros too, and no exchange rate is kept.
    if (*currency != QStringLiteral("EUR"))
        throw FacturxRefusal{messages::notInEuros.arg(*currency)};
    QByteArray out;
    // The temporary Writer streams the whole document into `out` before it is returned.
    Writer(invoice, *currency, &out).write();
    return out;
}

} // namespace vantrel::einvoicing
