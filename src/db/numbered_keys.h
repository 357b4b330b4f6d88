#pragma once

#include <QString>

namespace vantrel::db {

class Connection;

// The keys of a table that carry a number: the document numbers (the whole key is the
// number), the customer accounts and the article codes (the number follows a prefix).
struct NumberedKeys {
    QString table;
    QString column;
    // Empty: the whole key is the number. Otherwise the number is everything after the
    // first prefix in the key, or everything from the second character on when the
    // key lacks the prefix.
    QString prefix;
    // Whether the in-use check reads the keys in key order (without regard to letter
    // case) rather than in stored order. Every key is read either way; the order only
    // decides which damaged key is reported first.
    bool checkInKeyOrder = false;
};

// The number of one key, as `keys` reads it; a key that is not a whole number throws
// the conversion error.
int keyNumber(const NumberedKeys& keys, const QString& key);

// One more than the largest number in use (gaps are never filled), 1 for an empty
// table. A damaged key, or no number left after the largest, throws the conversion
// error.
int nextNumber(Connection& dqd, const NumberedKeys& keys);

// True when a stored key has the number of `number` (a whole number: 007 is 7). A text
// that is not a whole number, or any damaged key, throws the conversion error.
bool numberInUse(Connection& dqd, const NumberedKeys& keys, const QString& number);

} // namespace vantrel::db
