// Writes a large company file in the stored forms: ROWS invoices of 5 items (100 000
// unless given), half as many quotes, as many customers and a fifth as many articles.
// Deterministic, so that every run of the benchmarks reads the same data.
#include "core/date_text.h"
#include "core/flags.h"
#include "core/line_items.h"
#include "core/money.h"
#include "db/connection.h"
#include "db/schema.h"
#include "db/table_names.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

using namespace vantrel;

namespace {

// Prepares one INSERT with a placeholder for each column and runs it once per row. Any SQLite
// failure prints the connection's message and ends the process with status 1.
class Insert {
public:
    Insert(sqlite3* db, const QString& table, int columns) : db_(db) {
        // For table t and 3 columns the text is "INSERT INTO t VALUES (?,?,?);", so values must
        // come in the table's column order.
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 VALUES (%2);")
                .arg(table, QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')))
                .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            die();
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    // Values are bound by position, the first to parameter 1, and should be as many as the columns
    // given to the constructor.
    void run(const QStringList& values) {
        // SQLITE_TRANSIENT makes SQLite copy each text while binding, so these UTF-8 copies may go
        // away when run returns.
        QList<QByteArray> utf8;
        utf8.reserve(values.size());
        for (const QString& v : values)
            utf8.append(v.toUtf8());
        for (int i = 0; i < utf8.size(); ++i)
            sqlite3_bind_text(stmt_, i + 1, utf8[i].constData(), int(utf8[i].size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            die();
        // Reset takes the statement back to its start, so the next run can step it again.
        sqlite3_reset(stmt_);
    }

private:
    [[noreturn]] void die() const {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
        std::exit(1);
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

const QStringList surnames = {
    QStringLiteral("Dupont"),   QStringLiteral("Durand"),    QStringLiteral("Martin"),
    QStringLiteral("Bernard"),  QStringLiteral("Dupuis"),    QStringLiteral("Lefèvre"),
    QStringLiteral("Moreau"),   QStringLiteral("Girard"),    QStringLiteral("Roux"),
    QStringLiteral("Fournier"), QStringLiteral("Mercier"),   QStringLiteral("Blanc"),
    QStringLiteral("Garnier"),  QStringLiteral("Chevalier"), QStringLiteral("Faure"),
    QStringLiteral("André"),    QStringLiteral("Lambert"),   QStringLiteral("Bonnet"),
    QStringLiteral("François"), QStringLiteral("Leroy"),
};
const QStringList forms = {
    QStringLiteral("%1"),
    QStringLiteral("%1 SA"),
    QStringLiteral("Maison %1"),
    QStringLiteral("SARL %1 et Fils"),
    QStringLiteral("Menuiserie %1"),
    QStringLiteral("%1 Bâtiment"),
};
const QStringList towns = {
    QStringLiteral("69003 Lyon"),      QStringLiteral("75011 Paris"),
    QStringLiteral("13001 Marseille"), QStringLiteral("33000 Bordeaux"),
    QStringLiteral("59000 Lille"),     QStringLiteral("44000 Nantes"),
};
const QStringList words = {
    QStringLiteral("Porte"),         QStringLiteral("Fenêtre"),  QStringLiteral("Volet"),
    QStringLiteral("Parquet chêne"), QStringLiteral("Escalier"), QStringLiteral("Placard"),
    QStringLiteral("Pose"),          QStringLiteral("Vernis"),   QStringLiteral("Plinthe"),
    QStringLiteral("Tablette"),
};
const QStringList rates = {QStringLiteral("20,00"), QStringLiteral("10,00"),
                           QStringLiteral("5,50")};

// Every helper below draws from this one generator with its fixed seed. The same arguments
// therefore give the same file on every run, as long as the calls stay in the same order and
// number.
std::mt19937 randomness(20261210);
// Gives a number from 0 to n-1; n must be positive.
int pick(int n) {
    return int(randomness() % unsigned(n));
}
template <typename T> const T& pickFrom(const QList<T>& list) {
    return list[pick(int(list.size()))];
}

QString name() {
    // For example, "Maison %1" with Dupont gives "Maison Dupont".
    return pickFrom(forms).arg(pickFrom(surnames));
}
QString address() {
    // A house number from 1 to 200, a word from the item list as the street, then a CR LF and a
    // town line, e.g. "12 rue des Volet\r\n59000 Lille".
    return QStringLiteral("%1 rue des %2\r\n%3")
        .arg(pick(200) + 1)
        .arg(pickFrom(words), pickFrom(towns));
}
QString telephone() {
    // Four pairs from 10 to 99, so every number has the same length, e.g. "04 57 10 99 23".
    return QStringLiteral("04 %1 %2 %3 %4")
        .arg(pick(90) + 10)
        .arg(pick(90) + 10)
        .arg(pick(90) + 10)
        .arg(pick(90) + 10);
}
QString day() {
    // Offsets 0 to 1094 from 1 January 2024 (3 × 365 days), written in the stored date form.
    return dateText(QDate(2024, 1, 1).addDays(pick(3 * 365)));
}

const MoneyFormat money = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));

QList<LineItem> items(int count) {
    QList<LineItem> list;
    for (int i = 0; i < count; ++i) {
        // Ranges from 1.00 (pick 0) to 500.99 (pick 49999).
        const long double price = (pick(50000) + 100) / 100.0L;
        list.append(
            makeLineItem(QStringLiteral("ART%1").arg(pick(20000) + 1, 5, 10, QLatin1Char('0')),
                         pickFrom(words) + QStringLiteral(" sur mesure"),
                         QString::number(pick(9) + 1), price, pickFrom(rates), money));
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for a count that is not a number, and the check below refuses 0.
    const int rows = argc == 3 ? std::atoi(argv[2]) : 100000;
    // A multiple of 10 keeps rows / 2 quotes and rows / 5 articles whole. Multiples of 7919 are
    // refused because the customer and article keys below step by 7919 modulo the count.
    if (argc < 2 || argc > 3 || rows < 10 || rows % 10 != 0 || rows % 7919 == 0) {
        std::fprintf(stderr, "usage: generate_database <file> [rows, a multiple of 10]\n");
        return 2;
    }
    db::Connection dqd;
    dqd.create(QString::fromLocal8Bit(argv[1]));
    db::makeNewFile(dqd);

    // All rows go into one transaction, which is written only by the commit at the end.
    db::Transaction transaction(dqd);
    sqlite3* db = dqd.handle();
    {
        // This inner block ends each Insert, and so finalizes its statement, before the commit.
        Insert invoice(db, db::tables::invoices, 14);
        for (int n = 1; n <= rows; ++n) {
            const QList<LineItem> lines = items(5);
            // The stored total is computed from the same lines that are written, so the two always
            // agree.
            invoice.run({QString::number(n), name(), address(), day(), telephone(), QString(),
                         QStringLiteral("contact@example.fr"), flagWord(pick(2)), flagWord(pick(2)),
                         flagWord(pick(2)), QStringLiteral("Merci de votre confiance"), QString(),
                         writeLineItems(lines), getcurstring(storedTotal(lines), money)});
        }
        Insert quote(db, db::tables::quotes, 13);
        for (int n = 1; n <= rows / 2; ++n) {
            const QList<LineItem> lines = items(5);
            quote.run({QString::number(n), name(), address(), day(), telephone(), QString(),
                       QStringLiteral("contact@example.fr"), flagWord(pick(2)), flagWord(pick(2)),
                       QStringLiteral("Devis valable 30 jours"), QString(), writeLineItems(lines),
                       getcurstring(storedTotal(lines), money)});
        }
        Insert customer(db, db::tables::customers, 7);
        // Inserted out of key order, so that the list's ORDER BY has work to do.
        for (int i = 0; i < rows; ++i) {
            // Each key is i × 7919 modulo rows, plus one, with the product taken in long. With 10
            // rows the accounts come out 1, 10, 9, 8, …, 2, each exactly once.
            const int account = int((i * 7919L) % rows) + 1;
            customer.run({QStringLiteral("CL%1").arg(account), name(), address(), telephone(),
                          QString(), QStringLiteral("contact@example.fr"), QString()});
        }
        Insert article(db, db::tables::articles, 5);
        // At the default 100 000 rows this gives 20 000, the same range as the codes the items
        // draw.
        const int articles = rows / 5;
        for (int i = 0; i < articles; ++i) {
            // This uses the same stride as the customers. rows / 5 cannot be a multiple of 7919
            // unless rows is one, which the usage check refuses.
            const int code = int((i * 7919L) % articles) + 1;
            article.run({QStringLiteral("ART%1").arg(code, 5, 10, QLatin1Char('0')),
                         pickFrom(words) + QStringLiteral(" modèle ") + QString::number(pick(1000)),
                         getcurstring((pick(50000) + 100) / 100.0L, money),
                         QString::number(pick(500)), pickFrom(rates)});
        }
    }
    transaction.commit();
    return 0;
}
