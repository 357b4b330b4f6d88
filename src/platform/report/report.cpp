#include "platform/report/report.h"

#include "platform/report/messages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <cstdio>

namespace vantrel::report {

namespace {

const QString formatTag = QStringLiteral("vantrel-report 1");

struct KindName {
    Kind kind;
    const char* name;
};
constexpr KindName kindNames[] = {{Kind::Text, "text"},
                                  {Kind::Memo, "memo"},
                                  {Kind::Line, "line"},
                                  {Kind::Bitmap, "bitmap"},
                                  {Kind::Rect, "rect"}};

// A template whose text does not make a report: the reason is shown with the file name.
class Damaged : public std::runtime_error {
public:
    explicit Damaged(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason(reason) {}
    QString reason;
};

Kind kindFromName(const QString& name, const QString& element) {
    for (const KindName& k : kindNames)
        if (name == QLatin1String(k.name))
            return k.kind;
    throw Damaged(QStringLiteral("type « %1 » inconnu pour l'élément « %2 »").arg(name, element));
}

Justify justifyFromName(const QString& name) {
    if (name == QLatin1String("center"))
        return Justify::Center;
    if (name == QLatin1String("right"))
        return Justify::Right;
    return Justify::Left;
}

QString justifyName(Justify justify) {
    switch (justify) {
    case Justify::Center:
        return QStringLiteral("center");
    case Justify::Right:
        return QStringLiteral("right");
    case Justify::Left:
        break;
    }
    return QStringLiteral("left");
}

// Where a value was read, for the message of a value that is refused: an element or
// a report, by name.
struct Owner {
    const QString& outOfRange;
    const QString& wrongType;
    QString name;
};

Owner ofElement(const QString& name) {
    return {messages::valueOutOfRange, messages::wrongType, name};
}

Owner ofReport(const QString& name) {
    return {messages::reportValueOutOfRange, messages::reportWrongType, name};
}

bool absent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

// A value of the object that must be of `type` when present.
QJsonValue typed(const QJsonObject& o, const char* key, QJsonValue::Type type, const Owner& owner,
                 const QString& shownKey = {}) {
    QJsonValue value = o.value(QLatin1String(key));
    if (!absent(value) && value.type() != type)
        throw Damaged(
            owner.wrongType.arg(shownKey.isEmpty() ? QLatin1String(key) : shownKey, owner.name));
    return value;
}

// A number of the object: `fallback` when absent, refused when it is not a number
// within [low, high] (a value too large for a double reads as infinite, and is refused).
double numberFrom(const QJsonObject& o, const char* key, double fallback, double low, double high,
                  const Owner& owner, const QString& prefix = {}) {
    const QJsonValue value = o.value(QLatin1String(key));
    if (absent(value))
        return fallback;
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || !(number >= low && number <= high))
        throw Damaged(owner.outOfRange.arg(prefix + QLatin1String(key), owner.name)
                          .arg(low, 0, 'g', 6)
                          .arg(high, 0, 'g', 6));
    return number;
}

QString textFrom(const QJsonObject& o, const char* key, const Owner& owner,
                 const QString& fallback = {}) {
    return typed(o, key, QJsonValue::String, owner).toString(fallback);
}

bool flagFrom(const QJsonObject& o, const char* key, bool fallback, const Owner& owner,
              const QString& prefix = {}) {
    return typed(o, key, QJsonValue::Bool, owner, prefix + QLatin1String(key)).toBool(fallback);
}

QColor colorFrom(const QJsonValue& value, const QColor& fallback) {
    if (!value.isString())
        return fallback;
    const QString text = value.toString();
    if (text.isEmpty())
        return QColor();
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : fallback;
}

QString colorText(const QColor& color) {
    return color.isValid() ? color.name(QColor::HexRgb) : QString();
}

// Fields absent from the object keep the values of `base`, so that a template states
// only what differs from its report's font.
Font fontFrom(const QJsonObject& parent, const Font& base, const Owner& owner) {
    Font font = base;
    const QJsonObject o = typed(parent, "font", QJsonValue::Object, owner).toObject();
    const QString prefix = QStringLiteral("font.");
    font.family = typed(o, "family", QJsonValue::String, owner, prefix + QLatin1String("family"))
                      .toString(font.family);
    font.size = numberFrom(o, "size", font.size, 0, limits::fontSize, owner, prefix);
    font.bold = flagFrom(o, "bold", font.bold, owner, prefix);
    font.italic = flagFrom(o, "italic", font.italic, owner, prefix);
    font.underline = flagFrom(o, "underline", font.underline, owner, prefix);
    font.strikeOut = flagFrom(o, "strikeOut", font.strikeOut, owner, prefix);
    font.color = colorFrom(o.value(QLatin1String("color")), font.color);
    return font;
}

// The picture of a bitmap, PNG in base 64. Its size is read from its header first, so
// that a picture claiming billions of pixels is refused before any memory is taken.
QImage imageFrom(const QJsonObject& o, const Owner& owner) {
    const QByteArray png = QByteArray::fromBase64(textFrom(o, "image", owner).toLatin1());
    if (png.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(int(limits::imagePixels * 4 / (qint64(1024) * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > limits::imagePixels)
        throw Damaged(messages::imageTooLarge.arg(owner.name).arg(limits::imagePixels));
    return reader.read();
}

// Every document carries the same logo: its text is made once and kept while the
// picture stays the same (a picture changed in place gets a new cache key).
QByteArray imageText(const QImage& image) {
    if (image.isNull())
        return {};
    thread_local qint64 lastKey = 0;
    thread_local QByteArray lastText;
    if (lastText.isEmpty() || image.cacheKey() != lastKey) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        lastText = png.toBase64();
        lastKey = image.cacheKey();
    }
    return lastText;
}

Element elementFrom(const QJsonValue& value, const Font& reportFont) {
    const QJsonObject o = value.toObject();
    Element e;
    e.name = value.isObject() ? o.value(QLatin1String("name")).toString() : QString();
    if (e.name.isEmpty())
        throw Damaged(QStringLiteral("élément sans nom"));
    const Owner owner = ofElement(e.name);
    e.kind = kindFromName(textFrom(o, "kind", owner), e.name);
    const double extent = limits::extent;
    e.left = numberFrom(o, "left", 0, -extent, extent, owner);
    e.top = numberFrom(o, "top", 0, -extent, extent, owner);
    e.width = numberFrom(o, "width", 0, -extent, extent, owner);
    e.height = numberFrom(o, "height", 0, -extent, extent, owner);
    e.font = fontFrom(o, reportFont, owner);
    e.justify = justifyFromName(textFrom(o, "justify", owner));
    e.text = textFrom(o, "text", owner);
    if (e.text.size() > limits::text)
        throw Damaged(messages::textTooLong.arg(e.name).arg(limits::text));
    e.color = colorFrom(typed(o, "color", QJsonValue::String, owner), Qt::black);
    e.fill = colorFrom(typed(o, "fill", QJsonValue::String, owner), QColor());
    e.lineWidth = numberFrom(o, "lineWidth", 0.75, -limits::fontSize, limits::fontSize, owner);
    e.image = imageFrom(o, owner);
    e.grow = flagFrom(o, "grow", false, owner);
    return e;
}

Report reportFrom(const QJsonObject& o, int& elementsLeft) {
    Report report;
    report.name = o.value(QLatin1String("name")).toString();
    if (report.name.isEmpty())
        throw Damaged(QStringLiteral("rapport sans nom"));
    const Owner owner = ofReport(report.name);
    const QJsonObject paper = typed(o, "paper", QJsonValue::Object, owner).toObject();
    const QString paperPrefix = QStringLiteral("paper.");
    report.paperWidth = numberFrom(paper, "width", report.paperWidth, limits::paperMin,
                                   limits::paperMax, owner, paperPrefix);
    report.paperHeight = numberFrom(paper, "height", report.paperHeight, limits::paperMin,
                                    limits::paperMax, owner, paperPrefix);
    report.defaultFont = fontFrom(o, Font(), owner);
    report.title = textFrom(o, "title", owner);
    report.creator = textFrom(o, "creator", owner);
    const QJsonArray pages = typed(o, "pages", QJsonValue::Array, owner).toArray();
    if (pages.isEmpty())
        throw Damaged(QStringLiteral("le rapport « %1 » n'a aucune page").arg(report.name));
    if (pages.size() > limits::pages)
        throw Damaged(messages::tooManyPagesInFile.arg(report.name).arg(limits::pages));
    // Every element is counted before any is built: a file asking for a million of them
    // is refused at once.
    for (const QJsonValue p : pages) {
        elementsLeft -= int(std::min<qsizetype>(
            p.toObject().value(QLatin1String("elements")).toArray().size(), limits::elements + 1));
        if (elementsLeft < 0)
            throw Damaged(messages::tooManyElementsInFile.arg(limits::elements));
    }
    QSet<QString> names;
    for (const QJsonValue p : pages) {
        Page page;
        page.name = p.toObject().value(QLatin1String("name")).toString();
        for (const QJsonValue e : p.toObject().value(QLatin1String("elements")).toArray()) {
            page.elements.push_back(elementFrom(e, report.defaultFont));
            // Elements are found by name: two of one name would leave one unreachable.
            const QString& name = page.elements.back().name;
            if (names.contains(name))
                throw Damaged(QStringLiteral("l'élément « %1 » figure deux fois").arg(name));
            names.insert(name);
        }
        report.pages.push_back(std::move(page));
    }
    report.reindexNames();
    return report;
}

// The text of the page file, written straight into bytes: a filled report holds a few
// hundred elements, and building a JSON object tree for them costs more than the rest
// of the export together.
class JsonWriter {
public:
    QByteArray bytes;

    JsonWriter& raw(const char* text) {
        bytes.append(text);
        return *this;
    }
    JsonWriter& key(const char* name) {
        if (needsComma_)
            bytes.append(',');
        bytes.append('"').append(name).append("\":");
        needsComma_ = false;
        return *this;
    }
    JsonWriter& open(char bracket) {
        bytes.append(bracket);
        needsComma_ = false;
        return *this;
    }
    JsonWriter& close(char bracket) {
        bytes.append(bracket);
        needsComma_ = true;
        return *this;
    }
    JsonWriter& item() {
        if (needsComma_)
            bytes.append(',');
        needsComma_ = false;
        return *this;
    }
    JsonWriter& value(const QString& text) {
        bytes.append('"');
        const QByteArray utf8 = text.toUtf8();
        // Runs of characters that need no escape go in whole.
        qsizetype runStart = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const auto u = static_cast<unsigned char>(utf8[i]);
            if (u >= 0x20 && u != '"' && u != '\\')
                continue;
            bytes.append(utf8.constData() + runStart, i - runStart);
            if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(u));
                bytes.append(escaped);
            } else {
                bytes.append('\\').append(char(u));
            }
            runStart = i + 1;
        }
        bytes.append(utf8.constData() + runStart, utf8.size() - runStart);
        bytes.append('"');
        needsComma_ = true;
        return *this;
    }
    // Text that needs no escaping, such as base 64.
    JsonWriter& plainValue(const QByteArray& ascii) {
        bytes.append('"').append(ascii).append('"');
        needsComma_ = true;
        return *this;
    }
    JsonWriter& value(double number) {
        bytes.append(std::isfinite(number)
                         ? QByteArray::number(number, 'g', QLocale::FloatingPointShortest)
                         : QByteArray("0"));
        needsComma_ = true;
        return *this;
    }
    JsonWriter& value(bool flag) {
        bytes.append(flag ? "true" : "false");
        needsComma_ = true;
        return *this;
    }

private:
    bool needsComma_ = false;
};

void writeFont(JsonWriter& w, const Font& font) {
    w.open('{');
    w.key("family").value(font.family).key("size").value(font.size).key("bold").value(font.bold);
    w.key("italic")
        .value(font.italic)
        .key("underline")
        .value(font.underline)
        .key("strikeOut")
        .value(font.strikeOut);
    w.key("color").value(colorText(font.color));
    w.close('}');
}

void writeElement(JsonWriter& w, const Element& e) {
    w.item().open('{');
    w.key("name").value(e.name).key("kind").value(kindName(e.kind));
    w.key("left")
        .value(e.left)
        .key("top")
        .value(e.top)
        .key("width")
        .value(e.width)
        .key("height")
        .value(e.height);
    w.key("font");
    writeFont(w, e.font);
    w.key("justify").value(justifyName(e.justify)).key("text").value(e.text);
    w.key("color")
        .value(colorText(e.color))
        .key("fill")
        .value(colorText(e.fill))
        .key("lineWidth")
        .value(e.lineWidth);
    if (!e.image.isNull())
        w.key("image").plainValue(imageText(e.image));
    if (e.grow)
        w.key("grow").value(true);
    w.close('}');
}

void writeReport(JsonWriter& w, const Report& report) {
    w.item().open('{');
    w.key("name").value(report.name);
    w.key("paper")
        .open('{')
        .key("width")
        .value(report.paperWidth)
        .key("height")
        .value(report.paperHeight)
        .close('}');
    w.key("font");
    writeFont(w, report.defaultFont);
    w.key("title").value(report.title).key("creator").value(report.creator);
    w.key("pages").open('[');
    for (const Page& page : report.pages) {
        w.item().open('{').key("name").value(page.name).key("elements").open('[');
        for (const Element& e : page.elements)
            writeElement(w, e);
        w.close(']').close('}');
    }
    w.close(']').close('}');
}

std::deque<Report> reportsFrom(const QByteArray& bytes) {
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        throw Damaged(
            QStringLiteral("%1 (position %2)").arg(parsed.errorString()).arg(parsed.offset));
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != formatTag)
        throw Damaged(QStringLiteral("format inconnu"));
    const QJsonArray all = root.value(QLatin1String("reports")).toArray();
    if (all.size() > limits::reports)
        throw Damaged(messages::tooManyReportsInFile.arg(limits::reports));
    std::deque<Report> reports;
    int elementsLeft = limits::elements;
    for (const QJsonValue r : all)
        reports.push_back(reportFrom(r.toObject(), elementsLeft));
    if (reports.empty())
        throw Damaged(QStringLiteral("aucun rapport"));
    return reports;
}

