/*
 * Gives web pages their window.webkit.messageHandlers objects and carries what is posted there to
 * the registered handlers. attach() comes first for a page: it sets up the channel and the bridge,
 * puts the traffic limits in the profile and installs the page's scripts. Later changes to
 * handlers or user scripts go through syncScripts(), which rebuilds the scripts of the attached
 * pages from m_order and m_userScripts. A message runs from the page's handler object through the
 * limiter and the web channel to ScriptMessageBridge, which calls deliver(), where m_handlers
 * gives the receiver by name.
 */
#include "UserContentController.h"

#include "Log.h"
#include "ScriptMessageBridge.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The bootstrap writes this after "channel.objects.", so it has to be a plain JavaScript
// identifier.
const QString kBridgeObject = QStringLiteral("h5hostMessages");
// syncScripts() removes a page's scripts by this prefix, so every script it inserts must have a
// name that starts with it; scripts under other names stay.
const QString kScriptPrefix = QStringLiteral("h5host-");
const QString kBootstrapName = QStringLiteral("h5host-message-handlers");
const QString kLimitsName = QStringLiteral("h5host-page-limits");

QString webChannelSource()
{
    // Read once and kept for the run, a failed read included, so the warning is logged only once.
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcWeb) << "qwebchannel.js is missing from the Qt WebChannel resources";
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return source;
}

// What a page sends (console lines, script messages) crosses to this process one at a time, and
// a page sending without end would fill it with them faster than they are taken. So they are
// bounded in the page, before they cross: in each second a burst passes within a budget of
// characters, the rest is dropped and counted, and the count goes to the console once that second
// is over. Runs in every frame of the profile's pages; the message handlers of the main frame
// take their limit from it. The console's own functions are left only inside, so a page that replaces them
// reaches none.
const char *kPageLimits = R"JS(
(function () {
    if (window.__h5hostLimits)
        return;
    var now = performance.now.bind(performance);
    var later = setTimeout.bind(window);
    var tellDropped = console.error.bind(console);
    // admit(size): size a number, or a function asked only when the burst has room.
    function limiter(what, burst, budget) {
        var start = -Infinity, passed = 0, spent = 0, dropped = 0, telling = false;
        function tell() {
            telling = false;
            if (dropped > 0)
                tellDropped('h5host: ' + dropped + ' ' + what + ' dropped in the page');
            dropped = 0;
        }
        return function (size) {
            var t = now();
            if (t - start >= 1000) {
                start = t;
                passed = 0;
                spent = 0;
            }
            if (passed < burst) {
                var bytes = typeof size === 'function' ? size() : size;
                if (spent + bytes <= budget) {
                    ++passed;
                    spent += bytes;
                    return true;
                }
            }
            if (dropped++ === 0 && !telling) {
                telling = true;
                later(tell, 1000 - (t - start));
            }
            return false;
        };
    }
    var lines = limiter('console lines', %1, %2);
    Object.keys(console).forEach(function (key) {
        var call = console[key];
        if (typeof call !== 'function')
            return;
        var bounded = function () {
            var size = 0;
            for (var i = 0; i < arguments.length; ++i)
                size += typeof arguments[i] === 'string' ? arguments[i].length : 16;
            if (lines(size))
                return call.apply(console, arguments);
        };
        console[key] = bounded;
    });
    Object.defineProperty(window, '__h5hostLimits', { value: Object.freeze({ message: limiter('script messages', %3, %4) }) });
    // What the channel sends, the handlers' messages and anything a page sends on it by itself,
    // within a wider limit of its own.
    var transport = window.qt && window.qt.webChannelTransport;
    if (transport && typeof transport.send === 'function') {
        var send = transport.send.bind(transport);
        var sends = limiter('channel messages', %5, %6);
        Object.defineProperty(transport, 'send', {
            value: function (data) {
                if (sends(typeof data === 'string' ? data.length : 0))
                    send(data);
            }
        });
    }
})();
)JS";

