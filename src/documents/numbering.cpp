#include "documents/numbering.h"

#include "db/numbered_keys.h"
#include "documents/document_kind.h"

namespace vantrel::documents {

namespace {

// A document's key is its number; the in-use check reads the numbers in key order.
db::NumberedKeys numbers(DocumentKind kind) {
    return {table(kind), QStringLiteral("Num"), QString(), true};
}

} // namespace

int getnewnum(db::Connection& dqd) {
    return db::nextNumber(dqd, numbers(DocumentKind::Invoice));
}

int getnewnum_quotes(db::Connection& dqd) {
    return db::nextNumber(dqd, numbers(DocumentKind::Quote));
}

bool there_is_like_num(db::Connection& dqd, const QString& numtext) {
    return db::numberInUse(dqd, numbers(DocumentKind::Invoice), numtext);
}

bool there_is_like_quote(db::Connection& dqd, const QString& numtext) {
    return db::numberInUse(dqd, numbers(DocumentKind::Quote), numtext);
}

} // namespace vantrel::documents
