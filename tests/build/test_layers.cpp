// The libraries of the program keep to their layers: a domain library reaches neither
// Qt Widgets nor a ui library through any chain of links, directly or through Qt's own
// modules (Qt's printer support links Widgets), so that a program without windows can
// link the whole domain. The graph read is the one the build was configured with.
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <functional>

namespace {

const QString widgets = QStringLiteral("Qt6::Widgets");

struct Library {
    QString layer; // "domain", "ui", "external" (Qt, pkg-config) or "none"
    QStringList links;
};
using Graph = QHash<QString, Library>;

// One line per target: its name, its layer and its direct links, tab-separated, the
// links separated by ";".
Graph parseGraph(const QString& text) {
    Graph graph;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3)
            continue;
        graph.insert(fields[0], {fields[1], fields[2].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    }
    return graph;
}

Graph builtGraph() {
    QFile file(QStringLiteral(VANTREL_TARGET_GRAPH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseGraph(QString::fromUtf8(file.readAll()));
}

// The shortest chain of links from `from` to a target that `forbidden` names, `from`
// first; empty when there is none.
QStringList chainTo(const Graph& graph, const QString& from,
                    const std::function<bool(const QString&)>& forbidden) {
    QHash<QString, QString> reachedFrom{{from, QString()}};
    QStringList queue{from};
    while (!queue.isEmpty()) {
        const QString current = queue.takeFirst();
        for (const QString& link : graph.value(current).links) {
            if (reachedFrom.contains(link))
                continue;
            reachedFrom.insert(link, current);
            if (forbidden(link)) {
                QStringList chain{link};
                for (QString step = current; !step.isEmpty(); step = reachedFrom.value(step))
                    chain.prepend(step);
                return chain;
            }
            queue.append(link);
        }
    }
    return {};
}

std::function<bool(const QString&)> widgetsOrUi(const Graph& graph) {
    return [&graph](const QString& name) {
        return name == widgets || graph.value(name).layer == QLatin1String("ui");
    };
}

QStringList librariesOf(const Graph& graph, const QString& layer) {
    QStringList names;
    for (auto it = graph.cbegin(); it != graph.cend(); ++it)
        if (it.value().layer == layer)
            names << it.key();
    names.sort();
    return names;
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLibraryHasALayer();
    void domainReachesNoWidgets_data();
    void domainReachesNoWidgets();
    void uiReachesWidgets_data();
    void uiReachesWidgets();
    void chainsThroughEveryKindOfLink_data();
    void chainsThroughEveryKindOfLink();
};

void LayersTest::everyLibraryHasALayer() {
    const Graph graph = builtGraph();
    QVERIFY2(!graph.isEmpty(), "no target graph at " VANTREL_TARGET_GRAPH);
    // A library made without a layer would escape the checks below.
    QCOMPARE(librariesOf(graph, QStringLiteral("none")), QStringList());
    QVERIFY(!librariesOf(graph, QStringLiteral("domain")).isEmpty());
    QVERIFY(!librariesOf(graph, QStringLiteral("ui")).isEmpty());
}

void LayersTest::domainReachesNoWidgets_data() {
    QTest::addColumn<QString>("library");
    for (const QString& name : librariesOf(builtGraph(), QStringLiteral("domain")))
        QTest::newRow(qPrintable(name)) << name;
}

void LayersTest::domainReachesNoWidgets() {
    QFETCH(QString, library);
    const Graph graph = builtGraph();
    const QStringList chain = chainTo(graph, library, widgetsOrUi(graph));
    QVERIFY2(chain.isEmpty(), qPrintable(chain.join(QStringLiteral(" -> "))));
}

void LayersTest::uiReachesWidgets_data() {
    QTest::addColumn<QString>("library");
    for (const QString& name : librariesOf(builtGraph(), QStringLiteral("ui")))
        QTest::newRow(qPrintable(name)) << name;
}

void LayersTest::uiReachesWidgets() {
    // A ui library that needs no widgets belongs to the domain; and the walk that finds
    // nothing from the domain does find Widgets from here.
    QFETCH(QString, library);
    const Graph graph = builtGraph();
    QVERIFY(
        !chainTo(graph, library, [](const QString& name) { return name == widgets; }).isEmpty());
}

void LayersTest::chainsThroughEveryKindOfLink_data() {
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("expected");

    QTest::newRow("through Qt's printer support")
        << "a\tdomain\tb;Qt6::Core\n"
           "b\tdomain\tQt6::PrintSupport\n"
           "Qt6::PrintSupport\texternal\tQt6::Core;Qt6::Gui;Qt6::Widgets\n"
           "Qt6::Gui\texternal\tQt6::Core\n"
        << "a -> b -> Qt6::PrintSupport -> Qt6::Widgets";
    QTest::newRow("a ui library on the way") << "a\tdomain\tb\n"
                                                "b\tdomain\tc_ui\n"
                                                "c_ui\tui\t\n"
                                             << "a -> b -> c_ui";
    QTest::newRow("clean, with a cycle") << "a\tdomain\tb;/usr/lib/libz.so\n"
                                            "b\tdomain\ta;Qt6::Gui\n"
                                            "Qt6::Gui\texternal\tQt6::Core\n"
                                         << "";
}

void LayersTest::chainsThroughEveryKindOfLink() {
    QFETCH(QString, graph);
    QFETCH(QString, expected);
    const Graph parsed = parseGraph(graph);
    QCOMPARE(chainTo(parsed, QStringLiteral("a"), widgetsOrUi(parsed)).join(QStringLiteral(" -> ")),
             expected);
}

QTEST_GUILESS_MAIN(LayersTest)
#include "test_layers.moc"