// Builds window.webkit.messageHandlers from the registered names. Re-running it (after a
// handler was added to a loaded page) only updates the names. The channel's object stays
// inside: a page reaches it through the handlers, within their limit, only.
const char *kBootstrap = R"JS(
(function (names) {
    var post = window.__h5hostPost;
    if (!post) {
        var state = { queue: [], native: null };
        var admit = function (size) { return !window.__h5hostLimits || window.__h5hostLimits.message(size); };
        var sizeOf = function (body) {
            try {
                var text = JSON.stringify(body);
                return text === undefined ? 0 : text.length;
            } catch (e) {
                return 0;
            }
        };
        post = function (name, body) {
            if (!admit(function () { return sizeOf(body); }))
                return;
            if (state.native)
                state.native.postMessage(name, body);
            else
                state.queue.push([name, body]);
        };
        Object.defineProperty(window, '__h5hostPost', { value: post });
        var connect = function () {
            if (typeof qt === 'undefined' || !qt.webChannelTransport) {
                setTimeout(connect, 0);
                return;
            }
            new QWebChannel(qt.webChannelTransport, function (channel) {
                state.native = channel.objects.%1;
                var queued = state.queue;
                state.queue = [];
                queued.forEach(function (m) { state.native.postMessage(m[0], m[1]); });
            });
        };
        connect();
    }
    var handlers = {};
    names.forEach(function (name) {
        handlers[name] = {
            postMessage: function (body) {
                post(name, body === undefined ? null : body);
            }
        };
    });
    window.webkit = window.webkit || {};
    window.webkit.messageHandlers = handlers;
})(%2);
)JS";

QWebEngineScript makeScript(const QString &name, const QString &source, QWebEngineScript::InjectionPoint point,
                            bool mainFrameOnly)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    // The page's own code has to see window.webkit and the wrapped console, and scripts in another
    // world would work on JavaScript objects of their own.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(!mainFrameOnly);
    return script;
}

} // namespace

UserContentController::UserContentController(QObject *parent)
    : QObject(parent)
    , m_messageLines([](qint64 dropped) { qCInfo(lcWeb) << dropped << "lines about page messages dropped"; })
{
}

UserContentController::~UserContentController() = default;

void UserContentController::addScriptMessageHandler(ScriptMessageHandler *handler, const QString &name)
{
    if (!handler || name.isEmpty())
        return;
    // The first registration of a name holds; to put another handler there, the name has to be
    // removed first.
    if (m_handlers.contains(name)) {
        qCWarning(lcWeb) << "a script message handler is already registered as" << name;
        return;
    }
    m_handlers.insert(name, handler);
    // m_order is what the scripts are built from and m_handlers is what deliver() looks in, so the
    // two have to change together.
    m_order << name;
    syncScripts();
}

void UserContentController::removeScriptMessageHandlerForName(const QString &name)
{
    if (m_handlers.remove(name) == 0)
        return;
    m_order.removeAll(name);
    syncScripts();
}

QStringList UserContentController::handlerNames() const
{
    return m_order;
}

void UserContentController::addUserScript(const UserScript &script)
{
    // On a page already shown only the bootstrap runs again; the user script itself waits for its
    // injection point in a later document.
    m_userScripts << script;
    syncScripts();
}

void UserContentController::removeAllUserScripts()
{
    m_userScripts.clear();
    syncScripts();
}

void UserContentController::attach(QWebEnginePage *page)
{
    if (!page)
        return;
    // The page owns both the channel and the bridge, so they go with it and the controller has
    // nothing to clean up.
    auto *channel = new QWebChannel(page);
    channel->registerObject(kBridgeObject, new ScriptMessageBridge(this, page));
    // The transport object appears only in the world named here, so it must be the one
    // makeScript() uses.
    page->setWebChannel(channel, QWebEngineScript::MainWorld);
    // The profile's scripts are in every renderer before its frames are: a page's own reach a
    // frame the page makes only after its first document is up, which could then go unbounded.
    QWebEngineScriptCollection &profileScripts = *page->profile()->scripts();
    // Pages of one profile share its scripts, so the limits are inserted by the first page
    // attached and found by the next ones. They run in subframes too, unlike the bootstrap.
    if (profileScripts.find(kLimitsName).isEmpty())
        profileScripts.insert(makeScript(kLimitsName, pageLimitsSource(), QWebEngineScript::DocumentCreation, false));
    m_pages << page;
    syncScripts(page);
}

// Asks the page whether each registered name has a working postMessage. With names a and b and
// only a present the answer is false; with no names it is enough that messageHandlers exists. With
// onceParsed, a document still loading or at an about: address gives the text 'parsing', and
// answer is then not called.
void UserContentController::checkHandlers(QWebEnginePage *page, std::function<void(bool)> answer, bool onceParsed) const
{
    const QString names = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(m_order)).toJson(QJsonDocument::Compact));
    const QString script = QStringLiteral("(function(names,onceParsed){"
                                          "if(onceParsed&&(document.readyState==='loading'||location.protocol==='about:'))return 'parsing';"
                                          "var h=window.webkit&&window.webkit.messageHandlers;"
                                          "return !!h&&names.every(function(n){return !!h[n]&&typeof h[n].postMessage==='function';});})(")
        + names + (onceParsed ? QStringLiteral(",true)") : QStringLiteral(",false)"));
    page->runJavaScript(script, QWebEngineScript::MainWorld, [answer = std::move(answer)](const QVariant &present) {
        // The script's verdict is a real boolean, so the type alone tells it from 'parsing' and
        // from a script that gave no result.
        if (present.typeId() == QMetaType::Bool)
            answer(present.toBool());
    });
}

