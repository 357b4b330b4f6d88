// The company settings in the database: defaults, what a save stores and reads back,
// and a save that fails half-way.
#include "core/error.h"
#include "db/connection.h"
#include "db/schema.h"
#include "settings/company_settings.h"
#include "settings/logo.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using settings::CompanySettings;
using testing::sqlite3Cli;

namespace {

// A new company file, made as the Create command makes it.
void createCompanyFile(db::Connection& dqd, const QString& path) {
    // The file is created before makeNewFile fills it, in the same order as the Create command.
    dqd.create(path);
    db::makeNewFile(dqd);
}

// Every text field different, so that a value landing in the wrong column shows.
CompanySettings everyField(const QString& text) {
    // Only the text fields carry text. The rates and decimals are fixed values, and includeInfos
    // and includeFooter are set opposite ways so that a swapped flag shows.
    CompanySettings s;
    s.businessName = QStringLiteral("nom ") + text;
    // The address and footer carry CR LF breaks, which must come back unchanged.
    s.address = QStringLiteral("adresse ") + text + QStringLiteral("\r\n2e ligne\r\n75011 Paris");
    s.email = QStringLiteral("email ") + text;
    s.telephone = QStringLiteral("tel ") + text;
    s.fax = QStringLiteral("fax ") + text;
    s.website = QStringLiteral("web ") + text;
    s.currency = QStringLiteral("CHF ") + text;
    s.rate1 = QStringLiteral("19,60");
    s.decimals = QStringLiteral("3");
    s.rate2 = QStringLiteral("7,00");
    s.includeInfos = true;
    s.siret = QStringLiteral("siret ") + text;
    s.rcs = QStringLiteral("rcs ") + text;
    s.naf = QStringLiteral("naf ") + text;
    s.tvaIntra = QStringLiteral("tva ") + text;
    s.includeFooter = false;
    s.footerText = QStringLiteral("pied ") + text + QStringLiteral("\r\nligne 2");
    // A 3 x 2 logo with one pixel of another colour at (2, 1), so a flipped, mirrored or resized
    // image no longer compares equal.
    QImage logo(3, 2, QImage::Format_ARGB32);
    logo.fill(qRgba(10, 20, 30, 255));
    logo.setPixel(2, 1, qRgba(200, 100, 0, 255));
    s.logo = logo;
    return s;
}

void compareSettings(const CompanySettings& read, const CompanySettings& saved) {
    QCOMPARE(read.businessName, saved.businessName);
    QCOMPARE(read.address, saved.address);
    QCOMPARE(read.email, saved.email);
    QCOMPARE(read.telephone, saved.telephone);
    QCOMPARE(read.fax, saved.fax);
    QCOMPARE(read.website, saved.website);
    QCOMPARE(read.currency, saved.currency);
    QCOMPARE(read.rate1, saved.rate1);
    QCOMPARE(read.decimals, saved.decimals);
    QCOMPARE(read.rate2, saved.rate2);
    QCOMPARE(read.includeInfos, saved.includeInfos);
    QCOMPARE(read.siret, saved.siret);
    QCOMPARE(read.rcs, saved.rcs);
    QCOMPARE(read.naf, saved.naf);
    QCOMPARE(read.tvaIntra, saved.tvaIntra);
    QCOMPARE(read.includeFooter, saved.includeFooter);
    QCOMPARE(read.footerText, saved.footerText);
    // Null logos match on nullness alone. Otherwise the saved image is converted to ARGB32 so both
    // sides compare in the same pixel format.
    QCOMPARE(read.logo.isNull(), saved.logo.isNull());
    if (!saved.logo.isNull())
        QCOMPARE(read.logo, saved.logo.convertToFormat(QImage::Format_ARGB32));
}

int rows(db::Connection& dqd, const QString& table) {
    // A missing result becomes an empty string and so 0. The table is one of the fixed names the
    // tests pass.
    return dqd.scalar(QStringLiteral("SELECT count(*) FROM ") + table).value_or(QString()).toInt();
}

} // namespace

class CompanySettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the current test function's company file, set by init.
    QString path;
    // One connection object is kept across tests: init creates a new file with it, and cleanup
    // closes it.
    db::Connection dqd;

