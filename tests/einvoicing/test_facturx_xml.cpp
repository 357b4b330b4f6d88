#include "einvoicing/facturx_xml.h"
#include "einvoicing/invoices.h"

#include <QTest>

using namespace vantrel;

class TestFacturxXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() { QVERIFY(!einvoicing::facturxXml(testing::completeInvoice()).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestFacturxXml)
#include "test_facturx_xml.moc"
