// What a PDF/A reader checks in the files we write. A real invoice is exported as the
// program does it (the report engine's PDF/A-1b pages, then the hybrid file made from
// them), and then:
// - the PDF/A-1b validator of PDFBox (preflight) passes the ordinary export, and finds
//   nothing in the hybrid file but what PDF/A-3 allows over PDF/A-1 (an embedded file
//   and the part number 3);
// - qpdf's JSON view of the hybrid file shows the parts PDF/A-3 and Factur-X add: the
//   attachment and its file specification, the catalog's /AF and /Names, the XMP
//   identification, Factur-X values and extension schema agreeing with the document
//   information, no encryption, the output intent, every font embedded, and the pages
//   of the ordinary export left as they were.
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/line_items.h"
#include "einvoicing/facturx_pdf.h"
#include "einvoicing/facturx_xml.h"
#include "output/document_file.h"
#include "output/document_output.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <bit>

using namespace vantrel;

namespace {

// Where Debian puts PDFBox's validator and the libraries it loads.
const QString javaDir = QStringLiteral("/usr/share/java");
const QStringList preflightJars = {"preflight.jar", "pdfbox2.jar",         "fontbox2.jar",
                                   "xmpbox.jar",    "commons-logging.jar", "javax.activation.jar",
                                   "jaxb-api.jar"};

// The validator's findings: "1.2.2 : Body Syntax error, ..." one a line; the code of
// each, and the whole report.
struct Preflight {
    int exitCode = -1;
    QString output;
    QStringList codes;
};

QProcess* startPreflight(const QString& pdf, QObject* parent) {
    QStringList classpath;
    for (const QString& jar : preflightJars)
        classpath << QDir(javaDir).filePath(jar);
    auto* process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("java"),
                   {QStringLiteral("-cp"), classpath.join(QLatin1Char(':')),
                    QStringLiteral("org.apache.pdfbox.preflight.Validator_A1b"), pdf});
    return process;
}

Preflight finish(QProcess* process) {
    Preflight result;
    if (!process->waitForFinished(120000))
        return result;
    result.exitCode = process->exitCode();
    result.output = QString::fromUtf8(process->readAll());
    static const QRegularExpression finding(QStringLiteral("^(\\d+(?:\\.\\d+)+) : "),
                                            QRegularExpression::MultilineOption);
    for (auto it = finding.globalMatch(result.output); it.hasNext();)
        result.codes << it.next().captured(1);
    return result;
}

// A PDF file as qpdf shows it in JSON: every object by its reference, streams with
// their dictionary and their decoded data.
class PdfJson {
public:
    explicit PdfJson(const QString& pdf) {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"),
                   {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"),
                    QStringLiteral("--json-stream-data=inline"),
                    QStringLiteral("--decode-level=generalized"), pdf});
        qpdf.waitForFinished(60000);
        const QJsonArray parts = QJsonDocument::fromJson(qpdf.readAllStandardOutput())
                                     .object()
                                     .value(QStringLiteral("qpdf"))
                                     .toArray();
        objects = parts.at(1).toObject();
    }

    bool isValid() const { return !objects.isEmpty(); }

    QJsonObject trailer() const {
        return objects.value(QStringLiteral("trailer")).toObject().value("value").toObject();
    }

    // A value with its reference followed: an indirect object's value, or a stream's
    // dictionary.
    QJsonValue resolved(const QJsonValue& value) const {
        if (!isReference(value))
            return value;
        const QJsonObject object = objects.value("obj:" + value.toString()).toObject();
        if (object.contains(QStringLiteral("stream")))
            return object.value(QStringLiteral("stream")).toObject().value("dict");
        return object.value(QStringLiteral("value"));
    }

    QJsonObject dict(const QJsonValue& value) const { return resolved(value).toObject(); }

    // The decoded data of the stream at that reference.
    QByteArray streamData(const QJsonValue& reference) const {
        const QJsonObject stream =
            objects.value("obj:" + reference.toString()).toObject().value("stream").toObject();
        return QByteArray::fromBase64(stream.value(QStringLiteral("data")).toString().toLatin1());
    }

    QJsonObject root() const { return dict(trailer().value(QStringLiteral("/Root"))); }

    // Every value of the file, objects and the trailer, for the checks that look at
    // all of one kind.
    QList<QJsonObject> dictionaries() const {
        QList<QJsonObject> all;
        for (const QString& key : objects.keys())
            all << dict(QJsonValue(QString(key).remove(QStringLiteral("obj:"))));
        return all;
    }

    // The decoded content of each page, in page order.
    QList<QByteArray> pageContents() const {
        QList<QByteArray> pages;
        collectPages(root().value(QStringLiteral("/Pages")), pages);
        return pages;
    }

    static bool isReference(const QJsonValue& value) {
        static const QRegularExpression reference(QStringLiteral("^\\d+ \\d+ R$"));
        return value.isString() && reference.match(value.toString()).hasMatch();
    }

