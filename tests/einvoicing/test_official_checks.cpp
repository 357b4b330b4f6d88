// Invoices chosen to take every path of the structured-invoice writer, each written and
// run through the offline check with the official rule files (XML schema, EN 16931
// schematron, French rules). One run takes about twenty seconds, so the set stays small
// and each invoice covers several cases at once.
#include "einvoicing/facturx_pdf.h"
#include "einvoicing/facturx_xml.h"
#include "einvoicing/invoices.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using testing::crlf;
using testing::item;

namespace {

// Three rates whose line roundings add up to a rounding amount, an IBAN, a number with
// leading zeros, and every character XML must escape in names, addresses and lines.
einvoicing::FacturxInvoice severalRates() {
    einvoicing::FacturxInvoice invoice = testing::completeInvoice();
    invoice.document.num = QStringLiteral("007");
    invoice.company.businessName = QStringLiteral("Lefèvre & Fils <Menuiserie> \"L'Établi\"");
    invoice.document.customer = QStringLiteral("Crêperie « Chez Zoé » & Cie <Brest>");
    invoice.document.address = QStringLiteral("Bât. A & B, 2 allée d'Œuvre \"Là-haut\"") + crlf +
                               QStringLiteral("Entrée <côté cour>") + crlf +
                               QStringLiteral("75001 Paris");
    invoice.legal.iban = QStringLiteral("FR76 3000 6000 0112 3456 7890 189");
    invoice.legal.bic = QStringLiteral("AGRIFRPP");
    invoice.invoiceLegal.terms.buyerReference = QStringLiteral("Cde n°12 & \"urgent\"");
    invoice.invoiceLegal.terms.deliveryDate = QStringLiteral("01/03/2021");
    invoice.document.items.clear();
    for (int i = 0; i < 3; ++i)
        invoice.document.items << item(QStringLiteral("V%1").arg(i),
                                       QStringLiteral("Vis & écrous <inox> \"ø6\" l'unité"),
                                       QStringLiteral("1"), 1.03L, QStringLiteral("20,00"));
    invoice.document.items << item(QStringLiteral("L"), QStringLiteral("Livre « Le Bois »"),
                                   QStringLiteral("3"), 7.77L, QStringLiteral("5,50"))
                           << item(QStringLiteral("T"), QStringLiteral("Travaux d'isolation"),
                                   QStringLiteral("1"), 333.33L, QStringLiteral("10,00"));
    return invoice;
}

// The small businesses' exemption: no VAT number, every line at 0, goods only.
einvoicing::FacturxInvoice franchise() {
    einvoicing::FacturxInvoice invoice = testing::completeInvoice();
    invoice.legal.vatRegime = VatRegime::Franchise;
    invoice.company.tvaIntra.clear();
    invoice.invoiceLegal.terms.nature = OperationNature::Goods;
    invoice.document.items = {item(QStringLiteral("A"), QStringLiteral("Étagère"),
                                   QStringLiteral("2"), 45.5L, QStringLiteral("0")),
                              item(QStringLiteral("B"), QStringLiteral("Cadeau"),
                                   QStringLiteral("1"), 0, QStringLiteral("0,00"))};
    return invoice;
}

// A private person reached at an e-mail address; the currency named by its code.
einvoicing::FacturxInvoice privateCustomer() {
    einvoicing::FacturxInvoice invoice = testing::completeInvoice();
    invoice.company.currency = QStringLiteral("EUR");
    invoice.document.customer = QStringLiteral("Mme Hélène Dupré");
    catalogue::CustomerIdentity buyer = *invoice.invoiceLegal.buyer;
    buyer.kind = PartyKind::Private;
    buyer.siren.clear();
    buyer.vatNumber.clear();
    buyer.electronicAddress = QStringLiteral("helene.dupre@example.fr");
    buyer.electronicScheme = emailScheme;
    invoice.invoiceLegal.buyer = buyer;
    invoice.invoiceLegal.terms.nature = OperationNature::Services;
    return invoice;
}

// A business in Belgium: its VAT number, no SIREN, an address without a French postcode.
einvoicing::FacturxInvoice belgianCustomer() {
    einvoicing::FacturxInvoice invoice = testing::completeInvoice();
    invoice.document.customer = QStringLiteral("Brasserie Dewitte SPRL");
    invoice.document.address = QStringLiteral("Rue de la Loi 16") + crlf +
                               QStringLiteral("1000 Bruxelles") + crlf + QStringLiteral("Belgique");
    catalogue::CustomerIdentity buyer;
    buyer.postcode = QStringLiteral("1000");
    buyer.city = QStringLiteral("Bruxelles");
    buyer.country = QStringLiteral("BE");
    buyer.vatNumber = QStringLiteral("BE0123456749");
    buyer.electronicAddress = QStringLiteral("0123456749");
    buyer.electronicScheme = QStringLiteral("0208");
    invoice.invoiceLegal.buyer = buyer;
    return invoice;
}

// Three decimals in the settings: quantities and prices with three decimals, a line at
// 0 %, a free line; the structured invoice still carries two.
einvoicing::FacturxInvoice threeDecimals() {
    einvoicing::FacturxInvoice invoice = testing::completeInvoice();
    invoice.company.decimals = QStringLiteral("3");
    invoice.document.items = {item(QStringLiteral("C"), QStringLiteral("Colle"),
                                   QStringLiteral("1,5"), 12.345L, QStringLiteral("20,00"), 3),
                              item(QStringLiteral("D"), QStringLiteral("Devis gratuit"),
                                   QStringLiteral("1"), 0, QStringLiteral("20,00"), 3),
                              item(QStringLiteral("E"), QStringLiteral("Export hors TVA"),
                                   QStringLiteral("3,333"), 7.777L, QStringLiteral("0,00"), 3)};
    return invoice;
}

// A page written as the report engine writes its pages (PDF/A-1b), then joined to the
// structured invoice: the check then reads the XML back from the hybrid file.
void writeHybrid(const QByteArray& xml, const QString& pdf, const QString& pages) {
    {
        QPdfWriter writer(pages);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(QStringLiteral("Facture n° 007"));
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, 4000, 400), QStringLiteral("Facture n° 007 – Lefèvre & Fils"));
    }
    einvoicing::writeFacturxPdf(pages, xml, pdf);
}

} // namespace

class TestOfficialChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void invoicesPassEveryOfficialRule() {
        const QString tool = QStringLiteral(VANTREL_CHECK_FACTURX);
        QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + " is missing"));
        const QList<std::pair<QString, einvoicing::FacturxInvoice>> invoices{
            {"several-rates.pdf", severalRates()},
            {"franchise", franchise()},
            {"private-customer", privateCustomer()},
            {"belgian-customer", belgianCustomer()},
            {"three-decimals", threeDecimals()}};
        QTemporaryDir dir;
        QStringList failures;
        for (const auto& [name, invoice] : invoices) {
            // One invoice goes through the hybrid PDF, whose container the check reads
            // before the XML it holds.
            QString path = dir.filePath(name);
            if (name.endsWith(QLatin1String(".pdf"))) {
                writeHybrid(einvoicing::facturxXml(invoice), path, dir.filePath("pages.pdf"));
            } else {
                path += QStringLiteral(".xml");
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(einvoicing::facturxXml(invoice));
                file.close();
            }
            QProcess check;
            check.setProcessChannelMode(QProcess::MergedChannels);
            check.start(tool, {path, QStringLiteral("--quiet")});
            QVERIFY2(check.waitForFinished(300000), qPrintable(name + ": check did not finish"));
            const QString output = QString::fromUtf8(check.readAll());
            if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0 ||
                !output.contains(QStringLiteral(", 0 failed")))
                failures << name + ":\n" + output;
        }
        // The check's report is long: it goes to the log whole, and the files stay for
        // a look.
        for (const QString& failure : failures)
            qWarning().noquote() << failure;
        if (!failures.isEmpty())
            dir.setAutoRemove(false);
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 invoice(s) fail the check; files kept in %2")
                                .arg(failures.size())
                                .arg(dir.path())));
    }
};

QTEST_MAIN(TestOfficialChecks)
#include "test_official_checks.moc"
