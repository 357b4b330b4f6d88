/*
 * Turns a PDF/A-1 page file into a Factur-X hybrid PDF with qpdf. hybrid parses the pages,
 * rewrites the XMP metadata through hybridMetadata (part number raised to 3, Factur-X description
 * and its extension schema added), attaches the XML as an embedded file referenced from both the
 * embedded-files tree and the document's /AF array, and serialises the result to memory. The
 * public writeFacturxPdf overloads wrap every failure into a FacturxRefusal and write the
 * destination through QSaveFile, only once building has succeeded.
 */
#include "einvoicing/facturx_pdf.h"

#include "einvoicing/facturx_xml.h"
#include "einvoicing/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace vantrel::einvoicing {

namespace {

// This name must match the fx:DocumentFileName value written in the metadata below.
const std::string attachmentName = "factur-x.xml";

// What a reader of hybrid invoices looks for in the metadata: the Factur-X values, and
// the description of their schema that PDF/A asks for any property it does not know.
const QString facturxMetadata =
    QStringLiteral("<rdf:Description rdf:about=\"\" "
                   "xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
                   "<fx:DocumentType>INVOICE</fx:DocumentType>\n"
                   "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>\n"
                   "<fx:Version>1.0</fx:Version>\n"
                   "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>\n"
                   "</rdf:Description>\n"
                   "<rdf:Description rdf:about=\"\" "
                   "xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
                   "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
                   "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                   "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
                   "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
                   "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
                   "</pdfaSchema:namespaceURI>\n"
                   "<pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
                   "<pdfaSchema:property><rdf:Seq>\n"
                   "%1"
                   "</rdf:Seq></pdfaSchema:property>\n"
                   "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
                   "</rdf:Description>\n");

// One extension-schema property entry: %1 is the property's name, %2 its description.
const QString facturxProperty =
    QStringLiteral("<rdf:li rdf:parseType=\"Resource\">"
                   "<pdfaProperty:name>%1</pdfaProperty:name>"
                   "<pdfaProperty:valueType>Text</pdfaProperty:valueType>"
                   "<pdfaProperty:category>external</pdfaProperty:category>"
                   "<pdfaProperty:description>%2</pdfaProperty:description>"
                   "</rdf:li>\n");

// Fills the schema's %1 with one property entry per fx value named in the first description.
QString extensionSchema() {
    return facturxMetadata.arg(
        facturxProperty.arg(QStringLiteral("DocumentFileName"),
                            QStringLiteral("name of the embedded XML invoice file")) +
        facturxProperty.arg(QStringLiteral("DocumentType"), QStringLiteral("INVOICE")) +
        facturxProperty.arg(QStringLiteral("Version"),
                            QStringLiteral("The actual version of the Factur-X XML schema")) +
        facturxProperty.arg(QStringLiteral("ConformanceLevel"),
                            QStringLiteral("The conformance level of the embedded Factur-X data")));
}

// The metadata the page writer made (title, dates, producer, PDF/A-1 identification),
// with the identification raised to PDF/A-3 and the Factur-X description added, so that
// it still agrees with the document's information dictionary.
std::string hybridMetadata(const std::string& written) {
    QString xmp = QString::fromStdString(written);
    // Matches either the element form <pdfaid:part>1</pdfaid:part> (groups 1 and 2) or the
    // attribute form pdfaid:part="1" (groups 3 and 4).
    static const QRegularExpression part(
        QStringLiteral("(<pdfaid:part>\\s*)1(\\s*</pdfaid:part>)|(pdfaid:part=[\"'])1([\"'])"));
    const QRegularExpressionMatch found = part.match(xmp);
    const qsizetype end = xmp.lastIndexOf(QStringLiteral("</rdf:RDF>"));
    if (!found.hasMatch() || end < 0)
        throw std::runtime_error("the page file has no PDF/A-1 metadata");
    // Inserting at `end` leaves every offset before it unchanged, so the match positions still
    // point at the digit when the part sits inside the RDF.
    xmp.insert(end, extensionSchema());
    // The digit sits just before the closing group: group 2 in the element form, group 4 (the
    // closing quote) in the attribute form; for pdfaid:part="1", the character before the final
    // quote is replaced by "3".
    const int digit = found.capturedStart(1) >= 0 ? 2 : 4;
    xmp.replace(found.capturedStart(digit) - 1, 1, QStringLiteral("3"));
    return xmp.toStdString();
}

// A PDF date string in UTC, for instance "D:20240131120000Z" for noon UTC on that day.
std::string pdfDate() {
    return QDateTime::currentDateTimeUtc()
        .toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"))
        .toStdString();
}

QByteArray hybrid(const QByteArray& pages, const QByteArray& xml) {
    QPDF pdf;
    // Only warnings are silenced; parse errors still throw, and writeFacturxPdf catches them as
    // std::exception.
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("pages", pages.constData(), static_cast<size_t>(pages.size()));
    QPDFObjectHandle root = pdf.getRoot();

    QPDFObjectHandle metadata = root.getKey("/Metadata");
    if (!metadata.isStream())
        throw std::runtime_error("the page file has no metadata");
    // The stream is read fully decoded and put back with null filter and decode parameters, that
    // is stored unencoded.
    const std::shared_ptr<Buffer> written = metadata.getStreamData(qpdf_dl_generalized);
    metadata.replaceStreamData(
        hybridMetadata(
            std::string(reinterpret_cast<const char*>(written->getBuffer()), written->getSize())),
        QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());

    QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
        pdf, std::string(xml.constData(), static_cast<size_t>(xml.size())));
    stream.setSubtype("text/xml");
    stream.setModDate(pdfDate());
    QPDFFileSpecObjectHelper spec =
        QPDFFileSpecObjectHelper::createFileSpec(pdf, attachmentName, stream);
    QPDFObjectHandle specObject = spec.getObjectHandle();
    // The file spec must be an indirect object so that the embedded-files tree and the /AF array
    // can both refer to the same one.
    if (!specObject.isIndirect())
        specObject = pdf.makeIndirectObject(specObject);
    specObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Data"));
    specObject.replaceKey("/Desc", QPDFObjectHandle::newUnicodeString("Factur-X"));
    QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(attachmentName,
                                                            QPDFFileSpecObjectHelper(specObject));
    // This replaces any /AF array already in the catalog with one holding only the Factur-X
    // attachment.
    root.replaceKey("/AF", QPDFObjectHandle::newArray({specObject}));

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // PDF/A-3 is built on PDF 1.7, so the header version is raised at least to it.
    writer.setMinimumPDFVersion("1.7");
    // PDF/A wants an end of line before every "endstream", which the library only
    // writes when asked.
    writer.setNewlineBeforeEndstream(true);
    writer.write();
    // The writer's buffer is copied into the returned QByteArray.
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                      static_cast<qsizetype>(out->getSize()));
}

} // namespace

