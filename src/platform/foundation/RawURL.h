#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

// A URL kept as the text it was formed or received as. The system forms mixed-case schemes
// and puts "&" in hosts, which QUrl would reject or change, so URLs of the
// application's own hand-offs travel as this text and are read with the generic syntax.
class RawURL
{
public:
    RawURL() = default;
    explicit RawURL(const QString &text)
        : m_text(text)
    {
    }
    // The URL's encoded text (QUrl::FullyEncoded).
    static RawURL fromQUrl(const QUrl &url);

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The text before the first ":" when it is a scheme (a letter, then letters, digits,
    // "+", "-" or "."), case kept; empty otherwise.
    QString scheme() const;
    // Whether the scheme is scheme, in any case: browsers lower-case it on the way back.
    bool hasScheme(const QString &scheme) const;
    // The authority after "scheme://" up to the first "/", "?" or "#", without user
    // information and port, as written; empty when there is none.
    QString encodedHost() const;
    // The same, percent-decoded.
    QString host() const;
    // For the desktop: the text read strictly by QUrl (invalid when QUrl rejects it).
    QUrl toQUrl() const;

    bool operator==(const RawURL &other) const = default;

private:
    QString m_text;
};

Q_DECLARE_METATYPE(RawURL)
