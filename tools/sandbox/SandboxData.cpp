/*
 * Loads the sandbox's seed from a folder of JSON files and later reads pages and pictures from
 * disk on request. load reads the files one after another, turns them into records and then checks
 * the values the services depend on. A fault at any stage gives no data at all, with the reason in
 * error. The lookups for pages and pictures report failure just by returning nothing.
 */
#include "SandboxData.h"
#include "Json.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The root must be an object, so a file holding a bare array is refused even when it is valid
// JSON. On failure error is filled in with the file's path, and callers pass it on unchanged.
std::optional<QJsonValue> readJson(const QString &folder, const QString &name, QString *error)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    auto value = Json::parse(file.readAll());
    if (!value || !value->isObject()) {
        *error = QStringLiteral("%1: not a JSON object").arg(file.fileName());
        return std::nullopt;
    }
    return value;
}

// The faults that would make the sandbox answer nonsense: accounts without a name or
// password, a name or phone twice, a sub-account name twice.
QString accountFault(const QList<SeedAccount> &accounts)
{
    // The sets span the whole list, so a phone or sub-account name shared by two different
    // accounts is caught as well as a repeat within one.
    QSet<QString> names, phones, subNames;
    for (const SeedAccount &account : accounts) {
        if (account.name.isEmpty() || account.password.isEmpty())
            return QStringLiteral("an account without a name or a password");
        if (names.contains(account.name))
            return QStringLiteral("account %1 appears twice").arg(account.name);
        names.insert(account.name);
        // Several accounts may have no phone, so an empty one is not treated as a duplicate.
        if (!account.phone.isEmpty()) {
            if (phones.contains(account.phone))
                return QStringLiteral("phone %1 appears twice").arg(account.phone);
            phones.insert(account.phone);
        }
        for (const SeedSubAccount &sub : account.sub_accounts) {
            if (sub.nickname.isEmpty())
                return QStringLiteral("a sub-account of %1 without a nickname").arg(account.name);
            // An empty username is allowed any number of times, since it stands for a name to be
            // generated. It does enter the set below, which is why the emptiness test is needed
            // here.
            if (!sub.username.isEmpty() && subNames.contains(sub.username))
                return QStringLiteral("sub-account %1 appears twice").arg(sub.username);
            subNames.insert(sub.username);
        }
    }
    return QString();
}

// props/ of folder; nothing, with the fault in error, when a file is missing or a menu page of
// menu_list or a range of level_list has no seed.
std::optional<SeedProps> readProps(const QString &folder, QString *error)
{
    const QString props = QDir(folder).filePath(QStringLiteral("props"));
    // Each read runs only if the one before it succeeded. The first fault therefore stays in
    // error, and testing the last result is enough to know that all three are present.
    const auto boot = readJson(props, QStringLiteral("boot.json"), error);
    const auto gifts = boot ? readJson(props, QStringLiteral("gifts.json"), error) : std::nullopt;
    const auto shop = gifts ? readJson(props, QStringLiteral("shop.json"), error) : std::nullopt;
    if (!shop)
        return std::nullopt;
    SeedProps seed{boot->toObject(), gifts->toObject(), shop->toObject(), {}};
    for (const QJsonValue &id : seed.boot.value(QStringLiteral("menu_list")).toArray()) {
        // Menu "1" is the lucky gift: it has no page, its props are gifts.json's lucky_gift.
        if (id.toString() == QLatin1String("1"))
            continue;
        // The ids must be JSON strings: "4" asks for menu_4.json, but the number 4 turns into an
        // empty string and asks for menu_.json.
        const auto menu = readJson(props, QStringLiteral("menu_%1.json").arg(id.toString()), error);
        if (!menu)
            return std::nullopt;
        seed.menus.insert(id.toString(), menu->toObject());
    }
    const QJsonObject levelGifts = seed.gifts.value(QStringLiteral("level_gifts")).toObject();
    const QJsonObject time = seed.boot.value(QStringLiteral("time")).toObject();
    for (const QJsonValue &range : time.value(QStringLiteral("level_list")).toArray()) {
        // The range text itself is the key in level_gifts, so the two files must spell it
        // identically. An absent level_list counts as empty and passes.
        if (!levelGifts.contains(range.toString())) {
            *error = QStringLiteral("%1: gifts.json has no level gift for %2").arg(props, range.toString());
            return std::nullopt;
        }
    }
    return seed;
}

} // namespace

