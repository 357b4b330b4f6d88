/*
 * This file holds the editing dialog shared by invoices and quotes, plus the two kinds built on
 * it. TDocumentForm lays out the header fields, a grid of lines and a VAT summary. fill loads the
 * company settings and shows a Document; document reads the fields back into one. Lines live only
 * as text in the grid's columns and are rebuilt through LineItem::fromFields whenever they are
 * read, and each change to them refreshes the summary. Each kind adds its check boxes and fields,
 * maps them in readFlags and writeFlags, and vets its number and fields when OK is clicked.
 */
#include "documents/document_form.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "documents/invoice_terms_box.h"
#include "documents/messages.h"
#include "documents/numbering.h"
#include "documents/vat_table.h"
#include "platform/command_guard.h"
#include "platform/dialog_parts.h"
#include "platform/memo_text.h"
#include "platform/number_box.h"
#include "platform/prompts.h"
#include "platform/tab_order.h"
#include "settings/company_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace vantrel::documents {

namespace {

// Limits the length of the customer, contact and bottom-line texts.
constexpr int textLimit = 250;

// Each line-item field has one entry, in the order of LineItem::fields(); the loops index this
// array by field number up to lineItemFieldCount.
struct ItemColumn {
    const char* caption;
    int width;
    Qt::Alignment alignment;
};
// The rate travels with each line in a column of width 0.
const ItemColumn itemColumns[] = {
    {"Code", 70, Qt::AlignLeft},    {"Déscription", 230, Qt::AlignLeft},
    {"Quant.", 50, Qt::AlignRight}, {"Prix unit.", 85, Qt::AlignRight},
    {"Net", 85, Qt::AlignRight},    {"+TVA", 85, Qt::AlignRight},
    {"TVA %", 0, Qt::AlignRight}};

// Builds a grid row from the line's fields and gives each cell the alignment of its column.
QTreeWidgetItem* itemRow(const LineItem& item) {
    auto* row = new QTreeWidgetItem(item.fields());
    for (int c = 0; c < lineItemFieldCount; ++c)
        row->setTextAlignment(c, itemColumns[c].alignment | Qt::AlignVCenter);
    return row;
}

} // namespace

