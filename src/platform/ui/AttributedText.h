#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

// What a range of attributed text changes; unset values keep the view's own.
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> color;
    std::optional<bool> strikeThrough;

    bool operator==(const TextAttributes &other) const = default;
};

// Text with ranges of attributes, built in our own code. It is never made from markup
// and never turned into markup: a view draws the string as it stands.
class AttributedText
{
public:
    struct Range {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
        bool operator==(const Range &other) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(const QString &string, const TextAttributes &attributes = {});

    // Positions and lengths count UTF-16 code units. The part of a range outside the string
    // is dropped; where ranges overlap, the later one wins for what it sets.
    AttributedText &addAttributes(const TextAttributes &attributes, int start, int length);
    // Appends string with its own attributes.
    AttributedText &append(const QString &string, const TextAttributes &attributes = {});

    const QString &string() const { return m_string; }
    const QList<Range> &ranges() const { return m_ranges; }
    bool isEmpty() const { return m_string.isEmpty(); }
    // The attributes in force at position, later ranges over earlier ones.
    TextAttributes attributesAt(int position) const;

    bool operator==(const AttributedText &other) const = default;

private:
    QString m_string;
    QList<Range> m_ranges;
};
