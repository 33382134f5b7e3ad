#pragma once

#include <QString>

// A page of a ZRQueuingScrollView: reused by identifier unless it is nonreusable, and told
// when it becomes or stops being the page in focus.
class ZRReusablePage
{
public:
    virtual ~ZRReusablePage() = default;

    virtual void prepareForReuse() = 0;
    virtual QString reuseIdentifier() const = 0;
    virtual void setReuseIdentifier(const QString &identifier) = 0;
    virtual bool nonreusable() const = 0;
    virtual void setNonreusable(bool nonreusable) = 0;
    virtual bool focused() const = 0;
    virtual void setFocused(bool focused) = 0;
    virtual void didBecomeFocusPage() {}
    virtual void didResignFocusPage() {}
};