// Reads the whole page file into memory, then hands over to the content overload; a page file that
// cannot be opened gives the not-written refusal with its error text.
void writeFacturxPdf(const QString& pagesPdf, const QByteArray& xml, const QString& destination) {
    const QString shown = QDir::toNativeSeparators(destination);
    QFile source(pagesPdf);
    if (!source.open(QIODevice::ReadOnly))
        throw FacturxRefusal{messages::pdfNotWritten.arg(shown, source.errorString())};
    writeFacturxPdf(source.readAll(), xml, destination);
}

void writeFacturxPdf(const QByteArray& pages, const QByteArray& xml, const QString& destination) {
    const QString shown = QDir::toNativeSeparators(destination);
    QByteArray result;
    try {
        // Any qpdf or metadata error surfaces as the not-built refusal, before anything touches
        // the destination.
        result = hybrid(pages, xml);
    } catch (const std::exception& error) {
        throw FacturxRefusal{messages::pdfNotBuilt.arg(QString::fromUtf8(error.what()))};
    }
    // QSaveFile writes into a temporary file and replaces the destination only on commit; a failed
    // open, a short write or a failed commit leaves the old file as it was.
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly) || file.write(result) != result.size() || !file.commit())
        throw FacturxRefusal{messages::pdfNotWritten.arg(shown, file.errorString())};
}

} // namespace vantrel::einvoicing
