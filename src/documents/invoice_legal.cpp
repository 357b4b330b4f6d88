/*
 * Keeps each invoice's legal data in its own row of the legal table, keyed by invoice number: the
 * terms in columns 1 to 4 and a copy of the buyer's identifiers in 5 to 13. resolveInvoiceLegal
 * reads that row, or builds defaults from the company's legal settings and the customer catalogue
 * when there is none. saveInvoiceLegal fixes any empty due date at save time, picks the buyer by
 * account then by name, and replaces the row by delete then insert.
 */
#include "documents/invoice_legal.h"

#include "core/date_text.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/legal_tables.h"

#include <QStringList>

namespace vantrel::documents {
namespace {

// storedRow's indexes and the values saveInvoiceLegal builds both follow this order.
const QString columns = QStringLiteral(
    "Num, DueDate, DeliveryDate, Nature, BuyerRef, BuyerKind, BuyerSiren, BuyerSiret, "
    "BuyerTvaintra, BuyerPostcode, BuyerCity, BuyerCountry, BuyerEAddress, BuyerEScheme");

std::optional<QStringList> storedRow(db::Connection& dqd, const QString& num) {
    // An empty number or a missing table returns nothing without a query, which sends callers to
    // the defaults.
    if (num.isEmpty() || !db::tableExists(dqd, db::invoicesLegalTable))
        return std::nullopt;
    const QList<QStringList> rows = dqd.query(QStringLiteral("SELECT ") + columns +
                                              QStringLiteral(" FROM InvoicesLegal30 WHERE Num=") +
                                              sqlQuoted(num) + QStringLiteral(";"));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.constFirst();
}

// The terms of a stored row, each unreadable one taking its default.
InvoiceTerms termsOf(const QStringList& r, const QString& invoiceDate,
                     const settings::CompanyLegal& company) {
    InvoiceTerms terms;
    terms.dueDate = canonicalDateText(r.value(1));
    if (terms.dueDate.isEmpty())
        terms.dueDate = defaultDueDate(invoiceDate, company.paymentDays);
    // An unreadable delivery date becomes empty, which stands for the invoice date.
    terms.deliveryDate = canonicalDateText(r.value(2));
    terms.nature = readNature(r.value(3)).value_or(company.nature);
    terms.buyerReference = r.value(4);
    return terms;
}

// The copy of the buyer's identifiers; nothing when the copy found no customer.
std::optional<catalogue::CustomerIdentity> buyerOf(const QStringList& r) {
    // Only when all nine buyer columns are blank after trimming is there no buyer.
    bool any = false;
    for (int i = 5; i <= 13; ++i)
        any = any || !r.value(i).trimmed().isEmpty();
    if (!any)
        return std::nullopt;
    catalogue::CustomerIdentity buyer;
    buyer.kind = readKind(r.value(5)).value_or(PartyKind::Business);
    buyer.siren = r.value(6);
    buyer.siret = r.value(7);
    buyer.vatNumber = r.value(8);
    buyer.postcode = r.value(9);
    buyer.city = r.value(10);
    buyer.country = r.value(11);
    buyer.electronicAddress = r.value(12);
    buyer.electronicScheme = r.value(13);
    return buyer;
}

} // namespace

// Example: 30 payment days from a readable 1 March give 31 March; a blank or unreadable date gives
// empty text.
QString defaultDueDate(const QString& invoiceDate, int paymentDays) {
    const std::optional<QDate> date = readableDate(invoiceDate);
    return date ? dateText(date->addDays(paymentDays)) : QString();
}

InvoiceLegal resolveInvoiceLegal(db::Connection& dqd, const QString& num,
                                 const QString& invoiceDate, const QString& customer,
                                 const settings::CompanyLegal& company) {
    InvoiceLegal legal;
    // A stored row wins outright, even when its buyer columns are blank and a customer of that
    // name now exists.
    if (const std::optional<QStringList> row = storedRow(dqd, num)) {
        legal.stored = true;
        legal.terms = termsOf(*row, invoiceDate, company);
        legal.buyer = buyerOf(*row);
        return legal;
    }
    legal.terms.dueDate = defaultDueDate(invoiceDate, company.paymentDays);
    legal.terms.nature = company.nature;
    legal.buyer = catalogue::customerIdentityByName(dqd, customer);
    return legal;
}

void saveInvoiceLegal(db::Connection& dqd, const InvoiceSave& invoice,
                      const settings::CompanyLegal& company) {
    InvoiceTerms terms;
    if (invoice.terms) {
        terms = *invoice.terms;
        terms.dueDate = canonicalDateText(terms.dueDate);
        if (terms.dueDate.isEmpty())
            terms.dueDate = defaultDueDate(invoice.date, company.paymentDays);
        terms.deliveryDate = canonicalDateText(terms.deliveryDate);
    } else {
        // Terms are resolved before the old row is deleted below, because resolving reads that
        // row; the empty customer only affects the buyer, which is discarded.
        const QString previous = invoice.oldNum.isEmpty() ? invoice.num : invoice.oldNum;
        terms = resolveInvoiceLegal(dqd, previous, invoice.date, QString(), company).terms;
    }
    // A delivery date equal to the invoice date is stored empty, which reads back as the same
    // date.
    if (terms.deliveryDate == canonicalDateText(invoice.date))
        terms.deliveryDate.clear();

    std::optional<catalogue::CustomerIdentity> buyer;
    if (!invoice.customerAccount.isEmpty())
        buyer = catalogue::readCustomerIdentity(dqd, invoice.customerAccount);
    if (!buyer)
        buyer = catalogue::customerIdentityByName(dqd, invoice.customer);

    db::ensureLegalTable(dqd, db::invoicesLegalTable);
    // Deleting both the old and the new number leaves one row per number, even when the invoice
    // takes a number that already had a row.
    if (!invoice.oldNum.isEmpty())
        deleteInvoiceLegal(dqd, invoice.oldNum);
    deleteInvoiceLegal(dqd, invoice.num);
    QStringList values = {sqlQuoted(invoice.num), sqlQuoted(terms.dueDate),
                          sqlQuoted(terms.deliveryDate), sqlQuoted(natureWord(terms.nature)),
                          sqlQuoted(terms.buyerReference)};
    if (buyer) {
        values << sqlQuoted(kindWord(buyer->kind)) << sqlQuoted(buyer->siren)
               << sqlQuoted(buyer->siret) << sqlQuoted(buyer->vatNumber)
               << sqlQuoted(buyer->postcode) << sqlQuoted(buyer->city) << sqlQuoted(buyer->country)
               << sqlQuoted(buyer->electronicAddress) << sqlQuoted(buyer->electronicScheme);
    } else {
        // Without a buyer, nine empty strings keep the value count at the 14 columns.
        for (int i = 0; i < 9; ++i)
            values << QStringLiteral("''");
    }
    dqd.exec(QStringLiteral("INSERT INTO InvoicesLegal30 (") + columns +
             QStringLiteral(")  VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(");"));
}

void deleteInvoiceLegal(db::Connection& dqd, const QString& num) {
    if (!db::tableExists(dqd, db::invoicesLegalTable))
        return;
    dqd.exec(QStringLiteral("DELETE FROM InvoicesLegal30 WHERE Num=") + sqlQuoted(num) +
             QStringLiteral(";"));
}

} // namespace vantrel::documents
