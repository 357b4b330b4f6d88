// The settings dialog on its own: what it shows, its number fields, the enabled states
// and the logo tab's buttons.
#include "platform/number_box.h"
#include "settings/logo.h"
#include "settings/settings_form.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using settings::CompanySettings;
using settings::TsettingsForm;
using testing::PromptKind;

namespace {

// Collects the text of every label anywhere under a tab page, so a case can ask whether a wording
// is shown without knowing the page's layout.
QStringList labelTexts(const QWidget& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The left half is red and the right half, from width / 2, blue; after scaling, one pixel near
// each side shows whether the picture was read the right way round and in the right colour order.
QImage stripes(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    return picture;
}

// Qt reads Truevision pictures but does not write them: a 24-bit one made by hand, rows
// from the bottom as the format stores them by default, plain or run-length packed, with
// or without the footer of the format's second edition.
bool writeTga(const QString& path, const QImage& picture, bool packed, bool footer) {
    // The 18-byte header: byte 2 is 10 for packed and 2 for plain, bytes 12 to 15 hold the width
    // and height low byte first, and byte 16 the bits per pixel. Byte 17 stays 0, which leaves the
    // rows bottom-up.
    QByteArray bytes(18, '\0');
    bytes[2] = packed ? 10 : 2;
    bytes[12] = char(picture.width() & 0xFF);
    bytes[13] = char(picture.width() >> 8);
    bytes[14] = char(picture.height() & 0xFF);
    bytes[15] = char(picture.height() >> 8);
    bytes[16] = 24;
    // Rows go from the last to the first to match that order, and each pixel is written as blue,
    // green, red.
    for (int y = picture.height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Each pixel becomes its own raw packet, so the packed decoder is exercised even
            // without real runs.
            if (packed)
                bytes.append(char(0)); // a raw run of one pixel
            bytes.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
        }
    // Two zero offsets of four bytes each, then the signature with its dot and a closing zero
    // byte.
    if (footer)
        bytes.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.").append('\0');
    QFile file(path);
    // False when the file cannot be opened or not every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Checks the dialog on its own: scripted prompts answer its file and message prompts, and each
// case starts from an empty CompanySettings.
class SettingsFormTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Answers each prompt the form raises from what the case queued; cleanup checks that every
    // queued answer was used.
    std::unique_ptr<testing::ScriptedPrompts> prompts;
    std::unique_ptr<TsettingsForm> form;

    // Focus comes first, so the keys go where a user's would, and leave() later triggers the
    // field's focus-out handling.
    void typeInto(QWidget* field, const QString& keys) {
        field->setFocus();
        QTest::keyClicks(field, keys);
    }

    // Ends the editing of a field as a user does, by moving to another field.
    void leave() { form->vbusinessname()->setFocus(); }

    // Queues the path as the answer to the open-file prompt, then clicks the button that raises
    // it.
    void loadPicture(const QString& path) {
        prompts->expectFile(PromptKind::OpenFile, path);
        QTest::mouseClick(form->loadLogoButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    // A new form for every case, shown and active, so that focus and key clicks behave as they do
    // for a user.
    void init() {
        prompts = std::make_unique<testing::ScriptedPrompts>();
        form = std::make_unique<TsettingsForm>(*prompts);
        form->showSettings(CompanySettings{});
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        // A case that queued an answer the form never asked for fails here.
        QVERIFY(prompts->allAnswered());
        form.reset();
    }

    void showsTheDefaultsOfANewDatabase() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Informations / Paramètres"));
        QStringList tabs;
        for (int i = 0; i < form->tabs()->count(); ++i)
            tabs << form->tabs()->tabText(i);
        QCOMPARE(tabs,
                 (QStringList{QStringLiteral("Coordonnées"), QStringLiteral("Monnaie/Taxes"),
                              QStringLiteral("Logo"), QStringLiteral("Informations"),
                              QStringLiteral("Pied-de-page"), QStringLiteral("Mentions légales")}));
        QCOMPARE(form->tabs()->currentIndex(), 0);
        QCOMPARE(form->okButton()->text(), QStringLiteral("&OK"));
        QCOMPARE(form->cancelButton()->text(), QStringLiteral("&Annuler"));
        QVERIFY(form->okButton()->isDefault());
        QVERIFY(form->okButton()->hasFocus());

        QVERIFY(form->vbusinessname()->text().isEmpty());
        QVERIFY(form->vaddress()->toPlainText().isEmpty());
        QCOMPARE(form->vcur()->text(), QStringLiteral("€"));
        QCOMPARE(form->vdecnum()->text(), QStringLiteral("2"));
        QCOMPARE(form->vvat()->text(), QStringLiteral("20,00"));
        QCOMPARE(form->vvat2()->text(), QStringLiteral("5,00"));
        QVERIFY(form->vlogo2()->picture().isNull());
        QVERIFY(!form->check()->isChecked());
        QVERIFY(!form->footerCheck()->isChecked());
        // The Siret, RCS, NAF and VAT fields follow check(), and the footer text follows
        // footerCheck(); with both boxes unchecked, all five fields are disabled.
        for (QWidget* field :
             {static_cast<QWidget*>(form->vsiret()), static_cast<QWidget*>(form->vrcs()),
              static_cast<QWidget*>(form->vnaf()), static_cast<QWidget*>(form->vtvaintra()),
              static_cast<QWidget*>(form->vfooter())})
            QVERIFY(!field->isEnabled());

        // The trailing blank is part of the expected text.
        QCOMPARE(form->check()->text(),
                 QStringLiteral("Inclure les informations ci-dessous dans les documents "));
        QCOMPARE(form->footerCheck()->text(),
                 QStringLiteral("Inclure un pied de page dans les documents"));
        const QStringList money = labelTexts(*form->tabs()->widget(1));
        for (const QString& text :
             {QStringLiteral("Monnaie :"), QStringLiteral("Nombre de décimales :"),
              QStringLiteral("Liste des taux de TVA :"), QStringLiteral("TVA Taux 1 :"),
              QStringLiteral("TVA Taux 2 :"), QStringLiteral("Par défaut"), QStringLiteral("%"),
              QStringLiteral(
                  "(vous pourrez modifier à votre guise le taux de tva\nsur chaque article)")})
            QVERIFY2(money.contains(text), qPrintable(text));
        QVERIFY(labelTexts(*form->tabs()->widget(2))
                    .contains(QStringLiteral(
                        "Si le logo dépasse la taille correcte, il sera automatiquement \n"
                        "redimensionné.")));
        QVERIFY(labelTexts(*form->tabs()->widget(4))
                    .contains(QStringLiteral("(pour inclure par exemple d'autres mentions)")));
    }

    // Values go in through showSettings and come back through fieldSettings unchanged, CR LF
    // breaks and quotes included.
    void fieldsGiveBackWhatTheyWereGiven() {
        CompanySettings s;
        s.businessName = QStringLiteral("L'Atelier");
        s.address = QStringLiteral("12 rue des Lilas\r\nBât. B\r\n69003 Lyon");
        // Showing a one-decimal rate does not pad it: "5,5" comes back as it was.
        s.rate1 = QStringLiteral("5,5"); // as an upgraded file stores it
        s.decimals = QStringLiteral("3");
        s.includeInfos = true;
        s.siret = QStringLiteral("123 456 789 00012");
        s.includeFooter = false;
        s.footerText = QStringLiteral("Escompte : néant\r\n\"Merci\"");
        form->showSettings(s);
        QVERIFY(form->vsiret()->isEnabled());
        QVERIFY(!form->vfooter()->isEnabled());
        // The three CR LF-separated lines become three blocks of the text box.
        QCOMPARE(form->vaddress()->blockCount(), 3);
        const CompanySettings read = form->fieldSettings();
        QCOMPARE(read.businessName, s.businessName);
        QCOMPARE(read.address, s.address);
        QCOMPARE(read.rate1, QStringLiteral("5,5"));
        QCOMPARE(read.decimals, QStringLiteral("3"));
        QCOMPARE(read.siret, s.siret);
        QCOMPARE(read.footerText, s.footerText);
        QVERIFY(!read.includeFooter);

        // Unchecking keeps the texts, only their fields are disabled.
        QTest::mouseClick(form->check(), Qt::LeftButton);
        QVERIFY(!form->vsiret()->isEnabled());
        QCOMPARE(form->fieldSettings().siret, s.siret);
        // The footer box starts unchecked here, so one click enables its field.
        QTest::mouseClick(form->footerCheck(), Qt::LeftButton);
        QVERIFY(form->vfooter()->isEnabled());
    }

    // The address takes at most three lines: after the third, Return is ignored, and "quatre"
    // continues that line as "troisquatre".
    void theAddressTakesThreeLines() {
        typeInto(form->vaddress(), QStringLiteral("un"));
        for (const QString& line :
             {QStringLiteral("deux"), QStringLiteral("trois"), QStringLiteral("quatre")}) {
            QTest::keyClick(form->vaddress(), Qt::Key_Return);
            QTest::keyClicks(form->vaddress(), line);
        }
        QCOMPARE(form->fieldSettings().address, QStringLiteral("un\r\ndeux\r\ntroisquatre"));
    }

    // Per row: the NumberBox's object name, the keys typed, the text while still editing, and the
    // text once focus has left.
    void numberFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // A full stop typed as the decimal separator becomes a comma, and on leaving the rate is
        // padded to two decimals.
        QTest::newRow("rate, full stop") << "vvat"
                                         << "19.6"
                                         << "19,6"
                                         << "19,60";
        QTest::newRow("rate, comma") << "vvat2"
                                     << "2,1"
                                     << "2,1"
                                     << "2,10";
        QTest::newRow("rate, letters refused") << "vvat"
                                               << "8a,5x"
                                               << "8,5"
                                               << "8,50";
        // A third decimal is refused while typing, so 7,255 stays 7,25.
        QTest::newRow("rate, two decimals") << "vvat"
                                            << "7,255"
                                            << "7,25"
                                            << "7,25";
        // The minus sign is refused, so a rate is never negative.
        QTest::newRow("rate, no sign") << "vvat2"
                                       << "-3"
                                       << "3"
                                       << "3,00";
        // An emptied rate becomes 0,00 on leaving.
        QTest::newRow("rate, emptied") << "vvat"
                                       << ""
                                       << ""
                                       << "0,00";
        QTest::newRow("decimals, 3") << "vdecnum"
                                     << "3"
                                     << "3"
                                     << "3";
        // The decimals go from 2 to 3, so 4 is refused, and the field left empty takes the lowest
        // value, 2.
        QTest::newRow("decimals, 4 refused") << "vdecnum"
                                             << "4"
                                             << ""
                                             << "2";
        // After the 2, the full stop is refused, and so is the 5, since 25 would be above 3.
        QTest::newRow("decimals, comma refused") << "vdecnum"
                                                 << "2.5"
                                                 << "2"
                                                 << "2";
    }

    void numberFields() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        // Found by object name, so each box must carry the name used in the rows.
        auto* box = form->findChild<platform::NumberBox*>(field);
        QVERIFY(box);
        // Emptied first, so the keys do not add to the default text.
        box->setText(QString());
        typeInto(box, keys);
        QCOMPARE(box->text(), typed);
        leave();
        QCOMPARE(box->text(), left);
    }

    // Decimals step from 2 to 3 and stop there, and a step of -5 stops at 2. Rates move by one
    // unit and stop at 0,00: from 0,50, one Down gives 0,00 and two Ups give 2,00.
    void upAndDownStayInRange() {
        platform::NumberBox* decimals = form->vdecnum();
        decimals->stepBy(1);
        QCOMPARE(decimals->text(), QStringLiteral("3"));
        decimals->stepBy(1);
        QCOMPARE(decimals->text(), QStringLiteral("3"));
        decimals->stepBy(-5);
        QCOMPARE(decimals->text(), QStringLiteral("2"));
        form->vvat2()->setText(QStringLiteral("0,50"));
        form->vvat2()->setFocus();
        QTest::keyClick(form->vvat2(), Qt::Key_Down);
        QCOMPARE(form->vvat2()->text(), QStringLiteral("0,00"));
        QTest::keyClick(form->vvat2(), Qt::Key_Up);
        QTest::keyClick(form->vvat2(), Qt::Key_Up);
        QCOMPARE(form->vvat2()->text(), QStringLiteral("2,00"));
    }

    void loadsEachPictureKind_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("tga"); // 0: written by Qt; 1: with footer, 2: without, 3: packed
        for (const char* suffix : {"bmp", "jpg", "png", "tif"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix) << 0;
        QTest::newRow("tga") << "tga" << 1;
        QTest::newRow("tga, first edition") << "tga" << 2;
        QTest::newRow("tga, run-length packed") << "tga" << 3;
    }

    void loadsEachPictureKind() {
        QFETCH(QString, suffix);
        QFETCH(int, tga);
        const QString path = dir.filePath(QStringLiteral("logo%1.").arg(tga) + suffix);
        // Qt cannot write Truevision files, so writeTga makes those; QImageWriter writes the other
        // kinds by their suffix.
        if (tga > 0) {
            QVERIFY(writeTga(path, stripes(600, 100), tga == 3, tga == 1));
        } else {
            QImageWriter writer(path);
            QVERIFY2(writer.write(stripes(600, 100)), qPrintable(writer.errorString()));
        }
        loadPicture(path);
        // 266 / 600 in single precision: 600 x 100 becomes 266 x 44.
        const QImage shown = form->vlogo2()->picture();
        QCOMPARE(shown.size(), QSize(266, 44));
        // x 10 falls in the red half and x 250 in the blue half of the 266 columns, so the colours
        // show the picture was neither mirrored nor swapped.
        QVERIFY(qRed(shown.pixel(10, 20)) > 200 && qBlue(shown.pixel(10, 20)) < 50);
        QVERIFY(qBlue(shown.pixel(250, 20)) > 200 && qRed(shown.pixel(250, 20)) < 50);
        // The file dialog's filter must offer this suffix and start with the all-pictures entry.
        const platform::FileDialogRequest asked = prompts->shown.constLast().request;
        QVERIFY2(asked.filter.contains(QStringLiteral("*.") + suffix), qPrintable(asked.filter));
        QVERIFY(asked.filter.startsWith(QStringLiteral("Toutes les images|")));
    }

    void logoButtons() {
        const QString path = dir.filePath(QStringLiteral("couleur.png"));
        QVERIFY(stripes(532, 58).save(path));
        loadPicture(path);
        // 532 x 58 is scaled to 266 x 29, half in each direction.
        QCOMPARE(form->vlogo2()->picture().size(), QSize(266, 29));

        // A file that is no picture: the reader's message, and the picture stays.
        const QString text = dir.filePath(QStringLiteral("notes.png"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ceci n'est pas une image\n");
        file.close();
        // Queues the file answer, then the error prompt that carries the reader's message.
        prompts->expectFile(PromptKind::OpenFile, text).expect(PromptKind::Error);
        QTest::mouseClick(form->loadLogoButton(), Qt::LeftButton);
        QVERIFY(!prompts->shown.constLast().text.isEmpty());
        QCOMPARE(form->vlogo2()->picture().size(), QSize(266, 29));

        // A cancelled file dialog changes nothing either.
        prompts->expectFile(PromptKind::OpenFile, std::nullopt);
        QTest::mouseClick(form->loadLogoButton(), Qt::LeftButton);
        QCOMPARE(form->vlogo2()->picture().size(), QSize(266, 29));

        // The gray button turns the red half black and the blue half white, and fieldSettings
        // returns the changed picture.
        QTest::mouseClick(form->grayButton(), Qt::LeftButton);
        QCOMPARE(form->vlogo2()->picture().pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(form->vlogo2()->picture().pixel(265, 28), qRgb(255, 255, 255));
        QCOMPARE(form->fieldSettings().logo, form->vlogo2()->picture());

        QTest::mouseClick(form->removeLogoButton(), Qt::LeftButton);
        QVERIFY(form->vlogo2()->picture().isNull());
        // With the logo removed, the logo text built for the settings holds no Bitmap.Data entry.
        QVERIFY(!settings::getlogotext(form->fieldSettings().logo)
                     .contains(QStringLiteral("Bitmap.Data")));
    }
};

// The full QTEST_MAIN, since the form is a real widget that takes focus.
QTEST_MAIN(SettingsFormTest)
#include "test_settings_form.moc"