QByteArray readWhole(const QString& path, const QString& unreadableMessage) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            unreadableMessage.arg(QDir::toNativeSeparators(path), file.errorString()));
    // Checked before reading: the whole file is held in memory, then parsed.
    if (file.size() > limits::fileBytes)
        throw ReportError(unreadableMessage.arg(QDir::toNativeSeparators(path),
                                                messages::fileTooLarge.arg(limits::fileBytes)));
    // One byte more than the file holds, so that a file that grew meanwhile shows; only
    // then is room made for the rest, up to the limit (asking for the limit at once
    // would set that much memory aside for every read).
    const qint64 size = file.size();
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size && file.error() == QFileDevice::NoError)
        bytes += file.read(limits::fileBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        throw ReportError(
            unreadableMessage.arg(QDir::toNativeSeparators(path), file.errorString()));
    // A file that grew while it was read, or a device that reports no size.
    if (bytes.size() > limits::fileBytes)
        throw ReportError(unreadableMessage.arg(QDir::toNativeSeparators(path),
                                                messages::fileTooLarge.arg(limits::fileBytes)));
    return bytes;
}

} // namespace

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString kindName(Kind kind) {
    for (const KindName& k : kindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

void Element::setFontStyle(bool bold, bool italic, bool underline, bool strikeOut) {
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
}

void Element::copyPropertiesFrom(const Element& other) {
    const QString own = name;
    *this = other;
    name = own;
}

Element* Page::find(const QString& shortName) {
    for (Element& e : elements)
        if (e.name == shortName)
            return &e;
    return nullptr;
}

const Element* Page::find(const QString& shortName) const {
    for (const Element& e : elements)
        if (e.name == shortName)
            return &e;
    return nullptr;
}

Page* Report::page(const QString& pageName) {
    for (Page& p : pages)
        if (p.name == pageName)
            return &p;
    return nullptr;
}

Page& Report::addPageAfter(const Page& previous, const QString& pageName) {
    if (pages.size() >= std::size_t(limits::pages))
        throw ReportError(messages::tooManyPages.arg(limits::pages));
    auto at = pages.begin();
    while (at != pages.end() && &*at != &previous)
        ++at;
    if (at != pages.end())
        ++at;
    Page page;
    page.name = pageName;
    return *pages.insert(at, std::move(page));
}

Element& Report::create(Page& page, Kind kind, const QString& requestedName, double left,
                        double top, double width, double height) {
    if (names_.size() >= limits::elements)
        throw ReportError(messages::tooManyElements.arg(limits::elements));
    QString name = requestedName;
    if (names_.contains(name)) {
        // Rows request the same names again and again: counting on from the last number
        // given keeps this quick for long documents.
        int& number = nextNumber_[requestedName];
        do
            name = requestedName + QString::number(++number);
        while (names_.contains(name));
    }
    names_.insert(name);
    Element e;
    e.name = name;
    e.kind = kind;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.font = defaultFont;
    page.elements.push_back(std::move(e));
    return page.elements.back();
}

void Report::reindexNames() {
    names_.clear();
    nextNumber_.clear();
    for (const Page& p : pages)
        for (const Element& e : p.elements)
            names_.insert(e.name);
}

ReportProject ReportProject::load(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        throw ReportError(messages::templateMissing.arg(shown));
    const QByteArray bytes = readWhole(path, messages::templateUnreadable);
    ReportProject project;
    project.path_ = path;
    // The template is read for every document, and it is nearly always the same text:
    // the reports made from the last text read are kept and copied while it stays the
    // same. A filling changes its own copy only.
    thread_local QByteArray lastBytes;
    thread_local std::deque<Report> lastReports;
    if (!lastReports.empty() && bytes == lastBytes) {
        project.reports_ = lastReports;
        return project;
    }
    try {
        project.reports_ = reportsFrom(bytes);
    } catch (const Damaged& damaged) {
        throw ReportError(messages::templateDamaged.arg(shown, damaged.reason));
    }
    lastBytes = bytes;
    lastReports = project.reports_;
    return project;
}

Report& ReportProject::select(const QString& reportName) {
    for (Report& r : reports_)
        if (r.name == reportName)
            return r;
    throw ReportError(messages::reportMissing.arg(QDir::toNativeSeparators(path_), reportName));
}

Page& ReportProject::findPage(const QString& fullName) {
    const qsizetype dot = fullName.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        for (Report& r : reports_)
            if (r.name == fullName.left(dot))
                if (Page* p = r.page(fullName.mid(dot + 1)))
                    return *p;
    }
    throw ReportError(messages::pageMissing.arg(QDir::toNativeSeparators(path_), fullName));
}

Element& ReportProject::element(Page& page, const QString& shortName, Kind kind) {
    Element* e = page.find(shortName);
    if (!e)
        throw ReportError(messages::elementMissing.arg(QDir::toNativeSeparators(path_), shortName));
    if (e->kind != kind)
        throw ReportError(messages::elementWrongKind.arg(QDir::toNativeSeparators(path_), shortName,
                                                         kindName(kind)));
    return *e;
}

QByteArray reportToJson(const Report& report) {
    JsonWriter w;
    w.open('{').key("format").value(formatTag).key("reports").open('[');
    writeReport(w, report);
    w.close(']').close('}');
    return w.bytes;
}

void writePageFile(const Report& report, const QString& path) {
    // A scratch file: the previous one is removed and a new one written, without the
    // flush to disk a document the user keeps deserves. (Emptying the old file instead
    // would have the file system write the new one out at once, as it does for a file
    // rewritten in place.)
    QFile file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isFile())
        file.remove();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(messages::pageFileUnwritable.arg(shown, file.errorString()));
    const QByteArray bytes = reportToJson(report);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw ReportError(messages::pageFileUnwritable.arg(shown, file.errorString()));
}

Report readPageFile(const QString& path) {
    const QByteArray bytes = readWhole(path, messages::pageFileUnreadable);
    try {
        return std::move(reportsFrom(bytes).front());
    } catch (const Damaged& damaged) {
        throw ReportError(
            messages::pageFileUnreadable.arg(QDir::toNativeSeparators(path), damaged.reason));
    }
}

} // namespace vantrel::report
