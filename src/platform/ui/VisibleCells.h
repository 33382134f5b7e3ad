#pragma once

#include "SectionIndex.h"

#include <QList>
#include <map>

// The cells a list or grid shows now, by flat item number, in item order.
template <typename Cell>
class VisibleCells : public std::map<int, Cell *>
{
public:
    Cell *at(int flat) const
    {
        const auto it = this->find(flat);
        return it == this->end() ? nullptr : it->second;
    }

    QList<Cell *> cells() const
    {
        QList<Cell *> list;
        for (const auto &[flat, cell] : *this)
            list.append(cell);
        return list;
    }

    QList<IndexPath> paths(const SectionIndex &sections) const
    {
        QList<IndexPath> list;
        for (const auto &[flat, cell] : *this)
            list.append(sections.pathOf(flat));
        return list;
    }
};