void UserContentController::reinstall(QWebEnginePage *page)
{
    // Running the bootstrap again in a live document is harmless to its traffic: __h5hostPost is
    // found there, so the open channel and the queued messages are kept.
    syncScripts(page);
}

void UserContentController::deliver(QWebEnginePage *page, const QString &name, const QJsonValue &body)
{
    // A page can hold on to a handler object after its name was removed, so a message for an
    // unknown name is to be expected.
    ScriptMessageHandler *handler = m_handlers.value(name);
    if (!handler) {
        // Checked first, so that with debug output off no text is built and messageLine() is not
        // asked.
        if (!lcWeb().isDebugEnabled())
            return;
        if (const std::optional<QString> line = messageLine(QStringLiteral("message for unregistered handler %1 dropped").arg(name)))
            qCDebug(lcWeb).noquote() << *line;
        return;
    }
    // The address is the one the page has on delivery, which may differ from the one it had when
    // it posted.
    handler->userContentController(this, ScriptMessage{name, body, page->url()});
}

// Fills in the limits as burst and budget pairs for console lines, script messages and channel
// messages. Sizes are in characters, and a console argument that is not a string counts as 16:
// console.log("abc", 5) costs 3 + 16 = 19. A size over what is left is refused without being
// spent, so a smaller one may still pass in the same second. When the first drop comes 300 ms into
// a second, the count is reported 700 ms later, with the drops up to then.
QString UserContentController::pageLimitsSource()
{
    static const QString source = QString::fromLatin1(kPageLimits)
                                      .arg(QString::number(ConsoleLinesPerSecond), QString::number(ConsoleCharactersPerSecond),
                                           QString::number(MessagesPerSecond), QString::number(MessageCharactersPerSecond),
                                           QString::number(2 * MessagesPerSecond), QString::number(2 * MessageCharactersPerSecond));
    return source;
}

// Joins the channel library and the handler setup into one script. In the page, messages posted
// before the channel is open wait in a queue and are sent in order once it is; the connection is
// tried again until the transport object exists.
QString UserContentController::bootstrapSource() const
{
    // A compact JSON array is also a JavaScript literal: the names a and b become ["a","b"], with
    // quotes inside a name escaped.
    const QString names = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(m_order)).toJson(QJsonDocument::Compact));
    // The outer function keeps the library's QWebChannel out of the page's globals. Both values go
    // in with one arg() call, so a handler name that contains "%1" is not replaced in turn.
    return QStringLiteral("(function(){\n") + webChannelSource() + QStringLiteral("\n")
        + QString::fromLatin1(kBootstrap).arg(kBridgeObject, names) + QStringLiteral("})();\n");
}

void UserContentController::syncScripts()
{
    // Pages destroyed since the last call have left null pointers, which must go before the loop
    // uses them.
    m_pages.removeAll(nullptr);
    for (const auto &page : std::as_const(m_pages))
        syncScripts(page);
}

void UserContentController::syncScripts(QWebEnginePage *page)
{
    QWebEngineScriptCollection &scripts = page->scripts();
    // toList() gives a copy, so removing from the collection does not disturb the loop.
    for (const QWebEngineScript &script : scripts.toList()) {
        if (script.name().startsWith(kScriptPrefix))
            scripts.remove(script);
    }
    const QString bootstrap = bootstrapSource();
    // Inserted for document creation, so the handlers exist before the page's own scripts run, and
    // for the main frame only.
    scripts.insert(makeScript(kBootstrapName, bootstrap, QWebEngineScript::DocumentCreation, true));
    // Numbering can start from 0 each time because the earlier scripts were just removed: two user
    // scripts become h5host-0 and h5host-1.
    int index = 0;
    for (const UserScript &user : std::as_const(m_userScripts)) {
        const auto point = user.injectionTime == UserScript::AtDocumentStart ? QWebEngineScript::DocumentCreation
                                                                               : QWebEngineScript::DocumentReady;
        scripts.insert(makeScript(kScriptPrefix + QString::number(index++), user.source, point, user.forMainFrameOnly));
    }
    // A page already shown learns the new names at once.
    if (!page->url().isEmpty())
        page->runJavaScript(bootstrap, QWebEngineScript::MainWorld);
}
