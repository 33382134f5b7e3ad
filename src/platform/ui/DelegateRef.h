#pragma once

#include <QObject>
#include <QPointer>

// A data source or delegate held by a view without owning it. One that is also a QObject is
// checked for being alive before every use, so a view that outlives its controller calls
// nothing.
template <typename Interface>
class DelegateRef
{
public:
    void reset(Interface *target)
    {
        m_target = target;
        m_object = dynamic_cast<QObject *>(target);
        m_isObject = m_object;
    }

    Interface *get() const { return !m_isObject || m_object ? m_target : nullptr; }

private:
    Interface *m_target = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};
