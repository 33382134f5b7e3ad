// The art shipped in the resource bundles: every SVG loads in Qt SVG with a usable size and
// stands on its own (no scripts, no outside files or pictures, every url() names a
// definition of the same file), so a broken or leaky drawing fails here and not on screen.
#include "Resources.h"
#include "TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QStringList bundleSvgs(const QString &root)
{
    QStringList files;
    const QStringList bundles = QDir(root).entryList({QStringLiteral("*.bundle")}, QDir::Dirs);
    for (const QString &bundle : bundles) {
        // entryList() above looks just at the root's own folders, whereas this goes down through
        // the subfolders of each bundle.
        QDirIterator it(root + QLatin1Char('/') + bundle, {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // Directory order depends on the file system; sorting keeps the failure list in the same order
    // everywhere.
    files.sort();
    return files;
}

// What makes a drawing depend on more than itself; empty when it stands alone.
QStringList outsideReferences(const QByteArray &text)
{
    // Compared with the element's local name, so a prefix such as svg:script does not hide it. The
    // comparison is case-sensitive.
    static const QStringList forbidden{QStringLiteral("script"), QStringLiteral("image"),
                                       QStringLiteral("foreignObject"), QStringLiteral("font-face")};
    // Captures what stands between the brackets, without leading space: "url( #g )" yields "#g "
    // and the caller trims the rest. A quoted target keeps its quotes and so counts as outside.
    static const QRegularExpression urlRef(QStringLiteral(R"(url\(\s*([^)]*)\))"));
    QStringList problems;
    // Definitions and references are collected over the whole document and matched at the end,
    // because a drawing may use a gradient before it defines it.
    QSet<QString> ids;
    QStringList localRefs;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (forbidden.contains(xml.name().toString()))
            problems << QStringLiteral("<%1>").arg(xml.name().toString());
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            const QString value = attribute.value().toString();
            if (attribute.name() == QLatin1String("id"))
                ids.insert(value);
            // name() leaves out the prefix, so href and xlink:href are both caught here.
            if (attribute.name() == QLatin1String("href")) {
                if (value.startsWith(QLatin1Char('#')))
                    localRefs << value.mid(1);
                else
                    problems << QStringLiteral("href=\"%1\"").arg(value);
            }
            // Looks at the value of every attribute, since fill, stroke, style and others can all
            // hold url(), and one value can hold several.
            auto urls = urlRef.globalMatch(value);
            while (urls.hasNext()) {
                const QString target = urls.next().captured(1).trimmed();
                if (target.startsWith(QLatin1Char('#')))
                    localRefs << target.mid(1);
                else
                    problems << QStringLiteral("url(%1)").arg(target);
            }
        }
    }
    // An XML error also ends the loop above. What was found before it stays in the list and the
    // error is added.
    if (xml.hasError())
        problems << QStringLiteral("XML: %1").arg(xml.errorString());
    // The loop reads attributes but not the text inside elements, so style sheets are searched for
    // in the raw bytes.
    if (text.contains("@font-face") || text.contains("@import"))
        problems << QStringLiteral("style that loads a font or a sheet");
    for (const QString &id : std::as_const(localRefs))
        if (!ids.contains(id))
            problems << QStringLiteral("#%1 is not defined").arg(id);
    return problems;
}

} // namespace

class BundleArtTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDrawingLoadsWithASizeAndStandsAlone()
    {
        const QStringList files = bundleSvgs(Resources::root());
        // Without this an empty or wrong root would pass, as there would be nothing to check.
        QVERIFY2(!files.isEmpty(), qPrintable(QStringLiteral("no SVG under %1").arg(Resources::root())));

        // Collects the faults of all drawings, so one run names each of them instead of stopping
        // at the first.
        QStringList failures;
        for (const QString &path : files) {
            const QString name = QDir(Resources::root()).relativeFilePath(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();

            QSvgRenderer renderer(text);
            // Sizes are asked for just when the renderer could read the drawing. The check for
            // outside references below runs either way.
            if (!renderer.isValid())
                failures << name + QStringLiteral(": Qt SVG cannot read it");
            else if (renderer.viewBoxF().isEmpty() || renderer.defaultSize().isEmpty())
                failures << name + QStringLiteral(": empty view box or size");
            for (const QString &problem : outsideReferences(text))
                failures << name + QStringLiteral(": ") + problem;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The checks above must see the faults they are there for.
    void faultyDrawingsAreCaught_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QString>("problem");
        // Left open on purpose: the rows add their fault and, apart from the broken one, the
        // closing tag. The xlink prefix is declared so that xlink:href does not itself count as an
        // XML error.
        const QByteArray open = "<svg xmlns='http://www.w3.org/2000/svg' "
                                "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10' viewBox='0 0 10 10'>";
        QTest::newRow("script") << open + "<script>alert(1)</script></svg>" << "<script>";
        QTest::newRow("outside picture") << open + "<image xlink:href='http://example.com/a.png'/></svg>"
                                         << "<image>";
        QTest::newRow("outside gradient") << open + "<rect width='5' height='5' fill='url(other.svg#g)'/></svg>"
                                          << "url(other.svg#g)";
        QTest::newRow("missing gradient") << open + "<rect width='5' height='5' fill='url(#nowhere)'/></svg>"
                                          << "#nowhere is not defined";
        QTest::newRow("embedded font") << open + "<style>@font-face{font-family:x;src:url(#f)}</style></svg>"
                                       << "style that loads a font or a sheet";
        // The wording after the prefix comes from Qt's parser, so the row expects no more than
        // "XML:".
        QTest::newRow("broken XML") << open + "<rect" << "XML:";
    }

    void faultyDrawingsAreCaught()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QString, problem);
        const QStringList problems = outsideReferences(svg);
        // One faulty drawing may give several problems: the outside picture yields both "<image>"
        // and its href. It is enough that one of them starts with the expected text.
        QVERIFY2(std::any_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.startsWith(problem); }),
                 qPrintable(problems.join(QLatin1String("; "))));
    }

    void aSelfContainedDrawingPasses()
    {
        // The counterpart to the faulty rows: a gradient defined and used in the same file must
        // give no problem at all, so checks that reject everything would fail here.
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                               "<defs><linearGradient id='g'><stop offset='0' stop-color='#fff'/></linearGradient></defs>"
                               "<rect width='5' height='5' fill='url(#g)'/></svg>";
        QCOMPARE(outsideReferences(svg), QStringList());
    }
};

H5HOST_TEST(BundleArtTest)

#include "tst_bundleart.moc"
