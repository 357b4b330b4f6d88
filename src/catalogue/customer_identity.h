#pragma once

#include "core/legal_words.h"

#include <QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel::catalogue {

// A customer's legal identifiers, kept by account number beside the customer's row.
struct CustomerIdentity {
    PartyKind kind = PartyKind::Business;
    QString siren;
    QString siret;
    QString vatNumber;
    QString postcode;
    QString city;
    QString country;
    QString electronicAddress;
    QString electronicScheme;

    friend bool operator==(const CustomerIdentity&, const CustomerIdentity&) = default;
};

// The identity of a customer without a stored row: a business, the postcode and city
// read from the address (and then the country FR), nothing else but the electronic
// address default below.
CustomerIdentity defaultCustomerIdentity(const QString& address, const QString& email);

// Where an invoice is sent when the customer names no electronic address: a business
// at its SIREN (scheme 0225), a private person at its e-mail address (scheme EM).
// Fills the address and the scheme when they are empty.
void applyElectronicAddressDefault(CustomerIdentity& identity, const QString& email);

// The identity of the customer of that account: the stored row over the defaults of
// its address and e-mail; an empty or unreadable stored value takes the default. A
// missing table or row gives the defaults; nullopt when no customer has that account.
std::optional<CustomerIdentity> readCustomerIdentity(db::Connection& dqd, const QString& account);

// The identity of the first customer (in the table's order) whose name is exactly
// `name`; nullopt when there is none.
std::optional<CustomerIdentity> customerIdentityByName(db::Connection& dqd, const QString& name);

// Replaces the row of that account.
void writeCustomerIdentity(db::Connection& dqd, const QString& account,
                           const CustomerIdentity& identity);
// The row follows a change of account number; a row left at the new number by a
// customer deleted elsewhere gives way.
void renameCustomerIdentity(db::Connection& dqd, const QString& oldAccount,
                            const QString& newAccount);
void deleteCustomerIdentity(db::Connection& dqd, const QString& account);

} // namespace vantrel::catalogue
