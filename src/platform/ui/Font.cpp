#include "Font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QtMath>

namespace Font {

namespace {

// Whether family is installed. The font database answers through the system's font
// configuration, which is slow for names it must resolve as aliases, and views ask for their
// fonts by name at every fit; the answers are kept until the application's fonts change.
bool installed(const QString &family)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    static bool watched = false;
    {
        const QMutexLocker locker(&mutex);
        if (!watched && qGuiApp) {
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
                const QMutexLocker cleared(&mutex);
                known.clear();
            });
            watched = true;
        }
        const auto found = known.constFind(family);
        if (found != known.constEnd())
            return *found;
    }
    const bool has = QFontDatabase::hasFamily(family);
    const QMutexLocker locker(&mutex);
    if (watched)
        known.insert(family, has);
    return has;
}

} // namespace

QStringList systemFamilies()
{
    static const QStringList families = [] {
        QStringList list{QString::fromLatin1(FallbackFamily)};
        if (installed(QString::fromLatin1(EmojiFamily)))
            list << QString::fromLatin1(EmojiFamily);
        return list;
    }();
    return families;
}

QFont systemFontOfSize(double size, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(systemFamilies());
    // Pixel sizes, not point sizes: point sizes follow the display's DPI.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

QFont emojiFontOfSize(double size)
{
    QFont font = systemFontOfSize(size);
    if (installed(QString::fromLatin1(EmojiFamily)))
        font.setFamilies({QString::fromLatin1(EmojiFamily), QString::fromLatin1(FallbackFamily)});
    return font;
}

QFont::Weight weightOfName(const QString &name)
{
    static const QHash<QString, QFont::Weight> weights = {
        {QStringLiteral("ultralight"), QFont::ExtraLight}, {QStringLiteral("extralight"), QFont::ExtraLight},
        {QStringLiteral("thin"), QFont::Thin},             {QStringLiteral("light"), QFont::Light},
        {QStringLiteral("l"), QFont::Light},               {QStringLiteral("regular"), QFont::Normal},
        {QStringLiteral("r"), QFont::Normal},              {QStringLiteral("roman"), QFont::Normal},
        {QStringLiteral("medium"), QFont::Medium},         {QStringLiteral("m"), QFont::Medium},
        {QStringLiteral("semibold"), QFont::DemiBold},     {QStringLiteral("demibold"), QFont::DemiBold},
        {QStringLiteral("db"), QFont::DemiBold},           {QStringLiteral("bold"), QFont::Bold},
        {QStringLiteral("b"), QFont::Bold},                {QStringLiteral("heavy"), QFont::Black},
        {QStringLiteral("h"), QFont::Black},               {QStringLiteral("eb"), QFont::ExtraBold},
        {QStringLiteral("extrabold"), QFont::ExtraBold},   {QStringLiteral("black"), QFont::Black},
    };
    // The family comes first; of the parts after it, the first that names a weight wins.
    const QStringList parts = name.split(QLatin1Char('-'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const auto found = weights.constFind(parts.at(i).toLower());
        if (found != weights.constEnd())
            return *found;
    }
    return QFont::Normal;
}

QFont named(const QString &name, double size)
{
    QFont font = systemFontOfSize(size, weightOfName(name));
    if (!name.isEmpty() && installed(name)) {
        font.setFamilies(QStringList{name} + systemFamilies());
        font.setWeight(QFont::Normal);
    }
    return font;
}

} // namespace Font
