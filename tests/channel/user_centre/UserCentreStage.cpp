/*
 * Signs an account in over the sandbox and presents the user centre on the stage, for tests that
 * reach its pages and count their calls.
 */
#include "UserCentreStage.h"

#include "ShareVale.h"
#include "TJSession.h"
#include "TJSuUserVC.h"

UserCentreStage::UserCentreStage(const QString &account)
{
    ShareVale::sharedInstance()->setUserName(account);
    TJSession::begin();
}

UserCentreStage::~UserCentreStage() = default;

TJSuTabBarVC *UserCentreStage::open()
{
    centre = new TJSuTabBarVC;
    stage.root()->presentViewController(centre, false);
    settle();
    return centre;
}

TJSuUserVC *UserCentreStage::mine() const
{
    // Null before open() and again once the centre is destroyed, since QPointer clears itself.
    return centre ? centre->userVC() : nullptr;
}

int UserCentreStage::callsTo(const QString &path)
{
    int count = 0;
    for (const ChannelReceived &call : sandbox.sandbox().channelReceived())
        count += call.path == path ? 1 : 0;
    return count;
}
