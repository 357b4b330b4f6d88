/*
 * Shows a long job's progress and turns every way of cancelling into a request to stop until
 * workEnded(); from then on reject closes the dialog normally. setProgress maps done and total
 * onto a 0 to 1000 bar, and its return value is how the work learns that a stop was asked.
 */
#include "platform/progress_dialog.h"

#include "platform/messages.h"
#include "platform/progress_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel::platform {
namespace {

// The bar counts thousandths, so that sizes beyond the range of an int fit.
constexpr int barSteps = 1000;

} // namespace

ProgressDialog::ProgressDialog(const ProgressRequest& request, QWidget* parent)
    : QDialog(parent), unit_(request.unit) {
    setWindowTitle(request.title);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    text_ = new QLabel(request.text, this);
    text_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, barSteps);
    bar_->setFormat(messages::percentDone);
    bar_->setValue(0);
    amount_ = new QLabel(this);
    cancel_ = new QPushButton(messages::cancelButton, this);
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addWidget(amount_);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::askToStop);
}

bool ProgressDialog::setProgress(qint64 done, qint64 total) {
    // done is kept within 0 to total, and a negative total counts as 0. Example: 350 done of 1400
    // gives 350*1000/1400 = 250, a quarter of the bar; a total of 0 leaves the bar empty.
    const qint64 shown = std::clamp<qint64>(done, 0, std::max<qint64>(total, 0));
    bar_->setValue(total > 0 ? int(shown * barSteps / total) : 0);
    amount_->setText(amountText(shown, std::max<qint64>(total, 0), unit_));
    emit progressed(done, total);
    return !stopAsked_;
}

void ProgressDialog::askToStop() {
    // Runs only once: later clicks or Escape presses do nothing, and stopRequested is emitted a
    // single time.
    if (stopAsked_)
        return;
    stopAsked_ = true;
    cancel_->setEnabled(false);
    text_->setText(messages::cancelling);
    emit stopRequested();
}

void ProgressDialog::reject() {
    if (ended_)
        QDialog::reject();
    else
        askToStop();
}

void ProgressDialog::workEnded() {
    ended_ = true;
    emit ended();
    // A dialog that is not yet visible is closed by showEvent instead. The result is Rejected when
    // the user asked to stop.
    if (isVisible())
        done(stopAsked_ ? Rejected : Accepted);
}

void ProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work may have ended between the decision to show the dialog and its showing.
    if (ended_)
        QTimer::singleShot(0, this, [this] { done(stopAsked_ ? Rejected : Accepted); });
}

} // namespace vantrel::platform
