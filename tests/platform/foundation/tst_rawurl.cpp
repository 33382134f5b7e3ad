/*
 * Runs a table of addresses through RawURL and compares text, scheme and host; the text must come
 * back unchanged, well formed or not.
 */
#include "RawURL.h"
#include "TestRegistry.h"

#include <QTest>

class RawURLTest : public QObject
{
    Q_OBJECT
private slots:
    void schemeAndHostAsTheTextHasThem()
    {
        struct Row {
            QString text;
            QString scheme;
            QString host;
        };
        // User info and port are cut, so user@host:8080 gives host. The cut comes before
        // percent-decoding: %40 and %3A in p%40ss%3A1%26 turn into @ and : inside the host instead
        // of splitting it. A scheme that begins with a digit or holds a space leaves both parts
        // empty.
        const QList<Row> rows{
            {"TarvoCmsAliPayScheme3001://TARVO_QUICK&Name&pw", "TarvoCmsAliPayScheme3001", "TARVO_QUICK&Name&pw"},
            {"Qorvan://quickLogin&3001", "Qorvan", "quickLogin&3001"},
            {"TarvoCmsAliPayScheme3001://safepay/?a=1&b=2#f", "TarvoCmsAliPayScheme3001", "safepay"},
            {"h5host://user@host:8080/path", "h5host", "host"},
            {"h5host://TARVO_QUICK&%E7%8E%A9&p%40ss%3A1%26", "h5host", "TARVO_QUICK&玩&p@ss:1&"},
            {"http://[::1]:80/x", "http", "[::1]"},
            {"a+b.c-d://h", "a+b.c-d", "h"},
            {"mailto:someone@example.com", "mailto", ""},
            {"h5host:/no-authority", "h5host", ""},
            {"://host", "", ""},
            {"1abc://host", "", ""},
            {"no scheme://host", "", ""},
            {"", "", ""},
        };
        for (const Row &row : rows) {
            const RawURL url(row.text);
            QVERIFY2(url.text() == row.text, qPrintable(row.text));
            QVERIFY2(url.scheme() == row.scheme, qPrintable(row.text + " scheme " + url.scheme()));
            QVERIFY2(url.host() == row.host, qPrintable(row.text + " host " + url.host()));
        }
    }
};

H5HOST_TEST(RawURLTest)

#include "tst_rawurl.moc"