private:
    // NOLINTNEXTLINE(misc-no-recursion): the page tree of a PDF this program wrote, a few levels
    void collectPages(const QJsonValue& node, QList<QByteArray>& pages) const {
        const QJsonObject object = dict(node);
        if (object.value(QStringLiteral("/Type")).toString() == QLatin1String("/Pages")) {
            for (const QJsonValue kid : object.value(QStringLiteral("/Kids")).toArray())
                collectPages(kid, pages);
            return;
        }
        QByteArray content;
        const QJsonValue contents = object.value(QStringLiteral("/Contents"));
        const QJsonArray streams = contents.isArray() ? contents.toArray() : QJsonArray{contents};
        for (const QJsonValue stream : streams)
            content += streamData(stream);
        pages << content;
    }

    QJsonObject objects;
};

// qpdf's text strings come as "u:text".
QString text(const QJsonValue& value) {
    return value.toString().mid(2);
}

// "D:20210305143000Z" or "D:20210305143000+01'00'" as an instant; a PDF date must
// carry a time zone here, as the XMP dates do.
QDateTime pdfDate(const QString& date) {
    static const QRegularExpression form(
        QStringLiteral("^D:(\\d{14})(?:Z|([+-])(\\d\\d)'(\\d\\d)'?)$"));
    const QRegularExpressionMatch match = form.match(date);
    if (!match.hasMatch())
        return {};
    const QDateTime local =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    QDateTime time(local.date(), local.time(), Qt::UTC);
    if (match.capturedLength(2)) {
        const int offset = (match.captured(3).toInt() * 60 + match.captured(4).toInt()) * 60;
        time = time.addSecs(match.captured(2) == QLatin1String("+") ? -offset : offset);
    }
    return time;
}

// The XMP packet's values: properties written as elements or attributes, by
// "prefix:name" under the namespace the packet binds; a dc:title gives its text.
struct Xmp {
    QMultiMap<QString, QString> values;
    QStringList extensionProperties; // names described under the fx extension schema
    QString extensionNamespace;
    QString extensionPrefix;
    QString error;
};

QString prefixed(const QStringView namespaceUri, const QStringView name) {
    static const QMap<QString, QString> prefixes = {
        {"http://purl.org/dc/elements/1.1/", "dc"},
        {"http://ns.adobe.com/xap/1.0/", "xmp"},
        {"http://ns.adobe.com/pdf/1.3/", "pdf"},
        {"http://www.aiim.org/pdfa/ns/id/", "pdfaid"},
        {"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#", "fx"},
        {"http://www.aiim.org/pdfa/ns/schema#", "pdfaSchema"},
        {"http://www.aiim.org/pdfa/ns/property#", "pdfaProperty"}};
    return prefixes.value(namespaceUri.toString(), QStringLiteral("?")) + QLatin1Char(':') +
           name.toString();
}

