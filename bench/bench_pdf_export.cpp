// Times laying out and exporting a 40-item invoice with a logo to PDF (template loaded
// and filled, page file written, PDF drawn from the filled pages), in turns with a bare QPdfWriter
// of the same PDF/A version painting the same texts, lines, boxes and logo at the same
// places in the same fonts.
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/schema.h"
#include "db/table_names.h"
#include "output/document_output.h"
#include "pairs.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

using namespace vantrel;

namespace {

constexpr int pairs = 15;
constexpr int items = 40;

QString quoted(const QString& text) {
    return QLatin1Char('\'') + gvs(text) + QLatin1Char('\'');
}

void makeCompanyFile(db::Connection& dqd) {
    db::makeNewFile(dqd);
    // The printed legal blocks look the buyer up in the catalogue.
    dqd.exec(
        QStringLiteral("INSERT INTO ") + db::tables::customers +
        QStringLiteral(" VALUES ('CL001','Société Dupont-Aignan SARL',"
                       "'27, avenue Général-Leclerc'||char(13,10)||'75014 Paris','','','','');"));
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::settings + QStringLiteral(" VALUES (") +
             QStringList{quoted("Menuiserie Lefèvre & Fils"),
                         quoted("12, rue des Ébénistes\r\nZone artisanale du Bois-Joli\r\n69400 "
                                "Villefranche-sur-Saône"),
                         quoted("contact@menuiserie-lefevre.fr"), quoted("04 74 65 32 10"),
                         quoted("04 74 65 32 11"), quoted(""), quoted("€"), quoted("20,00"),
                         quoted(""), quoted("2"), quoted("5,50")}
                 .join(',') +
             QStringLiteral(");"));
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::informations +
             QStringLiteral(" VALUES ('True','512 345 678 00021','Villefranche B 512 345 "
                            "678','1623Z','FR 41 512345678');"));
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::footer +
             QStringLiteral(" VALUES ('True',") +
             quoted("Paiement à 30 jours fin de mois.\r\nPénalités de retard : trois fois le taux "
                    "d'intérêt légal.") +
             QStringLiteral(");"));
    QString articles;
    for (int i = 1; i <= items; ++i) {
        const QString money = QString::number(i * 7) + QStringLiteral(",50 €");
        articles += QStringList{QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Fourniture et pose, lot n°%1").arg(i),
                                QStringLiteral("1"),
                                money,
                                money,
                                money,
                                QStringLiteral("20,00")}
                        .join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n");
    }
    dqd.exec(
        QStringLiteral("INSERT INTO ") + db::tables::invoices +
        QStringLiteral(" VALUES ('7','Société Dupont-Aignan SARL',") +
        quoted("27, avenue Général-Leclerc\r\n75014 Paris") +
        QStringLiteral(",'05/03/2021','','','','Non','Non','Non','Merci de votre confiance.','',") +
        quoted(articles) + QStringLiteral(",'');"));
}

// A company logo of the usual size: a gradient with a frame.
QImage logo() {
    QImage image(240, 100, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 + x / 2, 80 + y, 160));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(image.rect().adjusted(4, 4, -5, -5));
    return image;
}

// The baseline: every element of the filled report painted straight onto a QPdfWriter,
// with no template, no page file and no layout.
void barePdf(const report::Report& filled, const QString& path) {
    QPdfWriter writer(path);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double dpi = writer.logicalDpiX();
    const auto box = [dpi](const report::Element& e) {
        return QRectF(e.left * dpi, e.top * dpi, e.width * dpi, e.height * dpi);
    };
    bool first = true;
    for (const report::Page& page : filled.pages) {
        if (!first)
            writer.newPage();
        first = false;
        for (const report::Element& e : page.elements) {
            switch (e.kind) {
            case report::Kind::Text:
            case report::Kind::Memo: {
                if (e.text.trimmed().isEmpty())
                    continue;
                QFont font(e.font.family);
                font.setPointSizeF(e.font.size);
                font.setBold(e.font.bold);
                font.setItalic(e.font.italic);
                painter.setFont(font);
                painter.setPen(e.font.color);
                if (e.kind == report::Kind::Text)
                    painter.drawText(
                        QPointF(e.left * dpi, e.top * dpi + QFontMetricsF(font, &writer).ascent()),
                        e.text);
                else
                    painter.drawText(box(e), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                     e.text);
                break;
            }
            case report::Kind::Line:
                painter.setPen(QPen(e.color, e.lineWidth / 72.0 * dpi));
                if (e.width > 0)
                    painter.drawLine(box(e).topLeft(), box(e).topRight());
                else
                    painter.drawLine(box(e).topLeft(), box(e).bottomLeft());
                break;
            case report::Kind::Rect:
                if (e.fill.isValid())
                    painter.fillRect(box(e), e.fill);
                if (e.lineWidth > 0) {
                    painter.setPen(QPen(e.color, e.lineWidth / 72.0 * dpi));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(box(e));
                }
                break;
            case report::Kind::Bitmap:
                if (!e.image.isNull())
                    painter.drawImage(box(e), e.image);
                break;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures are printed with a decimal point
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    db::Connection dqd;
    dqd.create(dir.filePath(QStringLiteral("bench.vtdb")));
    makeCompanyFile(dqd);

    output::ReportRequest request;
    request.kind = output::DocumentKind::Invoice;
    request.number = QStringLiteral("7");
    request.templatePath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("facture.rav"));
    request.money = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));

    request.logo = logo();

    const QString pdf = dir.filePath(QStringLiteral("facture.pdf"));
    const report::Report filled = output::GenerateReport(dqd, request);
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    bench::report("pdf_export",
                  bench::interleave(
                      pairs,
                      [&] {
                          return bench::timeMs([&] {
                              output::exportDocument(dqd, request, pdf,
                                                     QStringLiteral("vantr-temp.ndr"));
                          });
                      },
                      [&] { return bench::timeMs([&] { barePdf(filled, bare); }); }));
    return 0;
}