TDocumentForm::TDocumentForm(db::Connection& dqd, platform::Prompts& prompts,
                             const QString& caption, const QString& numberLabel, const QColor& tint,
                             const QStringList& bottomSuggestions, QWidget* parent)
    : platform::SavingDialog(prompts, parent), dqd_(dqd), prompts_(prompts), tint_(tint) {
    setWindowTitle(caption);
    setModal(true);

    num_ = new platform::NumberBox(0, 1, std::nullopt, this);
    num_->setFixedWidth(120);
    customer_ = new QLineEdit(this);
    customer_->setMaxLength(textLimit);
    QFont bold = customer_->font();
    bold.setBold(true);
    customer_->setFont(bold);
    customerButton_ = new QToolButton(this);
    customerButton_->setText(QStringLiteral("..."));
    address_ = new QPlainTextEdit(this);
    address_->setLineWrapMode(QPlainTextEdit::NoWrap);
    address_->setTabChangesFocus(true);
    // The height is three text lines plus a margin; limitLines keeps the address to those three
    // lines.
    address_->setFixedHeight(address_->fontMetrics().lineSpacing() * 3 + 14);
    platform::limitLines(*address_, 3);
    date_ = new QDateEdit(this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    tel_ = new QLineEdit(this);
    fax_ = new QLineEdit(this);
    email_ = new QLineEdit(this);
    for (QLineEdit* e : {tel_, fax_, email_})
        e->setMaxLength(textLimit);
    bottom_ = new QComboBox(this);
    bottom_->setEditable(true);
    bottom_->addItems(bottomSuggestions);
    bottom_->lineEdit()->setMaxLength(textLimit);
    // Text typed into the bottom line is kept as the current text, but it is not added to the
    // suggestions.
    bottom_->setInsertPolicy(QComboBox::NoInsert);
    printed_ = new QCheckBox(this);
    notes_ = new QPlainTextEdit(this);
    notes_->setTabChangesFocus(true);
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 14);

    items_ = new QTreeWidget(this);
    items_->setRootIsDecorated(false);
    items_->setUniformRowHeights(true);
    items_->setSelectionBehavior(QAbstractItemView::SelectRows);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    items_->setAlternatingRowColors(true);
    items_->setColumnCount(lineItemFieldCount);
    QStringList captions;
    for (const ItemColumn& c : itemColumns)
        captions << QString::fromUtf8(c.caption);
    items_->setHeaderLabels(captions);
    for (int c = 0; c < lineItemFieldCount; ++c) {
        items_->setColumnWidth(c, itemColumns[c].width);
        items_->headerItem()->setTextAlignment(c, itemColumns[c].alignment | Qt::AlignVCenter);
    }
    // The last column is not stretched and sections may be zero wide, so the rate column stays
    // hidden while still holding each line's rate.
    items_->header()->setStretchLastSection(false);
    items_->header()->setMinimumSectionSize(0);
    items_->setMinimumHeight(200);

    for (QWidget* f : {static_cast<QWidget*>(customer_), static_cast<QWidget*>(address_),
                       static_cast<QWidget*>(date_), static_cast<QWidget*>(tel_),
                       static_cast<QWidget*>(fax_), static_cast<QWidget*>(email_),
                       static_cast<QWidget*>(bottom_), static_cast<QWidget*>(notes_)})
        platform::paintField(*f, tint);
    num_->setFieldColour(tint);

    add_ = new QPushButton(QStringLiteral("Ajouter"), this);
    change_ = new QPushButton(QStringLiteral("Modifier"), this);
    remove_ = new QPushButton(QStringLiteral("Supprimer"), this);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    cancel_ = new QPushButton(QStringLiteral("&Annuler"), this);
    // Without auto-default, Enter on a focused button still goes to OK, the single default button.
    for (QPushButton* b : {add_, change_, remove_, cancel_})
        b->setAutoDefault(false);
    ok_->setDefault(true);

    bottomLeft_ = new QLabel(this);

    // Two columns of fields above the items: who the document is for on the left,
    // number, date and contact on the right.
    auto* grid = new QGridLayout;
    // The grid is kept so a kind can place its own fields in row 7 after construction.
    grid_ = grid;
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    grid->addWidget(label(numberLabel), 0, 0);
    grid->addWidget(num_, 0, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Date :")), 0, 2);
    grid->addWidget(date_, 0, 3, Qt::AlignLeft);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(customer_);
    customerRow->addWidget(customerButton_);
    grid->addWidget(label(QStringLiteral("Client/Entr. :")), 1, 0);
    grid->addLayout(customerRow, 1, 1);
    grid->addWidget(label(QStringLiteral("Tel :")), 1, 2);
    grid->addWidget(tel_, 1, 3);
    grid->addWidget(label(QStringLiteral("Adresse :")), 2, 0, Qt::AlignTop);
    // The address spans rows 2 to 4, beside fax, email and the flags row.
    grid->addWidget(address_, 2, 1, 3, 1);
    grid->addWidget(label(QStringLiteral("Fax :")), 2, 2);
    grid->addWidget(fax_, 2, 3);
    grid->addWidget(label(QStringLiteral("Email :")), 3, 2);
    grid->addWidget(email_, 3, 3);
    // This row starts with the printed box; addFlags appends each kind's other boxes to it.
    flagsRow_ = new QWidget(this);
    auto* flags = new QHBoxLayout(flagsRow_);
    flags->setContentsMargins(0, 0, 0, 0);
    flags->addWidget(printed_);
    grid->addWidget(flagsRow_, 4, 3);
    grid->addWidget(label(QStringLiteral("Ligne de bas :")), 5, 0);
    grid->addWidget(bottom_, 5, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Notes :")), 6, 0, Qt::AlignTop);
    grid->addWidget(notes_, 6, 1, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    vatTable_ = new VatTable(this);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(add_, 0, Qt::AlignTop);
    itemButtons->addWidget(change_, 0, Qt::AlignTop);
    itemButtons->addWidget(remove_, 0, Qt::AlignTop);
    itemButtons->addStretch(1);
    itemButtons->addWidget(vatTable_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bottomLeft_);
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(items_, 1);
    layout->addLayout(itemButtons);
    layout->addLayout(bottom);
    setFixedSize(QSize(760, 740));
    // The tab order is recomputed from the layout here and again after each addition by a kind.
    platform::orderTabsByLayout(*this);

    connect(ok_, &QPushButton::clicked, this, &TDocumentForm::OkbtnClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &TDocumentForm::addItem);
    connect(change_, &QPushButton::clicked, this, &TDocumentForm::changeItem);
    connect(items_, &QTreeWidget::itemDoubleClicked, this, &TDocumentForm::changeItem);
    connect(remove_, &QPushButton::clicked, this, &TDocumentForm::removeItem);
    connect(customerButton_, &QToolButton::clicked, this, &TDocumentForm::customerPick);
    // A name typed over the picked one is another customer.
    connect(customer_, &QLineEdit::textEdited, this, [this] { customerAccount_.clear(); });
}

// The kind's fields take the full width of row 7, below the notes.
void TDocumentForm::addKindFields(QWidget* fields) {
    grid_->addWidget(fields, 7, 0, 1, 4);
    platform::orderTabsByLayout(*this);
}

void TDocumentForm::addFlags(const QList<QCheckBox*>& flags) {
    for (QCheckBox* flag : flags)
        flagsRow_->layout()->addWidget(flag);
    platform::orderTabsByLayout(*this);
}

// Only the number and date are set; every other field takes the Document defaults, and fill still
// runs readFlags for the kind.
void TDocumentForm::prepareNew(int number, const QDate& today) {
    Document empty;
    empty.num = QString::number(number);
    empty.date = dateText(today);
    fill(empty);
}

void TDocumentForm::fill(const Document& d) {
    // Settings are reloaded on each fill, so the money format and an invoice's legal defaults
    // follow the current company settings. This must happen before readFlags, which reads
    // company_.
    company_ = settings::loadsettings(dqd_);
    vatTable_->setMoneyFormat(company_.moneyFormat());
    customerAccount_ = d.customerAccount;
    num_->setText(d.num);
    customer_->setText(d.customer);
    platform::showStoredText(*address_, d.address);
    // An unreadable date leaves the date edit as it was.
    if (const std::optional<QDate> day = readDateText(d.date))
        date_->setDate(*day);
    tel_->setText(d.tel);
    fax_->setText(d.fax);
    email_->setText(d.email);
    bottom_->setCurrentText(d.bottom);
    printed_->setChecked(d.printed);
    // readFlags runs after the date is set, because the invoice terms are resolved against the
    // date shown.
    readFlags(d);
    platform::showStoredText(*notes_, d.notes);
    setItems(d.items);
}

Document TDocumentForm::document() const {
    Document d;
    d.num = num_->text();
    d.customer = customer_->text();
    d.address = platform::storedText(*address_);
    d.date = dateText(date_->date());
    d.tel = tel_->text();
    d.fax = fax_->text();
    d.email = email_->text();
    d.printed = printed_->isChecked();
    writeFlags(d);
    d.bottom = bottom_->currentText();
    d.notes = platform::storedText(*notes_);
    d.items = items();
    d.customerAccount = customerAccount_;
    return d;
}

// Each line is rebuilt from its cells' text, including the rate held in the hidden column.
QList<LineItem> TDocumentForm::items() const {
    QList<LineItem> lines;
    for (int i = 0; i < items_->topLevelItemCount(); ++i) {
        QStringList fields;
        for (int c = 0; c < lineItemFieldCount; ++c)
            fields << items_->topLevelItem(i)->text(c);
        lines << LineItem::fromFields(fields);
    }
    return lines;
}

void TDocumentForm::setItems(const QList<LineItem>& lines) {
    items_->clear();
    for (const LineItem& line : lines)
        items_->addTopLevelItem(itemRow(line));
    itemsChanged();
}

// The VAT summary is recomputed from every line, not adjusted by the one that changed.
void TDocumentForm::itemsChanged() {
    vatTable_->showItems(items());
}

void TDocumentForm::addItem() {
    if (!editItem)
        return;
    // A call with no line asks for a new one; no value returned means the edit was cancelled.
    if (const std::optional<LineItem> line = editItem(std::nullopt)) {
        items_->addTopLevelItem(itemRow(*line));
        itemsChanged();
    }
}

void TDocumentForm::changeItem() {
    QTreeWidgetItem* selected = items_->currentItem();
    // A current row that is not selected is ignored, as is a missing editItem.
    if (!editItem || !selected || !selected->isSelected())
        return;
    QStringList fields;
    for (int c = 0; c < lineItemFieldCount; ++c)
        fields << selected->text(c);
    if (const std::optional<LineItem> line = editItem(LineItem::fromFields(fields))) {
        // The edited line is written back into the same row, so its place in the list is kept.
        const QStringList changed = line->fields();
        for (int c = 0; c < lineItemFieldCount; ++c)
            selected->setText(c, changed[c]);
        itemsChanged();
    }
}

void TDocumentForm::removeItem() {
    QTreeWidgetItem* selected = items_->currentItem();
    if (selected && selected->isSelected()) {
        // Deleting the item also removes it from the tree.
        delete selected;
        itemsChanged();
    }
}

void TDocumentForm::customerPick() {
    if (!pickCustomer)
        return;
    // A picked contact replaces the name, address and contacts, and records the account that
    // typing a new name later clears.
    if (const std::optional<catalogue::Contact> contact = pickCustomer(customer_, tint_)) {
        customer_->setText(contact->name);
        platform::showStoredText(*address_, contact->address);
        tel_->setText(contact->tel);
        fax_->setText(contact->fax);
        email_->setText(contact->email);
        customerAccount_ = contact->account;
    }
}

void TDocumentForm::OkbtnClick() {
    // The result is reset first, so a click that is refused leaves no accepted result behind.
    setResult(QDialog::Rejected);
    // A number that is not a whole number shows its conversion message; the dialog stays.
    bool accepted = false;
    if (!platform::guardCommand(prompts_, [&] { accepted = numberAccepted(); }) || !accepted)
        return;
    // The kind's own fields are checked only once the number has passed.
    if (!kindFieldsAccepted())
        return;
    // Moving focus to OK makes the field being edited take its final form before the number is
    // canonicalized and the dialog accepted.
    ok_->setFocus();
    num_->canonicalize();
    accept();
}

void TDocumentForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus starts on OK, so Enter accepts the document as shown.
    ok_->setFocus();
}

// The invoice kind labels the printed box, adds sent and paid boxes, builds the hidden transfer
// label and places a terms box, painted in the invoice tint, in the kind's row.
TInvForm::TInvForm(db::Connection& dqd, platform::Prompts& prompts, QWidget* parent)
    : TDocumentForm(dqd, prompts, QStringLiteral("Facture"), QStringLiteral("N° Fact. :"),
                    invoiceTint,
                    {QStringLiteral("Signature du client"),
                     QStringLiteral("Délai maximum de X jours pour le paiement. Merci."),
                     QStringLiteral("Paiement reçu avec remerciements")},
                    parent) {
    ecprinted()->setText(QStringLiteral("Imprimée"));
    sent_ = new QCheckBox(QStringLiteral("Envoyée"), this);
    paid_ = new QCheckBox(QStringLiteral("Payée"), this);
    addFlags({sent_, paid_});
    bottomLeft_->setText(messages::transferLabel);
    QFont large = bottomLeft_->font();
    large.setPixelSize(23);
    large.setBold(true);
    bottomLeft_->setFont(large);
    bottomLeft_->setStyleSheet(QStringLiteral("color: rgb(255, 40, 40);"));
    bottomLeft_->hide();
    terms_ = new InvoiceTermsBox(this);
    for (QWidget* field : terms_->findChildren<QWidget*>())
        platform::paintField(*field, invoiceTint);
    addKindFields(terms_);
    // Each change of the invoice date is passed on to the terms box.
    connect(eddate(), &QDateEdit::dateChanged, terms_, &InvoiceTermsBox::invoiceDateChanged);
}

// The stored paidOrInvoiced flag means paid for an invoice and invoiced for a quote.
void TInvForm::readFlags(const Document& d) {
    sent_->setChecked(d.sent);
    paid_->setChecked(d.paidOrInvoiced);
    // The terms given, else those stored for that number, else the company's defaults.
    const settings::CompanyLegal legal =
        company_.legal ? *company_.legal : settings::readCompanyLegal(dqd_);
    terms_->setCompany(legal);
    const QString date = dateText(eddate()->date());
    terms_->showTerms(d.terms ? *d.terms
                              : resolveInvoiceLegal(dqd_, d.num, date, d.customer, legal).terms,
                      eddate()->date());
}

void TInvForm::writeFlags(Document& d) const {
    d.sent = sent_->isChecked();
    d.paidOrInvoiced = paid_->isChecked();
    d.terms = terms_->terms();
}

// A refusal from the terms box blocks OK with its message; a due date before the invoice date only
// warns, and OK proceeds.
bool TInvForm::kindFieldsAccepted() {
    if (const std::optional<QString> refused = terms_->checkFields()) {
        prompts_.warning(*refused);
        return false;
    }
    // Allowed, but rarely meant.
    if (terms_->dueBeforeDate(eddate()->date()))
        prompts_.warning(messages::dueBeforeDate);
    return true;
}

// While modifying, the invoice's own number is accepted, and otherwise any number not already in
// use. For example, if invoice 12 is being modified, keeping 12 passes, while changing it to an
// existing 15 is refused with the modify message. toInteger failing on a number that is not whole
// is caught by guardCommand in OkbtnClick.
bool TInvForm::numberAccepted() {
    if (modifying && toInteger(ednum()->text()) == rowtomodify)
        return true;
    if (!there_is_like_num(dqd_, ednum()->text()))
        return true;
    prompts_.warning(modifying ? messages::invoiceNumberUsedOnModify
                               : messages::invoiceNumberUsedOnNew);
    return false;
}

// The quote kind labels the printed box for a quote, adds only the invoiced box, hides the bottom
// label and adds no fields of its own.
Tquoteform::Tquoteform(db::Connection& dqd, platform::Prompts& prompts, QWidget* parent)
    : TDocumentForm(dqd, prompts, QStringLiteral("Devis"), QStringLiteral("N° Devis :"), quoteTint,
                    {QStringLiteral("Ce devis a une durée de X jours")}, parent) {
    ecprinted()->setText(QStringLiteral("Imprimé"));
    invoiced_ = new QCheckBox(QStringLiteral("Facturé"), this);
    addFlags({invoiced_});
    bottomLeft_->hide();
}

void Tquoteform::readFlags(const Document& d) {
    invoiced_->setChecked(d.paidOrInvoiced);
}

void Tquoteform::writeFlags(Document& d) const {
    d.paidOrInvoiced = invoiced_->isChecked();
}

// The rule is the same as for invoices, using quote_modifying and selectedQuoteNumber, but with a
// single message for both new and modified quotes.
bool Tquoteform::numberAccepted() {
    if (quote_modifying && toInteger(ednum()->text()) == selectedQuoteNumber)
        return true;
    if (!there_is_like_quote(dqd_, ednum()->text()))
        return true;
    prompts_.warning(messages::quoteNumberUsed);
    return false;
}

} // namespace vantrel::documents