Xmp readXmp(const QByteArray& packet) {
    Xmp xmp;
    QXmlStreamReader xml(packet);
    QStringList open; // the properties being read, innermost last
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = prefixed(xml.namespaceUri(), xml.name());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (!attribute.namespaceUri().isEmpty())
                    xmp.values.insert(prefixed(attribute.namespaceUri(), attribute.name()),
                                      attribute.value().toString());
            open << name;
        } else if (xml.isEndElement()) {
            open.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // The value belongs to the nearest property outside the RDF containers.
            QString owner;
            for (auto it = open.crbegin(); it != open.crend(); ++it)
                if (!it->startsWith(QLatin1String("?:"))) {
                    owner = *it;
                    break;
                }
            const QString value = xml.text().toString();
            if (owner == QLatin1String("pdfaProperty:name"))
                xmp.extensionProperties << value;
            else if (owner == QLatin1String("pdfaSchema:namespaceURI"))
                xmp.extensionNamespace = value;
            else if (owner == QLatin1String("pdfaSchema:prefix"))
                xmp.extensionPrefix = value;
            xmp.values.insert(owner, value);
        }
    }
    if (xml.hasError())
        xmp.error = xml.errorString();
    return xmp;
}

// The number of glyphs of a TrueType font program (its "maxp" table); -1 when the
// program cannot be read.
int glyphCount(const QByteArray& font) {
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= font.size() ? (uchar(font[at]) << 8) | uchar(font[at + 1]) : -1;
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= font.size() ? (qint64(u16(at)) << 16) | u16(at + 2) : -1;
    };
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * i;
        if (font.mid(entry, 4) == "maxp")
            return u16(u32(entry + 8) + 4);
    }
    return -1;
}

// The CIDs a CIDSet stream marks, the first CID in the high bit of the first byte.
int markedCids(const QByteArray& cidSet) {
    int marked = 0;
    for (const char byte : cidSet)
        marked += std::popcount(uchar(byte));
    return marked;
}

QDateTime xmpDate(const QString& date) {
    return QDateTime::fromString(date, Qt::ISODate);
}

} // namespace

class TestPdfaConformance : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    QString plainPdf;
    QString hybridPdf;
    QByteArray xml;

