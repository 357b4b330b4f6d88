/*
 * Builds the modal company settings dialog: five tabs of widgets made here plus a LegalTab, with
 * OK and Cancel below. The constructor builds every page first, since each page function stores
 * the pointers to its widgets in members, and only then calls showSettings, which writes a
 * CompanySettings into all those widgets; fieldSettings reads them back into a new one. Multi-line
 * texts are converted between the stored CR LF line ends and the "\n" the editors use. The logo
 * buttons read a file through readPictureFile and show the result in a LogoArea. accept runs the
 * identifier checks and, on the first refusal, turns to the tab holding the field instead of
 * closing.
 */
#include "settings/settings_form.h"

#include "core/identifiers.h"
#include "platform/number_box.h"
#include "platform/prompts.h"
#include "platform/tab_order.h"
#include "settings/legal_tab.h"
#include "settings/logo.h"
#include "settings/messages.h"
#include "settings/picture_file.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <limits>

namespace vantrel::settings {

namespace {

// Used both for the address field's fixed height and by keepAddressLines, which cuts the text down
// to this many lines.
constexpr int maxAddressLines = 3;

QLineEdit* textField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // A QLineEdit keeps at most 32767 characters by default; raising the cap keeps a longer stored
    // value from being cut when it is shown.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

// Multi-line fields hold "\n" on screen; the stored texts separate their lines by CR LF.
QString screenText(const QString& stored) {
    QString text = stored;
    // Only CR LF pairs are turned into "\n": "a\r\nb" becomes "a\nb", and a lone "\r" is left as
    // it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString storedText(const QPlainTextEdit& field) {
    // Every "\n" becomes CR LF, so "a\nb" is stored as "a\r\nb"; a stored text that uses only CR
    // LF comes back unchanged after a round trip through screenText.
    return field.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

// Builds a '|'-separated list of description and pattern pairs: all pictures first, then each kind
// the reader supports, then all files. If only "png" and "jpg" were readable, the result would be
// "Toutes les images|*.jpg;*.jpeg;*.jpe;*.png|Images JPEG|*.jpg;*.jpeg;*.jpe|Images PNG|*.png|Tous
// les fichiers|*".
QString pictureFilter() {
    struct Kind {
        QString description;
        QStringList suffixes;
    };
    const QList<Kind> kinds = {
        {QStringLiteral("Bitmaps Windows"), {QStringLiteral("bmp"), QStringLiteral("dib")}},
        {QStringLiteral("Images JPEG"),
         {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe")}},
        {QStringLiteral("Images PNG"), {QStringLiteral("png")}},
        {QStringLiteral("Images TIFF"), {QStringLiteral("tif"), QStringLiteral("tiff")}},
        {QStringLiteral("Images Truevision (TGA)"), {QStringLiteral("tga")}},
        {QStringLiteral("Images GIF"), {QStringLiteral("gif")}},
        {QStringLiteral("Images WebP"), {QStringLiteral("webp")}},
    };
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList all;
    QStringList entries;
    // A kind is kept when either its first or its last suffix is readable: TIFF stays when the
    // reader lists "tif" or "tiff".
    for (const Kind& kind : kinds) {
        // A kind is offered when the reader knows its first suffix (jpg for JPEG ...).
        if (!readable.contains(kind.suffixes.constFirst().toLatin1()) &&
            !readable.contains(kind.suffixes.constLast().toLatin1()))
            continue;
        QStringList patterns;
        for (const QString& suffix : kind.suffixes)
            patterns << QStringLiteral("*.") + suffix;
        // all gathers the patterns of every kind kept, for the first entry, while entries holds
        // each kind's description followed by its own joined patterns.
        all << patterns;
        entries << kind.description << patterns.join(QLatin1Char(';'));
    }
    QStringList filter{messages::allPictures, all.join(QLatin1Char(';'))};
    filter << entries << messages::allFiles << QStringLiteral("*");
    return filter.join(QLatin1Char('|'));
}

// The area has a fixed size, so the layout never stretches it to fit a picture.
LogoArea::LogoArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vlogo2"));
    setFixedSize(logoAreaWidth, logoAreaHeight);
}

void LogoArea::setPicture(const QImage& picture) {
    // update only schedules a repaint, and paintEvent then draws the new picture.
    picture_ = picture;
    update();
}

void LogoArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is painted first, so removing the picture leaves an empty area rather than
    // the last picture drawn.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (picture_.isNull())
        return;
    // Centred at its own size; a stored picture larger than the area shows its middle.
    const QPoint at((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.drawImage(at, picture_);
}

TsettingsForm::TsettingsForm(platform::Prompts& prompts, QWidget* parent)
    : platform::SavingDialog(prompts, parent), prompts_(prompts), tabs_(new QTabWidget(this)),
      ok_(new QPushButton(messages::okButton, this)),
      cancel_(new QPushButton(messages::cancelButton, this)) {
    setObjectName(QStringLiteral("settingsForm"));
    setWindowTitle(messages::caption);
    setModal(true);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // All five tabs in sight: the dialog widens to its tab bar rather than scrolling it.
    tabs_->setUsesScrollButtons(false);
    tabs_->addTab(contactPage(), messages::contactTab);
    tabs_->addTab(moneyPage(), messages::moneyTab);
    tabs_->addTab(logoPage(), messages::logoTab);
    tabs_->addTab(infosPage(), messages::infosTab);
    tabs_->addTab(footerPage(), messages::footerTab);
    // Created without a parent; addTab gives the tab widget ownership of it, as it does for the
    // other pages.
    legal_ = new LegalTab;
    tabs_->addTab(legal_, messages::legalTab);
    tabs_->setCurrentIndex(0);

    ok_->setObjectName(QStringLiteral("okbtn"));
    cancel_->setObjectName(QStringLiteral("cancelbtn"));
    // OK is the default button, and Cancel never becomes default even when it has the focus, so
    // Enter always goes through OK.
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    // QDialog::accept is virtual, so this connection calls TsettingsForm::accept and its checks
    // run before the dialog closes.
    connect(ok_, &QPushButton::clicked, this, &platform::SavingDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    platform::orderTabsByLayout(*this);

    // Starts from empty settings so that the fields and their enabled states agree from the start;
    // this must follow the page functions, because showSettings writes to every widget they
    // create.
    showSettings(CompanySettings{});
}

QWidget* TsettingsForm::contactPage() {
    auto* page = new QWidget;
    businessName_ = textField(QStringLiteral("vbusinessname"), page);
    address_ = new QPlainTextEdit(page);
    address_->setObjectName(QStringLiteral("vaddress"));
    address_->setLineWrapMode(QPlainTextEdit::NoWrap);
    address_->setTabChangesFocus(true);
    // Room for the three lines and no more.
    const int lineHeight = address_->fontMetrics().lineSpacing();
    // Three line spacings plus both frames, both document margins and two spare pixels: with a
    // spacing of 16, a frame of 1 and a margin of 4, the height is 48 + 2 + 8 + 2 = 60.
    address_->setFixedHeight(lineHeight * maxAddressLines + 2 * address_->frameWidth() +
                             int(address_->document()->documentMargin() * 2) + 2);
    // Runs on every change, whether typed or pasted, so a fourth line is removed as soon as it
    // appears.
    connect(address_, &QPlainTextEdit::textChanged, this, &TsettingsForm::keepAddressLines);
    email_ = textField(QStringLiteral("vemail"), page);
    telephone_ = textField(QStringLiteral("vtelephone"), page);
    fax_ = textField(QStringLiteral("vfax"), page);
    website_ = textField(QStringLiteral("vwebsite"), page);

    auto* grid = new QGridLayout(page);
    const QList<QPair<QString, QWidget*>> rows = {
        {messages::businessNameLabel, businessName_},
        {messages::addressLabel, address_},
        {messages::emailLabel, email_},
        {messages::telephoneLabel, telephone_},
        {messages::faxLabel, fax_},
        {messages::websiteLabel, website_},
    };
    for (int r = 0; r < rows.size(); ++r) {
        QLabel* caption = label(rows[r].first, page);
        caption->setBuddy(rows[r].second);
        grid->addWidget(caption, r, 0,
                        rows[r].second == address_ ? Qt::AlignTop : Qt::AlignVCenter);
        grid->addWidget(rows[r].second, r, 1);
    }
    grid->setColumnStretch(1, 1);
    // An empty stretching row after the last field keeps every row packed at the top of the page.
    grid->setRowStretch(int(rows.size()), 1);
    return page;
}

QWidget* TsettingsForm::moneyPage() {
    auto* page = new QWidget;
    currency_ = textField(QStringLiteral("vcur"), page);
    decimals_ = new platform::NumberBox(0, 2, 3, page);
    decimals_->setObjectName(QStringLiteral("vdecnum"));
    rate1_ = new platform::NumberBox(2, 0, std::nullopt, page);
    rate1_->setObjectName(QStringLiteral("vvat"));
    rate2_ = new platform::NumberBox(2, 0, std::nullopt, page);
    rate2_->setObjectName(QStringLiteral("vvat2"));
    for (platform::NumberBox* field : {decimals_, rate1_, rate2_})
        field->setFixedWidth(90);
    currency_->setFixedWidth(90);

    auto* grid = new QGridLayout(page);
    grid->addWidget(label(messages::currencyLabel, page), 0, 0);
    grid->addWidget(currency_, 0, 1);
    grid->addWidget(label(messages::decimalsLabel, page), 1, 0);
    grid->addWidget(decimals_, 1, 1);
    // Row 2 stays empty and gives 12 pixels of space before the rates heading.
    grid->setRowMinimumHeight(2, 12);
    QLabel* heading = label(messages::ratesHeading, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 3, 0, 1, 4);
    grid->addWidget(label(messages::rate1Label, page), 4, 0);
    grid->addWidget(rate1_, 4, 1);
    grid->addWidget(label(messages::percent, page), 4, 2);
    grid->addWidget(label(messages::defaultRate, page), 4, 3);
    grid->addWidget(label(messages::rate2Label, page), 5, 0);
    grid->addWidget(rate2_, 5, 1);
    grid->addWidget(label(messages::percent, page), 5, 2);
    grid->addWidget(label(messages::rateNote1 + QLatin1Char('\n') + messages::rateNote2, page), 6,
                    0, 1, 4);
    // Column 4 takes all the spare width, so columns 0 to 3 keep their natural widths and stay on
    // the left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TsettingsForm::logoPage() {
    auto* page = new QWidget;
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    logo_ = new LogoArea(frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(logo_);
    // The frame keeps a fixed size, so it fits tightly around the fixed logo area.
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    loadLogo_ = new QPushButton(messages::loadLogoButton, page);
    loadLogo_->setObjectName(QStringLiteral("Button3"));
    removeLogo_ = new QPushButton(messages::removeLogoButton, page);
    removeLogo_->setObjectName(QStringLiteral("Button4"));
    gray_ = new QPushButton(messages::grayButton, page);
    gray_->setObjectName(QStringLiteral("buttongray"));
    // These buttons never become default, so pressing Enter after clicking one still presses OK
    // instead of the same button again.
    for (QPushButton* b : {loadLogo_, removeLogo_, gray_})
        b->setAutoDefault(false);
    connect(loadLogo_, &QPushButton::clicked, this, &TsettingsForm::Button3Click);
    connect(removeLogo_, &QPushButton::clicked, this, &TsettingsForm::Button4Click);
    connect(gray_, &QPushButton::clicked, this, &TsettingsForm::buttongrayClick);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(loadLogo_);
    buttons->addWidget(removeLogo_);
    buttons->addWidget(gray_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(frame, 0, Qt::AlignTop);
    top->addLayout(buttons);
    top->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(label(messages::logoNote1 + QLatin1Char('\n') + messages::logoNote2, page));
    layout->addStretch();
    return page;
}

QWidget* TsettingsForm::infosPage() {
    auto* page = new QWidget;
    includeInfos_ = new QCheckBox(messages::includeInfos, page);
    includeInfos_->setObjectName(QStringLiteral("check"));
    // Called directly in showSettings as well, since toggled is not sent when loading leaves the
    // box unchanged.
    connect(includeInfos_, &QCheckBox::toggled, this, &TsettingsForm::checkClick);
    siret_ = textField(QStringLiteral("vsiret"), page);
    rcs_ = textField(QStringLiteral("vrcs"), page);
    naf_ = textField(QStringLiteral("vnaf"), page);
    tvaIntra_ = textField(QStringLiteral("vtvaintra"), page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(includeInfos_, 0, 0, 1, 2);
    const QList<QPair<QString, QLineEdit*>> rows = {
        {messages::siretLabel, siret_},
        {messages::rcsLabel, rcs_},
        {messages::nafLabel, naf_},
        {messages::tvaIntraLabel, tvaIntra_},
    };
    for (int r = 0; r < rows.size(); ++r) {
        QLabel* caption = label(rows[r].first, page);
        caption->setBuddy(rows[r].second);
        grid->addWidget(caption, r + 1, 0);
        grid->addWidget(rows[r].second, r + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(int(rows.size()) + 1, 1);
    return page;
}

QWidget* TsettingsForm::footerPage() {
    auto* page = new QWidget;
    includeFooter_ = new QCheckBox(messages::includeFooter, page);
    includeFooter_->setObjectName(QStringLiteral("footerCheck"));
    connect(includeFooter_, &QCheckBox::toggled, this, &TsettingsForm::footerCheckClick);
    footer_ = new QPlainTextEdit(page);
    footer_->setObjectName(QStringLiteral("vfooter"));
    footer_->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(includeFooter_);
    layout->addWidget(label(messages::footerNote, page));
    layout->addWidget(footer_, 1);
    return page;
}

void TsettingsForm::showSettings(const CompanySettings& s) {
    // While this is set, keepAddressLines does nothing, so a stored address of more than three
    // lines is shown in full rather than cut on loading.
    loading_ = true;
    businessName_->setText(s.businessName);
    address_->setPlainText(screenText(s.address));
    email_->setText(s.email);
    telephone_->setText(s.telephone);
    fax_->setText(s.fax);
    website_->setText(s.website);
    currency_->setText(s.currency);
    decimals_->setText(s.decimals);
    rate1_->setText(s.rate1);
    rate2_->setText(s.rate2);
    logo_->setPicture(s.logo);
    includeInfos_->setChecked(s.includeInfos);
    siret_->setText(s.siret);
    rcs_->setText(s.rcs);
    naf_->setText(s.naf);
    tvaIntra_->setText(s.tvaIntra);
    includeFooter_->setChecked(s.includeFooter);
    footer_->setPlainText(screenText(s.footerText));
    // When the settings carry no legal data, LegalTab gets defaults built from the Siret and the
    // address. value_or builds that default even when legal data is present.
    legal_->showLegal(s.legal.value_or(defaultCompanyLegal(s.siret, s.address)));
    loading_ = false;
    // The enabled states follow the boxes also when loading did not change them.
    checkClick();
    footerCheckClick();
}

CompanySettings TsettingsForm::fieldSettings() const {
    CompanySettings s;
    s.businessName = businessName_->text();
    s.address = storedText(*address_);
    s.email = email_->text();
    s.telephone = telephone_->text();
    s.fax = fax_->text();
    s.website = website_->text();
    s.currency = currency_->text();
    s.decimals = decimals_->text();
    s.rate1 = rate1_->text();
    s.rate2 = rate2_->text();
    s.logo = logo_->picture();
    // The logo text is computed again from the picture each time fieldSettings runs, so it always
    // follows the logo on screen.
    s.logoText = getlogotext(s.logo);
    s.includeInfos = includeInfos_->isChecked();
    s.siret = siret_->text();
    s.rcs = rcs_->text();
    s.naf = naf_->text();
    s.tvaIntra = tvaIntra_->text();
    s.includeFooter = includeFooter_->isChecked();
    s.footerText = storedText(*footer_);
    s.legal = legal_->legal();
    return s;
}

void TsettingsForm::Button3Click() {
    platform::FileDialogRequest request;
    request.title = messages::openPictureTitle;
    request.filter = pictureFilter();
    const std::optional<QString> path = prompts_.openFile(request);
    if (!path)
        return;
    QString error;
    // When the read fails, error holds either the reader's message or the size message.
    const QImage source = readPictureFile(*path, error);
    if (source.isNull()) {
        // The picture in the area stays as it was.
        prompts_.error(error);
        return;
    }
    // The picture is passed through fitLogo before it replaces the one shown.
    logo_->setPicture(fitLogo(source));
}

void TsettingsForm::Button4Click() {
    // A null picture leaves the area blank, and fieldSettings then gives a null logo.
    logo_->setPicture(QImage());
}

void TsettingsForm::buttongrayClick() {
    // Works on whatever picture is shown at the moment, so it can follow a load.
    logo_->setPicture(grayLogo(logo_->picture()));
}

void TsettingsForm::checkClick() {
    const bool on = includeInfos_->isChecked();
    for (QLineEdit* field : {siret_, rcs_, naf_, tvaIntra_})
        field->setEnabled(on);
}

void TsettingsForm::footerCheckClick() {
    footer_->setEnabled(includeFooter_->isChecked());
}

void TsettingsForm::keepAddressLines() {
    // blockCount counts paragraphs, so text with three lines or fewer goes through untouched.
    if (loading_ || address_->blockCount() <= maxAddressLines)
        return;
    // A fourth line (typed or pasted) is refused: the text keeps its first three lines.
    QStringList lines = address_->toPlainText().split(QLatin1Char('\n'));
    const QString kept = lines.mid(0, maxAddressLines).join(QLatin1Char('\n'));
    QTextCursor cursor = address_->textCursor();
    // The cursor is kept where it was but held inside the shortened text: with 20 characters kept
    // and the cursor at 25, it moves to 20.
    const int position = std::min(cursor.position(), int(kept.size()));
    // Without the blocker, setPlainText would send textChanged and run this function again in the
    // middle of the change.
    const QSignalBlocker blocker(address_);
    address_->setPlainText(kept);
    cursor = address_->textCursor();
    cursor.setPosition(position);
    address_->setTextCursor(cursor);
}

void TsettingsForm::accept() {
    // The legal tab is checked first; when it refuses a field, the Siret and VAT checks below are
    // skipped.
    std::optional<FieldError> refused = legal_->checkFields();
    // The Siret and the VAT number of the information tab are checked against the
    // SIREN when the documents show them and the user changed them in this dialog: a
    // value stored long ago never stops the settings from being saved, and the text is
    // kept as typed, since the documents print it as it stands.
    const QString siren = legal_->vsiren()->text();
    const auto owner = IdentifierOwner::Company;
    if (!refused && includeInfos_->isChecked()) {
        const QList<std::pair<QLineEdit*, CheckedValue>> checks = {
            {siret_, checkSiret(siret_->text(), owner, siren)},
            {tvaIntra_, checkVatNumber(tvaIntra_->text(), owner, siren)},
        };
        for (const auto& [field, checked] : checks) {
            // isModified is reset by setText, so it is true only for a field the user edited after
            // showSettings ran.
            if (field->isModified() && !checked.ok()) {
                refused = FieldError{field, checked.error};
                break;
            }
        }
    }
    if (refused) {
        // isAncestorOf follows the field's chain of parents, so the tab containing the refused
        // field is made current.
        for (int i = 0; i < tabs_->count(); ++i)
            if (tabs_->widget(i)->isAncestorOf(refused->field))
                tabs_->setCurrentIndex(i);
        prompts_.warning(refused->message);
        // The focus goes to the refused field after its tab is shown, so the user can correct it
        // at once.
        refused->field->setFocus();
        return;
    }
    // Reached only when every check has passed.
    platform::SavingDialog::accept();
}

void TsettingsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set after the base class has handled the show, so the focus starts on OK and Enter confirms
    // at once.
    ok_->setFocus();
}

} // namespace vantrel::settings
