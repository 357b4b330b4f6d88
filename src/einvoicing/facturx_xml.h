#pragma once

#include "einvoicing/facturx_invoice.h"

#include <QByteArray>

namespace vantrel::einvoicing {

// Thrown when an invoice cannot be written as a structured invoice; the French text
// is complete (what is missing and where to fill it in, or the unknown currency).
struct FacturxRefusal {
    QString message;
};

// The structured invoice (UN/CEFACT CII, profile EN 16931) of one invoice, UTF-8.
// Every amount has two decimals and comes from the document's VAT breakdown, so that
// the structured invoice agrees with the printed one to the cent; the amount due is
// the invoice's described total, any difference being the rounding amount. Throws
// FacturxRefusal before writing anything when data is missing or the currency has no
// ISO code, and the conversion error of an item that cannot be read.
QByteArray facturxXml(const FacturxInvoice& invoice);

} // namespace vantrel::einvoicing