private Q_SLOTS:
    void init() {
        // The counter gives each test function its own file in the shared directory ("société
        // 1.vtdb", then "société 2.vtdb"), and the accent and blank put a non-ASCII path through
        // create.
        static int n = 0;
        path = dir.filePath(QStringLiteral("société %1.vtdb").arg(++n));
        createCompanyFile(dqd, path);
    }

    void cleanup() { dqd.close(); }

    void aNewDatabaseGivesTheDefaults() {
        // On a file fresh from makeNewFile, every text comes back empty, and the currency, rates
        // and decimals take the values below.
        const CompanySettings s = settings::loadsettings(dqd);
        for (const QString& text : {s.businessName, s.address, s.email, s.telephone, s.fax,
                                    s.website, s.siret, s.rcs, s.naf, s.tvaIntra, s.footerText})
            QVERIFY(text.isEmpty());
        QCOMPARE(s.currency, QStringLiteral("€"));
        QCOMPARE(s.rate1, QStringLiteral("20,00"));
        QCOMPARE(s.decimals, QStringLiteral("2"));
        QCOMPARE(s.rate2, QStringLiteral("5,00"));
        QVERIFY(s.logo.isNull());
        QVERIFY(!s.includeInfos);
        QVERIFY(!s.includeFooter);
        // The VAT rate read through db is "0" on a new file, apart from the "20,00" shown as
        // rate1.
        QCOMPARE(db::getvatrate(dqd), QStringLiteral("0"));
        // Two decimals and the euro currency give the pattern 0.00 €.
        QCOMPARE(s.moneyFormat().pattern(), QStringLiteral("0.00 €"));
    }

    void savedTextsComeBackUnchanged_data() {
        QTest::addColumn<QString>("text");
        // The rows mix doubled quotes, a column name, statement-like text, characters beyond
        // Windows-1252 and beyond the Basic Multilingual Plane, and an empty string. Each must
        // come back exactly as saved.
        QTest::newRow("apostrophe") << QStringLiteral("L'Atelier d''en face");
        QTest::newRow("double quotes") << QStringLiteral("\"Qualité\" garantie \"\"10 ans\"");
        QTest::newRow("a column's name") << QStringLiteral("Footer_text");
        QTest::newRow("statement text") << QStringLiteral("'); DROP TABLE Settings15; --\");");
        QTest::newRow("outside Windows-1252") << QStringLiteral("Œuvre — ŝ 日本 ✓ 😀");
        QTest::newRow("empty") << QString();
    }

    void savedTextsComeBackUnchanged() {
        QFETCH(QString, text);
        const CompanySettings saved = everyField(text);
        settings::savesettings(dqd, saved);
        compareSettings(settings::loadsettings(dqd), saved);
        // After a save, getvatrate reads back rate1, here "19,60".
        QCOMPARE(db::getvatrate(dqd), QStringLiteral("19,60"));
        // Another client reads the same texts.
        QCOMPARE(sqlite3Cli(path, QStringLiteral("SELECT Nom FROM Settings15;")),
                 saved.businessName + '\n');
        // replace strips the CR, so the footer's CR LF break compares as a newline. The flag is
        // stored as the word False because everyField sets includeFooter to false, and each
        // sqlite3 row ends with a newline.
        QCOMPARE(
            sqlite3Cli(path, QStringLiteral(
                                 "SELECT Include_footer_check, replace(Footer_text, char(13), '') "
                                 "FROM Footer25;")),
            QStringLiteral("False|pied ") + text + QStringLiteral("\nligne 2\n"));
    }

    void savingTwiceLeavesOneRowPerTable() {
        // A second save must replace the first rows, not add to them, so each of the three tables
        // keeps one row.
        settings::savesettings(dqd, everyField(QStringLiteral("un")));
        const CompanySettings second = everyField(QStringLiteral("deux"));
        settings::savesettings(dqd, second);
        for (const QString& table : {QStringLiteral("Settings15"), QStringLiteral("Informations20"),
                                     QStringLiteral("Footer25")})
            QCOMPARE(rows(dqd, table), 1);
        compareSettings(settings::loadsettings(dqd), second);
    }

    void onlyTheExactWordChecksABox_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("True") << QStringLiteral("True") << true;
        QTest::newRow("true") << QStringLiteral("true") << false;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << false;
        QTest::newRow("trailing blank") << QStringLiteral("True ") << false;
        QTest::newRow("Oui") << QStringLiteral("Oui") << false;
    }

    void onlyTheExactWordChecksABox() {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        // The rows are written by the sqlite3 process while dqd stays open, with the tested word
        // as the first column of both tables. Only an exact "True" may check a box, whatever the
        // case, and a trailing blank also fails.
        sqlite3Cli(path, QStringLiteral("INSERT INTO Informations20 VALUES ('%1','s','r','n','t');"
                                        "INSERT INTO Footer25 VALUES ('%1','pied');")
                             .arg(stored));
        const CompanySettings s = settings::loadsettings(dqd);
        QCOMPARE(s.includeInfos, checked);
        QCOMPARE(s.includeFooter, checked);
        // The other columns are still read whatever the flag says.
        QCOMPARE(s.siret, QStringLiteral("s"));
        QCOMPARE(s.footerText, QStringLiteral("pied"));
    }

    void aFailedSaveKeepsThePreviousSettings_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("company") << QStringLiteral("Settings15");
        QTest::newRow("legal identifiers") << QStringLiteral("Informations20");
        QTest::newRow("footer") << QStringLiteral("Footer25");
    }

    void aFailedSaveKeepsThePreviousSettings() {
        QFETCH(QString, table);
        const CompanySettings before = everyField(QStringLiteral("avant"));
        settings::savesettings(dqd, before);
        // The trigger aborts any insert into the chosen table with "disque plein", so the save
        // fails there, and writes already made to the other tables must be undone too.
        sqlite3Cli(path, QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON %1 "
                                        "BEGIN SELECT RAISE(ABORT,'disque plein'); END;")
                             .arg(table));
        CompanySettings after = everyField(QStringLiteral("après"));
        // A null logo here makes the second save differ from before in the logo as well.
        after.logo = QImage();
        QString message;
        try {
            settings::savesettings(dqd, after);
        } catch (const Error& error) {
            message = error.message();
        }
        // The error carries SQLite's RAISE text unchanged.
        QCOMPARE(message, QStringLiteral("disque plein"));
        compareSettings(settings::loadsettings(dqd), before);
        // The connection is usable again: no transaction was left open.
        sqlite3Cli(path, QStringLiteral("DROP TRIGGER full;"));
        // Once the trigger is dropped, the same save succeeds and reads back, so the failure left
        // the connection able to write.
        settings::savesettings(dqd, after);
        compareSettings(settings::loadsettings(dqd), after);
    }

    void aDamagedLogoLeavesTheOtherSettings() {
        // Another tool left a logo cut short in the middle of its data.
        sqlite3Cli(path, QStringLiteral(
                             "INSERT INTO Settings15 VALUES ('Menuiserie Roux','','','','','','€',"
                             "'20,00','object vlogo2: TImage32'||char(13,10)||'  Bitmap.Data = {'"
                             "||char(13,10)||'    0A000000020000007F7F7FFF','3','10,00');"));
        // The sqlite3 row has 11 values, and the cut-off logo text is the ninth, between rate1 and
        // decimals. The checks on decimals and rate2 confirm that the columns after it were still
        // read.
        const CompanySettings s = settings::loadsettings(dqd);
        // An unreadable logo gives a null image instead of an error.
        QVERIFY(s.logo.isNull());
        QCOMPARE(s.businessName, QStringLiteral("Menuiserie Roux"));
        QCOMPARE(s.decimals, QStringLiteral("3"));
        QCOMPARE(s.rate2, QStringLiteral("10,00"));
    }

    void theStoredLogoIsTheTextForm() {
        CompanySettings s;
        QImage logo(2, 1, QImage::Format_ARGB32);
        logo.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0xFF));
        logo.setPixel(1, 0, qRgba(0xAA, 0xBB, 0xCC, 0xDD));
        s.logo = logo;
        settings::savesettings(dqd, s);
        // Bitmap.Data starts with width 2 and height 1 as little-endian 32-bit values, 02000000
        // and 01000000. Each pixel follows as the bytes of its ARGB value in little-endian order:
        // qRgba(0x11, 0x22, 0x33, 0xFF) is 0xFF112233, written 332211FF.
        const QString expected = QStringLiteral(
            "object vlogo2: TImage32\r\n  Left = 0\r\n  Top = 0\r\n  Width = 266\r\n  Height = "
            "116\r\n"
            "  Align = alClient\r\n  Bitmap.ResamplerClassName = 'TNearestResampler'\r\n"
            "  Bitmap.Data = {0200000001000000332211FFCCBBAADD}\r\n  BitmapAlign = baCenter\r\n"
            "  Color = clBtnFace\r\n  ParentColor = False\r\n  Scale = 1\r\n  ScaleMode = "
            "smNormal\r\n"
            "  TabOrder = 0\r\nend\r\n");
        // typeof must be text, not blob. hex of the cast gives the stored UTF-8 bytes in
        // upper-case hex, which are compared with the expected form encoded the same way.
        QCOMPARE(
            sqlite3Cli(path, QStringLiteral(
                                 "SELECT typeof(Logo), hex(CAST(Logo AS BLOB)) FROM Settings15;")),
            QStringLiteral("text|") + QString::fromLatin1(expected.toUtf8().toHex().toUpper()) +
                '\n');
        // Reading the text form back must give the exact image.
        QCOMPARE(settings::loadsettings(dqd).logo, logo);

        // "Supprimer" then "&OK": a form without picture data, read as no logo.
        settings::savesettings(dqd, CompanySettings{});
        // instr gives 0 when the stored form has no Bitmap.Data.
        QCOMPARE(
            sqlite3Cli(path, QStringLiteral("SELECT instr(Logo, 'Bitmap.Data') FROM Settings15;")),
            QStringLiteral("0\n"));
        QVERIFY(settings::loadsettings(dqd).logo.isNull());
    }
};

// The GUI-less main is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(CompanySettingsTest)
#include "test_company_settings.moc"
