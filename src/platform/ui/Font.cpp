#include "Font.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QtMath>

namespace Font {

QStringList systemFamilies()
{
    static const QStringList families = [] {
        QStringList list{QString::fromLatin1(FallbackFamily)};
        if (QFontDatabase::hasFamily(QString::fromLatin1(EmojiFamily)))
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
    if (QFontDatabase::hasFamily(QString::fromLatin1(EmojiFamily)))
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
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) {
        font.setFamilies(QStringList{name} + systemFamilies());
        font.setWeight(QFont::Normal);
    }
    return font;
}

} // namespace Font