private Q_SLOTS:
    // One invoice of two pages with a logo that has transparency (PDF/A-1 has none),
    // exported both ways, once for the whole test.
    void initTestCase() {
        for (const QString& jar : preflightJars)
            QVERIFY2(QFileInfo::exists(QDir(javaDir).filePath(jar)),
                     qPrintable(jar + " is missing: run scripts/install-deps"));
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
        const QString customer = QStringLiteral("Société Hôtelière du Lac");
        const QString address = QStringLiteral("4, quai des Brotteaux\r\n69006 Lyon");
        catalogue::insertCustomer(file->dqd,
                                  {"CL001", customer, address, QString(), QString(), "", ""});
        catalogue::CustomerIdentity buyer = *catalogue::readCustomerIdentity(file->dqd, "CL001");
        buyer.siren = QStringLiteral("404483030");
        buyer.electronicAddress = buyer.siren;
        catalogue::writeCustomerIdentity(file->dqd, "CL001", buyer);
        file->invoice(QStringLiteral("7"), customer, address, testing::numberedItems(30),
                      QStringLiteral("Merci de votre confiance."));

        output::ReportRequest request;
        request.number = QStringLiteral("7");
        request.templatePath = QDir(testing::binDir()).filePath(QStringLiteral("facture.rav"));
        request.money = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));
        QImage logo = testing::sampleLogo();
        for (int y = 0; y < logo.height(); y += 2)
            for (int x = 0; x < logo.width(); ++x)
                logo.setPixelColor(x, y, QColor(0x7a, 0x4b, 0x22, 0x60));
        request.logo = logo;

        plainPdf = file->dir.filePath(QStringLiteral("ordinaire.pdf"));
        hybridPdf = file->dir.filePath(QStringLiteral("factur-x.pdf"));
        const QString pageFile = file->dir.filePath(QStringLiteral("pages.ndr"));
        output::exportDocument(file->dqd, request, plainPdf, pageFile);
        // The hybrid file is made as the export makes it: from the pages in memory.
        xml = einvoicing::facturxXml(*einvoicing::readFacturxInvoice(file->dqd, "7"));
        einvoicing::writeFacturxPdf(output::exportDocumentData(file->dqd, request, pageFile), xml,
                                    hybridPdf);
    }

    void preflightPassesBothFiles() {
        // Both validators run side by side: each is a Java start of a few seconds.
        QProcess* plain = startPreflight(plainPdf, this);
        QProcess* hybrid = startPreflight(hybridPdf, this);
        const Preflight plainResult = finish(plain);
        const Preflight hybridResult = finish(hybrid);

        QVERIFY2(plainResult.exitCode == 0 && plainResult.codes.isEmpty() &&
                     plainResult.output.contains(QStringLiteral("is a valid PDF/A-1b file")),
                 qPrintable(plainResult.output));

        // What PDF/A-3 adds to PDF/A-1: the embedded file, listed in the names tree
        // and in its file specification, and the part number.
        const QStringList allowed = {QStringLiteral("1.4.7"), QStringLiteral("1.2.9"),
                                     QStringLiteral("7.11.2")};
        QStringList unexpected;
        for (const QString& code : hybridResult.codes)
            if (!allowed.contains(code))
                unexpected << code;
        QVERIFY2(hybridResult.exitCode >= 0 && unexpected.isEmpty(),
                 qPrintable(hybridResult.output));
        QVERIFY2(hybridResult.codes.contains(QStringLiteral("7.11.2")),
                 qPrintable(hybridResult.output));
    }

    void attachmentIsDescribedAsPdfa3Asks() {
        const PdfJson pdf(hybridPdf);
        QVERIFY(pdf.isValid());
        const QJsonObject root = pdf.root();

        const QJsonArray af = root.value(QStringLiteral("/AF")).toArray();
        QCOMPARE(af.size(), 1);
        QVERIFY(PdfJson::isReference(af.at(0)));
        const QJsonArray names = pdf.dict(pdf.dict(root.value("/Names")).value("/EmbeddedFiles"))
                                     .value(QStringLiteral("/Names"))
                                     .toArray();
        QCOMPARE(names.size(), 2);
        QCOMPARE(text(names.at(0)), QStringLiteral("factur-x.xml"));
        QCOMPARE(names.at(1), af.at(0));

        const QJsonObject spec = pdf.dict(af.at(0));
        QCOMPARE(spec.value("/Type").toString(), QStringLiteral("/Filespec"));
        QCOMPARE(text(spec.value("/F")), QStringLiteral("factur-x.xml"));
        QCOMPARE(text(spec.value("/UF")), QStringLiteral("factur-x.xml"));
        QCOMPARE(spec.value("/AFRelationship").toString(), QStringLiteral("/Data"));

        const QJsonObject ef = spec.value(QStringLiteral("/EF")).toObject();
        QVERIFY(PdfJson::isReference(ef.value("/F")));
        const QJsonObject stream = pdf.dict(ef.value("/F"));
        QCOMPARE(stream.value("/Type").toString(), QStringLiteral("/EmbeddedFile"));
        QCOMPARE(stream.value("/Subtype").toString(), QStringLiteral("/text/xml"));
        const QJsonObject params = stream.value(QStringLiteral("/Params")).toObject();
        QCOMPARE(qsizetype(params.value("/Size").toInteger()), xml.size());
        QVERIFY2(pdfDate(text(params.value("/ModDate"))).isValid(),
                 qPrintable(params.value("/ModDate").toString()));
        QCOMPARE(pdf.streamData(ef.value("/F")), xml);
    }

    void documentStaysPdfa() {
        const PdfJson pdf(hybridPdf);
        const PdfJson plain(plainPdf);
        QVERIFY(pdf.isValid() && plain.isValid());

        QVERIFY(!pdf.trailer().contains(QStringLiteral("/Encrypt")));
        QCOMPARE(pdf.trailer().value("/ID").toArray().size(), 2);

        const QJsonArray intents = pdf.root().value(QStringLiteral("/OutputIntents")).toArray();
        QCOMPARE(intents.size(), 1);
        const QJsonObject intent = pdf.dict(intents.at(0));
        QCOMPARE(intent.value("/S").toString(), QStringLiteral("/GTS_PDFA1"));
        QVERIFY(!pdf.streamData(intent.value("/DestOutputProfile")).isEmpty());

        // Every font carries its program: a simple font in its descriptor, a composite
        // font in the descriptor of its descendant.
        int fonts = 0;
        for (const QJsonObject& object : pdf.dictionaries()) {
            if (object.value("/Type").toString() != QLatin1String("/Font") ||
                object.value("/Subtype").toString() == QLatin1String("/Type0"))
                continue;
            ++fonts;
            const QJsonObject descriptor = pdf.dict(object.value("/FontDescriptor"));
            QVERIFY2(descriptor.contains("/FontFile") || descriptor.contains("/FontFile2") ||
                         descriptor.contains("/FontFile3"),
                     qPrintable(object.value("/BaseFont").toString() + " is not embedded"));
        }
        QVERIFY(fonts > 0);

        // A CIDSet names every glyph of its subset font (the pages' fonts keep glyph
        // numbers as CIDs), as PDF/A-2 and later ask when one is present.
        for (const QJsonObject& object : pdf.dictionaries()) {
            if (!object.contains(QStringLiteral("/CIDSet")))
                continue;
            const int glyphs = glyphCount(pdf.streamData(object.value("/FontFile2")));
            QVERIFY2(glyphs > 0, qPrintable(object.value("/FontName").toString()));
            QCOMPARE(markedCids(pdf.streamData(object.value("/CIDSet"))), glyphs);
        }

        const QList<QByteArray> pages = pdf.pageContents();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages, plain.pageContents());
    }

    void metadataIdentifiesFacturx() {
        const PdfJson pdf(hybridPdf);
        QVERIFY(pdf.isValid());
        const QJsonObject metadata = pdf.dict(pdf.root().value("/Metadata"));
        QCOMPARE(metadata.value("/Type").toString(), QStringLiteral("/Metadata"));
        QCOMPARE(metadata.value("/Subtype").toString(), QStringLiteral("/XML"));
        QVERIFY(!metadata.contains(QStringLiteral("/Filter")));
        const Xmp xmp = readXmp(pdf.streamData(pdf.root().value("/Metadata")));
        QVERIFY2(xmp.error.isEmpty(), qPrintable(xmp.error));

        QCOMPARE(xmp.values.values("pdfaid:part"), QStringList{"3"});
        QCOMPARE(xmp.values.values("pdfaid:conformance"), QStringList{"B"});
        QCOMPARE(xmp.values.value("fx:DocumentType"), QStringLiteral("INVOICE"));
        QCOMPARE(xmp.values.value("fx:DocumentFileName"), QStringLiteral("factur-x.xml"));
        QCOMPARE(xmp.values.value("fx:Version"), QStringLiteral("1.0"));
        QCOMPARE(xmp.values.value("fx:ConformanceLevel"), QStringLiteral("EN 16931"));

        // Every Factur-X property is described by the extension schema, as PDF/A asks
        // of a property it does not know.
        QCOMPARE(xmp.extensionNamespace,
                 QStringLiteral("urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"));
        QCOMPARE(xmp.extensionPrefix, QStringLiteral("fx"));
        for (const QString& key : xmp.values.uniqueKeys())
            if (key.startsWith(QLatin1String("fx:")))
                QVERIFY2(xmp.extensionProperties.contains(key.mid(3)), qPrintable(key));

        // The metadata and the document information say the same things.
        const QJsonObject info = pdf.dict(pdf.trailer().value("/Info"));
        QVERIFY(info.contains(QStringLiteral("/Title")));
        QCOMPARE(xmp.values.values("dc:title"), QStringList{text(info.value("/Title"))});
        QCOMPARE(xmp.values.value("pdf:Producer"), text(info.value("/Producer")));
        QCOMPARE(xmp.values.value("xmp:CreatorTool"), text(info.value("/Creator")));
        QVERIFY(info.contains(QStringLiteral("/CreationDate")));
        QCOMPARE(xmpDate(xmp.values.value("xmp:CreateDate")),
                 pdfDate(text(info.value("/CreationDate"))));
        if (info.contains(QStringLiteral("/ModDate")))
            QCOMPARE(xmpDate(xmp.values.value("xmp:ModifyDate")),
                     pdfDate(text(info.value("/ModDate"))));
    }
};

QTEST_MAIN(TestPdfaConformance)
#include "test_pdfa_conformance.moc"