QString SandboxData::defaultFolder()
{
    // The path is a macro fixed when the program is built, so it does not follow the executable to
    // another place.
    return QStringLiteral(H5HOST_SANDBOX_DATA);
}

std::optional<SandboxData> SandboxData::load(const QString &folder, QString *error)
{
    SandboxData data;
    data.folder = folder;
    // The same chain as in readProps: a failure skips the remaining reads, so centre holds a value
    // only if every earlier file was read. That is what makes the dereferences further down valid.
    const auto accounts = readJson(folder, QStringLiteral("accounts.json"), error);
    const auto games = accounts ? readJson(folder, QStringLiteral("games.json"), error) : std::nullopt;
    const auto codes = games ? readJson(folder, QStringLiteral("codes.json"), error) : std::nullopt;
    const auto notices = codes ? readJson(folder, QStringLiteral("notices.json"), error) : std::nullopt;
    const auto props = notices ? readProps(folder, error) : std::nullopt;
    const auto cashier = props ? readJson(folder, QStringLiteral("cashier.json"), error) : std::nullopt;
    const auto centre = cashier ? readJson(folder, QStringLiteral("centre.json"), error) : std::nullopt;
    if (!centre)
        return std::nullopt;

    data.accounts = Record::listFrom<SeedAccount>(accounts->toObject().value(QStringLiteral("accounts")));
    data.games = Record::from<SeedGames>(*games);
    data.codes = Record::from<SeedCodes>(*codes);
    data.notices = Record::from<SeedNotices>(*notices);
    data.cashier = Record::from<SeedCashier>(*cashier);
    data.props = *props;
    data.centre = centre->toObject();

    // One fault is reported at a time, and a later check replaces an earlier one: with a duplicate
    // account and a bad discount, the message names the discount. Correcting it then brings up the
    // account.
    QString fault = accountFault(data.accounts);
    if (data.games.aggregation_game_id.isEmpty() || data.games.platform_id.isEmpty()
        || data.games.channel_app_id.isEmpty() || data.games.channel_game_id.isEmpty())
        fault = QStringLiteral("games.json needs aggregation_game_id, platform_id, channel_app_id and channel_game_id");
    if (data.codes.valid_seconds <= 0)
        fault = QStringLiteral("codes.json: valid_seconds must be positive");
    // The discount is a fraction of the price, not a percentage: 0.8 and 1 pass, while 0 and 80
    // are refused.
    if (data.cashier.discount <= 0 || data.cashier.discount > 1)
        fault = QStringLiteral("cashier.json: discount must lie in (0, 1]");
    if (!fault.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(folder, fault);
        return std::nullopt;
    }
    return data;
}

std::optional<QByteArray> SandboxData::page(const QString &name) const
{
    QFile file(QDir(folder).filePath(QStringLiteral("pages/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

namespace {

// The PNG picture made at build time from the SVG art of the data folder's subfolder (pictures
// from a server are raster pictures only).
std::optional<QByteArray> picture(const QString &subfolder, const QString &name)
{
    // A plain file name only: nothing outside the folder can be asked for.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+\\.png$"));
    // Capitals, hyphens and extra dots do not match either: coin_2.png is found, Coin.png and
    // coin-2.png are not, whatever the folder holds.
    if (!plain.match(name).hasMatch())
        return std::nullopt;
    // The subfolder and the name are simply joined, so callers must end the subfolder with a
    // slash.
    QFile file(QDir(QStringLiteral(H5HOST_SANDBOX_PICTURES)).filePath(subfolder + name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QByteArray> SandboxData::propsImage(const QString &name) const
{
    return picture(QStringLiteral("props/images/"), name);
}

std::optional<QByteArray> SandboxData::channelImage(const QString &name) const
{
    return picture(QStringLiteral("channel/images/"), name);
}

std::optional<QByteArray> SandboxData::centreImage(const QString &name) const
{
    // Unlike the other two picture sets, this one lies directly in its folder, without an images
    // level.
    return picture(QStringLiteral("centre/"), name);
}
