#pragma once

#include "platform/progress_runner.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantrel::platform {

// The dialog shown while a long piece of work runs: what is done, a bar, the amount done
// of the total and "Annuler". It closes itself when told that the work has ended; until
// then "Annuler", Escape and the window's close button only ask the work to stop.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(const ProgressRequest& request, QWidget* parent = nullptr);

    // Shows how far the work has come; false once the user has asked to stop.
    bool setProgress(qint64 done, qint64 total);
    void workEnded(); // closes the dialog, now or as soon as it is shown
    bool hasEnded() const { return ended_; }
    bool stopAsked() const { return stopAsked_; }

    void reject() override;

    QLabel* textLabel() const { return text_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* amountLabel() const { return amount_; }
    QPushButton* cancelButton() const { return cancel_; }

Q_SIGNALS:
    void progressed(qint64 done, qint64 total); // after the dialog shows the new amount
    void stopRequested();
    void ended();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askToStop();

    ProgressUnit unit_;
    QLabel* text_;
    QProgressBar* bar_;
    QLabel* amount_;
    QPushButton* cancel_;
    bool stopAsked_ = false;
    bool ended_ = false;
};

} // namespace vantrel::platform
