/*
 * Shows the two VAT rates it is given, plus an exempt row fixed at "0,00", as a two-column list in
 * a PickWindow; fill sets the columns, then the three rows.
 */
#include "catalogue/vat_hint_form.h"

namespace vantrel::catalogue {

TVatHintForm::TVatHintForm(QWidget* parent)
    : PickWindow(QString(), QStringLiteral("Ferme"), parent) {}

void TVatHintForm::fill(const QString& rate1, const QString& rate2) {
    setColumns({QStringLiteral("Taux"), QStringLiteral("Valeur(%)")}, {90, 90});
    setRows({{QStringLiteral("Taux 1"), rate1},
             {QStringLiteral("Taux 2"), rate2},
             {QStringLiteral("Exonéré"), QStringLiteral("0,00")}});
}

} // namespace vantrel::catalogue
