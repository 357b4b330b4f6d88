/*
 * A stay-on-top article picker with Code, Description and Prix columns, whose rows are reloaded
 * from the database each time the description search changes.
 */
#include "documents/hint_form.h"

#include "core/error.h"
#include "documents/article_lookup.h"

#include <QLineEdit>

namespace vantrel::documents {

THintform::THintform(db::Connection& dqd, QWidget* parent)
    : PickWindow(QStringLiteral("Description :"), QStringLiteral("Ferme"), parent), dqd_(dqd) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(this, &PickWindow::searchChanged, this, &THintform::desceditChange);
}

void THintform::fill() {
    setColumns({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Prix")},
               {80, 270, 80});
    setRows(articlePickRows(dqd_, QString()));
}

// A failed lookup empties the list instead of letting the error leave the text-change handler.
void THintform::desceditChange() {
    try {
        setRows(articlePickRows(dqd_, descedit()->text()));
    } catch (const Error&) {
        setRows({});
    }
}

} // namespace vantrel::documents
