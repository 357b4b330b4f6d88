#pragma once

// The texts of an XML document by element path, read back with Qt's own reader so that
// a test compares values, not the writer's spelling of them.
#include <QMultiMap>
#include <QStringList>
#include <QXmlStreamReader>

namespace vantrel::testing {

class XmlValues {
public:
    explicit XmlValues(const QByteArray& xml) {
        QXmlStreamReader reader(xml);
        QStringList path;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                path << reader.name().toString();
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    add(path.join('/') + '@' + attribute.name().toString(),
                        attribute.value().toString());
                text_.clear();
            } else if (reader.isCharacters()) {
                text_ += reader.text();
            } else if (reader.isEndElement()) {
                add(path.join('/'), text_);
                text_.clear();
                path.removeLast();
            }
        }
        error = reader.hasError() ? reader.errorString() : QString();
    }

    // Every text of the elements (or attributes, "...@name") whose path ends with
    // `suffix`, in document order.
    QStringList all(const QString& suffix) const {
        QStringList found;
        for (const auto& [path, value] : entries_)
            if (path == suffix || path.endsWith('/' + suffix))
                found << value;
        return found;
    }
    // The one text at that path; a missing or repeated element gives a marker that no
    // expected value equals.
    QString one(const QString& suffix) const {
        const QStringList found = all(suffix);
        return found.size() == 1 ? found.first()
                                 : QStringLiteral("<%1 × %2>").arg(found.size()).arg(suffix);
    }

    QString error;

private:
    void add(const QString& path, const QString& value) { entries_.append({path, value}); }
    QList<std::pair<QString, QString>> entries_;
    QString text_;
};

} // namespace vantrel::testing
